#include "frmMainForm.h"

#include "InifilesEx.h"
#include "fmxAbschnitt.h"
#include "fmxNotenOptions.h"
#include "fmxProtokoll.h"
#include "uBefehl.h"
#include "uDlgHelper.h"
#include "uEinstellungen.h"
#include "uHistory.h"
#include "uLogfile.h"
#include "uMittelwerte.h"
#include "uNotenGrid.h"
#include "uProgrammOrdner.h"
#include "uVorschlag.h"
#include "uZensuren.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace {

const QString NotendateiFilter = QStringLiteral("Notendateien|*.velt|Alle Dateien|*.*");

} // namespace

TfrmMain::TfrmMain(QWidget *aParent) : QMainWindow(aParent) {
    FSettings = std::make_unique<TIniFileEx>(SettingsFileName());
    SetSettings(FSettings.get());
    setArchiveEncoding(TTextEncoding::Utf8);
    FReportVerzeichnis = ProgrammVerzeichnis() + QStringLiteral("Formulare");
    KomponentenAnlegen();
    NotenlisteAufbauen(true, false);
    NotenSpaltenKopfSetzen();

    FHistory = std::make_unique<THistorylist>(this, SettingsFileName());
    FHistory->setReopenMenuItem(mnMRU);
    FHistory->setMRUListeExecute(
        [this](QAction *aEntry) { BefehlAusfuehren([&] { MRUEintragClick(aEntry); }); });
    FHistory->setMenuCaption(QStringLiteral("&Zuletzt verwendet"));
    FHistory->setSection(QStringLiteral("MRULISTE"));
    FHistory->MRUListeAufbauen(QStringLiteral(".velt"));

    TabControl1->setCurrentIndex(0);
    FStyleFilename = FSettings->ReadString(QStringLiteral("System"), QStringLiteral("Stil"), {});
    StilMenueAufbauen();
    setWindowTitle(QStringLiteral("Veltaris (FMX)"));
    StilAnwendenBeimStart();
    OpenProtocol(this);
    ShowProtocol();
    AktionenFreigeben(false);
    ProtokollStartZeilen();
    if (!FStilFehler.isEmpty())
        ProtokollZeile(FStilFehler);
}

TfrmMain::~TfrmMain() {
    FormDestroy();
}

void TfrmMain::AktionenFreigeben(bool aEnabled) {
    for (QAction *a : {acSichern, acSichernAls, acNoten, acPunkte, acVorgabeEinzeln, acVorgabeAlle,
                       acAbschnitterhoehen, acReportDrucken, acReportBearbeiten})
        a->setEnabled(aEnabled);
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
        FHistory->RemoveFromHistory(aFilename);
        return;
    }
    QElapsedTimer uhr;
    uhr.start();
    // Replaces the grade book only when the whole archive was read; on an error the
    // views and the file name stay with the previous book.
    const TNotenLadeInfo info = NotenLoadFromFile(aFilename, FAlleSchueler, FNoten, FHeader);
    FFilename = aFilename;
    FGruppenSchueler.clear();
    FEinzelFaecher.clear();
    FNote = nullptr;
    FKursModell->Aktualisieren(0);

    FAlleSchueler.Sort(FSortKNV ? TSchuelerKlasseComparer : TSchuelerNameComparer);
    FHistory->AddToHistory(aFilename);
    FSchuelerNachId = FAlleSchueler.IdIndex();
    SchuelersichtAktualisieren();
    FNote = FNoten.Count() > 0 ? FNoten.Items(0) : nullptr;
    KursbaumAufbauen();
    SchuelerbaumAufbauen();
    ErstenKursAuswaehlen();
    setWindowTitle(FFilename);
    LadeZusammenfassung(uhr.elapsed(), info);
    AbschnittAnzeigen();
    AktionenFreigeben(true);
}

void TfrmMain::SaveQuery() {
    if (FModified && AskYesNo(QStringLiteral("Die Daten wurden verändert. Sichern?")))
        NotenSaveToFile(FFilename, FAlleSchueler, FNoten, FHeader);
    if (!FFilename.isEmpty())
        FHistory->AddToHistory(FFilename);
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
    FHistory->AddToHistory(filename);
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

void TfrmMain::acOptionenExecute() {
    TNotenOptionen optionen;
    optionen.Sortierung = FSortKNV;
    optionen.ZeilenFaerben = FZeilenFaerben;
    optionen.Methode = FEingabe.Einzelwerte;
    optionen.MaxAbschnitte = FHeader.AnzahlAbschnitte();
    optionen.NotenDir = FDatenverzeichnis;
    optionen.ReportDir = FReportVerzeichnis;
    optionen.ZeilenFarbe = quint32(FZeilenfarbe);
    optionen.OhneMahnung = FEingabe.OhneMahnung;
    if (!OptionenBearbeiten(optionen, this))
        return;
    FSortKNV = optionen.Sortierung;
    FZeilenFaerben = optionen.ZeilenFaerben;
    FEingabe.Einzelwerte = optionen.Methode;
    // Belongs to the grade file, but changing it does not mark the book modified.
    const bool andereAbschnitte = optionen.MaxAbschnitte != FHeader.AnzahlAbschnitte();
    FHeader.setAnzahlAbschnitte(optionen.MaxAbschnitte);
    FDatenverzeichnis = optionen.NotenDir;
    FReportVerzeichnis = optionen.ReportDir;
    FZeilenfarbe = qint32(optionen.ZeilenFarbe);
    // The grids read the lock and the method when they next draw.
    FEingabe.OhneMahnung = optionen.OhneMahnung;
    KurssichtAktualisieren();
    SchuelersichtAktualisieren();
    if (andereAbschnitte && !FFilename.isEmpty())
        AbschnittAnzeigen(); // "Halbjahr" or "Quartal"
}

void TfrmMain::acAbschnitterhoehenExecute() {
    if (AbschnittErhoehenAusfuehren(FHeader, FModified, this))
        AbschnittAnzeigen();
}
