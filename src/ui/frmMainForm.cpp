/*
 * Runs the main window's life cycle around one grade book. The constructor wires the undo stack,
 * the recovery copy, the settings, the recent-file list and the styles before any book exists, so
 * the commands start disabled. A load goes NotendateiLaden → ZugangErfragen (lock or read-only) →
 * FBuch.Laden → ZugangUebernehmen → BuchAnzeigen, which rebuilds both views and enables the
 * commands. BuchSichern and BuchSichernAls share FZugang: a read-only book goes to Sichern als,
 * and a new target is locked before the book is written there. SaveQuery runs before any command
 * that replaces or closes the book.
 */
#include "frmMainForm.h"

#include "InifilesEx.h"
#include "fmxAbschnitt.h"
#include "fmxNotenOptions.h"
#include "fmxProtokoll.h"
#include "uBefehl.h"
#include "uDateien.h"
#include "uDlgHelper.h"
#include "uEinstellungen.h"
#include "uHistory.h"
#include "uLogfile.h"
#include "uMittelwerte.h"
#include "uNotenGrid.h"
#include "uProgrammOrdner.h"
#include "uWiederherstellung.h"
#include "uZensuren.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Label and pattern pairs separated by '|', shared by the open and the save dialog.
const QString NotendateiFilter = QStringLiteral("Notendateien|*.velt|Alle Dateien|*.*");

} // namespace

TfrmMain::TfrmMain(QWidget *aParent) : QMainWindow(aParent) {
    // Gets the book and the standard folder; its Fehler signal becomes a protocol line from the
    // start.
    FWiederherstellung =
        std::make_unique<TWiederherstellung>(FBuch, TWiederherstellung::StandardOrdner(), this);
    connect(FWiederherstellung.get(), &TWiederherstellung::Fehler, this, &ProtokollZeile);
    // The clean state of the undo stack drives the "[*]" in the caption: any undoable edit marks
    // the window modified, and undoing back to the saved state clears the mark again.
    connect(&FBuch.Stapel(), &QUndoStack::cleanChanged, this,
            [this](bool aClean) { setWindowModified(!aClean); });
    // Header edits, such as the number of terms set in the options, refresh the term label, but
    // only once a file is loaded.
    connect(&FBuch, &TNotenbuch::HeaderGeaendert, this, [this] {
        if (!FBuch.Dateiname().isEmpty())
            AbschnittAnzeigen();
    });
    // Runs before the settings file is opened; a non-empty result is a message held back until the
    // protocol has been opened further down.
    const QString uebernommen = AlteEinstellungenUebernehmen();
    // The callback turns a failure to store the settings into a hint; the text itself tells the
    // teacher that later failures stay silent.
    FSettings = std::make_unique<TIniFileEx>(SettingsFileName(), [](const QString &aGrund) {
        ProtokollHinweis(QStringLiteral("Die Einstellungen werden nicht gespeichert: %1 "
                                        "Weitere Fehler beim Speichern der Einstellungen "
                                        "werden nicht gemeldet.")
                             .arg(aGrund));
    });
    SetSettings(FSettings.get());
    setArchiveEncoding(TTextEncoding::Utf8);
    FReportVerzeichnis = MitgelieferterOrdner(QStringLiteral("Formulare"));
    // The widgets, actions and models must exist before the grade list is built and the column
    // headers are set.
    KomponentenAnlegen();
    // Starts on the points scale, with the same call acPunkteExecute makes.
    NotenlisteAufbauen(true, false);
    NotenSpaltenKopfSetzen();

    FHistory = std::make_unique<THistorylist>(this, SettingsFileName());
    FHistory->setReopenMenuItem(mnMRU);
    // Each recent-file entry runs through BefehlAusfuehren, as closing does.
    FHistory->setMRUListeExecute(
        [this](QAction *aEntry) { BefehlAusfuehren([&] { MRUEintragClick(aEntry); }); });
    FHistory->setMenuCaption(QStringLiteral("&Zuletzt verwendet"));
    FHistory->setSection(QStringLiteral("MRULISTE"));
    FHistory->MRUListeAufbauen(QStringLiteral(".velt"));

    TabControl1->setCurrentIndex(0);
    // The stored style name is read before StileSuchen collects the styles; applying it may fail
    // and leave FStilFehler for the protocol.
    FStyleFilename = FSettings->ReadString(QStringLiteral("System"), QStringLiteral("Stil"), {});
    StileSuchen();
    setWindowTitle(QStringLiteral("Veltaris"));
    StilAnwendenBeimStart();
    StilMenueAufbauen(); // with the style in use checked
    // The protocol opens from the menu, or by itself when it has something to say.
    OpenProtocol(this);
    // No book yet, so every command that needs one starts disabled.
    AktionenFreigeben(false);
    ProtokollStartZeilen();
    if (!uebernommen.isEmpty())
        ProtokollHinweis(uebernommen);
    if (!FStilFehler.isEmpty())
        ProtokollHinweis(FStilFehler);
}

TfrmMain::~TfrmMain() {
    FormDestroy();
    // An editor still open would store into the book as the window goes.
    NotenGrid1->setModel(nullptr);
    NotenGrid2->setModel(nullptr);
    // The book's last signals (its undo stack clears as it goes) find no window any more.
    FBuch.Stapel().disconnect(this);
}

void TfrmMain::AktionenFreigeben(bool aEnabled) {
    for (QAction *a :
         {acSichern, acSichernAls, acNoten, acPunkte, acVorgabeEinzeln, acVorgabeAlle,
          acAbschnitterhoehen, acReportDrucken, acReportBearbeiten, acNeuerReport, acExportieren})
        a->setEnabled(aEnabled);
    // A file another Veltaris holds is saved under a new name only.
    acSichern->setEnabled(aEnabled && !FZugang.Schreibgeschuetzt);
    Switch1->setEnabled(aEnabled);
}

void TfrmMain::AbschnittAnzeigen() {
    Label3->setText(QStringLiteral("  Schuljahr: ") +
                    FormatSemester(FBuch.Header().Semester(), FBuch.Header().AnzahlAbschnitte()));
}

// A missing file is also dropped from the recent-file list, so a stale entry goes after one failed
// click.
void TfrmMain::NotendateiLaden(const QString &aFilename) {
    if (!QFileInfo::exists(aFilename)) {
        ShowErrorFmt(QStringLiteral("Formular %s konnte nicht geladen werden!"), {aFilename});
        FHistory->RemoveFromHistory(aFilename);
        return;
    }
    // An empty result is Abbrechen: the previous book, its lock and its views stay as they were.
    std::optional<TDateiZugang> zugang = ZugangErfragen(aFilename);
    if (!zugang)
        return;
    // Timed from before the read to after both views are built, so the summary covers the whole
    // wait.
    QElapsedTimer uhr;
    uhr.start();
    // Replaces the grade book only when the whole archive was read; on an error the
    // views, the file name and its lock stay with the previous book.
    FBuch.Laden(aFilename);
    ZugangUebernehmen(std::move(*zugang));
    FHistory->AddToHistory(aFilename);
    BuchAnzeigen();
    LadeZusammenfassung(uhr.elapsed(), FBuch.LadeInfo());
}

void TfrmMain::BuchAnzeigen() {
    // The selections point into the previous book's lists; they are cleared, and the course model
    // drops to zero rows, before the new book is sorted and shown.
    FGruppenSchueler.clear();
    FEinzelFaecher.clear();
    FEinzelSchueler = nullptr;
    FNote = nullptr;
    FKursModell->Aktualisieren(0);

    FBuch.SchuelerSortieren(SchuelerReihenfolge());
    // Rebuilt after sorting, because KursSchuelerLaden looks pupils up through this index.
    FSchuelerNachId = FBuch.Schueler().IdIndex();
    SchuelersichtAktualisieren();
    // Only a start value: ErstenKursAuswaehlen sets FNote again from the first course the search
    // shows, or to null.
    FNote = FBuch.Noten().Count() > 0 ? FBuch.Noten().Items(0) : nullptr;
    KursbaumAufbauen();
    SchuelerbaumAufbauen();
    ErstenKursAuswaehlen();
    TitelSetzen();
    AbschnittAnzeigen();
    AktionenFreigeben(true);
}

// Example: reopening the file this window already holds returns an access with no lock and not
// read-only. ZugangUebernehmen ignores it, so the current lock and read-only flag stay.
std::optional<TfrmMain::TDateiZugang> TfrmMain::ZugangErfragen(const QString &aDatei) {
    TDateiZugang zugang;
    if (FZugang.Sperre && FZugang.Sperre->Datei() == QFileInfo(aDatei).absoluteFilePath())
        return zugang;
    zugang.Sperre = std::make_unique<TDateiSperre>();
    // Any result other than Belegt opens the file for writing, with this lock object.
    if (zugang.Sperre->Sperren(aDatei) != TDateiSperre::TErgebnis::Belegt)
        return zugang;
    // Ja is "Schreibgeschützt öffnen"; the lock object stays in the access although another
    // Veltaris holds the file.
    if (!AskYesNo(BelegtMeldung(aDatei, zugang.Sperre->Inhaber()),
                  {QStringLiteral("Schreibgeschützt öffnen"), QStringLiteral("Abbrechen"), {}}))
        return std::nullopt;
    zugang.Schreibgeschuetzt = true;
    return zugang;
}

// An access without a lock object comes only from the own-file case of ZugangErfragen; skipping it
// keeps the current access.
void TfrmMain::ZugangUebernehmen(TDateiZugang aZugang) {
    if (aZugang.Sperre)
        FZugang = std::move(aZugang);
}

void TfrmMain::TitelSetzen() {
    // "[*]" shows the unsaved changes; the path as the system writes it (C:\… on Windows).
    setWindowTitle(QDir::toNativeSeparators(FBuch.Dateiname()) +
                   (FZugang.Schreibgeschuetzt ? QStringLiteral(" (schreibgeschützt)") : QString()) +
                   QStringLiteral("[*]"));
    setWindowModified(FBuch.Geaendert());
}

void TfrmMain::EingabenAbschliessen() {
    NotenGrid1->EingabeAbschliessen();
    NotenGrid2->EingabeAbschliessen();
}

bool TfrmMain::SaveQuery() {
    // Open editors store first, so a value still being typed counts as a change.
    EingabenAbschliessen();
    if (FBuch.Geaendert()) {
        switch (AskYesNoCancel(QStringLiteral("Die Daten wurden verändert. Sichern?"))) {
        case TAntwort::Abbrechen:
            return false;
        case TAntwort::Ja:
            if (!BuchSichern())
                return false;
            break;
        case TAntwort::Nein:
            // Discarded only once something replaces the book: a load that is cancelled or
            // fails leaves it, and its recovery copy, as it was.
            break;
        }
    }
    // Every SaveQuery that goes on records a named book in the recent-file list, changed or not.
    if (!FBuch.Dateiname().isEmpty())
        FHistory->AddToHistory(FBuch.Dateiname());
    return true;
}

void TfrmMain::closeEvent(QCloseEvent *aEvent) {
    // Abbrechen, or a save that failed, keeps the window and the book.
    bool schliessen = false;
    // SaveQuery runs inside BefehlAusfuehren; when a save raises, schliessen stays false and the
    // close is refused.
    BefehlAusfuehren([&] { schliessen = SaveQuery(); });
    if (schliessen)
        FWiederherstellung->Entfernen(); // saved, or discarded with Nein
    aEvent->setAccepted(schliessen);
}

void TfrmMain::mnLadenClick() {
    // A load replaces the grade book, so unsaved edits are offered for saving first.
    if (!SaveQuery())
        return;
    // Starts as the pattern and holds the chosen path once the dialog returns true.
    QString filename = QStringLiteral("*.velt");
    if (ExecuteOpenDialog(QStringLiteral("velt"), NotendateiFilter, QString(),
                          QFileDialog::Options(), nullptr, filename))
        NotendateiLaden(filename);
}

void TfrmMain::mnSichernClick() {
    EingabenAbschliessen();
    // The result is not needed here: a cancelled save just leaves the book unsaved.
    BuchSichern();
}

void TfrmMain::mnSichernAlsClick() {
    EingabenAbschliessen();
    BuchSichernAls();
}

bool TfrmMain::BuchSichern() {
    if (FZugang.Schreibgeschuetzt)
        return BuchSichernAls();
    // Asks the book whether its file changed on disk since it was loaded. Ja (Überschreiben)
    // writes over it, Nein (Sichern als…) takes a new name, and Abbrechen stops.
    if (FBuch.DateiFremdGeaendert()) {
        const QString name = QFileInfo(FBuch.Dateiname()).fileName();
        QString frage =
            QStringLiteral("„%1“ wurde seit dem Laden von einem anderen Programm geändert.")
                .arg(name);
        // Only with backup copies switched on is the teacher told where the other version will
        // stay.
        if (FBuch.Sicherungskopie())
            frage += QStringLiteral("\n\nBeim Überschreiben bleibt die andere Fassung als „%1“ "
                                    "erhalten.")
                         .arg(QFileInfo(TNotenbuch::SicherungskopieName(name)).fileName());
        switch (AskYesNoCancel(
            frage, {QStringLiteral("Überschreiben"), QStringLiteral("Sichern als…"), QString()})) {
        case TAntwort::Abbrechen:
            return false;
        case TAntwort::Nein:
            return BuchSichernAls();
        case TAntwort::Ja:
            break;
        }
    }
    FBuch.Speichern();
    return true;
}

bool TfrmMain::BuchSichernAls() {
    QString filename = QStringLiteral("*.velt");
    if (!ExecuteSaveDialog(QString(), NotendateiFilter, QString(), QFileDialog::Options(),
                           filename))
        return false;
    // Compared as absolute paths, so a relative name and the full path of the same file count as
    // equal.
    const QString ziel = QFileInfo(filename).absoluteFilePath();
    // Its own file again: as "Sichern", with the look whether another program wrote it.
    if (!FZugang.Schreibgeschuetzt && ziel == QFileInfo(FBuch.Dateiname()).absoluteFilePath())
        return BuchSichern();
    TDateiZugang zugang{std::make_unique<TDateiSperre>()};
    // The target is locked before anything is written, so a file another Veltaris holds is refused
    // here. This includes a read-only book's own file, which skipped the shortcut above.
    if (zugang.Sperre->Sperren(ziel) == TDateiSperre::TErgebnis::Belegt) {
        ShowError(BelegtMeldung(ziel, zugang.Sperre->Inhaber()) +
                  QStringLiteral(" Es wird nicht überschrieben; bitte wählen Sie einen anderen "
                                 "Namen."));
        return false;
    }
    // Written first; FZugang, the recent-file list and the caption move to the new file only after
    // this returns.
    FBuch.Speichern(ziel);
    FZugang = std::move(zugang);
    FHistory->AddToHistory(ziel);
    TitelSetzen();
    // Enables Sichern again, which the read-only state had disabled.
    AktionenFreigeben(true);
    return true;
}

void TfrmMain::mnEndeClick() {
    close();
}

void TfrmMain::SpeedButton5Click() {
    // Opens the menu just below the button, at its bottom-left corner.
    PopupMenu1->popup(SpeedButton5->mapToGlobal(SpeedButton5->rect().bottomLeft()));
}

void TfrmMain::acNotenExecute() {
    // Rebuilds the grade items for the grade scale, then the views and the checked state of the
    // scale actions.
    NotenlisteAufbauen(false, false);
    NotenlistenZuweisen();
    NotenSpaltenKopfSetzen();
}

void TfrmMain::acPunkteExecute() {
    // The same steps on the points scale.
    NotenlisteAufbauen(true, false);
    NotenlistenZuweisen();
    NotenSpaltenKopfSetzen();
}

void TfrmMain::Switch1Switch(bool aOn) {
    // Example: switched on while no book is loaded, acPunkte is disabled, so the switch is set
    // back to the scale in use. Its signal is blocked so that this reset does not call the method
    // again.
    QAction *command = aOn ? acPunkte : acNoten;
    if (command->isEnabled()) {
        command->trigger();
        return;
    }
    // Without a grade book the scale stays; the switch shows the one in use.
    const QSignalBlocker blocker(Switch1);
    Switch1->setChecked(PunkteModus());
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

void TfrmMain::VorschlagUebernehmen(const TNotenZeilen &aZeilen, int aRow) {
    // A row out of range does nothing, for example -1 when the grid has no current cell; a row
    // without a subject does nothing either.
    if (aRow < 0 || aRow >= aZeilen.Anzahl())
        return;
    if (TFach *fach = aZeilen.Fach(aRow))
        FBuch.VorschlaegeUebernehmen({fach}, FEingabe.Einzelwerte,
                                     QStringLiteral("Vorschlagsnote von ") +
                                         FBuch.Ort(*aZeilen.Schueler(aRow), *fach));
}

void TfrmMain::VorschlagUebernehmenKurs(int aRow) {
    VorschlagUebernehmen(FKursZeilen, aRow);
}

void TfrmMain::VorschlagUebernehmenSchueler(int aRow) {
    VorschlagUebernehmen(FSchuelerZeilen, aRow);
}

void TfrmMain::acVorgabeEinzelnExecute() {
    if (KurssichtAktiv())
        VorschlagUebernehmenKurs(NotenGrid1->currentIndex().row());
    else
        VorschlagUebernehmenSchueler(NotenGrid2->currentIndex().row());
}

void TfrmMain::acVorgabeAlleExecute() {
    const bool kurs = KurssichtAktiv();
    // Both row types are viewed through their common base, so the loop below serves either view.
    const TNotenZeilen &zeilen = kurs ? static_cast<const TNotenZeilen &>(FKursZeilen)
                                      : static_cast<const TNotenZeilen &>(FSchuelerZeilen);
    QList<TFach *> faecher;
    for (int row = 0; row < zeilen.Anzahl(); ++row)
        if (TFach *fach = zeilen.Fach(row))
            faecher.append(fach);
    if (faecher.isEmpty())
        return;
    // The name used in the messages and the undo label: the course label in the course view, the
    // pupil's name in the pupil view.
    const QString fuer = kurs ? FNote->Label() : FEinzelSchueler->NameVorname();
    const bool einzelwerte = FEingabe.Einzelwerte;
    // Both choices are counted before asking, so the question shows what each would change;
    // Geaendert 0 means there is nothing to take over.
    const TUebernahmeBilanz alle = UebernahmeBilanz(faecher, einzelwerte, TUebernahme::Alle);
    if (alle.Geaendert == 0) {
        StatusSetzen(QStringLiteral("Die Zeugnisnoten für %1 entsprechen schon den "
                                    "Vorschlagsnoten.")
                         .arg(fuer));
        return;
    }
    const TUebernahmeBilanz leere = UebernahmeBilanz(faecher, einzelwerte, TUebernahme::NurLeere);
    // Replacing a term's final grades wants a look first; a grade that stays keeps the
    // warning the teacher set beside it.
    const TAntwort antwort = AskYesNoCancel(
        QStringLiteral("Vorschlagsnoten für %1 übernehmen?\n\n%2.\n\nNur leere Zeugnisnoten "
                       "füllen: %3.")
            .arg(fuer, alle.Text(), leere.Text()),
        {QStringLiteral("Alle übernehmen"), QStringLiteral("Nur leere füllen"), {}});
    if (antwort == TAntwort::Abbrechen)
        return;
    // Nein is the second button, "Nur leere füllen".
    const TUebernahme art = antwort == TAntwort::Ja ? TUebernahme::Alle : TUebernahme::NurLeere;
    FBuch.VorschlaegeUebernehmen(faecher, einzelwerte,
                                 QStringLiteral("Vorschlagsnoten für %1").arg(fuer), art);
}

void TfrmMain::StatusSetzen(const QString &aText) {
    Label1->setText(aText);
}

void TfrmMain::acOptionenExecute() {
    // Filled from the current state; when the dialog is cancelled, nothing is changed.
    TNotenOptionen optionen;
    optionen.Sortierung = FSortKNV;
    optionen.ZeilenFaerben = FZeilenFaerben;
    optionen.Methode = FEingabe.Einzelwerte;
    optionen.MaxAbschnitte = FBuch.Header().AnzahlAbschnitte();
    optionen.NotenDir = FDatenverzeichnis;
    optionen.ReportDir = FReportVerzeichnis;
    // The colour goes out as quint32 and comes back as qint32 with its bits unchanged.
    optionen.ZeilenFarbe = quint32(FZeilenfarbe);
    optionen.OhneMahnung = FEingabe.OhneMahnung;
    optionen.Sicherungskopie = FBuch.Sicherungskopie();
    optionen.Wiederherstellung = FWiederherstellung->An();
    optionen.WiederherstellungOrdner = TWiederherstellung::StandardOrdner();
    if (!OptionenBearbeiten(optionen, this))
        return;
    FSortKNV = optionen.Sortierung;
    FZeilenFaerben = optionen.ZeilenFaerben;
    FEingabe.Einzelwerte = optionen.Methode;
    FBuch.setSicherungskopie(optionen.Sicherungskopie);
    FWiederherstellung->setAn(optionen.Wiederherstellung);
    // Belongs to the grade file: a change is an undo step; the label follows the header.
    FBuch.AnzahlAbschnitteSetzen(optionen.MaxAbschnitte);
    FDatenverzeichnis = optionen.NotenDir;
    FReportVerzeichnis = optionen.ReportDir;
    FZeilenfarbe = qint32(optionen.ZeilenFarbe);
    // The grids read the lock and the method when they next draw.
    FEingabe.OhneMahnung = optionen.OhneMahnung;
    // Both views redraw, so the colouring, the sorting and the method show at once.
    KurssichtAktualisieren();
    SchuelersichtAktualisieren();
}

void TfrmMain::acAbschnitterhoehenExecute() {
    AbschnittErhoehenAusfuehren(FBuch, this);
}
