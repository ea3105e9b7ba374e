#include "frmMainForm.h"

#include "uDlgHelper.h"
#include "uMittelwerte.h"
#include "uNotenGrid.h"
#include "uVorschlag.h"
#include "uZensuren.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace {

const QString NotendateiFilter = QStringLiteral("Notendateien|*.velt|Alle Dateien|*.*");

} // namespace

TfrmMain::TfrmMain(QWidget *aParent) : QMainWindow(aParent) {
    setArchiveEncoding(TTextEncoding::Utf8);
    KomponentenAnlegen();
    NotenlisteAufbauen(true, false);
    NotenSpaltenKopfSetzen();
    TabControl1->setCurrentIndex(0);
    setWindowTitle(QStringLiteral("Veltaris (FMX)"));
    AktionenFreigeben(false);
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::AktionenFreigeben(bool aEnabled) {
    for (QAction *a : {acSichern, acSichernAls, acNoten, acPunkte, acVorgabeEinzeln, acVorgabeAlle,
                       acAbschnitterhoehen, acReportDrucken, acReportBearbeiten})
        a->setEnabled(aEnabled && !FSpaeterVerfuegbar.contains(a));
}

void TfrmMain::AbschnittAnzeigen() {
    const int s = FHeader.Semester();
    const QString format = FHeader.AnzahlAbschnitte() == 4
                               ? QStringLiteral("  Schuljahr: %1, %2. Quartal")
                               : QStringLiteral("  Schuljahr: %1, %2. Halbjahr");
    Label3->setText(format.arg(s / 10).arg(s % 10));
}

void TfrmMain::NotendateiLaden(const QString &aFilename) {
    if (!QFileInfo::exists(aFilename)) {
        ShowErrorFmt(QStringLiteral("Formular %s konnte nicht geladen werden!"), {aFilename});
        return;
    }
    // Replaces the grade book only when the whole archive was read; on an error the
    // views and the file name stay with the previous book.
    NotenLoadFromFile(aFilename, FAlleSchueler, FNoten, FHeader);
    FFilename = aFilename;
    FGruppenSchueler.clear();
    FEinzelFaecher.clear();
    FNote = nullptr;
    FKursModell->Aktualisieren(0);

    FAlleSchueler.Sort(FSortKNV ? TSchuelerKlasseComparer : TSchuelerNameComparer);
    FSchuelerNachId.clear();
    for (const auto &schueler : FAlleSchueler)
        if (!FSchuelerNachId.contains(schueler->IdNr()))
            FSchuelerNachId.insert(schueler->IdNr(), schueler.get());
    SchuelersichtAktualisieren();
    FNote = FNoten.Count() > 0 ? FNoten.Items(0) : nullptr;
    KursbaumAufbauen();
    SchuelerbaumAufbauen();
    ErstenKursAuswaehlen();
    setWindowTitle(FFilename);
    AbschnittAnzeigen();
    AktionenFreigeben(true);
}

void TfrmMain::SaveQuery() {
    if (FModified && AskYesNo(QStringLiteral("Die Daten wurden verändert. Sichern?")))
        NotenSaveToFile(FFilename, FAlleSchueler, FNoten, FHeader);
}

void TfrmMain::closeEvent(QCloseEvent *aEvent) {
    aEvent->ignore(); // stays open when the save below fails
    SaveQuery();
    aEvent->accept();
}

void TfrmMain::mnLadenClick() {
    // A load replaces the grade book, so unsaved edits are offered for saving first.
    SaveQuery();
    QString filename = QStringLiteral("*.velt");
    const bool chosen = ExecuteOpenDialog(QStringLiteral("velt"), NotendateiFilter, QString(),
                                          QFileDialog::Options(), nullptr, filename);
    if (chosen)
        NotendateiLaden(filename);
    acSichern->setEnabled(chosen);
    acSichernAls->setEnabled(chosen);
}

void TfrmMain::mnSichernClick() {
    NotenSaveToFile(FFilename, FAlleSchueler, FNoten, FHeader);
}

void TfrmMain::mnSichernAlsClick() {
    QString filename = QStringLiteral("*.velt");
    if (!ExecuteSaveDialog(QString(), NotendateiFilter, QString(), QFileDialog::Options(),
                           filename))
        return;
    NotenSaveToFile(filename, FAlleSchueler, FNoten, FHeader);
    FFilename = filename;
    setWindowTitle(FFilename);
}

void TfrmMain::mnEndeClick() {
    close();
}

void TfrmMain::SpeedButton5Click() {
    PopupMenu1->popup(SpeedButton5->mapToGlobal(SpeedButton5->rect().bottomLeft()));
}

void TfrmMain::acNotenExecute() {
    NotenlisteAufbauen(false, false);
    NotenlistenZuweisen();
    NotenSpaltenKopfSetzen();
}

void TfrmMain::acPunkteExecute() {
    NotenlisteAufbauen(true, false);
    NotenlistenZuweisen();
    NotenSpaltenKopfSetzen();
}

void TfrmMain::Switch1Switch(bool aOn) {
    QAction *command = aOn ? acPunkte : acNoten;
    if (command->isEnabled())
        command->trigger();
}

void TfrmMain::NotenSpaltenKopfSetzen() {
    acPunkte->setChecked(PunkteModus());
    acNoten->setChecked(!PunkteModus());
    FKursModell->KopfAktualisieren();
    FSchuelerModell->KopfAktualisieren();
}

void TfrmMain::NotenlistenZuweisen() {
    // The editors read the grade item list when they open; the cells show the new scale
    // once they are fetched again.
    KurssichtAktualisieren();
    SchuelersichtAktualisieren();
}

bool TfrmMain::KurssichtAktiv() const {
    return TabControl1->currentIndex() == 0;
}

void TfrmMain::VorschlagUebernehmenKurs(int aRow) {
    if (aRow < 0 || aRow >= FGruppenSchueler.size())
        return;
    if (TFach *fach = FKursZeilen.Fach(aRow)) {
        VorschlagUebernehmen(*fach, FEingabe.Einzelwerte);
        FKursModell->ZeileAktualisieren(aRow);
    }
}

void TfrmMain::VorschlagUebernehmenSchueler(int aRow) {
    if (aRow < 0 || aRow >= FEinzelFaecher.size())
        return;
    VorschlagUebernehmen(*FEinzelFaecher.at(aRow), FEingabe.Einzelwerte);
    FSchuelerModell->ZeileAktualisieren(aRow);
}

void TfrmMain::acVorgabeEinzelnExecute() {
    if (KurssichtAktiv())
        VorschlagUebernehmenKurs(NotenGrid1->currentIndex().row());
    else
        VorschlagUebernehmenSchueler(NotenGrid2->currentIndex().row());
    FModified = true;
}

void TfrmMain::acVorgabeAlleExecute() {
    if (KurssichtAktiv())
        for (int row = 0; row < FGruppenSchueler.size(); ++row)
            VorschlagUebernehmenKurs(row);
    else
        for (int row = 0; row < FEinzelFaecher.size(); ++row)
            VorschlagUebernehmenSchueler(row);
    FModified = true;
}

void TfrmMain::StatusSetzen(const QString &aText) {
    Label1->setText(aText);
}
