/*
 * Tests TIniFileEx, the settings file reader and writer. Reads find sections and keys in any
 * letter case and accept UTF-8 or an older single-byte encoding. Integers, booleans and floats are
 * parsed strictly, and anything unreadable gives the default. Each write goes straight to the file
 * and keeps the rest of it as it was; a failed write leaves the old file and is reported once to a
 * listener, or else thrown. Window positions, grid column widths, row heights and splitter panels
 * are stored and restored through the same file.
 */
#include "InifilesEx.h"
#include "uDateiHelfer.h"
#include "uErrors.h"
#include "uRegional.h"
#include "uSchreibfehler.h"
#include "uTestUmgebung.h"

#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Raw bytes, so tests compare the exact file form with line endings and encoding; a missing file
// reads as <fehlt>, which no expected content equals.
QByteArray Inhalt(const QString &aFilename) {
    QFile file(aFilename);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fehlt>");
}

// A failing QVERIFY here returns from this helper only; the calling test goes on.
void Anlegen(const QString &aFilename, const QByteArray &aText) {
    QFile file(aFilename);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(aText);
}

// Expected window positions are computed from the primary screen's available area, so they fit
// whatever screen runs the test.
QSize Bildschirm() {
    return QGuiApplication::primaryScreen()->availableGeometry().size();
}

} // namespace

class TstIniFile : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FOrdner;
    QString FDatei;

    // Overwrites the settings file with aText and opens a reader over it.
    TIniFileEx Datei(const QByteArray &aText) {
        Anlegen(FDatei, aText);
        return TIniFileEx(FDatei);
    }

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    void init() {
        FOrdner = std::make_unique<QTemporaryDir>();
        QVERIFY(FOrdner->isValid());
        FDatei = FOrdner->filePath(u"Veltaris.ini"_s);
    }

    // Hex values are read as signed 32-bit, so 0xff00000b gives the same -16777205 as its decimal
    // row; anything that is not a whole number fitting 32 bits gives the default -1.
    void readsIntegers_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("erwartet");
        QTest::newRow("decimal") << QByteArray("X=123") << 123;
        QTest::newRow("negative colour") << QByteArray("X=-16777205") << -16777205;
        QTest::newRow("hex, lower case") << QByteArray("X=0xff00000b") << -16777205;
        QTest::newRow("hex, upper-case prefix") << QByteArray("X=0X1F") << 31;
        // Blanks around key and value are trimmed, and x finds X since keys ignore letter case.
        QTest::newRow("blanks around key and value") << QByteArray(" x = 42 ") << 42;
        QTest::newRow("text") << QByteArray("X=abc") << -1;
        QTest::newRow("empty") << QByteArray("X=") << -1;
        // 4294967296 is one more than the largest unsigned 32-bit value, so it is rejected.
        QTest::newRow("beyond 32 bits") << QByteArray("X=4294967296") << -1;
        QTest::newRow("hex beyond 32 bits") << QByteArray("X=0x1FFFFFFFF") << -1;
        QTest::newRow("bare prefix") << QByteArray("X=0x") << -1;
        // A decimal comma makes the value no integer.
        QTest::newRow("float") << QByteArray("X=10,5") << -1;
        QTest::newRow("key missing") << QByteArray("Y=5") << -1;
        // A line starting with ; is a comment, so no key X exists.
        QTest::newRow("comment is no key") << QByteArray(";X=5") << -1;
    }
    void readsIntegers() {
        QFETCH(QByteArray, text);
        QFETCH(int, erwartet);
        QCOMPARE(Datei("[Sektion]\n" + text + "\n").ReadInteger(u"Sektion"_s, u"X"_s, -1),
                 erwartet);
    }

    // Any readable integer other than 0 is true, hex included; words such as yes and true are
    // unreadable and give the default.
    void readsBooleans_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("aDefault");
        QTest::addColumn<bool>("erwartet");
        QTest::newRow("1") << QByteArray("1") << false << true;
        QTest::newRow("0") << QByteArray("0") << true << false;
        QTest::newRow("any other number is true") << QByteArray("2") << false << true;
        QTest::newRow("hex") << QByteArray("0x10") << false << true;
        QTest::newRow("yes is unreadable (default true)") << QByteArray("yes") << true << true;
        QTest::newRow("yes is unreadable (default false)") << QByteArray("yes") << false << false;
        QTest::newRow("true is unreadable") << QByteArray("true") << false << false;
    }
    void readsBooleans() {
        QFETCH(QByteArray, value);
        QFETCH(bool, aDefault);
        QFETCH(bool, erwartet);
        const TIniFileEx ini = Datei("[NOTENEINGABE]\nPUNKTE=" + value + "\n");
        QCOMPARE(ini.ReadBool(u"NOTENEINGABE"_s, u"PUNKTE"_s, aDefault), erwartet);
    }

    // Only the German form reads: a comma before the decimals and no group separator; a point, nan
    // and inf give the default.
    void readsFloatsInTheRegionalForm_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<double>("erwartet");
        QTest::newRow("decimal comma") << QByteArray("251,5") << 251.5;
        QTest::newRow("whole number") << QByteArray("350") << 350.0;
        QTest::newRow("negative") << QByteArray("-0,25") << -0.25;
        QTest::newRow("decimal point is not German") << QByteArray("251.5") << -1.0;
        QTest::newRow("group separator") << QByteArray("1.000,5") << -1.0;
        QTest::newRow("text") << QByteArray("breit") << -1.0;
        QTest::newRow("not a number") << QByteArray("nan") << -1.0;
        QTest::newRow("infinite") << QByteArray("inf") << -1.0;
    }
    void readsFloatsInTheRegionalForm() {
        QFETCH(QByteArray, value);
        QFETCH(double, erwartet);
        const TIniFileEx ini = Datei("[Mainwindow]\nKurssicht_W=" + value + "\n");
        QCOMPARE(ini.ReadFloat(u"Mainwindow"_s, u"Kurssicht_W"_s, -1), erwartet);
    }

    // Section and key ignore letter case, the value is all after the first =, a CR before the line
    // end is dropped and a BOM is skipped.
    void readsStrings_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("section and key in other case")
            << QByteArray("[SYSTEM]\nSTIL=Dunkel\n") << "System"
            << "Dunkel";
        QTest::newRow("value after the first =") << QByteArray("[System]\nStil=a=b\n") << "System"
                                                 << "a=b";
        QTest::newRow("CRLF lines") << QByteArray("[System]\r\nStil=Hell\r\n") << "System"
                                    << "Hell";
        QTest::newRow("UTF-8") << QByteArray("[System]\nStil=M\xc3\xbcller\n") << "System"
                               << "Müller";
        QTest::newRow("UTF-8 with BOM")
            << QByteArray("\xef\xbb\xbf[System]\nStil=M\xc3\xbcller\n") << "System"
            << "Müller";
        // Bytes that are not valid UTF-8 are read in the older single-byte encoding.
        QTest::newRow("older ANSI file") << QByteArray("[System]\nStil=M\xfcller\n") << "System"
                                         << "Müller";
        // Sections of one name in any case act as one, so the key in the second [SYSTEM] is found.
        QTest::newRow("same section twice, in other case")
            << QByteArray("[system]\nX=1\n[Farben]\nY=2\n[SYSTEM]\nStil=Zweiter\n") << "System"
            << "Zweiter";
        QTest::newRow("other section") << QByteArray("[Andere]\nStil=Nein\n") << "System"
                                       << "vorgabe";
        // A key before the first section header belongs to no section.
        QTest::newRow("key before any section") << QByteArray("Stil=Nein\n") << "System"
                                                << "vorgabe";
    }
    void readsStrings() {
        QFETCH(QByteArray, text);
        QFETCH(QString, section);
        QFETCH(QString, erwartet);
        // The key is asked for in lower case while the files write Stil.
        QCOMPARE(Datei(text).ReadString(section, u"stil"_s, u"vorgabe"_s), erwartet);
    }

    // WriteColor stores the value as signed 32-bit, 0xFF00000B as -16777205, and ReadColor gives
    // the unsigned value back. Floats get a decimal comma, no group separator and at most 15
    // significant digits: 0.1 + 0.2 is written 0,3, a third as fifteen 3s, 24.0 as 24 and -0 as 0.
    void writesValuesInTheirFileForm_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("integer") << "int" << -5.0 << QByteArray("K=-5");
        QTest::newRow("colour with alpha FF")
            << "colour" << double(0xFF00000Bu) << QByteArray("K=-16777205");
        QTest::newRow("true") << "bool" << 1.0 << QByteArray("K=1");
        QTest::newRow("false") << "bool" << 0.0 << QByteArray("K=0");
        QTest::newRow("float with decimal comma") << "float" << 251.5 << QByteArray("K=251,5");
        QTest::newRow("whole float") << "float" << 24.0 << QByteArray("K=24");
        QTest::newRow("no group separator") << "float" << 1234567.25 << QByteArray("K=1234567,25");
        QTest::newRow("15 significant digits") << "float" << 0.1 + 0.2 << QByteArray("K=0,3");
        QTest::newRow("a third") << "float" << 1.0 / 3 << QByteArray("K=0,333333333333333");
        QTest::newRow("negative zero") << "float" << -0.0 << QByteArray("K=0");
    }
    void writesValuesInTheirFileForm() {
        QFETCH(QString, kind);
        QFETCH(double, value);
        QFETCH(QByteArray, line);
        TIniFileEx ini(FDatei);
        const QString s = u"S"_s, k = u"K"_s;
        if (kind == u"int")
            ini.WriteInteger(s, k, int(value));
        else if (kind == u"colour")
            ini.WriteColor(s, k, quint32(value));
        else if (kind == u"bool")
            ini.WriteBool(s, k, value != 0);
        else
            ini.WriteFloat(s, k, value);
        // A write to a missing file creates it with just the section header and the one line, each
        // ending in LF.
        QCOMPARE(Inhalt(FDatei), "[S]\n" + line + "\n");
        if (kind == u"colour")
            QCOMPARE(ini.ReadColor(s, k, 0), quint32(value));
    }

    // Reads on a missing file return their defaults, and erasing a section does not create the
    // file; only a write does.
    void missingFileGivesDefaultsAndFirstWriteCreatesIt() {
        TIniFileEx ini(FDatei);
        QCOMPARE(ini.ReadString(u"System"_s, u"Stil"_s, u"x"_s), u"x"_s);
        QCOMPARE(ini.ReadBool(u"NOTENEINGABE"_s, u"PUNKTE"_s, true), true);
        QCOMPARE(ini.ReadFloat(u"Protokoll"_s, u"FontSize"_s, 24), 24.0);
        QVERIFY(!ini.SectionExists(u"System"_s));
        QVERIFY(ini.ReadSection(u"System"_s).isEmpty());
        ini.EraseSection(u"System"_s);
        QVERIFY(!QFile::exists(FDatei));
        ini.WriteString(u"System"_s, u"Stil"_s, u"Hell"_s);
        QCOMPARE(Inhalt(FDatei), QByteArray("[System]\nStil=Hell\n"));
    }

    // The recent files name pupils' grade files: the settings are the user's alone, also
    // where an earlier version left them open to all.
    void nurFuerDenBenutzer() {
        NUR_MIT_DATEIRECHTEN();
        // Drops the current user's bits so only the owner, group and other bits are compared.
        const auto rechte = [this] {
            return QFile::permissions(FDatei) &
                   ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
        };
        // Under umask 022 a new file would be readable by group and others, so owner-only rights
        // must come from the writer itself; the old mask is set back at the end.
        const mode_t umaskVorher = ::umask(022);
        TIniFileEx(FDatei).WriteString(u"MRULISTE"_s, u"0"_s, u"/noten/Kurs.velt"_s);
        QCOMPARE(rechte(), QFile::ReadOwner | QFile::WriteOwner);
        // Opens the file to group and others; the next write must take those rights away again.
        QVERIFY(QFile::setPermissions(FDatei, QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ReadGroup | QFile::ReadOther));
        TIniFileEx(FDatei).WriteString(u"MRULISTE"_s, u"1"_s, u"/noten/Alt.velt"_s);
        QCOMPARE(rechte(), QFile::ReadOwner | QFile::WriteOwner);
        ::umask(umaskVorher);
    }

    // Settings and the recently used list write one after the other into the same file.
    void sectionsInAnyCaseAreOneAndEveryWriteReachesTheFile() {
        // Two objects on one file, writing in turn.
        TIniFileEx settings(FDatei);
        TIniFileEx andere(FDatei);
        settings.WriteString(u"SYSTEM"_s, u"Stil"_s, u"Hell"_s);
        andere.WriteString(u"MRULISTE"_s, u"0"_s, u"/a.velt"_s);
        settings.WriteString(u"System"_s, u"DATENVERZEICHNIS"_s, u"/noten/"_s);
        settings.WriteString(u"system"_s, u"STIL"_s, u"Dunkel"_s);
        // The section keeps the spelling of its first write and the key keeps Stil though STIL is
        // written; a blank line separates sections, and the MRULISTE line of the other object
        // survives the later writes.
        QCOMPARE(Inhalt(FDatei), QByteArray("[SYSTEM]\nStil=Dunkel\nDATENVERZEICHNIS=/noten/\n\n"
                                            "[MRULISTE]\n0=/a.velt\n"));
        // ReadSection gives the keys in file order.
        QCOMPARE(andere.ReadSection(u"System"_s), (QStringList{u"Stil"_s, u"DATENVERZEICHNIS"_s}));
    }

    void writingKeepsTheRestOfTheFile_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        // Sample with a comment, CRLF endings and a blank line before [B]; each row expects all
        // three kept.
        const QByteArray crlf = "; Kommentar\r\n[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n";
        // Section a and key X find [A] and x; the value changes while both keep their spelling.
        QTest::newRow("replace in place") << crlf << "a"
                                          << "X"
                                          << "9"
                                          << QByteArray("; Kommentar\r\n[A]\r\nx=9\r\ny=2\r\n\r\n"
                                                        "[B]\r\nz=3\r\n");
        // The new key goes after y, before the blank line that ends the section.
        QTest::newRow("new key after the last one of its section")
            << crlf << "A"
            << "neu"
            << "4" << QByteArray("; Kommentar\r\n[A]\r\nx=1\r\ny=2\r\nneu=4\r\n\r\n[B]\r\nz=3\r\n");
        // A new section is appended after a blank line.
        QTest::newRow("new section at the end")
            << crlf << "C"
            << "k"
            << "v"
            << QByteArray(
                   "; Kommentar\r\n[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n\r\n[C]\r\nk=v\r\n");
        // The second header of the same name is removed and its keys join the first section; y is
        // then replaced there.
        QTest::newRow("sections of one name are merged")
            << QByteArray("[A]\nx=1\n[a]\ny=2\n") << "A"
            << "y"
            << "3" << QByteArray("[A]\nx=1\ny=3\n");
        // A file in the older encoding is written back entirely as UTF-8, old values included.
        QTest::newRow("ANSI file comes back as UTF-8")
            << QByteArray("[A]\nx=M\xfcller\n") << "A"
            << "y"
            << "ä" << QByteArray("[A]\nx=M\xc3\xbcller\ny=\xc3\xa4\n");
        // The line break in the value becomes a blank, so [B] stays part of the value.
        QTest::newRow("line breaks in a value cannot open a section")
            << QByteArray("[A]\n") << "A"
            << "x"
            << "a\n[B]" << QByteArray("[A]\nx=a [B]\n");
    }
    void writingKeepsTheRestOfTheFile() {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        Datei(before).WriteString(section, key, value);
        QCOMPARE(Inhalt(FDatei), after);
    }

    void sectionValues() {
        TIniFileEx ini = Datei("[MRULISTE]\n0=/alt.velt\n7=/weg.velt\n\n[System]\nStil=Hell\n");
        // Replaces the section's content: the stored 7 disappears, a line without = is dropped, a
        // value may contain =, and the header keeps its stored spelling MRULISTE.
        ini.WriteSectionValues(u"mruliste"_s,
                               {u"0=/a=b.velt"_s, u"ohne Gleichheitszeichen"_s, u"1=/c.velt"_s});
        QCOMPARE(Inhalt(FDatei), QByteArray("[MRULISTE]\n0=/a=b.velt\n1=/c.velt\n\n"
                                            "[System]\nStil=Hell\n"));
        QCOMPARE(ini.ReadSectionValues(u"MRULISTE"_s),
                 (QStringList{u"0=/a=b.velt"_s, u"1=/c.velt"_s}));
        // Returns the part of each line after its first =.
        QCOMPARE(ini.ReadSectionValuesOnly(u"MRULISTE"_s),
                 (QStringList{u"/a=b.velt"_s, u"/c.velt"_s}));
        // Writing an empty list removes the section altogether.
        ini.WriteSectionValues(u"MRULISTE"_s, {});
        QVERIFY(!ini.SectionExists(u"MRULISTE"_s));
        ini.EraseSection(u"SYSTEM"_s);
        // Erasing the last section leaves the file empty but present, since a missing file would
        // read as <fehlt>.
        QCOMPARE(Inhalt(FDatei), QByteArray());
    }

    void writeFailureLeavesTheOldFileAndGoesOn_data() {
        QTest::addColumn<QString>("relativePath");
        // Both rows need a write to fail: here the folder of the settings path is a plain file, in
        // the next the path itself names a folder.
        QTest::newRow("parent is a file") << "Dokumente/Veltaris.ini";
        QTest::newRow("settings path is a folder") << "Ordner";
    }
    void writeFailureLeavesTheOldFileAndGoesOn() {
        QFETCH(QString, relativePath);
        Anlegen(FOrdner->filePath(u"Dokumente"_s), "keine Einstellungen\n");
        QVERIFY(QDir(FOrdner->path()).mkdir(u"Ordner"_s));
        QStringList gruende;
        // The second argument is a listener that receives the reason of a failed write.
        TIniFileEx ini(FOrdner->filePath(relativePath),
                       [&](const QString &aGrund) { gruende.append(aGrund); });
        QWidget fenster;
        // Any exception escaping these writes fails the test.
        try {
            ini.WriteInteger(u"Mainwindow"_s, u"X"_s, 5);
            ini.WriteString(u"System"_s, u"Stil"_s, u"a"_s);
            ini.SavePos(&fenster, u"Mainwindow"_s);
        } catch (...) {
            QFAIL("a write failure left the settings object");
        }
        // The failed value is not kept in memory either; X reads back as the default.
        QCOMPARE(ini.ReadInteger(u"Mainwindow"_s, u"X"_s, -1), -1);
        QCOMPARE(Inhalt(FOrdner->filePath(u"Dokumente"_s)), QByteArray("keine Einstellungen\n"));
        QVERIFY(QFileInfo(FOrdner->filePath(u"Ordner"_s)).isDir());
        // Reported, but once only.
        QCOMPARE(gruende.size(), 1);
        QVERIFY(!gruende.first().isEmpty());

        // Without a listener the caller hears of it.
        TIniFileEx ohneMeldung(FOrdner->filePath(relativePath));
        // The failure arrives as an EVeltarisError.
        QVERIFY_THROWS_EXCEPTION(EVeltarisError,
                                 ohneMeldung.WriteInteger(u"Mainwindow"_s, u"X"_s, 5));
    }

    // The settings the teacher had stay as they were; the listener hears why, once.
    void failedWriteKeepsThePreviousSettings_data() { SchreibfehlerZeilen(); }
    void failedWriteKeepsThePreviousSettings() {
        const QByteArray vorher = "[System]\nStil=Nacht\n";
        FEHLERORDNER(ordner, u"Veltaris.ini"_s, vorher);
        QStringList gruende;
        TIniFileEx ini(ordner.Pfad(), [&](const QString &aGrund) { gruende.append(aGrund); });
        // Both writes fail, yet the listener hears one reason.
        ini.WriteString(u"System"_s, u"Stil"_s, u"Kreide"_s);
        ini.WriteInteger(u"Mainwindow"_s, u"X"_s, 5);
        QCOMPARE(ordner.Inhalt(), vorher);
        QCOMPARE(ordner.Reste(), QStringList());
        // Reading gives the old value, so the failed write changed nothing the object reads.
        QCOMPARE(ini.ReadString(u"System"_s, u"Stil"_s, {}), u"Nacht"_s);
        QCOMPARE(gruende.size(), 1);
        // The reason must contain the folder's Grund text; on failure the reason is printed.
        QVERIFY2(gruende.first().contains(ordner.Grund()), qPrintable(gruende.first()));
    }

    void loadPosPlacesTheWindow_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QSize>("defaultSize");
        QTest::addColumn<bool>("fixedSize");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QSize>("size");
        const QSize s = Bildschirm();
        // Centres a size on the screen, with 0 wherever the size is larger than the screen.
        const auto mitte = [&](QSize aGroesse) {
            return QPoint(qMax(0, (s.width() - aGroesse.width()) / 2),
                          qMax(0, (s.height() - aGroesse.height()) / 2));
        };
        QTest::newRow("no values: 800x600, centred")
            << QByteArray() << QSize(800, 600) << false << mitte({800, 600}) << QSize(800, 600);
        QTest::newRow("no values: smaller default, centred")
            << QByteArray() << QSize(300, 200) << false
            << QPoint((s.width() - 300) / 2, (s.height() - 200) / 2) << QSize(300, 200);
        QTest::newRow("default wider than the screen: X is 0")
            << QByteArray() << QSize(s.width() + 201, 200) << false
            << QPoint(0, (s.height() - 200) / 2) << QSize(s.width() + 201, 200);
        QTest::newRow("stored") << QByteArray("X=30\nY=40\nW=640\nH=480\n") << QSize(800, 600)
                                << false << QPoint(30, 40) << QSize(640, 480);
        // Stored W and H without X and Y: centring uses the default 300 by 200, yet the window
        // takes the stored 200 by 100.
        QTest::newRow("centring uses the default size")
            << QByteArray("W=200\nH=100\n") << QSize(300, 200) << false
            << QPoint((s.width() - 300) / 2, (s.height() - 200) / 2) << QSize(200, 100);
        // Past the edge the window is pulled back to 100 pixels inside: on a 1920 wide screen
        // X=1921 becomes 1820.
        QTest::newRow("beyond the screen")
            << QByteArray("X=" + QByteArray::number(s.width() + 1) +
                          "\nY=" + QByteArray::number(s.height() + 50) + "\n")
            << QSize(300, 200) << false << QPoint(s.width() - 100, s.height() - 100)
            << QSize(300, 200);
        // Exactly at the edge counts as inside, so X equal to the screen width stays.
        QTest::newRow("at the screen edge it stays")
            << QByteArray("X=" + QByteArray::number(s.width()) +
                          "\nY=" + QByteArray::number(s.height()) + "\n")
            << QSize(300, 200) << false << QPoint(s.width(), s.height()) << QSize(300, 200);
        // Negative coordinates become 0.
        QTest::newRow("negative") << QByteArray("X=-20\nY=-1\n") << QSize(300, 200) << false
                                  << QPoint(0, 0) << QSize(300, 200);
        // W=breit is unreadable and H=0 is rejected, so the default size applies while X and Y
        // stay.
        QTest::newRow("unreadable size")
            << QByteArray("X=1\nY=2\nW=breit\nH=0\n") << QSize(300, 200) << false << QPoint(1, 2)
            << QSize(300, 200);
        // A fixed-size window takes the stored position but keeps its own 120 by 80.
        QTest::newRow("fixed size only moves")
            << QByteArray("X=5\nY=6\nW=640\nH=480\n") << QSize(800, 600) << true << QPoint(5, 6)
            << QSize(120, 80);
    }
    void loadPosPlacesTheWindow() {
        QFETCH(QByteArray, stored);
        QFETCH(QSize, defaultSize);
        QFETCH(bool, fixedSize);
        QFETCH(QPoint, pos);
        QFETCH(QSize, size);
        QWidget window;
        if (fixedSize)
            window.setFixedSize(120, 80);
        // The section is asked for in capitals; the file writes Mainwindow.
        Datei("[Mainwindow]\n" + stored)
            .LoadPos(&window, u"MAINWINDOW"_s, defaultSize.width(), defaultSize.height());
        QCOMPARE(window.pos(), pos);
        QCOMPARE(window.size(), size);
    }

    void savePosRoundTrip() {
        TIniFileEx ini(FDatei);
        // A null widget writes nothing, so the file is not created.
        ini.SavePos(nullptr, u"Mainwindow"_s);
        QVERIFY(!QFile::exists(FDatei));
        QWidget window, fixed;
        window.setGeometry(33, 44, 555, 366);
        fixed.setFixedSize(200, 100);
        fixed.move(7, 8);
        ini.SavePos(&window, u"Mainwindow"_s);
        // With true only X and Y are stored.
        ini.SavePos(&fixed, u"Protokoll"_s, true);
        // Keys come in the order Y, X, H, W.
        QCOMPARE(Inhalt(FDatei), QByteArray("[Mainwindow]\nY=44\nX=33\nH=366\nW=555\n\n"
                                            "[Protokoll]\nY=8\nX=7\n"));
        QWidget restored;
        ini.LoadPos(&restored, u"Mainwindow"_s, 800, 600);
        // Loading gives back the exact geometry saved.
        QCOMPARE(restored.geometry(), window.geometry());
    }

    void gridWidthsAndHeightsRoundTrip() {
        QStandardItemModel model(2, 4);
        QTableView grid;
        grid.setModel(&model);
        // A small minimum keeps the header from changing the widths compared below.
        grid.horizontalHeader()->setMinimumSectionSize(5);
        const QList<int> designed = {40, 50, 60, 70};
        for (int i = 0; i < 4; ++i)
            grid.horizontalHeader()->resizeSection(i, designed[i]);
        // Column 2 stored as 0 (it would vanish) and column 3 not stored keep their width.
        TIniFileEx ini = Datei("[Mainwindow]\nNotengitter1_0=81\nNotengitter1_1=251,5\n"
                               "Notengitter1_2=0\nZeilen=30\n");
        ini.LoadGridWidths(&grid, u"Mainwindow"_s, u"Notengitter1"_s);
        ini.LoadGridHeights(&grid, u"Mainwindow"_s, u"Zeilen"_s);
        QList<int> widths;
        for (int i = 0; i < 4; ++i)
            widths.append(grid.horizontalHeader()->sectionSize(i));
        // 251,5 rounds to 252, the stored 0 is skipped so column 2 keeps 60, and column 3 keeps
        // 70.
        QCOMPARE(widths, (QList<int>{81, 252, 60, 70}));
        // Zeilen sets the default row height.
        QCOMPARE(grid.verticalHeader()->defaultSectionSize(), 30);

        grid.horizontalHeader()->resizeSection(3, 33);
        // A hidden column has no width to store; its old value stays.
        grid.hideColumn(0);
        grid.verticalHeader()->setDefaultSectionSize(22);
        ini.SaveGridWidths(&grid, u"Mainwindow"_s, u"Notengitter1"_s);
        ini.SaveGridHeights(&grid, u"Mainwindow"_s, u"Zeilen"_s);
        // Existing keys are replaced in place, the new Notengitter1_3 is appended after Zeilen,
        // and _0 keeps 81 because column 0 is hidden.
        QCOMPARE(ini.ReadSectionValues(u"Mainwindow"_s),
                 (QStringList{u"Notengitter1_0=81"_s, u"Notengitter1_1=252"_s,
                              u"Notengitter1_2=60"_s, u"Zeilen=22"_s, u"Notengitter1_3=33"_s}));
        QTableView other;
        other.setModel(&model);
        other.horizontalHeader()->setMinimumSectionSize(5);
        ini.LoadGridWidths(&other, u"Mainwindow"_s, u"Notengitter1"_s);
        // A second grid reading the same keys gets the saved widths.
        QCOMPARE(other.horizontalHeader()->sectionSize(1), 252);
        QCOMPARE(other.horizontalHeader()->sectionSize(3), 33);
    }

    // A column the program shows elsewhere (the class beside the name) keeps its width: keys
    // name the column, not the place it is shown at.
    void gridWidthsByColumnWhereverShown() {
        QStandardItemModel model(1, 3);
        QTableView grid;
        grid.setModel(&model);
        grid.horizontalHeader()->setMinimumSectionSize(5);
        for (int i = 0; i < 3; ++i)
            grid.horizontalHeader()->resizeSection(i, 40 + 10 * i);
        // Column 2 is now shown second, but keys still use the column number, so _2 stores 60.
        grid.horizontalHeader()->moveSection(2, 1);
        TIniFileEx ini = Datei("");
        ini.SaveGridWidths(&grid, u"Mainwindow"_s, u"Notengitter1"_s);
        QCOMPARE(
            ini.ReadSectionValues(u"Mainwindow"_s),
            (QStringList{u"Notengitter1_0=40"_s, u"Notengitter1_1=50"_s, u"Notengitter1_2=60"_s}));
        QTableView other;
        other.setModel(&model);
        other.horizontalHeader()->setMinimumSectionSize(5);
        // The new grid moves its column the same way before loading, and each column gets its own
        // width back.
        other.horizontalHeader()->moveSection(2, 1);
        ini.LoadGridWidths(&other, u"Mainwindow"_s, u"Notengitter1"_s);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(other.horizontalHeader()->sectionSize(i), 40 + 10 * i);
    }

    // The tree panel left of the grid, as in the main window's views.
    void splitPosInASplitterRoundTrip_data() {
        QTest::addColumn<bool>("beforeShowing");
        QTest::newRow("while shown") << false;
        QTest::newRow("before the window is shown") << true;
    }
    void splitPosInASplitterRoundTrip() {
        QFETCH(bool, beforeShowing);
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *splitter = new QSplitter(Qt::Horizontal);
        auto *panel = new QWidget;
        splitter->addWidget(panel);
        splitter->addWidget(new QTableView);
        splitter->setStretchFactor(1, 1);
        layout->addWidget(splitter);
        window.resize(900, 500);
        // Kurssicht_W 251,5 gives 252, whether loaded before or after the window is shown.
        TIniFileEx ini = Datei("[Mainwindow]\nKurssicht_W=251,5\nKurssicht_H=300\n");
        if (beforeShowing)
            ini.LoadSplitPos(panel, u"Mainwindow"_s, u"Kurssicht"_s, 250, 350);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (!beforeShowing)
            ini.LoadSplitPos(panel, u"Mainwindow"_s, u"Kurssicht"_s, 250, 350);
        QCOMPARE(panel->width(), 252);

        // No Schuelersicht keys: the default width 250 applies.
        ini.LoadSplitPos(panel, u"Mainwindow"_s, u"Schuelersicht"_s, 250, 350);
        QCOMPARE(panel->width(), 250);
        // Gives the panel 180 and the table the rest, keeping the splitter's total.
        splitter->setSizes({180, splitter->sizes().at(0) + splitter->sizes().at(1) - 180});
        QCOMPARE(panel->width(), 180);
        ini.SaveSplitPos(panel, u"Mainwindow"_s, u"Kurssicht"_s);
        QCOMPARE(ini.ReadFloat(u"Mainwindow"_s, u"Kurssicht_W"_s, -1), 180.0);
        // H is stored as the panel's current height.
        QCOMPARE(ini.ReadFloat(u"Mainwindow"_s, u"Kurssicht_H"_s, -1), double(panel->height()));
        splitter->setSizes({400, 300});
        // After the splitter changed, loading restores the saved 180.
        ini.LoadSplitPos(panel, u"Mainwindow"_s, u"Kurssicht"_s, 250, 350);
        QCOMPARE(panel->width(), 180);
    }

    void splitPosOfAFreePanel() {
        QWidget parent;
        parent.resize(600, 400);
        auto *panel = new QWidget(&parent);
        auto *divider = new QWidget(&parent);
        divider->setGeometry(300, 0, 4, 400);
        TIniFileEx ini = Datei("[Mainwindow]\nP_W=120\nP_X=5,5\n");
        ini.LoadSplitPos(panel, u"Mainwindow"_s, u"P"_s, 250, 350);
        // P_X 5,5 rounds to 6 and, with no P_H, the default 350 is the height.
        QCOMPARE(panel->geometry(), QRect(6, 10, 120, 350));
        ini.LoadSplitPos(panel, divider, u"Mainwindow"_s, u"P"_s, 250, 350);
        // Y is centred in the parent; the divider follows the panel's right edge.
        QCOMPARE(panel->geometry(), QRect(6, 25, 120, 350));
        // (400 - 350) / 2 = 25 for Y, and 6 + 120 = 126 for the divider.
        QCOMPARE(divider->x(), 126);
    }
};

// Creates the application object the widgets need and runs the private slots, init before each.
QTEST_MAIN(TstIniFile)
#include "tst_inifile.moc"
