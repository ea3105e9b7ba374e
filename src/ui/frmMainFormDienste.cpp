// Start-up services around the main window: settings, recently used files, protocol,
// window styles and the information commands.

#include "InifilesEx.h"
#include "fmxAbout.h"
#include "fmxProtokoll.h"
#include "frmMainForm.h"
#include "uBefehl.h"
#include "uDlgHelper.h"
#include "uEinstellungen.h"
#include "uHistory.h"
#include "uLogfile.h"
#include "uNotenGrid.h"
#include "uProgrammOrdner.h"
#include "uRegional.h"
#include "uStile.h"
#include "uWiederherstellung.h"
#include "uZensuren.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>
#include <utility>

namespace {

// The settings section names for window geometry and for the grade-entry options. FormShow reads
// them and FormDestroy writes them back.
const QString Hauptfenster = QStringLiteral("Mainwindow");
const QString Noteneingabe = QStringLiteral("NOTENEINGABE");
// How often a file handed over looks whether the dialog in its way has closed, in ms.
constexpr int UebergabePause = 250;

// The file of a style chosen by name, which matches without regard to letter case.
QString StilDatei(const QMap<QString, QString> &aStile, const QString &aName) {
    // A linear scan that returns the first key equal to aName ignoring case. QMap orders keys
    // case-sensitively, so of two names differing only in case, the earlier-sorting one wins. It
    // returns an empty string when nothing matches.
    for (auto it = aStile.cbegin(); it != aStile.cend(); ++it)
        if (it.key().compare(aName, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

} // namespace

// FGezeigt lets FormShow run on the first show only; any later show event only calls the base
// class.
void TfrmMain::showEvent(QShowEvent *aEvent) {
    QMainWindow::showEvent(aEvent);
    if (FGezeigt)
        return;
    FGezeigt = true;
    FormShow();
}

void TfrmMain::FormShow() {
    // Runs after KomponentenAnlegen, because it restores sizes into the trees' panels and the
    // grids built there.
    FSettings->LoadPos(this, Hauptfenster, 800, 600);
    // The trees' panels, with their search fields.
    FSettings->LoadSplitPos(TreeView1->parentWidget(), Hauptfenster, QStringLiteral("Kurssicht"),
                            250, 350);
    FSettings->LoadSplitPos(TreeView2->parentWidget(), Hauptfenster,
                            QStringLiteral("Schuelersicht"), 250, 350);
    FSettings->LoadGridWidths(NotenGrid1, Hauptfenster, QStringLiteral("Notengitter1"));
    FSettings->LoadGridWidths(NotenGrid2, Hauptfenster, QStringLiteral("Notengitter2"));
    const bool punkte = FSettings->ReadBool(Noteneingabe, QStringLiteral("PUNKTE"), true);
    FZeilenFaerben = FSettings->ReadBool(Noteneingabe, QStringLiteral("ZEILENFAERBEN"), true);
    FZeilenfarbe = FSettings->ReadInteger(QStringLiteral("FARBEN"), QStringLiteral("ZEILENFARBE"),
                                          FZeilenfarbe);
    // The teacher's documents, not the program's folder, until the teacher names another.
    FDatenverzeichnis = FSettings->ReadString(
        QStringLiteral("SYSTEM"), QStringLiteral("DATENVERZEICHNIS"), DokumentenOrdner());
    FEingabe.Einzelwerte = FSettings->ReadBool(Noteneingabe, QStringLiteral("EINZELWERTE"), true);
    acKursstatistik->setChecked(
        FSettings->ReadBool(Hauptfenster, QStringLiteral("Kursstatistik"), false));

    {
        // The blocker keeps the restored state from calling Switch1Switch. The notes list is built
        // directly below with the same value instead.
        const QSignalBlocker blocker(Switch1);
        Switch1->setChecked(punkte);
    }
    NotenlisteAufbauen(punkte, false);
    NotenSpaltenKopfSetzen();
    NotenlistenZuweisen();
    FBuch.setSicherungskopie(
        FSettings->ReadBool(Noteneingabe, QStringLiteral("SICHERUNGSKOPIE"), true));
    FWiederherstellung->setAn(
        FSettings->ReadBool(Noteneingabe, QStringLiteral("WIEDERHERSTELLUNG"), true));
    // Asked once the window is on the screen.
    QTimer::singleShot(0, this,
                       [this] { BefehlAusfuehren([this] { WiederherstellungAnbieten(); }); });
}

void TfrmMain::WiederherstellungAnbieten() {
    // Only the first copy found is offered. Any others are neither restored nor deleted here.
    const QList<TWiederherstellung::TKopie> kopien = TWiederherstellung::Suchen();
    if (kopien.isEmpty())
        return;
    const TWiederherstellung::TKopie &kopie = kopien.first();
    const QString zeit = Regional().FormatDateTime(kopie.Zeit);
    // Only a clear "Verwerfen" removes the copy; a box closed otherwise asks again next time.
    switch (AskYesNoCancel(QStringLiteral("Für „%1“ gibt es ungesicherte Änderungen vom %2. "
                                          "Wiederherstellen?\n\n„Später“ behält sie und fragt "
                                          "beim nächsten Start wieder.")
                               .arg(kopie.Datei, zeit),
                           {QStringLiteral("Wiederherstellen"), QStringLiteral("Verwerfen"),
                            QStringLiteral("Später")})) {
    case TAntwort::Abbrechen:
        return;
    case TAntwort::Nein:
        TWiederherstellung::Loeschen(kopie);
        return;
    case TAntwort::Ja:
        break;
    }
    // Cancelled because another Veltaris holds the file: the copy waits for later.
    std::optional<TDateiZugang> zugang = ZugangErfragen(kopie.Datei);
    // Without access, the copy stays on disk and is offered again at the next start.
    if (!zugang)
        return;
    // The copy's data is restored before the file access is taken over and the book is shown.
    FWiederherstellung->Wiederherstellen(kopie);
    ZugangUebernehmen(std::move(*zugang));
    FHistory->AddToHistory(kopie.Datei);
    BuchAnzeigen();
    ProtokollZeile(QStringLiteral("Wiederhergestellt: %1 mit den ungesicherten Änderungen vom %2")
                       .arg(kopie.Datei, zeit));
}

// The recent-files list is saved and released first. Then every option FormShow read is written
// back, plus the style name. The settings object is released last, after the protocol is closed.
void TfrmMain::FormDestroy() {
    FHistory->MRUListeSpeichern();
    FHistory.reset();
    FSettings->SavePos(this, Hauptfenster);
    FSettings->SaveSplitPos(TreeView1->parentWidget(), Hauptfenster, QStringLiteral("Kurssicht"));
    FSettings->SaveSplitPos(TreeView2->parentWidget(), Hauptfenster,
                            QStringLiteral("Schuelersicht"));
    FSettings->SaveGridWidths(NotenGrid1, Hauptfenster, QStringLiteral("Notengitter1"));
    FSettings->SaveGridWidths(NotenGrid2, Hauptfenster, QStringLiteral("Notengitter2"));
    FSettings->WriteBool(Hauptfenster, QStringLiteral("Kursstatistik"),
                         acKursstatistik->isChecked());
    // The points mode is taken from PunkteModus, not from Switch1.
    FSettings->WriteBool(Noteneingabe, QStringLiteral("PUNKTE"), PunkteModus());
    FSettings->WriteString(QStringLiteral("System"), QStringLiteral("Stil"), FStyleFilename);
    FSettings->WriteInteger(QStringLiteral("FARBEN"), QStringLiteral("ZEILENFARBE"), FZeilenfarbe);
    FSettings->WriteBool(Noteneingabe, QStringLiteral("ZEILENFAERBEN"), FZeilenFaerben);
    FSettings->WriteString(QStringLiteral("SYSTEM"), QStringLiteral("DATENVERZEICHNIS"),
                           FDatenverzeichnis);
    FSettings->WriteBool(Noteneingabe, QStringLiteral("EINZELWERTE"), FEingabe.Einzelwerte);
    FSettings->WriteBool(Noteneingabe, QStringLiteral("SICHERUNGSKOPIE"), FBuch.Sicherungskopie());
    FSettings->WriteBool(Noteneingabe, QStringLiteral("WIEDERHERSTELLUNG"),
                         FWiederherstellung->An());
    CloseProtocol();
    SetSettings(nullptr);
    FSettings.reset();
}

void TfrmMain::ProtokollStartZeilen() {
    // Only a version with exactly three dot-separated parts gives the full line. Any other form
    // writes an empty protocol line.
    const QStringList version = QStringLiteral(VELTARIS_VERSION).split(u'.');
    if (version.size() == 3)
        ProtokollZeile(QStringLiteral("Veltaris Version %1.%2 Build %3 | © 2026 Die "
                                      "Entwickler von Veltaris")
                           .arg(version.at(0), version.at(1), version.at(2)));
    else
        ProtokollZeile(QString());
    // weekNumber gives the ISO 8601 week of the current date.
    ProtokollZeile(QStringLiteral("Start: %1 Woche: %2")
                       .arg(Regional().FormatDateTime(QDateTime::currentDateTime()))
                       .arg(QDate::currentDate().weekNumber()));
}

void TfrmMain::LadeZusammenfassung(qint64 aMillisekunden, const TNotenLadeInfo &aInfo) {
    // Whole minutes are not shown: 61.5 seconds read "01:500".
    ProtokollZeile(QStringLiteral("Geladen: %1 in %2:%3 Sekunden")
                       .arg(FBuch.Dateiname())
                       .arg(aMillisekunden / 1000 % 60, 2, 10, QChar(u'0'))
                       .arg(aMillisekunden % 1000, 3, 10, QChar(u'0')));
    // The encoding reported is the one ArchiveEncoding returns after the load.
    ProtokollZeile(QStringLiteral("Textcodierung: ") + EncodingName(ArchiveEncoding()));
    ProtokollZeile(QStringLiteral("Die Datei enthält %1 Schülerdatensätze in %2 Kursen.")
                       .arg(FBuch.Schueler().Count())
                       .arg(FBuch.Noten().Count()));
    // Each hint from LadeHinweise becomes its own protocol entry.
    for (const QString &hinweis : LadeHinweise(aInfo))
        ProtokollHinweis(hinweis);
}

void TfrmMain::MRUEintragClick(QAction *aEntry) {
    const QString datei = aEntry->data().toString(); // the caption may hold ": " and "&&"
    // A file that is gone changes nothing; the book open stays saveable.
    if (!QFileInfo::exists(datei) || !SaveQuery())
        return;
    // Loaded by the stored full path, not by the menu text.
    NotendateiLaden(datei);
}

// A minimized window is restored first, so that raise and activateWindow act on a visible window.
void TfrmMain::NachVorneHolen() {
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void TfrmMain::DateiOeffnen(const QString &aFilename) {
    NachVorneHolen();
    // The path is made absolute on arrival, against the working directory at that moment, because
    // loading may happen later.
    FUebergaben.append(QFileInfo(aFilename).absoluteFilePath());
    UebergabenOeffnen();
}

// FUebergabeLaeuft stops a nested call, made while a load is running, from starting a second loop.
// The nested call only appends, and the running loop picks the file up.
void TfrmMain::UebergabenOeffnen() {
    // A question, a dialog or the designer is open: the file waits until it closes, so no
    // question stacks on another and the designer's preview keeps its book.
    if (FUebergabeLaeuft)
        return;
    if (QApplication::activeModalWidget()) {
        // One look-out at a time, however many files wait.
        if (!std::exchange(FUebergabeWartet, true))
            QTimer::singleShot(UebergabePause, this, [this] {
                // The flag is cleared before the retry, so the retry can start a new wait if a
                // dialog is still open.
                FUebergabeWartet = false;
                UebergabenOeffnen();
            });
        return;
    }
    FUebergabeLaeuft = true;
    // Files are taken in arrival order. If SaveQuery declines, only that file is skipped, and the
    // loop goes on.
    while (!FUebergaben.isEmpty()) {
        const QString datei = FUebergaben.takeFirst();
        BefehlAusfuehren([&] {
            if (SaveQuery())
                NotendateiLaden(datei);
        });
    }
    FUebergabeLaeuft = false;
}

void TfrmMain::acProtokollExecute() {
    ShowProtocol();
}

void TfrmMain::acAboutExecute() {
    TParamRec params;
    params.Title = QStringLiteral("Veltaris");
    params.ZweiteSeite = true;
    params.Version = QStringLiteral(VELTARIS_VERSION);
    params.Stand = QStringLiteral("Dezember 2026");
    params.CopyRight = QStringLiteral("2026 Die Entwickler von Veltaris");
    params.Ansprechpartner = QStringLiteral("Das Veltaris-Team");
    params.EMail = QStringLiteral("kontakt@veltaris.example");
    params.Homepage = QStringLiteral("https://veltaris.example");
    ShowAboutBox(params);
}

// ---- window styles

void TfrmMain::StileSuchen() {
    // Calls the global StileSuchen, not this member, and replaces the whole style list.
    FStyleList = ::StileSuchen(StilVerzeichnis());
}

// Rebuilds the menu from scratch. Each call creates a new exclusive group for its entries.
void TfrmMain::StilMenueAufbauen() {
    mnStyles->clear();
    auto *gruppe = new QActionGroup(mnStyles);
    // The built-in style comes first, so it can be chosen again after another.
    QStringList namen = FStyleList.keys();
    if (!FStyleList.contains(StandardStilName()))
        namen.prepend(StandardStilName());
    for (const QString &name : std::as_const(namen)) {
        QAction *eintrag = mnStyles->addAction(name);
        eintrag->setData(name);
        eintrag->setCheckable(true);
        eintrag->setActionGroup(gruppe);
        // The check mark compares names ignoring case, the same way StilDatei matches them.
        eintrag->setChecked(FStyleFilename.compare(name, Qt::CaseInsensitive) == 0);
        BefehlVerbinden(eintrag, [this, eintrag] { StilMenueClick(eintrag); });
    }
}

void TfrmMain::StilMenueClick(QAction *aEntry) {
    // The previous name is kept so a failed style can be rolled back.
    const QString vorher = FStyleFilename;
    FStyleFilename = aEntry->data().toString();
    const QString datei = StilDatei(FStyleList, FStyleFilename);
    // The built-in style has no file, so an empty path together with its name selects it.
    if (datei.isEmpty() && FStyleFilename == StandardStilName()) {
        StandardStilSetzen();
        aEntry->setChecked(true);
        ProtokollZeile(QStringLiteral("Gewählter Programmstil: ") + FStyleFilename);
        return;
    }
    if (!QFileInfo::exists(datei))
        return; // the name stays chosen; the next start falls back to the default style
    // On failure the previous name returns, the error goes to the protocol, and the menu is
    // rebuilt so the check mark moves back.
    if (const QString fehler = StilAnwenden(datei); !fehler.isEmpty()) {
        FStyleFilename = vorher;
        ProtokollHinweis(fehler);
        StilMenueAufbauen();
        return;
    }
    aEntry->setChecked(true);
    ProtokollZeile(QStringLiteral("Gewählter Programmstil: ") + FStyleFilename);
}

void TfrmMain::StandardStilSetzen() {
    // The name is set after the style has been applied.
    StandardStilAnwenden();
    FStyleFilename = StandardStilName();
}

// At startup, an empty name, an unknown name or a missing file each fall back to the built-in
// style. A style that fails to apply also falls back, and its error is kept in FStilFehler.
void TfrmMain::StilAnwendenBeimStart() {
    const QString datei = StilDatei(FStyleList, FStyleFilename);
    if (FStyleFilename.isEmpty() || datei.isEmpty() || !QFileInfo::exists(datei)) {
        StandardStilSetzen();
        return;
    }
    FStilFehler = StilAnwenden(datei);
    if (!FStilFehler.isEmpty())
        StandardStilSetzen();
}
