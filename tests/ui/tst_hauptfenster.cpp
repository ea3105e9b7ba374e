/*
 * Drives the main window through its named actions, widgets and models, with questions and file
 * dialogs answered through TDialogSeam: tests queue answers, file names or a cancel, then read
 * back the messages that were asked. Each test starts from init with a fresh temporary documents
 * folder, settings folder and recovery folder, a new window, and a sample grade book saved as
 * Kurs.velt. Most tests call Laden first, which queues that path and triggers acLaden, then check
 * grids, trees, labels, actions, the protocol text or the files on disk. cleanup destroys the
 * window, which writes its settings, and resets the dialog handlers a test may have set.
 */
#include "../storage/ArchivHelfer.h"
#include "../storage/NotenbuchFixture.h"
#include "InifilesEx.h"
#include "fmxAusgabeGeraet.h"
#include "fmxNotenOptions.h"
#include "fmxProtokoll.h"
#include "frmMainForm.h"
#include "uDesigner.h"
#include "uDesignerFlaeche.h"
#include "uDlgHelper.h"
#include "uErrors.h"
#include "uNotenGrid.h"
#include "uProgrammOrdner.h"
#include "uRegional.h"
#include "uSchreibfehler.h"
#include "uTestUmgebung.h"
#include "uVorlageLeser.h"
#include "uVorschau.h"
#include "uWiederherstellung.h"
#include "uZensuren.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

namespace {

// Lets the test close the window the way the title bar does, without the event loop.
class TTestFenster : public TfrmMain {
public:
    using TfrmMain::closeEvent;
};

// Actions that need a loaded book: startState expects each of them to be disabled before a load,
// and loadShowsTheGradeBook expects four of them to be on after one.
const QStringList DateiAbhaengig = {QStringLiteral("acSichern"),
                                    QStringLiteral("acSichernAls"),
                                    QStringLiteral("acNoten"),
                                    QStringLiteral("acPunkte"),
                                    QStringLiteral("acVorgabeEinzeln"),
                                    QStringLiteral("acVorgabeAlle"),
                                    QStringLiteral("acAbschnitterhoehen"),
                                    QStringLiteral("acReportDrucken"),
                                    QStringLiteral("acReportBearbeiten")};

// Flattens a tree item into a list of its column-0 texts: the item first, then each child with its
// own descendants, depth first. A root with children A (which has child A1) and B gives [root, A,
// A1, B]. This lets a whole tree shape be checked with one QCOMPARE.
QStringList Texte(const QTreeWidgetItem *aItem) {
    QStringList texts{aItem->text(0)};
    for (int i = 0; i < aItem->childCount(); ++i)
        texts += Texte(aItem->child(i));
    return texts;
}

} // namespace

// Each private slot is one Qt Test case, framed by init and cleanup; the private helpers and
// members are at the end of the class.
class TstHauptfenster : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all tests: the test environment, ';' as the table separator, and the seam
    // switched on so dialogs take queued answers.
    void initTestCase() {
        TestumgebungEinrichten();
        setTableSeparator(u';');
        TDialogSeam::Activate();
    }
    void init() {
        // Switched on again for each test, since escapeUndSchliessenSindAbbrechen turns it off to
        // reach the real question box.
        TDialogSeam::Activate();
        // Every test starts as a first start: its own, empty documents folder.
        FDokumente = std::make_unique<QTemporaryDir>();
        // Settings go into a subfolder that is not created here; firstStartAndRestart checks that
        // it only appears once the window is destroyed.
        SetDokumentenOrdner(FDokumente->path());
        SetEinstellungsOrdner(FDokumente->filePath(QStringLiteral("Einstellungen")));
        // Recovery copies are kept under the test's own folder, so TWiederherstellung::Suchen only
        // sees copies this test made.
        TWiederherstellung::setStandardOrdner(FDokumente->filePath(QStringLiteral("Kopien")));
        // Built after the folders are set, so the window sees the empty folders of a first start.
        FFenster = std::make_unique<TTestFenster>();
        // FDir lives as long as the test object, so the path stays the same for every test; the
        // sample book is saved anew each time, overwriting what an earlier test left there.
        FPfad = FDir.filePath(QStringLiteral("Kurs.velt"));
        // UTF-8 is set before saving; loadSummaryInTheProtocol expects the protocol to report this
        // encoding for the loaded file.
        setArchiveEncoding(TTextEncoding::Utf8);
        BeispielNotenbuch()->Speichern(FPfad);
    }
    void cleanup() {
        // The window goes first; destroying it writes its settings into the folder this test set
        // up.
        FFenster.reset();
        // The handlers are cleared because their lambdas capture locals of a finished test by
        // reference; a later test triggering the same dialog must not call them.
        TfrmDesigner::setBediener({});
        TVorschau::setBediener({});
        TfrmAusgabeDlg::setBediener({});
        TfrmOptDlg::setBediener({});
    }

    void startState() {
        // Before any load: the program's own title, the first tab, points mode with its switch
        // checked, and only the actions that need no book are enabled.
        QCOMPARE(FFenster->windowTitle(), QStringLiteral("Veltaris (FMX)"));
        QCOMPARE(Tabs()->currentIndex(), 0);
        QVERIFY(PunkteModus());
        QVERIFY(Find<QCheckBox>(u"Switch1")->isChecked());
        for (const QString &name : DateiAbhaengig)
            QVERIFY2(!Aktion(name)->isEnabled(), qPrintable(name));
        QVERIFY(Aktion(QStringLiteral("acLaden"))->isEnabled());
        QVERIFY(Aktion(QStringLiteral("acEnde"))->isEnabled());
        QCOMPARE(Find<QLabel>(u"Label1")->text(), QStringLiteral("Veltaris"));
        // Column 9 is headed "Punkte" in points mode; notesAndPoints shows it becomes "Note" once
        // the switch is turned off.
        QCOMPARE(Grid(u"NotenGrid1")->model()->headerData(9, Qt::Horizontal).toString(),
                 QStringLiteral("Punkte"));
    }

    void loadShowsTheGradeBook() {
        Laden();
        // The "[*]" is Qt's placeholder for the modified mark; right after a load the window is
        // not modified, so no mark shows.
        QCOMPARE(FFenster->windowTitle(), FPfad + QStringLiteral("[*]"));
        QVERIFY(!FFenster->isWindowModified());
        QCOMPARE(Find<QLabel>(u"Label3")->text(), QStringLiteral("  Schuljahr: 2025, 2. Halbjahr"));
        // The course tree has the school year as its root, the class below it, and the courses
        // under the class; Texte flattens all of it into one list.
        QCOMPARE(Texte(Find<QTreeWidget>(u"TreeView1")->topLevelItem(0)),
                 (QStringList{QStringLiteral("Schuljahr: 2025/26.2"),
                              QStringLiteral("Jahrgang/Klasse: Q1"), QStringLiteral(" M M-GK1 (2)"),
                              QStringLiteral(" D D-LK1 (1)")}));
        // mid(1) drops the root's own text and leaves the pupil names in tree order.
        QCOMPARE(Texte(Find<QTreeWidget>(u"TreeView2")->topLevelItem(0)).mid(1),
                 (QStringList{QStringLiteral("Müller, Anna"), QStringLiteral("Weiß, Björn"),
                              QStringLiteral("Özdemir, Jürgen")}));
        // After a load the first course of the book's list becomes the current one, and its two
        // pupils fill the course grid.
        QCOMPARE(FFenster->AktuellerKurs(), FFenster->Notenbuch().Noten().Items(0));
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QCOMPARE(kurs->rowCount(), 2);
        QCOMPARE(kurs->index(0, 0).data().toString(), QStringLiteral("Müller, Anna"));
        QCOMPARE(kurs->index(0, 2).data().toString(), QStringLiteral("12"));
        QCOMPARE(Find<QLabel>(u"Label1")->text(), QStringLiteral("Fach M mit 2 Schüler(innen)"));
        for (const QString &name : {QStringLiteral("acSichern"), QStringLiteral("acNoten"),
                                    QStringLiteral("acPunkte"), QStringLiteral("acVorgabeAlle")})
            QVERIFY2(Aktion(name)->isEnabled(), qPrintable(name));
        QVERIFY(!FFenster->Notenbuch().Geaendert());
    }

    void pupilViewListsTheChoicesOfItsCourses() {
        Laden();
        auto *tree = Find<QTreeWidget>(u"TreeView2");
        // Child index 2 is the third pupil in the tree, the one named in the trailing comment.
        tree->setCurrentItem(tree->topLevelItem(0)->child(2)); // Özdemir: M GK and D LK1
        QAbstractItemModel *schueler = Grid(u"NotenGrid2")->model();
        QCOMPARE(schueler->rowCount(), 1); // D LK1 is chosen as "LK", the course says "LK1"
        QCOMPARE(schueler->index(0, 0).data().toString(), QStringLiteral("M"));
        QCOMPARE(Find<QLabel>(u"Label1")->text(), QStringLiteral("Schülersicht: 3 Schüler(innen)"));
        tree->setCurrentItem(tree->topLevelItem(0));
        QCOMPARE(schueler->rowCount(), 1);
    }

    void editsShowInBothViewsAndMarkTheBook() {
        Laden();
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        // A grade typed with a note after "=" is kept as "3" in the pupil view, and DefizitRole
        // reports it as a deficit.
        QVERIFY(kurs->setData(kurs->index(1, 2), QStringLiteral("3=mangelhaft +")));
        // The edit alone marks the book changed, before any save.
        QVERIFY(FFenster->Notenbuch().Geaendert());
        auto *tree = Find<QTreeWidget>(u"TreeView2");
        tree->setCurrentItem(tree->topLevelItem(0)->child(2));
        Tabs()->setCurrentIndex(1);
        QCOMPARE(Grid(u"NotenGrid2")->model()->index(0, 2).data().toString(), QStringLiteral("3"));
        QVERIFY(
            Grid(u"NotenGrid2")->model()->index(0, 2).data(TNotenGridModel::DefizitRole).toBool());
    }

    void notesAndPoints() {
        Laden();
        auto *schalter = Find<QCheckBox>(u"Switch1");
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        // Unchecking the switch checks acNoten, renames column 9 and shows the same values as
        // grades: 12 points in column 2 reads "2+", and column 9 reads "2" in notes mode and "11"
        // in points mode.
        schalter->setChecked(false);
        QVERIFY(!PunkteModus());
        QVERIFY(Aktion(QStringLiteral("acNoten"))->isChecked());
        QCOMPARE(kurs->headerData(9, Qt::Horizontal).toString(), QStringLiteral("Note"));
        QCOMPARE(kurs->index(0, 2).data().toString(), QStringLiteral("2+"));
        QCOMPARE(kurs->index(0, 9).data().toString(), QStringLiteral("2"));
        QCOMPARE(Find<QLabel>(u"Label1")->text(), QStringLiteral("Schülersicht: 3 Schüler(innen)"));
        schalter->setChecked(true);
        QVERIFY(PunkteModus());
        QCOMPARE(kurs->index(0, 9).data().toString(), QStringLiteral("11"));
    }

    void switchDoesNothingBeforeALoad() {
        QCheckBox *schalter = Find<QCheckBox>(u"Switch1");
        // Before a load the switch is disabled, but setChecked still works on it, so what is
        // tested is the window's reaction: points mode stays, and the box is set back to checked.
        QVERIFY(!schalter->isEnabled());
        schalter->setChecked(false);
        QVERIFY(PunkteModus());
        QVERIFY(schalter->isChecked()); // shows the points still in use
        Laden();
        QVERIFY(schalter->isEnabled());
    }

    // The built-in style is in the menu beside the style files and can be chosen again.
    void builtInStyleCanBeChosen() {
        // The first entry of the style menu is the built-in style, checked at start; triggering it
        // sets it again and writes a line to the protocol.
        QMenu *stile = Find<QMenu>(u"mnStyles");
        QVERIFY(stile->isEnabled());
        const QList<QAction *> eintraege = stile->actions();
        QVERIFY(!eintraege.isEmpty());
        QCOMPARE(eintraege.first()->text(), QStringLiteral("Win10ModernSlateGray"));
        QVERIFY(eintraege.first()->isChecked());
        eintraege.first()->trigger();
        QCOMPARE(FFenster->StyleFilename(), QStringLiteral("Win10ModernSlateGray"));
        const QString protokoll =
            ProtWin()->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText();
        QVERIFY2(protokoll.contains(QStringLiteral("Gewählter Programmstil: Win10ModernSlateGray")),
                 qPrintable(protokoll));
    }

    void takeOverProposals() {
        Laden();
        // With single values off, the proposal comes from KG and SG; the trailing comment names
        // them.
        FFenster->NotenEingabe().Einzelwerte = false; // SG and KG
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QUndoStack &stapel = FFenster->Notenbuch().Stapel();
        // Müller: KG 11, SG none -> 11, which is her "2" already: no change, no step.
        Grid(u"NotenGrid1")->setCurrentIndex(kurs->index(0, 0));
        Aktion(QStringLiteral("acVorgabeEinzeln"))->trigger();
        const TFach *mueller = FFenster->GruppenSchueler().at(0)->Faecher().Items(0);
        QCOMPARE(mueller->Note(), QStringLiteral("2"));
        QVERIFY(!FFenster->Notenbuch().Geaendert());
        // Taking over a proposal that equals the current grade pushes no undo step and leaves the
        // book unchanged.
        QCOMPARE(stapel.count(), 0);

        // K2 15 makes KG 14 (one step), and the proposal "1" (another).
        QVERIFY(kurs->setData(kurs->index(0, 3), QStringLiteral("15")));
        Aktion(QStringLiteral("acVorgabeEinzeln"))->trigger();
        QCOMPARE(mueller->Note(), QStringLiteral("1"));
        // Two steps on the stack: the K2 edit and the proposal; the undo text names the proposal,
        // the pupil and the course.
        QCOMPARE(stapel.count(), 2);
        QCOMPARE(Aktion(QStringLiteral("acRueckgaengig"))->text(),
                 QStringLiteral("Rückgängig: Vorschlagsnote von Müller, Anna in M-GK1"));

        // Özdemir has no proposal: taking over all changes nothing of his.
        const TFach *oezdemir = FFenster->GruppenSchueler().at(1)->LookupFach(QStringLiteral("M"),
                                                                              QStringLiteral("GK"));
        QCOMPARE(oezdemir->Note(), QStringLiteral("5-"));
        Aktion(QStringLiteral("acVorgabeAlle"))->trigger();
        QCOMPARE(oezdemir->Note(), QStringLiteral("5-"));
        QVERIFY(oezdemir->Mahnung());
        // Still two: a pupil without a proposal adds no step, and his grade and warning flag stay
        // as they were.
        QCOMPARE(stapel.count(), 2);

        // Two undos take back the proposal and then the K2 edit; KG in column 4 is 11 again, and
        // the book counts as unchanged with no modified mark.
        Aktion(QStringLiteral("acRueckgaengig"))->trigger();
        Aktion(QStringLiteral("acRueckgaengig"))->trigger();
        QCOMPARE(mueller->Note(), QStringLiteral("2"));
        QCOMPARE(kurs->index(0, 4).data().toString(), QStringLiteral("11"));
        QVERIFY(!FFenster->Notenbuch().Geaendert());
        QVERIFY(!FFenster->isWindowModified());
    }

    void saveQueryOnQuit_data() {
        QTest::addColumn<bool>("ja");
        QTest::newRow("Yes saves") << true;
        QTest::newRow("No does not") << false;
    }
    // Column 10 of the first row is the first missed-hours value; the sample holds 4 there, and
    // the test sets 7 before quitting.
    void saveQueryOnQuit() {
        QFETCH(bool, ja);
        Laden();
        // The bytes before the edit show that answering "No" writes nothing at all, not just the
        // same values.
        const QByteArray vorher = DateiInhalt(FPfad);
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("7")));
        // The answer is queued before acEnde, since the question is asked while the action runs.
        TDialogSeam::QueueAnswer(ja);
        Aktion(QStringLiteral("acEnde"))->trigger();
        QCOMPARE(TDialogSeam::TakeMessages(),
                 QStringList{QStringLiteral("Die Daten wurden verändert. Sichern?")});
        QVERIFY(!FFenster->isVisible());
        auto gelesen = std::make_unique<TNotenbuch>();
        gelesen->Laden(FPfad);
        QCOMPARE(gelesen->Schueler().Items(0)->Faecher().Items(0)->Fehl()[0].FValue,
                 quint8(ja ? 7 : 4));
        if (!ja)
            QCOMPARE(DateiInhalt(FPfad), vorher);
    }

    void closingByTheTitleBarAsksToo() {
        Laden();
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("7")));
        TDialogSeam::QueueAnswer(true);
        // close() goes through the same close handling as the title bar; with "Yes" queued it
        // saves, and exactly one question is asked.
        QVERIFY(FFenster->close());
        QCOMPARE(TDialogSeam::TakeMessages().size(), 1);
        auto gelesen = std::make_unique<TNotenbuch>();
        gelesen->Laden(FPfad);
        QCOMPARE(gelesen->Schueler().Items(0)->Faecher().Items(0)->Fehl()[0].FValue, quint8(7));
    }

    void failedSaveKeepsTheWindowOpen() {
        Laden();
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("7")));
        QVERIFY(QFile::remove(FPfad));
        // A folder at the file's path makes writing the book there fail.
        QVERIFY(QDir().mkpath(FPfad)); // a folder where the file was: the save must fail
        TDialogSeam::QueueAnswer(true);
        // A QCloseEvent starts out accepted, so it only ends up not accepted if closeEvent ignores
        // it and keeps the window open.
        QCloseEvent event;
        // Called directly through TTestFenster's using-declaration, with no event loop involved.
        FFenster->closeEvent(&event);
        QVERIFY(!event.isAccepted());
        const QStringList meldungen = TDialogSeam::TakeMessages();
        QCOMPARE(meldungen.size(), 2); // the question, then why the save failed
        QVERIFY2(meldungen.last().contains(QStringLiteral("nicht gespeichert")),
                 qPrintable(meldungen.last()));
        QVERIFY(FFenster->Notenbuch().Geaendert());
        // The folder is removed so that the next test's init can save the sample book at this path
        // again.
        QDir(FPfad).removeRecursively();
    }

    // "Sichern als" onto a file that cannot be replaced: that file keeps its bytes, the
    // book keeps its edits and its name, and saving where it came from still works.
    void failedSaveAsKeepsTheBookAndThePreviousFile_data() { SchreibfehlerZeilen(); }
    void failedSaveAsKeepsTheBookAndThePreviousFile() {
        FEHLERORDNER(ordner, QStringLiteral("Ziel.velt"), "vorher");
        Laden();
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("7")));
        // Messages from earlier steps are dropped, so only the messages of the save-as are
        // counted.
        TDialogSeam::TakeMessages();
        // The file dialog of "Sichern als" answers with the prepared target.
        TDialogSeam::QueueFileName(ordner.Pfad());
        Aktion(QStringLiteral("acSichernAls"))->trigger();
        const QStringList meldungen = TDialogSeam::TakeMessages();
        QCOMPARE(meldungen.size(), 1);
        QVERIFY2(meldungen.first().contains(QStringLiteral("unverändert")),
                 qPrintable(meldungen.first()));
        QCOMPARE(ordner.Inhalt(), QByteArray("vorher"));
        // Where the backup was made before the save failed, it holds the previous file.
        QStringList reste = ordner.Reste();
        // removeAll returns how many entries it took out: a backup is allowed, but if one exists
        // it must hold the previous bytes. After that, no other leftovers may be in the folder.
        if (reste.removeAll(QStringLiteral("Ziel.velt.bak")) > 0)
            QCOMPARE(DateiInhalt(TNotenbuch::SicherungskopieName(ordner.Pfad())),
                     QByteArray("vorher"));
        QCOMPARE(reste, QStringList());
        QCOMPARE(FFenster->Notenbuch().Dateiname(), FPfad);
        QVERIFY(FFenster->Notenbuch().Geaendert());
        QCOMPARE(kurs->index(0, 10).data().toString(), QStringLiteral("7"));

        // After the failed save-as, a plain save still goes to the book's own file and writes the
        // edit.
        Aktion(QStringLiteral("acSichern"))->trigger();
        auto gelesen = std::make_unique<TNotenbuch>();
        gelesen->Laden(FPfad);
        QCOMPARE(gelesen->Schueler().Items(0)->Faecher().Items(0)->Fehl()[0].FValue, quint8(7));
    }

    void loadAsksAboutUnsavedEdits() {
        Laden();
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("7")));
        TDialogSeam::TakeMessages();
        // "Yes" saves the edit first; the empty file name then cancels the open dialog that
        // follows.
        TDialogSeam::QueueAnswer(true);
        TDialogSeam::QueueFileName(QString()); // then cancels the open dialog
        Aktion(QStringLiteral("acLaden"))->trigger();
        QCOMPARE(TDialogSeam::TakeMessages(),
                 QStringList{QStringLiteral("Die Daten wurden verändert. Sichern?")});
        // The open dialog starts with the file pattern as its name.
        QCOMPARE(TDialogSeam::LastInitialFileName(), QStringLiteral("*.velt"));
        // The saved book stays loaded, so acNoten is on, while acSichern is off; the file on disk
        // holds the 7, which shows the save came before the open dialog.
        QVERIFY(!Aktion(QStringLiteral("acSichern"))->isEnabled());
        QVERIFY(Aktion(QStringLiteral("acNoten"))->isEnabled());
        auto gelesen = std::make_unique<TNotenbuch>();
        gelesen->Laden(FPfad);
        QCOMPARE(gelesen->Schueler().Items(0)->Faecher().Items(0)->Fehl()[0].FValue, quint8(7));
    }

    void saveAsWritesTheNewFileFromThenOn() {
        Laden();
        const QString neu = FDir.filePath(QStringLiteral("Neu.velt"));
        TDialogSeam::QueueFileName(neu);
        Aktion(QStringLiteral("acSichernAls"))->trigger();
        QCOMPARE(FFenster->Notenbuch().Dateiname(), neu);
        QCOMPARE(FFenster->windowTitle(), neu + QStringLiteral("[*]"));
        // The archive names its header member after the new file's base name, so the member is
        // looked up under "Neu".
        QCOMPARE(Mitglied(neu, QStringLiteral("Neu_Header.txt")).isEmpty(), false);
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("9")));
        // From then on, a plain save writes to the new file, not the loaded one.
        Aktion(QStringLiteral("acSichern"))->trigger();
        auto gelesen = std::make_unique<TNotenbuch>();
        gelesen->Laden(neu);
        QCOMPARE(gelesen->Schueler().Items(0)->Faecher().Items(0)->Fehl()[0].FValue, quint8(9));
    }

    void failedLoadKeepsEverything() {
        Laden();
        const QString kaputt = FDir.filePath(QStringLiteral("Kaputt.velt"));
        QFile file(kaputt);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kein Archiv");
        file.close();
        // Bytes that are not an archive make NotendateiLaden throw EVeltarisError. The previous
        // book, its pupils and the grid all stay as they were.
        QVERIFY_THROWS_EXCEPTION(EVeltarisError, FFenster->NotendateiLaden(kaputt));
        QCOMPARE(FFenster->Notenbuch().Dateiname(), FPfad);
        QCOMPARE(FFenster->GruppenSchueler().size(), 2);
        QCOMPARE(Grid(u"NotenGrid1")->model()->index(0, 0).data().toString(),
                 QStringLiteral("Müller, Anna"));

        // A path that does not exist does not throw; one message naming the path is shown, and the
        // loaded book is kept.
        FFenster->NotendateiLaden(FDir.filePath(QStringLiteral("gibtsnicht.velt")));
        QCOMPARE(TDialogSeam::TakeMessages(),
                 QStringList{QStringLiteral("Formular %1 konnte nicht geladen werden!")
                                 .arg(FDir.filePath(QStringLiteral("gibtsnicht.velt")))});
        QCOMPARE(FFenster->Notenbuch().Dateiname(), FPfad);
    }

    void firstStartAndRestart() {
        FFenster->show();
        // With no settings, the first start uses 800 by 600.
        QCOMPARE(FFenster->size(), QSize(800, 600));
        const QString protokoll =
            ProtWin()->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText();
        // The protocol opens with the program's header line and includes the current week number.
        QVERIFY2(protokoll.startsWith(QStringLiteral("Veltaris (FMX) Version 0.1 Build 0 | ")),
                 qPrintable(protokoll));
        QVERIFY2(
            protokoll.contains(QStringLiteral(" Woche: %1").arg(QDate::currentDate().weekNumber())),
            qPrintable(protokoll));
        QCOMPARE(Find<QLabel>(u"Label1")->text(), QStringLiteral("Schülersicht: 0 Schüler(innen)"));
        QCOMPARE(FFenster->StyleFilename(), QStringLiteral("Win10ModernSlateGray"));

        Laden();
        Find<QCheckBox>(u"Switch1")->setChecked(false); // notes
        Grid(u"NotenGrid1")->setColumnWidth(0, 211);
        FFenster->resize(900, 640);
        // The settings folder does not exist while the window is open.
        QVERIFY(!QFileInfo::exists(FDokumente->filePath(QStringLiteral("Einstellungen"))));
        // Destroying the window writes the settings; no message may appear, and nothing is written
        // to the documents folder's old Veltaris.ini.
        FFenster.reset(); // writes the settings, into a folder made for them
        QCOMPARE(TDialogSeam::TakeMessages(), QStringList());
        QVERIFY(!QFileInfo::exists(FDokumente->filePath(QStringLiteral("Veltaris.ini"))));

        TIniFileEx ini(SettingsFileName());
        QCOMPARE(ini.ReadString(QStringLiteral("SYSTEM"), QStringLiteral("Stil"), {}),
                 QStringLiteral("Win10ModernSlateGray"));
        QCOMPARE(ini.ReadString(QStringLiteral("MRULISTE"), QStringLiteral("0"), {}), FPfad);
        QVERIFY(!ini.ReadBool(QStringLiteral("noteneingabe"), QStringLiteral("PUNKTE"), true));
        // Keys are checked regardless of case, so the test only requires that both keys exist.
        for (const QString &key : {QStringLiteral("EINZELWERTE"), QStringLiteral("ZEILENFAERBEN")})
            QVERIFY2(
                ini.ReadSection(QStringLiteral("NOTENEINGABE")).contains(key, Qt::CaseInsensitive),
                qPrintable(key));
        QCOMPARE(ini.ReadInteger(QStringLiteral("FARBEN"), QStringLiteral("ZEILENFARBE"), 0),
                 -16777205);

        // A second window reads back what the first wrote: the size, notes mode with the switch
        // off, the column width, and the loaded file at the top of the recent list.
        FFenster = std::make_unique<TTestFenster>();
        FFenster->show();
        QCOMPARE(FFenster->size(), QSize(900, 640));
        QVERIFY(!PunkteModus());
        QVERIFY(!Find<QCheckBox>(u"Switch1")->isChecked());
        QCOMPARE(Grid(u"NotenGrid1")->columnWidth(0), 211);
        const QList<QAction *> zuletzt = Find<QMenu>(u"mnMRU")->actions();
        QVERIFY(!zuletzt.isEmpty());
        QVERIFY2(zuletzt.first()->text().endsWith(FPfad), qPrintable(zuletzt.first()->text()));
    }

    // Settings kept in the documents folder by earlier versions are taken over, once.
    void settingsFromTheOldPlace() {
        // The window is destroyed before the settings file is removed, because destroying it
        // writes that file.
        FFenster.reset();
        // A first start of this version: the settings are only in the old place.
        QVERIFY(QFile::remove(SettingsFileName()));
        const QString alt = FDokumente->filePath(QStringLiteral("Veltaris.ini"));
        // Writes an old-style settings file whose only content is one recent entry.
        const auto altSchreiben = [&alt](const QString &aZuletzt) {
            QFile datei(alt);
            QVERIFY(datei.open(QIODevice::WriteOnly));
            datei.write("[MRULISTE]\n0=" + aZuletzt.toUtf8() + "\n");
        };
        // Starts a new window and returns the texts of its recent-files menu.
        const auto zuletzt = [this] {
            FFenster = std::make_unique<TTestFenster>();
            FFenster->show();
            QStringList texte;
            for (const QAction *eintrag : Find<QMenu>(u"mnMRU")->actions())
                texte << eintrag->text();
            return texte;
        };
        altSchreiben(FPfad);
        // The entry reads "&0: " followed by the path, so the old file's list was taken over, and
        // the protocol says so.
        QCOMPARE(zuletzt(), QStringList{QStringLiteral("&0: ") + FPfad});
        const QString protokoll =
            ProtWin()->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText();
        QVERIFY2(protokoll.contains(QStringLiteral("übernommen")), qPrintable(protokoll));

        // The old file is left alone and never read again.
        FFenster.reset();
        altSchreiben(FDir.filePath(QStringLiteral("Anderes.velt")));
        QCOMPARE(zuletzt(), QStringList{QStringLiteral("&0: ") + FPfad});
    }

    void recentEntries() {
        Laden();
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("7")));
        const QString zweite = FDir.filePath(QStringLiteral("Zweite.velt"));
        BeispielNotenbuch()->Speichern(zweite);
        TDialogSeam::QueueFileName(zweite);
        // "No" answers the question about the 7 edit, so the second book loads and the edit is not
        // saved.
        TDialogSeam::QueueAnswer(false);
        Aktion(QStringLiteral("acLaden"))->trigger();
        QCOMPARE(FFenster->Notenbuch().Dateiname(), zweite);

        // Choosing the first file from the menu asks about an edit first, then loads it.
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("8")));
        QAction *erste = nullptr;
        for (QAction *eintrag : Find<QMenu>(u"mnMRU")->actions())
            if (eintrag->text().endsWith(FPfad))
                erste = eintrag;
        QVERIFY(erste);
        TDialogSeam::TakeMessages();
        // The question about the 8 edit gets "No" again, so the first book loads from the menu
        // without saving.
        TDialogSeam::QueueAnswer(false);
        erste->trigger();
        QCOMPARE(TDialogSeam::TakeMessages(),
                 QStringList{QStringLiteral("Die Daten wurden verändert. Sichern?")});
        QCOMPARE(FFenster->Notenbuch().Dateiname(), FPfad);

        // A deleted file: nothing loads, no message, saving is switched off.
        QVERIFY(QFile::remove(zweite));
        // The entry for the deleted file is found by its path and triggered; the book stays the
        // first one.
        for (QAction *eintrag : Find<QMenu>(u"mnMRU")->actions())
            if (eintrag->text().endsWith(zweite))
                eintrag->trigger();
        QVERIFY(TDialogSeam::TakeMessages().isEmpty());
        QCOMPARE(FFenster->Notenbuch().Dateiname(), FPfad);
        QVERIFY(!Aktion(QStringLiteral("acSichern"))->isEnabled());
    }

    void loadSummaryInTheProtocol() {
        Laden();
        const QString protokoll =
            ProtWin()->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText();
        QVERIFY2(protokoll.contains(QStringLiteral("Geladen: ") + FPfad + QStringLiteral(" in ")),
                 qPrintable(protokoll));
        QVERIFY(protokoll.contains(QStringLiteral("Textcodierung: UTF-8")));
        // The sample holds three pupils in two courses, as loadShowsTheGradeBook shows.
        QVERIFY(protokoll.contains(
            QStringLiteral("Die Datei enthält 3 Schülerdatensätze in 2 Kursen.")));
    }

    // The tree gets a node for each run of equal groups in list order, not one per distinct group:
    // "10a, 10a, 10b" gives two nodes, while "10a, 10b, 10a" gives three.
    void courseTreeGroupsRuns_data() {
        QTest::addColumn<QStringList>("gruppen");
        QTest::addColumn<QStringList>("knoten");
        QTest::newRow("adjacent") << QStringList{QStringLiteral("10a"), QStringLiteral("10a"),
                                                 QStringLiteral("10b")}
                                  << QStringList{QStringLiteral("Jahrgang/Klasse: 10a"),
                                                 QStringLiteral("Jahrgang/Klasse: 10b")};
        QTest::newRow("split run")
            << QStringList{QStringLiteral("10a"), QStringLiteral("10b"), QStringLiteral("10a")}
            << QStringList{QStringLiteral("Jahrgang/Klasse: 10a"),
                           QStringLiteral("Jahrgang/Klasse: 10b"),
                           QStringLiteral("Jahrgang/Klasse: 10a")};
    }
    void courseTreeGroupsRuns() {
        QFETCH(QStringList, gruppen);
        QFETCH(QStringList, knoten);
        TSortedNotenListe noten;
        for (const QString &gruppe : gruppen) {
            auto note = std::make_unique<TNote>(QStringLiteral("X"), QStringLiteral("M"), gruppe,
                                                QStringLiteral("M1"), QStringLiteral("GK"));
            // No pupil has this id, so the grid has no rows and the label says the list is empty.
            note->AddId(99); // nobody has this id
            noten.Add(std::move(note));
        }
        TNotenbuch buch;
        // The book takes the sample's header, no pupils, and the courses built above.
        buch.Uebernehmen(BeispielNotenbuch()->Header(), {}, std::move(noten));
        // Replaces the file that init saved at FPfad, so Laden reads this book.
        buch.KopieSpeichern(FPfad);
        Laden();
        const QTreeWidgetItem *root = Find<QTreeWidget>(u"TreeView1")->topLevelItem(0);
        QStringList texts;
        for (int i = 0; i < root->childCount(); ++i)
            texts.append(root->child(i)->text(0));
        QCOMPARE(texts, knoten);
        QCOMPARE(Find<QLabel>(u"Label1")->text(), QStringLiteral("Die Liste ist leer"));
    }

    // "Report bearbeiten": the designer opens on the template with the grade book's data;
    // a field added there, saved under a new name, prints from "Report drucken".
    void reportEditedInTheDesignerPrints() {
        Laden();
        const QString kursliste =
            QStringLiteral(VELTARIS_SOURCE_DIR "/resources/Formulare/Kursliste.rtn");
        const QString neu = FDir.filePath(QStringLiteral("MeineKursliste.rtn"));
        QStringList vorschau;
        // The preview handler stores the texts of page 0 each time a preview opens, inside the
        // designer or from printing.
        TVorschau::setBediener(
            [&](TVorschau &aVorschau) { vorschau = aVorschau.Modell().Texte(0); });
        // Runs while the designer is open: it checks the template and its field list, adds a field
        // to the page footer, previews it, and saves under the new name from the teacher's
        // templates folder before accepting.
        TfrmDesigner::setBediener([&](TfrmDesigner &aDesigner) {
            TDesignerDokument &dokument = aDesigner.Dokument();
            QCOMPARE(dokument.Dateiname(), kursliste);
            QCOMPARE(dokument.Vorlage().Pipeline, QStringLiteral("Kurssicht"));
            const auto *liste = aDesigner.findChild<QListWidget *>(QStringLiteral("lbFelder"));
            QVERIFY(!liste->findItems(QStringLiteral("Jahrgang"), Qt::MatchExactly).isEmpty());
            TElement jahrgang = TDesignerFlaeche::NeuesElement(TElementArt::Feld, {0, 0});
            jahrgang.Text = QStringLiteral("Jg. {Jahrgang}");
            dokument.Einfuegen({TBandArt::Seitenfuss, -1}, jahrgang);
            aDesigner.Vorschau();
            TDialogSeam::QueueFileName(neu);
            QVERIFY(aDesigner.Speichern());
            // Saved from the teacher's own folder, made for it; not beside the program.
            QVERIFY(TDialogSeam::LastPlaces().contains(EigeneVorlagenOrdner()));
            QVERIFY(QFileInfo(EigeneVorlagenOrdner()).isDir());
            aDesigner.accept();
        });
        // The template choice of "Report bearbeiten" is answered with the bundled course list.
        TDialogSeam::QueueFileName(kursliste);
        Aktion(QStringLiteral("acReportBearbeiten"))->trigger();
        QVERIFY(TDialogSeam::TakeMessages().isEmpty());
        // The preview inside the designer showed the book's pupils and the new field.
        QVERIFY2(vorschau.contains(QStringLiteral("Özdemir, Jürgen")),
                 qPrintable(vorschau.join(u'|')));
        // "{Jahrgang}" is filled in from the book, so the sample's class Q1 shows as "Jg. Q1".
        QVERIFY(vorschau.contains(QStringLiteral("Jg. Q1")));
        // The saved template records its new file name as its document name.
        QCOMPARE(TVorlageLeser::Laden(neu).Dokumentname, QStringLiteral("MeineKursliste.rtn"));

        vorschau.clear();
        // RadioButton1 followed by OK leads to the preview, whose handler refills vorschau.
        TfrmAusgabeDlg::setBediener([](TfrmAusgabeDlg &aDialog) {
            aDialog.findChild<QRadioButton *>(QStringLiteral("RadioButton1"))->click();
            aDialog.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        });
        // This time the template choice picks the saved copy, offered from the teacher's own
        // folder.
        TDialogSeam::QueueFileName(neu);
        Aktion(QStringLiteral("acReportDrucken"))->trigger();
        QVERIFY(vorschau.contains(QStringLiteral("Jg. Q1")));
        QVERIFY(TDialogSeam::LastPlaces().contains(EigeneVorlagenOrdner()));
    }

    // Abbrechen keeps the window, the book and its edits, for a close and for a load.
    void abbrechenBehaeltAlles() {
        Laden();
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("7")));
        FFenster->show();
        // A cancel answer makes close() return false and leaves the window shown.
        TDialogSeam::QueueCancel();
        QVERIFY(!FFenster->close());
        QVERIFY(FFenster->isVisible());
        TDialogSeam::QueueCancel();
        Aktion(QStringLiteral("acLaden"))->trigger();
        // The same question is asked twice, once for the close and once for the load, and both
        // times everything is kept.
        QCOMPARE(TDialogSeam::TakeMessages(),
                 QStringList(2, QStringLiteral("Die Daten wurden verändert. Sichern?")));
        QVERIFY(FFenster->Notenbuch().Geaendert());
        QVERIFY(FFenster->isWindowModified());
        QCOMPARE(kurs->index(0, 10).data().toString(), QStringLiteral("7"));
    }

    // The real question box: Escape and its close button answer Abbrechen.
    void escapeUndSchliessenSindAbbrechen_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("close button") << false;
    }
    void escapeUndSchliessenSindAbbrechen() {
        QFETCH(bool, escape);
        Laden();
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("7")));
        FFenster->show();
        // With the seam off, close() shows the real message box and runs its modal loop.
        TDialogSeam::Deactivate();
        QString frage;
        // A zero-delay timer fires inside that modal loop, while the box is the active modal
        // widget. If no box is found, frage stays empty and the comparison below fails.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            frage = box->text();
            // "Yes" is the default button, so Enter would save; Escape and the close button must
            // cancel instead.
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::Yes));
            if (escape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close();
        });
        const bool geschlossen = FFenster->close();
        // Switched back on at once, so the rest of the run answers from the queue again.
        TDialogSeam::Activate();
        QCOMPARE(frage, QStringLiteral("Die Daten wurden verändert. Sichern?"));
        QVERIFY(!geschlossen);
        QVERIFY(FFenster->Notenbuch().Geaendert());
    }

    // After "Sichern" the caption loses its mark and closing asks nothing.
    void nachDemSichernKeineFrage() {
        Laden();
        FFenster->show();
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(0, 10), QStringLiteral("7")));
        QVERIFY(FFenster->isWindowModified());
        Aktion(QStringLiteral("acSichern"))->trigger();
        QVERIFY(!FFenster->isWindowModified());
        TDialogSeam::TakeMessages();
        // Once saved, closing asks nothing.
        QVERIFY(FFenster->close());
        QCOMPARE(TDialogSeam::TakeMessages(), QStringList());
    }

    // Ctrl+Z takes a grade back, Ctrl+Y and Ctrl+Shift+Z bring it again; the menu names it.
    void rueckgaengigUndWiederholen() {
        Laden();
        FFenster->show();
        // Keyboard shortcuts only reach the actions once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(FFenster.get()));
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QAction *zurueck = Aktion(QStringLiteral("acRueckgaengig"));
        QAction *wieder = Aktion(QStringLiteral("acWiederholen"));
        QVERIFY(!zurueck->isEnabled());
        QCOMPARE(zurueck->text(), QStringLiteral("Rückgängig"));
        QVERIFY(kurs->setData(kurs->index(1, 2), QStringLiteral("3=mangelhaft +")));
        // The undo text names the column, the pupil and the course of the step.
        QCOMPARE(zurueck->text(), QStringLiteral("Rückgängig: K1 von Özdemir, Jürgen in M-GK1"));
        QCOMPARE(kurs->index(1, 2).data().toString(), QStringLiteral("3"));
        // The pupil view shows the same choice.
        auto *tree = Find<QTreeWidget>(u"TreeView2");
        tree->setCurrentItem(tree->topLevelItem(0)->child(2));
        QAbstractItemModel *schueler = Grid(u"NotenGrid2")->model();
        QCOMPARE(schueler->index(0, 2).data().toString(), QStringLiteral("3"));

        Grid(u"NotenGrid1")->setFocus();
        QTest::keyClick(FFenster.get(), Qt::Key_Z, Qt::ControlModifier);
        // Undo leaves a single blank in the cell, in both views, and removes the modified mark.
        QCOMPARE(kurs->index(1, 2).data().toString(), QStringLiteral(" "));
        QCOMPARE(schueler->index(0, 2).data().toString(), QStringLiteral(" "));
        QVERIFY(!FFenster->isWindowModified());
        QCOMPARE(wieder->text(), QStringLiteral("Wiederholen: K1 von Özdemir, Jürgen in M-GK1"));
        QTest::keyClick(FFenster.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(kurs->index(1, 2).data().toString(), QStringLiteral("3"));
        // After undoing by the action, Ctrl+Shift+Z redoes just as Ctrl+Y did, and the modified
        // mark comes back.
        zurueck->trigger();
        QTest::keyClick(FFenster.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(kurs->index(1, 2).data().toString(), QStringLiteral("3"));
        QVERIFY(FFenster->isWindowModified());
    }

    // A copy left by a run that did not end: Ja opens it as the modified book of its file,
    // Nein deletes it.
    void wiederherstellungBeimStart_data() {
        QTest::addColumn<bool>("ja");
        QTest::newRow("Ja") << true;
        QTest::newRow("Nein") << false;
    }
    void wiederherstellungBeimStart() {
        QFETCH(bool, ja);
        {
            TNotenbuch vorige;
            TWiederherstellung kopien(vorige);
            vorige.Laden(FPfad);
            TSchueler &mueller = *vorige.Schueler().Items(0);
            // Sets the first pupil's first subject at column 10 to 9, the value the grid shows
            // after restoring.
            vorige.FachwertSetzen(mueller, *mueller.Faecher().Items(0), 10, QStringLiteral("9"));
            kopien.Schreiben();
        }
        const auto gefunden = TWiederherstellung::Suchen();
        QCOMPARE(gefunden.size(), 1);
        TDialogSeam::TakeMessages();
        TDialogSeam::QueueAnswer(ja);
        FFenster->WiederherstellungAnbieten();
        // The question names the file and the copy's time, formatted with the regional settings.
        QCOMPARE(TDialogSeam::TakeMessages(),
                 QStringList{QStringLiteral("Für „%1“ gibt es ungesicherte Änderungen vom %2. "
                                            "Wiederherstellen?")
                                 .arg(FPfad, Regional().FormatDateTime(gefunden.first().Zeit))});
        // "Ja" keeps the copy until a save; "Nein" deletes it and loads nothing.
        QCOMPARE(TWiederherstellung::Suchen().size(), ja ? 1 : 0);
        if (!ja) {
            QVERIFY(FFenster->Notenbuch().Dateiname().isEmpty());
            return;
        }
        QCOMPARE(FFenster->windowTitle(), FPfad + QStringLiteral("[*]"));
        QVERIFY(FFenster->isWindowModified());
        QVERIFY(Aktion(QStringLiteral("acSichern"))->isEnabled());
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QCOMPARE(kurs->index(0, 10).data().toString(), QStringLiteral("9"));
        Aktion(QStringLiteral("acSichern"))->trigger();
        // Saving the restored book removes its copy.
        QVERIFY(TWiederherstellung::Suchen().isEmpty());
        QVERIFY(!FFenster->isWindowModified());
    }

    // "Optionen": quarters instead of half-years change the file, as an undo step; the
    // backup switch reaches the book and is kept for the next start.
    void optionenAmNotenbuch() {
        Laden();
        // RadioButton6 switches to quarters, and CheckBox3 turns the backup off.
        TfrmOptDlg::setBediener([](TfrmOptDlg &aDialog) {
            aDialog.findChild<QRadioButton *>(QStringLiteral("RadioButton6"))->click();
            aDialog.findChild<QCheckBox *>(QStringLiteral("CheckBox3"))->setChecked(false);
            aDialog.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        });
        Aktion(QStringLiteral("acOptionen"))->trigger();
        QCOMPARE(Find<QLabel>(u"Label3")->text(), QStringLiteral("  Schuljahr: 2025, 2. Quartal"));
        QVERIFY(FFenster->Notenbuch().Geaendert());
        QVERIFY(!FFenster->Notenbuch().Sicherungskopie());
        // Undo brings the half-year back and leaves the book unchanged, but the backup switch
        // stays off.
        Aktion(QStringLiteral("acRueckgaengig"))->trigger();
        QCOMPARE(Find<QLabel>(u"Label3")->text(), QStringLiteral("  Schuljahr: 2025, 2. Halbjahr"));
        QVERIFY(!FFenster->Notenbuch().Geaendert());

        // A new window after the old one is destroyed shows that the backup setting was kept for
        // the next start.
        FFenster.reset();
        FFenster = std::make_unique<TTestFenster>();
        FFenster->show();
        QVERIFY(!FFenster->Notenbuch().Sicherungskopie());
    }

private:
    void Laden() {
        // The path is queued before the action, because acLaden asks for the file while it runs.
        TDialogSeam::QueueFileName(FPfad);
        Aktion(QStringLiteral("acLaden"))->trigger();
        QCOMPARE(FFenster->Notenbuch().Dateiname(), FPfad);
    }

    // Looks a child of the window up by object name; a missing one ends the whole run with qFatal
    // instead of failing one test.
    template <typename T> T *Find(const QString &aName) const {
        T *child = FFenster->findChild<T *>(aName);
        if (!child)
            qFatal("component %s missing", qPrintable(aName));
        return child;
    }
    // An overload for u"..." literals, so callers can pass names without QStringLiteral.
    template <typename T> T *Find(const char16_t *aName) const {
        return Find<T>(QString::fromUtf16(aName));
    }
    QAction *Aktion(const QString &aName) const { return Find<QAction>(aName); }
    TNotenGrid *Grid(const char16_t *aName) const { return Find<TNotenGrid>(aName); }
    QTabWidget *Tabs() const { return Find<QTabWidget>(u"TabControl1"); }

    // Created once for the test object and shared by all tests; FDokumente is replaced in each
    // init.
    QTemporaryDir FDir;
    std::unique_ptr<QTemporaryDir> FDokumente;
    QString FPfad;
    // Declared last, so it is destroyed before the folders and the path, and its settings still
    // have a folder to be written to.
    std::unique_ptr<TTestFenster> FFenster;
};

// Creates the application object Qt Test needs for widgets and runs every private slot as a test.
QTEST_MAIN(TstHauptfenster)
#include "tst_hauptfenster.moc"
