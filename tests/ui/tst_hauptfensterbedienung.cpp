// Operating the main window: what it shows before and after a load, both views, notes and
// points, proposals and undo, styles, settings kept for the next start, the report
// designer and the options.

#include "../storage/NotenbuchFixture.h"
#include "InifilesEx.h"
#include "fmxAusgabeGeraet.h"
#include "fmxNotenOptions.h"
#include "fmxProtokoll.h"
#include "uDesigner.h"
#include "uDesignerFlaeche.h"
#include "uDlgHelper.h"
#include "uNotenGrid.h"
#include "uProgrammOrdner.h"
#include "uTestHauptfenster.h"
#include "uTestUmgebung.h"
#include "uVorlageLeser.h"
#include "uVorschau.h"
#include "uZensuren.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Names of the actions that startState expects to be disabled while no grade book is loaded. Only
// acSichern, acNoten, acPunkte and acVorgabeAlle are checked again as enabled after a load, so the
// list does not say that every entry turns on.
const QStringList DateiAbhaengig = {QStringLiteral("acSichern"),
                                    QStringLiteral("acSichernAls"),
                                    QStringLiteral("acNoten"),
                                    QStringLiteral("acPunkte"),
                                    QStringLiteral("acVorgabeEinzeln"),
                                    QStringLiteral("acVorgabeAlle"),
                                    QStringLiteral("acAbschnitterhoehen"),
                                    QStringLiteral("acReportDrucken"),
                                    QStringLiteral("acReportBearbeiten"),
                                    QStringLiteral("acNeuerReport")};

// Walks the tree depth-first in pre-order, reading column 0 only. The item's own text comes first,
// then each child's whole subtree in order. For example, a root with children A (which has A1) and
// B yields [root, A, A1, B]. This lets a tree be compared with one flat list.
QStringList Texte(const QTreeWidgetItem *aItem) {
    QStringList texts{aItem->text(0)};
    for (int i = 0; i < aItem->childCount(); ++i)
        texts += Texte(aItem->child(i));
    return texts;
}

} // namespace

// QtTest runs every private slot as a test, except the special slots initTestCase, init and
// cleanup. The window under test is reached through FFenster and helpers such as Find, Grid,
// Aktion, Tabs and Laden.
class TstHauptfensterBedienung : public TTestHauptfenster {
    Q_OBJECT

private slots:
    // QtTest calls this once, before the first test function.
    void initTestCase() { TestumgebungEinrichten(); }
    // QtTest calls init before each test function and before each row of a data-driven test, so
    // every case starts from what Einrichten sets up.
    void init() { Einrichten(); }
    // Runs after each test function or data row, even when a check in it failed.
    void cleanup() { Aufraeumen(); }

    // Before any load, points mode is on, the switch is checked and the first tab is current.
    // Every file-bound action is off, while loading and quitting stay available.
    void startState() {
        QCOMPARE(FFenster->windowTitle(), QStringLiteral("Veltaris"));
        QCOMPARE(Tabs()->currentIndex(), 0);
        QVERIFY(PunkteModus());
        QVERIFY(Find<QCheckBox>(u"Switch1")->isChecked());
        for (const QString &name : DateiAbhaengig)
            QVERIFY2(!Aktion(name)->isEnabled(), qPrintable(name));
        QVERIFY(Aktion(QStringLiteral("acLaden"))->isEnabled());
        QVERIFY(Aktion(QStringLiteral("acEnde"))->isEnabled());
        QCOMPARE(Find<QLabel>(u"Label1")->text(), QStringLiteral("Veltaris"));
        QVERIFY(!ProtWin()->isVisible()); // opened from the menu or by a hint
        // Column 9's header follows the mode. It reads "Punkte" here, and notesAndPoints shows it
        // turning into "Note".
        QCOMPARE(Grid(u"NotenGrid1")->model()->headerData(9, Qt::Horizontal).toString(),
                 QStringLiteral("Punkte"));
    }

    void loadShowsTheGradeBook() {
        Laden();
        // "[*]" is Qt's placeholder for the modified mark. windowTitle returns it literally, and
        // the mark stays hidden because a freshly loaded book is not modified.
        QCOMPARE(FFenster->windowTitle(), QDir::toNativeSeparators(FPfad) + QStringLiteral("[*]"));
        QVERIFY(!FFenster->isWindowModified());
        QCOMPARE(Find<QLabel>(u"Label3")->text(), QStringLiteral("  Schuljahr: 2025/26, 2. Halbjahr"));
        // The course tree holds a root for the school year, a node for the class and one node per
        // course. M-GK1's "(2)" matches the two rows its grid shows below.
        QCOMPARE(Texte(Find<QTreeWidget>(u"TreeView1")->topLevelItem(0)),
                 (QStringList{QStringLiteral("Schuljahr: 2025/26, 2. Halbjahr"),
                              QStringLiteral("Jahrgang/Klasse: Q1"), QStringLiteral(" M M-GK1 (2)"),
                              QStringLiteral(" D D-LK1 (1)")}));
        // mid(1) drops the root's own text, leaving the pupils in the order the tree lists them.
        QCOMPARE(Texte(Find<QTreeWidget>(u"TreeView2")->topLevelItem(0)).mid(1),
                 (QStringList{QStringLiteral("Müller, Anna"), QStringLiteral("Weiß, Björn"),
                              QStringLiteral("Özdemir, Jürgen")}));
        // After a load, the first course of the book becomes the current one and fills NotenGrid1.
        QCOMPARE(FFenster->AktuellerKurs(), FFenster->Notenbuch().Noten().Items(0));
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QCOMPARE(kurs->rowCount(), 2);
        QCOMPARE(kurs->index(0, 0).data().toString(), QStringLiteral("Müller, Anna"));
        // Column 2 shows Müller's 12 in points mode. With the switch off, the same cell reads "2+"
        // (see notesAndPoints).
        QCOMPARE(kurs->index(0, 2).data().toString(), QStringLiteral("12"));
        QCOMPARE(Find<QLabel>(u"Label1")->text(), QStringLiteral("Kurssicht: M-GK1, 2 Schüler(innen)"));
        for (const QString &name : {QStringLiteral("acSichern"), QStringLiteral("acNoten"),
                                    QStringLiteral("acPunkte"), QStringLiteral("acVorgabeAlle")})
            QVERIFY2(Aktion(name)->isEnabled(), qPrintable(name));
        // Loading alone must not count as a change.
        QVERIFY(!FFenster->Notenbuch().Geaendert());
    }

    void pupilViewListsTheChoicesOfItsCourses() {
        Laden();
        auto *tree = Find<QTreeWidget>(u"TreeView2");
        // Child 2 is the third pupil in the order checked in loadShowsTheGradeBook.
        tree->setCurrentItem(tree->topLevelItem(0)->child(2)); // Özdemir: M GK and D LK1
        QAbstractItemModel *schueler = Grid(u"NotenGrid2")->model();
        QCOMPARE(schueler->rowCount(), 1); // D LK1 is chosen as "LK", the course says "LK1"
        QCOMPARE(schueler->index(0, 0).data().toString(), QStringLiteral("M"));
        QCOMPARE(Find<QLabel>(u"Label1")->text(), QStringLiteral("Schülersicht: 3 Schüler(innen)"));
        // The root names no pupil: the grid shows none.
        tree->setCurrentItem(tree->topLevelItem(0));
        QCOMPARE(schueler->rowCount(), 0);
    }

    // Row 1 of M-GK1 is Özdemir and column 2 is his K1, as the undo text in
    // rueckgaengigUndWiederholen shows. The entry "3=mangelhaft +" is stored and shown as just
    // "3".
    void editsShowInBothViewsAndMarkTheBook() {
        Laden();
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QVERIFY(kurs->setData(kurs->index(1, 2), QStringLiteral("3=mangelhaft +")));
        QVERIFY(FFenster->Notenbuch().Geaendert());
        auto *tree = Find<QTreeWidget>(u"TreeView2");
        tree->setCurrentItem(tree->topLevelItem(0)->child(2));
        // The edit was made in the course grid, but it must appear in the pupil grid after
        // switching tabs. It must also carry the deficit flag that the grid exposes under
        // DefizitRole.
        Tabs()->setCurrentIndex(1);
        QCOMPARE(Grid(u"NotenGrid2")->model()->index(0, 2).data().toString(), QStringLiteral("3"));
        QVERIFY(
            Grid(u"NotenGrid2")->model()->index(0, 2).data(TNotenGridModel::DefizitRole).toBool());
    }

    void notesAndPoints() {
        Laden();
        auto *schalter = Find<QCheckBox>(u"Switch1");
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        // Unchecking the switch turns on notes mode and checks acNoten. Both grids then show
        // notes: Müller's 12 becomes "2+", and the column 9 value 11 becomes "2".
        schalter->setChecked(false);
        QVERIFY(!PunkteModus());
        QVERIFY(Aktion(QStringLiteral("acNoten"))->isChecked());
        QCOMPARE(kurs->headerData(9, Qt::Horizontal).toString(), QStringLiteral("Note"));
        QCOMPARE(kurs->index(0, 2).data().toString(), QStringLiteral("2+"));
        QCOMPARE(kurs->index(0, 9).data().toString(), QStringLiteral("2"));
        QCOMPARE(Find<QLabel>(u"Label1")->text(), QStringLiteral("Schülersicht: 3 Schüler(innen)"));
        // Checking the switch again brings the points back. Column 9 reads 11 once more.
        schalter->setChecked(true);
        QVERIFY(PunkteModus());
        QCOMPARE(kurs->index(0, 9).data().toString(), QStringLiteral("11"));
    }

    void switchDoesNothingBeforeALoad() {
        QCheckBox *schalter = Find<QCheckBox>(u"Switch1");
        QVERIFY(!schalter->isEnabled());
        // setChecked works on a disabled box too. The window itself must put the check back, so
        // points mode stays in force and the box keeps showing it.
        schalter->setChecked(false);
        QVERIFY(PunkteModus());
        QVERIFY(schalter->isChecked()); // shows the points still in use
        Laden();
        // A load is what enables the switch.
        QVERIFY(schalter->isEnabled());
    }

    // The built-in style is in the menu beside the style files and can be chosen again.
    void builtInStyleCanBeChosen() {
        // The first entry in the styles menu is the built-in style. It starts checked because it
        // is the default style, as firstStartAndRestart also expects.
        QMenu *stile = Find<QMenu>(u"mnStyles");
        QVERIFY(stile->isEnabled());
        const QList<QAction *> eintraege = stile->actions();
        QVERIFY(!eintraege.isEmpty());
        QCOMPARE(eintraege.first()->text(), QStringLiteral("Win10ModernSlateGray"));
        QVERIFY(eintraege.first()->isChecked());
        // Choosing the current style again still sets StyleFilename and writes the chosen style to
        // the log.
        eintraege.first()->trigger();
        QCOMPARE(FFenster->StyleFilename(), QStringLiteral("Win10ModernSlateGray"));
        const QString protokoll =
            ProtWin()->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText();
        QVERIFY2(protokoll.contains(QStringLiteral("Gewählter Programmstil: Win10ModernSlateGray")),
                 qPrintable(protokoll));
    }

    void takeOverProposals() {
        Laden();
        // With single values off, the proposal is made from the SG and KG values.
        FFenster->NotenEingabe().Einzelwerte = false; // SG and KG
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QUndoStack &stapel = FFenster->Notenbuch().Stapel();
        // Müller: KG 11, SG none -> 11, which is her "2" already: no change, no step.
        Grid(u"NotenGrid1")->setCurrentIndex(kurs->index(0, 0));
        Aktion(QStringLiteral("acVorgabeEinzeln"))->trigger();
        // GruppenSchueler index 0 is Müller, and her first subject is M.
        const TFach *mueller = FFenster->GruppenSchueler().at(0)->Faecher().Items(0);
        QCOMPARE(mueller->Note(), QStringLiteral("2"));
        QVERIFY(!FFenster->Notenbuch().Geaendert());
        // A take-over that yields the grade already set pushes no undo step and leaves the book
        // unmodified.
        QCOMPARE(stapel.count(), 0);

        // K2 15 makes KG 14 (one step), and the proposal "1" (another).
        QVERIFY(kurs->setData(kurs->index(0, 3), QStringLiteral("15")));
        Aktion(QStringLiteral("acVorgabeEinzeln"))->trigger();
        QCOMPARE(mueller->Note(), QStringLiteral("1"));
        QCOMPARE(stapel.count(), 2);
        // The undo action's text names the last step: the proposal, the pupil and the course.
        QCOMPARE(Aktion(QStringLiteral("acRueckgaengig"))->text(),
                 QStringLiteral("Rückgängig: Vorschlagsnote von Müller, Anna in M-GK1"));

        // Özdemir has no proposal: taking over all changes nothing of his.
        const TFach *oezdemir = FFenster->GruppenSchueler().at(1)->LookupFach(QStringLiteral("M"),
                                                                              QStringLiteral("GK"));
        QCOMPARE(oezdemir->Note(), QStringLiteral("5-"));
        // Taking over all proposals skips a pupil who has none. His "5-" and his warning (Mahnung)
        // stay, and no step is added, so the count remains 2.
        Aktion(QStringLiteral("acVorgabeAlle"))->trigger();
        QCOMPARE(oezdemir->Note(), QStringLiteral("5-"));
        QVERIFY(oezdemir->Mahnung());
        QCOMPARE(stapel.count(), 2);

        // Two undos revert the proposal and then the KG step. KG, in column 4, reads 11 again.
        // Since the stack is back at its start, the book and the window both count as unmodified.
        Aktion(QStringLiteral("acRueckgaengig"))->trigger();
        Aktion(QStringLiteral("acRueckgaengig"))->trigger();
        QCOMPARE(mueller->Note(), QStringLiteral("2"));
        QCOMPARE(kurs->index(0, 4).data().toString(), QStringLiteral("11"));
        QVERIFY(!FFenster->Notenbuch().Geaendert());
        QVERIFY(!FFenster->isWindowModified());
    }

    void firstStartAndRestart() {
        FFenster->show();
        // With no settings file yet, the window opens at 800×600.
        QCOMPARE(FFenster->size(), QSize(800, 600));
        const QString protokoll =
            ProtWin()->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText();
        // The log begins with the program line and includes the current week number, as computed
        // by QDate::weekNumber.
        QVERIFY2(protokoll.startsWith(QStringLiteral("Veltaris Version 0.1 Build 0 | ")),
                 qPrintable(protokoll));
        QVERIFY2(
            protokoll.contains(QStringLiteral(" Woche: %1").arg(QDate::currentDate().weekNumber())),
            qPrintable(protokoll));
        // Before a load, the label still reports the pupil view, with 0 pupils.
        QCOMPARE(Find<QLabel>(u"Label1")->text(), QStringLiteral("Schülersicht: 0 Schüler(innen)"));
        QCOMPARE(FFenster->StyleFilename(), QStringLiteral("Win10ModernSlateGray"));

        Laden();
        Find<QCheckBox>(u"Switch1")->setChecked(false); // notes
        Grid(u"NotenGrid1")->setColumnWidth(0, 211);
        FFenster->resize(900, 640);
        // Settings are not written while the window lives. The file only appears once the window
        // is destroyed.
        QVERIFY(!QFileInfo::exists(FDokumente->filePath(QStringLiteral("Einstellungen"))));
        FFenster.reset(); // writes the settings, into a folder made for them
        // Closing with an unmodified book must show no message.
        QCOMPARE(TDialogSeam::TakeMessages(), QStringList());
        // The settings go to SettingsFileName, not to the documents folder where
        // settingsFromTheOldPlace puts the old file.
        QVERIFY(!QFileInfo::exists(FDokumente->filePath(QStringLiteral("Veltaris.ini"))));

        TIniFileEx ini(SettingsFileName());
        QCOMPARE(ini.ReadString(QStringLiteral("SYSTEM"), QStringLiteral("Stil"), {}),
                 QStringLiteral("Win10ModernSlateGray"));
        QCOMPARE(ini.ReadString(QStringLiteral("MRULISTE"), QStringLiteral("0"), {}), FPfad);
        // The default passed here is true, so reading false proves the notes mode was written.
        QVERIFY(!ini.ReadBool(QStringLiteral("noteneingabe"), QStringLiteral("PUNKTE"), true));
        // The section's keys are compared without regard to case, so only the presence of each key
        // is checked.
        for (const QString &key : {QStringLiteral("EINZELWERTE"), QStringLiteral("ZEILENFAERBEN")})
            QVERIFY2(
                ini.ReadSection(QStringLiteral("NOTENEINGABE")).contains(key, Qt::CaseInsensitive),
                qPrintable(key));
        QCOMPARE(ini.ReadInteger(QStringLiteral("FARBEN"), QStringLiteral("ZEILENFARBE"), 0),
                 -16777205);

        // A second window reads the settings back. It restores the size, notes mode, the switch,
        // the width of the first column and the most recently used book.
        FFenster = std::make_unique<TTestFenster>();
        FFenster->show();
        QCOMPARE(FFenster->size(), QSize(900, 640));
        QVERIFY(!PunkteModus());
        QVERIFY(!Find<QCheckBox>(u"Switch1")->isChecked());
        QCOMPARE(Grid(u"NotenGrid1")->columnWidth(0), 211);
        const QList<QAction *> zuletzt = Find<QMenu>(u"mnMRU")->actions();
        QVERIFY(!zuletzt.isEmpty());
        // Each MRU entry carries a numbered prefix such as "&1: " before the native path, so only
        // the end of the text is compared.
        QVERIFY2(zuletzt.first()->text().endsWith(QDir::toNativeSeparators(FPfad)),
                 qPrintable(zuletzt.first()->text()));
    }

    // Settings kept in the documents folder by earlier versions are taken over, once.
    void settingsFromTheOldPlace() {
        // Destroying the window writes the settings file. Removing it afterwards must succeed,
        // which recreates the state of a first start with this version.
        FFenster.reset();
        // A first start of this version: the settings are only in the old place.
        QVERIFY(QFile::remove(SettingsFileName()));
        const QString alt = FDokumente->filePath(QStringLiteral("Veltaris.ini"));
        // Writes a minimal old-style settings file whose MRU list names one book.
        const auto altSchreiben = [&alt](const QString &aZuletzt) {
            QFile datei(alt);
            QVERIFY(datei.open(QIODevice::WriteOnly));
            datei.write("[MRULISTE]\n0=" + aZuletzt.toUtf8() + "\n");
        };
        // Starts a new window and returns the texts of its MRU menu, as a proxy for which settings
        // it read.
        const auto zuletzt = [this] {
            FFenster = std::make_unique<TTestFenster>();
            FFenster->show();
            QStringList texte;
            for (const QAction *eintrag : Find<QMenu>(u"mnMRU")->actions())
                texte << eintrag->text();
            return texte;
        };
        altSchreiben(FPfad);
        // The old file's entry is taken over, and the log reports that it was taken over.
        QCOMPARE(zuletzt(), QStringList{QStringLiteral("&1: ") + QDir::toNativeSeparators(FPfad)});
        const QString protokoll =
            ProtWin()->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->toPlainText();
        QVERIFY2(protokoll.contains(QStringLiteral("übernommen")), qPrintable(protokoll));

        // The old file is left alone and never read again.
        FFenster.reset();
        // The old file now names another book, but the list still shows the first one. The new
        // settings file, written when the window was destroyed, wins, and the old file is not read
        // again.
        altSchreiben(FDir.filePath(QStringLiteral("Anderes.velt")));
        QCOMPARE(zuletzt(), QStringList{QStringLiteral("&1: ") + QDir::toNativeSeparators(FPfad)});
    }

    // Each row gives the class of each grade entry in list order, and the class nodes the tree
    // must show. Equal classes that follow each other share one node. A class that comes back
    // after another class gets a node of its own.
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
    // Builds a book from the sample book's header, an empty second argument and the grade entries
    // of the row. It saves the book over FPfad and then loads it through the window.
    void courseTreeGroupsRuns() {
        QFETCH(QStringList, gruppen);
        QFETCH(QStringList, knoten);
        TSortedNotenListe noten;
        for (const QString &gruppe : gruppen) {
            auto note = std::make_unique<TNote>(QStringLiteral("X"), QStringLiteral("M"), gruppe,
                                                QStringLiteral("M1"), QStringLiteral("GK"));
            note->AddId(99); // nobody has this id
            noten.Add(std::move(note));
        }
        TNotenbuch buch;
        buch.Uebernehmen(BeispielNotenbuch()->Header(), {}, std::move(noten));
        buch.KopieSpeichern(FPfad);
        Laden();
        const QTreeWidgetItem *root = Find<QTreeWidget>(u"TreeView1")->topLevelItem(0);
        QStringList texts;
        for (int i = 0; i < root->childCount(); ++i)
            texts.append(root->child(i)->text(0));
        // Only the direct children of the root are compared, so the course nodes below each class
        // do not matter.
        QCOMPARE(texts, knoten);
        // No pupil carries id 99, so the course shown lists nobody.
        QCOMPARE(Find<QLabel>(u"Label1")->text(), QStringLiteral("Die Liste ist leer"));
    }

    // "Report bearbeiten": the designer opens on the template with the grade book's data;
    // a field added there, saved under a new name, prints from "Report drucken", where the
    // list shows it as the teacher's own.
    void reportEditedInTheDesignerPrints() {
        // Every setBediener hook receives the dialog or preview object when it comes up, so the
        // test drives it from inside the hook.
        Laden();
        MitgelieferteVorlagen();
        const QString kursliste =
            QStringLiteral(VELTARIS_SOURCE_DIR "/resources/Formulare/Kursliste.rtn");
        const QString neu =
            QDir(EigeneVorlagenOrdner()).filePath(QStringLiteral("MeineKursliste.rtn"));
        // Removing the file first makes sure the save below writes it, instead of finding a file
        // left by an earlier run.
        QFile::remove(neu);
        QStringList vorschau;
        // The preview hook keeps the texts of the first page only. Each later preview overwrites
        // them.
        TVorschau::setBediener(
            [&](TVorschau &aVorschau) { vorschau = aVorschau.Seiten().Texte(0); });
        TfrmDesigner::setBediener([&](TfrmDesigner &aDesigner) {
            TDesignerDokument &dokument = aDesigner.Dokument();
            // Comparing canonical paths ignores differences in how the same file is spelled.
            QCOMPARE(QFileInfo(dokument.Dateiname()).canonicalFilePath(),
                     QFileInfo(kursliste).canonicalFilePath());
            QCOMPARE(dokument.Vorlage().Pipeline, QStringLiteral("Kurssicht"));
            const auto *liste = aDesigner.findChild<QListWidget *>(QStringLiteral("lbFelder"));
            QVERIFY(!liste->findItems(QStringLiteral("Jahrgang"), Qt::MatchExactly).isEmpty());
            // The new field goes into the page footer, band key {Seitenfuss, -1}. Its placeholder
            // {Jahrgang} must become "Q1", the class of the loaded book.
            TElement jahrgang = TDesignerFlaeche::NeuesElement(TElementArt::Feld, {0, 0});
            jahrgang.Text = QStringLiteral("Jg. {Jahrgang}");
            dokument.Einfuegen({TBandArt::Seitenfuss, -1}, jahrgang);
            aDesigner.Vorschau();
            // The program's template is saved under a name of the teacher's, in a folder
            // made for it.
            TDialogSeam::QueueFileName(neu);
            QVERIFY(aDesigner.Speichern());
            QCOMPARE(TDialogSeam::LastInitialDir(), EigeneVorlagenOrdner());
            QCOMPARE(TDialogSeam::LastInitialFileName(), QStringLiteral("Kursliste.rtn"));
            aDesigner.accept();
        });
        VorlageWaehlen(QStringLiteral("Kursliste"), false);
        Aktion(QStringLiteral("acReportBearbeiten"))->trigger();
        // Opening, editing and saving in the designer must show no message.
        QVERIFY(TDialogSeam::TakeMessages().isEmpty());
        // The preview inside the designer showed the book's pupils and the new field.
        QVERIFY2(vorschau.contains(QStringLiteral("Özdemir, Jürgen")),
                 qPrintable(vorschau.join(u'|')));
        QVERIFY(vorschau.contains(QStringLiteral("Jg. Q1")));
        // The template saved under the new name also records that name inside the file.
        QCOMPARE(TVorlageLeser::Laden(neu).Dokumentname, QStringLiteral("MeineKursliste.rtn"));

        vorschau.clear();
        // The output dialog is answered with RadioButton1, the screen, as in
        // printTheCourseShownOrAll. The new field must reach that preview too.
        TfrmAusgabeDlg::setBediener([](TfrmAusgabeDlg &aDialog) {
            aDialog.findChild<QRadioButton *>(QStringLiteral("RadioButton1"))->click();
            aDialog.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        });
        VorlageWaehlen(QStringLiteral("MeineKursliste"), true);
        Aktion(QStringLiteral("acReportDrucken"))->trigger();
        QVERIFY(vorschau.contains(QStringLiteral("Jg. Q1")));
    }

    // "Neuer Report …": the data source, then the designer on a report ready for fields;
    // saved once under a name, it is saved in place from then on and listed as the
    // teacher's own.
    void newReportFromTheMainWindow() {
        Laden();
        const QString datei = QDir(EigeneVorlagenOrdner()).filePath(QStringLiteral("Schüler.rtn"));
        QFile::remove(datei);
        QStringList vorschau;
        TVorschau::setBediener(
            [&](TVorschau &aVorschau) { vorschau = aVorschau.Seiten().Texte(0); });
        TfrmDesigner::setBediener([&](TfrmDesigner &aDesigner) {
            TDesignerDokument &dokument = aDesigner.Dokument();
            // Answering the data-source prompt with "Schülersicht" gives the report the pipeline
            // "Schuelersicht". A report that was just created counts as unchanged.
            QCOMPARE(dokument.Vorlage().Pipeline, QStringLiteral("Schuelersicht"));
            QVERIFY(!dokument.Geaendert());
            TElement name = TDesignerFlaeche::NeuesElement(TElementArt::Feld, {0, 0});
            name.Text = QStringLiteral("{Name}");
            // The second field starts at X 60. The move below must show up in the saved file as X
            // 61.
            TElement note = TDesignerFlaeche::NeuesElement(TElementArt::Feld, {60, 0});
            note.Text = QStringLiteral("{Note}");
            dokument.Einfuegen({TBandArt::Detail, -1}, name);
            dokument.Einfuegen({TBandArt::Detail, -1}, note);
            aDesigner.Vorschau();
            TDialogSeam::QueueFileName(datei);
            QVERIFY(aDesigner.Speichern());
            // This move makes the document changed again. The following save writes in place
            // without a dialog and clears the change.
            dokument.Verschieben(1, 0);
            QVERIFY(aDesigner.Speichern()); // nothing queued: a dialog would cancel
            QVERIFY(!dokument.Geaendert());
            aDesigner.accept();
        });
        // This queued item answers the data-source question, which must be the only message shown.
        TDialogSeam::QueueItem(QStringLiteral("Schülersicht"));
        Aktion(QStringLiteral("acNeuerReport"))->trigger();
        QCOMPARE(TDialogSeam::TakeMessages(),
                 QStringList{QStringLiteral("Aus welcher Datenquelle druckt der neue Report?")});
        QVERIFY2(vorschau.contains(QStringLiteral("Schülersicht")),
                 qPrintable(vorschau.join(u'|')));
        QVERIFY(vorschau.contains(QStringLiteral("Özdemir, Jürgen")));
        // Reads the saved file back: the second element of the detail band carries the move from
        // 60 to 61.
        QCOMPARE(BandAn(TVorlageLeser::Laden(datei), {TBandArt::Detail, -1})->Elemente.value(1).X,
                 61.0);

        bool gelistet = false;
        // The template selection lists the new report exactly once, marked "eigene Vorlage" in
        // column 1. Rejecting the dialog cancels the print.
        TfrmVorlagenWahl::setBediener([&](TfrmVorlagenWahl &aWahl) {
            const auto treffer =
                aWahl.Liste().findItems(QStringLiteral("Schüler"), Qt::MatchExactly);
            gelistet = treffer.size() == 1 && treffer.first()->text(1) == u"eigene Vorlage";
            aWahl.reject();
        });
        Aktion(QStringLiteral("acReportDrucken"))->trigger();
        QVERIFY(gelistet);
    }

    // "Report drucken" prints the course shown, or with "alle" every course; the PDF carries
    // the course's name. In the pupil view it prints the pupil shown.
    void printTheCourseShownOrAll_data() {
        // 0 is the course view and 1 is the pupil view. The tree searched and the entry selected
        // follow from it.
        QTest::addColumn<int>("ansicht");  // the tab
        QTest::addColumn<QString>("wahl"); // scope button clicked; none: as offered
        QTest::addColumn<QString>("vorlage");
        QTest::addColumn<QStringList>("gedruckt");
        QTest::addColumn<QStringList>("nichtGedruckt");
        QTest::addColumn<QString>("pdf"); // the PDF's name before the date
        // Only D-LK1 is selected, so M-GK1 and its pupil Müller must not appear. The PDF is named
        // after the template and the course.
        QTest::newRow("the course shown")
            << 0 << QString() << u"Kursliste"_s << QStringList{u"Kurs D-LK1 – LK1, Gruppe Q1"_s}
            << QStringList{u"Kurs M-GK1 – GK, Gruppe Q1"_s, u"Müller, Anna"_s}
            << u"Kursliste D-LK1"_s;
        // Clicking rbAlle prints both courses. The PDF then carries only the template's name.
        QTest::newRow("all courses")
            << 0 << u"rbAlle"_s << u"Kursliste"_s
            << QStringList{u"Kurs D-LK1 – LK1, Gruppe Q1"_s, u"Kurs M-GK1 – GK, Gruppe Q1"_s}
            << QStringList() << u"Kursliste"_s;
        // In the pupil view the selected pupil is printed, and the PDF takes the pupil's name.
        QTest::newRow("the pupil shown")
            << 1 << QString() << u"Schuelerliste"_s << QStringList{u"Özdemir, Jürgen"_s}
            << QStringList{u"Müller, Anna"_s} << u"Schuelerliste Özdemir, Jürgen"_s;
    }
    void printTheCourseShownOrAll() {
        QFETCH(int, ansicht);
        QFETCH(QString, wahl);
        QFETCH(QString, vorlage);
        QFETCH(QStringList, gedruckt);
        QFETCH(QStringList, nichtGedruckt);
        QFETCH(QString, pdf);
        Laden();
        MitgelieferteVorlagen();
        Tabs()->setCurrentIndex(ansicht);
        auto *baum = Find<QTreeWidget>(ansicht == 0 ? u"TreeView1" : u"TreeView2");
        const QString eintrag = ansicht == 0 ? u" D D-LK1 (1)"_s : u"Özdemir, Jürgen"_s;
        // The search is exact and recursive. value(0) gives null when nothing matches, and the
        // next check catches that.
        baum->setCurrentItem(
            baum->findItems(eintrag, Qt::MatchExactly | Qt::MatchRecursive).value(0));
        QVERIFY(baum->currentItem());
        // First on screen, then by the template's own device into the documents folder.
        QStringList text;
        // The preview text gathers every page. Only the screen run fills it.
        TVorschau::setBediener([&](TVorschau &aVorschau) {
            for (int i = 0; i < aVorschau.Seiten().Anzahl(); ++i)
                text += aVorschau.Seiten().Texte(i);
        });
        // RadioButton1 prints to screen and RadioButton4 writes the PDF into the documents folder.
        // The hook and the template choice are set again before each trigger. The lambda holds
        // geraet by reference, and it runs only during that trigger, while the loop variable is
        // still alive.
        for (const QString &geraet : {u"RadioButton1"_s, u"RadioButton4"_s}) {
            TfrmAusgabeDlg::setBediener([&](TfrmAusgabeDlg &aDialog) {
                aDialog.findChild<QRadioButton *>(geraet)->click();
                if (!wahl.isEmpty())
                    aDialog.findChild<QRadioButton *>(wahl)->click();
                aDialog.findChild<QPushButton *>(u"btnOk"_s)->click();
            });
            VorlageWaehlen(vorlage, false);
            Aktion(QStringLiteral("acReportDrucken"))->trigger();
        }
        // The PDF's place is told, nothing else.
        const QStringList meldungen = TDialogSeam::TakeMessages();
        QCOMPARE(meldungen.size(), 1);
        QVERIFY2(meldungen.first().startsWith(u"Der Report ist als PDF-Datei gespeichert"_s),
                 qPrintable(meldungen.first()));
        for (const QString &t : gedruckt)
            QVERIFY2(text.contains(t), qPrintable(t + u" | "_s + text.join(u'|')));
        for (const QString &t : nichtGedruckt)
            QVERIFY2(!text.contains(t), qPrintable(t));
        const QDir dokumente(FDokumente->path());
        // Exactly one PDF exists, named after the row's pdf, a space and today's date in ISO form
        // (yyyy-MM-dd).
        QCOMPARE(dokumente.entryList({u"*.pdf"_s}),
                 QStringList{pdf + u' ' + QDate::currentDate().toString(Qt::ISODate) + u".pdf"_s});
    }

    // A pupil without a course gives nothing to print; that is said, and nothing is written.
    void printAPupilWithoutCourses() {
        Laden();
        MitgelieferteVorlagen();
        Tabs()->setCurrentIndex(1);
        auto *baum = Find<QTreeWidget>(u"TreeView2");
        // Weiß is the pupil who belongs to no course, which is why he is missing from the course
        // grid in the other tests.
        baum->setCurrentItem(
            baum->findItems(u"Weiß, Björn"_s, Qt::MatchExactly | Qt::MatchRecursive).value(0));
        TfrmAusgabeDlg::setBediener([&](TfrmAusgabeDlg &aDialog) {
            aDialog.findChild<QRadioButton *>(u"RadioButton4"_s)->click();
            aDialog.findChild<QPushButton *>(u"btnOk"_s)->click();
        });
        VorlageWaehlen(u"Schuelerliste"_s, false);
        Aktion(QStringLiteral("acReportDrucken"))->trigger();
        QCOMPARE(TDialogSeam::TakeMessages(),
                 QStringList{u"Zu „Weiß, Björn“ findet die Vorlage „Schuelerliste“ nichts zu "
                             "drucken."_s});
        // The message names the pupil and the template, and no PDF is written.
        QVERIFY(QDir(FDokumente->path()).entryList({u"*.pdf"_s}).isEmpty());
    }

    // Ctrl+Z takes a grade back, Ctrl+Y and Ctrl+Shift+Z bring it again; the menu names it.
    void rueckgaengigUndWiederholen() {
        Laden();
        FFenster->show();
        // The window must be shown and active so that the key clicks reach the undo and redo
        // shortcuts.
        QVERIFY(QTest::qWaitForWindowActive(FFenster.get()));
        QAbstractItemModel *kurs = Grid(u"NotenGrid1")->model();
        QAction *zurueck = Aktion(QStringLiteral("acRueckgaengig"));
        QAction *wieder = Aktion(QStringLiteral("acWiederholen"));
        // With an empty stack, undo is disabled and its text carries no step name.
        QVERIFY(!zurueck->isEnabled());
        QCOMPARE(zurueck->text(), QStringLiteral("Rückgängig"));
        QVERIFY(kurs->setData(kurs->index(1, 2), QStringLiteral("3=mangelhaft +")));
        // The step name gives the column, the pupil and the course.
        QCOMPARE(zurueck->text(), QStringLiteral("Rückgängig: K1 von Özdemir, Jürgen in M-GK1"));
        QCOMPARE(kurs->index(1, 2).data().toString(), QStringLiteral("3"));
        // The pupil view shows the same choice.
        auto *tree = Find<QTreeWidget>(u"TreeView2");
        tree->setCurrentItem(tree->topLevelItem(0)->child(2));
        QAbstractItemModel *schueler = Grid(u"NotenGrid2")->model();
        QCOMPARE(schueler->index(0, 2).data().toString(), QStringLiteral("3"));

        Grid(u"NotenGrid1")->setFocus();
        QTest::keyClick(FFenster.get(), Qt::Key_Z, Qt::ControlModifier);
        // An undone, empty cell reads as a single space in both grids. The window counts as
        // unmodified again because the stack is back at its start.
        QCOMPARE(kurs->index(1, 2).data().toString(), QStringLiteral(" "));
        QCOMPARE(schueler->index(0, 2).data().toString(), QStringLiteral(" "));
        QVERIFY(!FFenster->isWindowModified());
        QCOMPARE(wieder->text(), QStringLiteral("Wiederholen: K1 von Özdemir, Jürgen in M-GK1"));
        // Ctrl+Y redoes the step, and then the menu action undoes it once more. Ctrl+Shift+Z must
        // redo it as well, which leaves the window modified.
        QTest::keyClick(FFenster.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(kurs->index(1, 2).data().toString(), QStringLiteral("3"));
        zurueck->trigger();
        QTest::keyClick(FFenster.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(kurs->index(1, 2).data().toString(), QStringLiteral("3"));
        QVERIFY(FFenster->isWindowModified());
    }

    // "Optionen": quarters instead of half-years change the file, as an undo step; the
    // backup switch reaches the book and is kept for the next start.
    void optionenAmNotenbuch() {
        Laden();
        TfrmOptDlg::setBediener([](TfrmOptDlg &aDialog) {
            // RadioButton6 switches the periods to quarters, as the label then shows. CheckBox3
            // turns off the backup copy.
            aDialog.findChild<QRadioButton *>(QStringLiteral("RadioButton6"))->click();
            aDialog.findChild<QCheckBox *>(QStringLiteral("CheckBox3"))->setChecked(false);
            aDialog.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        });
        // The change of period modifies the book, and the backup switch reaches it at once.
        Aktion(QStringLiteral("acOptionen"))->trigger();
        QCOMPARE(Find<QLabel>(u"Label3")->text(), QStringLiteral("  Schuljahr: 2025/26, 2. Quartal"));
        QVERIFY(FFenster->Notenbuch().Geaendert());
        QVERIFY(!FFenster->Notenbuch().Sicherungskopie());
        // Undo brings back the half-years and leaves the book unmodified. Only the period is
        // checked here.
        Aktion(QStringLiteral("acRueckgaengig"))->trigger();
        QCOMPARE(Find<QLabel>(u"Label3")->text(), QStringLiteral("  Schuljahr: 2025/26, 2. Halbjahr"));
        QVERIFY(!FFenster->Notenbuch().Geaendert());

        // A new window that has not loaded a book already has backups off, so the switch was kept
        // through the settings written when the old window was destroyed.
        FFenster.reset();
        FFenster = std::make_unique<TTestFenster>();
        FFenster->show();
        QVERIFY(!FFenster->Notenbuch().Sicherungskopie());
    }
};

// QTEST_MAIN creates the application object and runs the test slots. Because the Q_OBJECT class is
// declared in this .cpp, the file has to include its own moc output.
QTEST_MAIN(TstHauptfensterBedienung)
#include "tst_hauptfensterbedienung.moc"
