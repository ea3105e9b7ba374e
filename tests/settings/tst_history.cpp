/*
 * Tests THistorylist, the recently used files list. It checks how adding, removing and clearing
 * order and cap the entries, and how they appear in a menu with numbered captions that calls a
 * handler on a click. It also checks loading from a settings section, saving back to it, and
 * filtering by extension. init gives each test a fresh temporary folder and settings path and
 * discards earlier dialog messages.
 */
#include "InifilesEx.h"
#include "uDlgHelper.h"
#include "uHistory.h"
#include "uTestUmgebung.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The entries' texts with the paths as the tests write them (Windows shows backslashes).
QStringList Captions(const QMenu &aMenu) {
    // Reads the actions in menu order, so index 0 is the entry captioned &1.
    QStringList captions;
    for (const QAction *action : aMenu.actions())
        captions.append(QDir::fromNativeSeparators(action->text()));
    return captions;
}

// The list after adding aNames one after the other.
QStringList Nach(const QStringList &aNames) {
    // Prepending reverses the order, e.g. {/a, /b, /c} gives {/c, /b, /a}; it neither caps the
    // length nor drops duplicates, so callers pass lists that need neither.
    QStringList liste;
    for (const QString &name : aNames)
        liste.prepend(name);
    return liste;
}

} // namespace

// Each test builds its own THistorylist with a null first argument and FIni, and attaches a menu
// with setReopenMenuItem before adding when it checks captions.
class TstHistory : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FOrdner;
    QString FIni;

    // Existing grade files a.velt, b.velt, ... in the temporary folder.
    QStringList Dateien(int aAnzahl) {
        QStringList pfade;
        for (int i = 0; i < aAnzahl; ++i) {
            // Files are named Datei 0.velt, Datei 1.velt and so on and created empty, since
            // loading drops paths whose file is missing.
            const QString pfad = FOrdner->filePath(u"Datei %1.velt"_s.arg(i));
            QFile file(pfad);
            if (!file.open(QIODevice::WriteOnly))
                qFatal("cannot create a test file");
            pfade.append(pfad);
        }
        return pfade;
    }

    void Sektion(const QStringList &aZeilen) {
        // Replaces the MRULISTE section with the given key=value lines, as an earlier run would
        // have left them.
        TIniFileEx(FIni).WriteSectionValues(u"MRULISTE"_s, aZeilen);
    }

private slots:
    void initTestCase() {
        TestumgebungEinrichten();
        // Activated once for all tests, so messages the history reports can be read back with
        // TakeMessages.
        TDialogSeam::Activate();
    }
    void init() {
        FOrdner = std::make_unique<QTemporaryDir>();
        QVERIFY(FOrdner->isValid());
        FIni = FOrdner->filePath(u"Veltaris.ini"_s);
        TDialogSeam::TakeMessages();
    }

    void addingFollowsTheOrderAndCaseRules_data() {
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("erwartet");
        // Eleven paths, one more than an added list keeps: /1 falls off, and Nach of /2 to /11
        // puts /11 first.
        const QStringList elf = {u"/1"_s, u"/2"_s, u"/3"_s, u"/4"_s,  u"/5"_s, u"/6"_s,
                                 u"/7"_s, u"/8"_s, u"/9"_s, u"/10"_s, u"/11"_s};
        QTest::newRow("newest first")
            << QStringList{u"/a"_s, u"/b"_s, u"/c"_s} << QStringList{u"/c"_s, u"/b"_s, u"/a"_s};
        QTest::newRow("eleven keep ten, the first has gone") << elf << Nach(elf.mid(1));
        QTest::newRow("again at the top, without a duplicate")
            << QStringList{u"/a"_s, u"/b"_s, u"/c"_s, u"/a"_s}
            << QStringList{u"/a"_s, u"/c"_s, u"/b"_s};
        // Paths equal apart from letter case are one entry: the later spelling replaces the stored
        // one and moves to the top, leaving two entries.
        QTest::newRow("other letter case replaces the stored path")
            << QStringList{u"/Noten/a.velt"_s, u"/b"_s, u"/noten/A.velt"_s}
            << QStringList{u"/noten/A.velt"_s, u"/b"_s};
        // /3 is already among the ten, so adding it only moves it up and none falls off; /1 stays
        // last.
        QTest::newRow("a full list keeps all when the path is in it")
            << elf.mid(0, 10) + QStringList{u"/3"_s}
            << QStringList{u"/3"_s, u"/10"_s, u"/9"_s, u"/8"_s, u"/7"_s,
                           u"/6"_s, u"/5"_s,  u"/4"_s, u"/2"_s, u"/1"_s};
        QTest::newRow("an empty name is no entry")
            << QStringList{u"/a"_s, u""_s} << QStringList{u"/a"_s};
    }
    void addingFollowsTheOrderAndCaseRules() {
        QFETCH(QStringList, added);
        QFETCH(QStringList, erwartet);
        QMenu menu;
        THistorylist history(nullptr, FIni);
        history.setReopenMenuItem(&menu);
        for (const QString &name : added)
            history.AddToHistory(name);
        QCOMPARE(history.Files(), erwartet);
        QCOMPARE(Captions(menu).size(), erwartet.size());
        // Numbering starts at 1 and carries the & shortcut marker.
        QCOMPARE(Captions(menu).constFirst(), u"&1: "_s + erwartet.constFirst());
    }

    // An entry shows its path as it is, however odd, and holds it for opening.
    void entryShowsThePathAsItIs_data() {
        QTest::addColumn<QString>("pfad");
        QTest::addColumn<QString>("gezeigt"); // after the number
        QTest::newRow("plain") << u"/noten/Kurs.velt"_s << u"/noten/Kurs.velt"_s;
        // The & in the path is doubled in the caption so it shows as a character instead of
        // marking a shortcut; the action's data keeps the single &.
        QTest::newRow("ampersand, no shortcut")
            << u"/noten/Ku&Mu.velt"_s << u"/noten/Ku&&Mu.velt"_s;
        QTest::newRow("colon and blank in the name")
            << u"/noten/Noten: 10a.velt"_s << u"/noten/Noten: 10a.velt"_s;
    }
    void entryShowsThePathAsItIs() {
        QFETCH(QString, pfad);
        QFETCH(QString, gezeigt);
        QMenu menu;
        THistorylist history(nullptr, FIni);
        history.setReopenMenuItem(&menu);
        history.AddToHistory(pfad);
        QCOMPARE(Captions(menu), QStringList{u"&1: "_s + gezeigt});
        QCOMPARE(menu.actions().constFirst()->data().toString(), pfad);
    }

    void removingAndClearing() {
        QMenu menu;
        THistorylist history(nullptr, FIni);
        history.setReopenMenuItem(&menu);
        for (const QString &name : {u"/a"_s, u"/B"_s, u"/c"_s, u"/b"_s})
            history.AddToHistory(name);
        // /b replaces /B because matching ignores case, so three entries remain, newest first.
        QCOMPARE(history.Files(), (QStringList{u"/b"_s, u"/c"_s, u"/a"_s}));
        // Removing also ignores case, so /A removes /a; a path not listed changes nothing.
        history.RemoveFromHistory(u"/A"_s);
        history.RemoveFromHistory(u"/nicht da"_s);
        QCOMPARE(history.Files(), (QStringList{u"/b"_s, u"/c"_s}));
        QCOMPARE(Captions(menu), (QStringList{u"&1: /b"_s, u"&2: /c"_s}));
        // The menu stays enabled while it has entries; Clear empties and disables it.
        QVERIFY(menu.isEnabled());
        history.Clear();
        QVERIFY(history.Files().isEmpty());
        QVERIFY(menu.actions().isEmpty());
        QVERIFY(!menu.isEnabled());
    }

    // The main window opens the path an entry holds as its data.
    void entriesCallTheHandlerWithTheirCaption() {
        QMenu menu;
        THistorylist history(nullptr, FIni);
        history.setReopenMenuItem(&menu);
        QStringList chosen;
        // The handler receives the clicked action and adds its path again, so the menu is rebuilt
        // inside the trigger call.
        history.setMRUListeExecute([&](QAction *aEntry) {
            chosen.append(QDir::fromNativeSeparators(aEntry->text()));
            // Opening a file adds it again: the menu is rebuilt during the click.
            history.AddToHistory(aEntry->data().toString());
        });
        // Twelve paths: kurs 0 and 1 fall off, leaving kurs 11 first and kurs 2 tenth.
        for (int i = 0; i < 12; ++i)
            history.AddToHistory(u"/noten/kurs %1.velt"_s.arg(i));
        QCOMPARE(Captions(menu).at(0), u"&1: /noten/kurs 11.velt"_s);
        // The tenth entry marks 0 as its shortcut (1&0), so it does not share &1 with the first.
        QCOMPARE(Captions(menu).at(9), u"1&0: /noten/kurs 2.velt"_s);
        menu.actions().at(3)->trigger();
        // Index 3 is the fourth entry, kurs 8; its caption was recorded before the rebuild
        // renumbered it.
        QCOMPARE(chosen, QStringList{u"&4: /noten/kurs 8.velt"_s});
        // Runs pending deferred deletions before the menu is counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(menu.actions().size(), 10);
        // kurs 8 moves to the top and the three entries that were above it each move down one
        // place.
        QCOMPARE(Captions(menu).mid(0, 5),
                 (QStringList{u"&1: /noten/kurs 8.velt"_s, u"&2: /noten/kurs 11.velt"_s,
                              u"&3: /noten/kurs 10.velt"_s, u"&4: /noten/kurs 9.velt"_s,
                              u"&5: /noten/kurs 7.velt"_s}));
        QCOMPARE(menu.actions().at(1)->data().toString(), u"/noten/kurs 11.velt"_s);
    }

    void loadingDropsDuplicatesAndMissingFiles() {
        const QStringList da = Dateien(3);
        // A second existing file whose name differs from da[1] only in letter case.
        const QString gross = FOrdner->filePath(u"DATEI 1.velt"_s);
        QFile(gross).open(QIODevice::WriteOnly);
        // Only the order of the lines counts, not the key names.
        Sektion({u"7="_s + da[2], u"0="_s + da[0], u"1=/weg/fehlt.velt"_s, u"2="_s + da[2],
                 u"3="_s + gross, u"4="_s + da[1], u"5="_s + FOrdner->path()});
        QMenu menu;
        THistorylist history(nullptr, FIni);
        history.setReopenMenuItem(&menu);
        // The section name is given in lower case and still finds MRULISTE.
        history.setSection(u"mruliste"_s);
        // Loading drops the missing file, the second da[2] and the folder, and keeps gross beside
        // da[1], in line order rather than key order.
        history.MRUListeAufbauen(u".velt"_s);
        // Letter case counts for duplicates in the file; a folder is no file.
        QCOMPARE(history.Files(), (QStringList{da[2], da[0], gross, da[1]}));
        QCOMPARE(Captions(menu).at(2), u"&3: "_s + gross);

        QStringList liste{u"alt"_s};
        QMenu leer;
        THistorylist ohneMenue(nullptr, FIni);
        ohneMenue.setSection(u"MRULISTE"_s);
        // This overload fills the given list instead of a menu: its old content alt is replaced,
        // not extended.
        ohneMenue.MRUListeAufbauen(liste, u".velt"_s);
        QCOMPARE(liste, history.Files());
    }

    void fifteenLoadedEntriesStayFifteen() {
        // Sixteen files exist and fifteen are stored, more than the ten an added list is cut to.
        const QStringList da = Dateien(16);
        QStringList zeilen;
        for (int i = 0; i < 15; ++i)
            zeilen.append(QString::number(i) + u'=' + da[i]);
        Sektion(zeilen);
        THistorylist history(nullptr, FIni);
        history.setSection(u"MRULISTE"_s);
        history.MRUListeAufbauen(u".velt"_s);
        QCOMPARE(history.Files(), da.mid(0, 15));
        // Adding to a list longer than ten keeps its length: da[15] comes first and da[14], the
        // last, falls off.
        history.AddToHistory(da[15]);
        QCOMPARE(history.Files(), QStringList{da[15]} + da.mid(0, 14));
        // da[3] is already listed, so it only moves to the top and the length stays fifteen.
        history.AddToHistory(da[3]);
        QCOMPARE(history.Files().size(), 15);
        QCOMPARE(history.Files().at(0), da[3]);
    }

    void savedListComesBackAfterARestart() {
        const QStringList da = Dateien(4);
        // Five stored entries, more than the four added below, so the save must also remove the
        // stored key 4.
        Sektion({u"0=/alt/1.velt"_s, u"1=/alt/2.velt"_s, u"2=/alt/3.velt"_s, u"3=/alt/4.velt"_s,
                 u"4=/alt/5.velt"_s});
        TIniFileEx(FIni).WriteString(u"System"_s, u"Stil"_s, u"Hell"_s);
        QMenu menu;
        {
            THistorylist history(nullptr, FIni);
            history.setReopenMenuItem(&menu);
            history.setSection(u"MRULISTE"_s);
            for (const QString &pfad : da)
                history.AddToHistory(pfad);
            // Writes the four added paths over the whole section, newest under key 0.
            history.MRUListeSpeichern();
            // After a successful save the menu holds no entries.
            QVERIFY(menu.actions().isEmpty());
        }
        QVERIFY(TDialogSeam::TakeMessages().isEmpty());
        const TIniFileEx ini(FIni);
        QCOMPARE(ini.ReadSectionValues(u"MRULISTE"_s),
                 (QStringList{u"0="_s + da[3], u"1="_s + da[2], u"2="_s + da[1], u"3="_s + da[0]}));
        QCOMPARE(ini.ReadString(u"System"_s, u"Stil"_s, {}), u"Hell"_s);

        // Deleting da[1]'s file makes the next load skip it; the other three keep their saved
        // order.
        QFile::remove(da[1]);
        THistorylist restarted(nullptr, FIni);
        restarted.setReopenMenuItem(&menu);
        restarted.setSection(u"MRULISTE"_s);
        restarted.MRUListeAufbauen(u".velt"_s);
        QCOMPARE(restarted.Files(), (QStringList{da[3], da[2], da[0]}));
        QCOMPARE(Captions(menu),
                 (QStringList{u"&1: "_s + da[3], u"&2: "_s + da[2], u"&3: "_s + da[0]}));
    }

    void saveFailureIsShownAndTheProgramGoesOn() {
        // A plain file named Dokumente stands where the settings path below needs a folder, so the
        // write cannot succeed.
        QFile blocker(FOrdner->filePath(u"Dokumente"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QMenu menu;
        THistorylist history(nullptr, FOrdner->filePath(u"Dokumente/Veltaris.ini"_s));
        history.setReopenMenuItem(&menu);
        history.AddToHistory(u"/a.velt"_s);
        history.MRUListeSpeichern();
        const QStringList messages = TDialogSeam::TakeMessages();
        // Exactly one message: the fixed heading line followed by a reason that is not empty.
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.at(0).startsWith(u"Fehler beim Speichern der MRU-Liste\n"_s));
        QVERIFY(messages.at(0).size() > u"Fehler beim Speichern der MRU-Liste\n"_s.size());
        // The steps after the failed write are skipped.
        QCOMPARE(menu.actions().size(), 1);
    }

    void filenameEventsAndExtensions() {
        QMenuBar bar;
        QMenu *datei = bar.addMenu(u"&Datei"_s);
        QAction *sichern = datei->addAction(u"&Sichern"_s);
        QMenu *mru = datei->addMenu(u"&Zuletzt verwendet"_s);
        THistorylist history(nullptr, FIni);
        QStringList gemeldet;
        history.setOnFilename([&](const QString &aName) {
            gemeldet.append(aName);
            return 0;
        });
        // The caption finds the submenu inside the bar's Datei menu; by then the filename handler
        // has been called once, with the caption.
        history.setMenu(&bar);
        history.setMenuCaption(u"&Zuletzt verwendet"_s);
        QCOMPARE(history.ReopenMenuItem(), mru);
        QCOMPARE(gemeldet, QStringList{u"&Zuletzt verwendet"_s});

        gemeldet.clear();
        // The accepted extension .VELT matches Kurs.VeLt whatever the letter case.
        history.setExtension(u".VELT"_s);
        history.AddToHistory(u"/n/Kurs.VeLt"_s);
        gemeldet.clear();
        // Only the rebuild after this add is recorded, and it names Kurs.VeLt by file name alone,
        // without its folder.
        history.AddToHistory(u"/n/liste.csv"_s);
        // Every entry is in the menu; each rebuild announces the accepted ones only.
        QCOMPARE(gemeldet, QStringList{u"Kurs.VeLt"_s});
        QCOMPARE(mru->actions().size(), 2);
        // Matches a file name, ignoring case, and returns the full stored path; a folder name
        // alone gives an empty string.
        QCOMPARE(history.LookupFilepath(u"KURS.velt"_s), u"/n/Kurs.VeLt"_s);
        QCOMPARE(history.LookupFilepath(u"n"_s), QString());

        // Items are found by caption, & included, here in the Datei submenu of the bar.
        history.EnableMenuItem(u"&Sichern"_s, false);
        QVERIFY(!sichern->isEnabled());
        history.SetMenuItemVisible(u"&Sichern"_s, false);
        QVERIFY(!sichern->isVisible());

        Sektion({u"0=/fehlt.velt"_s, u"1=/fehlt.velt"_s});
        gemeldet.clear();
        history.setSection(u"MRULISTE"_s);
        // Unlike MRUListeAufbauen, this reports each stored path in full, keeping the missing file
        // and its duplicate.
        history.RibbonMRUListeAufbauen(u".velt"_s);
        QCOMPARE(gemeldet, (QStringList{u"/fehlt.velt"_s, u"/fehlt.velt"_s}));
    }

    void isValidExtension_data() {
        // An empty filter accepts every extension; matching ignores case; ';' separates several
        // extensions; a part of a listed extension such as .vel passes; an empty extension fails
        // once a filter is set.
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<bool>("valid");
        QTest::newRow("no filter") << u""_s << u""_s << true;
        QTest::newRow("upper case") << u".velt"_s << u".VELT"_s << true;
        QTest::newRow("several") << u".velt;.zip"_s << u".zip"_s << true;
        QTest::newRow("inside the filter") << u".velt"_s << u".vel"_s << true;
        QTest::newRow("other") << u".velt"_s << u".csv"_s << false;
        QTest::newRow("empty with a filter") << u".velt"_s << u""_s << false;
    }
    void isValidExtension() {
        QFETCH(QString, accepted);
        QFETCH(QString, ext);
        QFETCH(bool, valid);
        THistorylist history(nullptr, FIni);
        history.setExtension(accepted);
        QCOMPARE(history.IsValidExtension(ext), valid);
    }
};

// Creates the application object the menus need and runs the private slots, initTestCase once and
// init before each test.
QTEST_MAIN(TstHistory)
#include "tst_history.moc"
