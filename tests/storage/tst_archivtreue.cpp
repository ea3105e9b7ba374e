// Archives other programs wrote come back as they came: each table in its own encoding,
// line ends, column order and records; what the book cannot interpret kept as read; and
// archives that could not be saved back refused when they are opened.

#include "ArchivHelfer.h"
#include "NotendateiFixture.h"
#include "uDebianWerkzeug.h"
#include "uEncoding.h"
#include "uErrors.h"
#include "uNoten.h"
#include "uSchueler.h"
#include "uTestUmgebung.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Keeps the column heads as QStrings, so each archive can encode them its own way: toLatin1 in
// AnsiArchiv and toUtf8 in FremdesArchiv.
const QString HeaderKopf = u"Signatur;DateiVersion;Bezeichnung;Jahrgang;Semester;LehrerKuerzel;"
                           "LehrerName;LehrerPasswort;LehrerVorname;LehrerAmtsBez;"
                           "LehrerGeschlecht;AnzahlAbschnitte;Mahnung"_s;
const QString SchuelerKopf = u"IdNr;Status;Geschlecht;Jahrgang;Klasse;Name;Vorname;CollCount;"
                             "GebDat;SchulNr;DB_IdNr;Tutor;PruefOrd;EMail;KoopDBIdNr;ExterneId;"
                             "SchulEmail;Gruppe"_s;
const QString WahlKopf = u"Name;Vorname;GebDat;Geschlecht;Fachkrz;Kursart;Note;Kl1;Kl2;KLG;SoMi1;"
                         "SoMi2;SomiG;Fehl1;Fehl2;uFehl1;uFehl2;FehlStd;UFehlStd;Facharbeit;"
                         "Facharbeitsthema;Kurs;Mahnung"_s;

// windows-1252 bytes with the line end given; "ä" is written as \xE4 by the caller.
QByteArray Ansi(const QByteArray &aZeilen, const QByteArray &aEnde = "\r\n") {
    QByteArray text = aZeilen;
    // Every LF becomes aEnde, including the one that ends each record, so passing LF leaves the
    // bytes as given.
    text.replace("\n", aEnde);
    return text;
}

// A teacher called Schmidt: the header is plain ASCII, every other table windows-1252.
TMitglieder AnsiArchiv(const QByteArray &aEnde = "\r\n") {
    // The tests reach these members by position: subject choices at 2, the index at 3 and courses
    // at 4. This order and the same order in FremdesArchiv must stay.
    return {
        {u"Kurs_Header.txt"_s,
         Ansi(HeaderKopf.toLatin1() + "\n4711;0;Q1;Q1;20261;SCH;Schmidt;;Eva;StR;w;2;0\n", aEnde)},
        {u"Kurs_Schueler.txt"_s,
         Ansi(SchuelerKopf.toLatin1() + "\n1;2;3;Q1;Q1a;B\xe4"
                                        "cker;J\xfcrgen;0;03.02.2008;0;11;;;;0;;;\n"
                                        "2;2;4;Q1;Q1a;Albers;Anna;0;05.06.2008;0;12;;;;0;;;\n",
              aEnde)},
        {u"Kurs_SchuelerFaecher.txt"_s,
         Ansi(WahlKopf.toLatin1() + "\nB\xe4"
                                    "cker;J\xfcrgen;03.02.2008;3;D;GK;3;;;;;;;;;;;0;0;;;;0\n"
                                    "Albers;Anna;05.06.2008;4;D;GK;2;;;;;;;;;;;0;0;;;;0\n",
              aEnde)},
        {u"Kurs_Index.txt"_s, Ansi("Index;IdNr;Fix;TerminNr\n1;1;0;0\n1;2;0;0\n", aEnde)},
        {u"Kurs.txt"_s,
         Ansi("Id;Fach;Kursart;Gruppe;Bezeichnung;Lehrer\n1;D;GK;Q1;D-GK1;SCH\n", aEnde)},
    };
}

// Another tool's shape: LF, unquoted texts, the columns in another order with an unknown one
// in the middle, pupils out of the program's order, ids past the first, blank lines.
TMitglieder FremdesArchiv() {
    // The unpadded date, the blank line and the last record's twentieth value against nineteen
    // heads are all shapes a save has to write back as read.
    const QByteArray schueler =
        "Name;Vorname;IdNr;Status;Geschlecht;Jahrgang;Klasse;Foto;CollCount;GebDat;SchulNr;"
        "DB_IdNr;Tutor;PruefOrd;EMail;KoopDBIdNr;ExterneId;SchulEmail;Gruppe\n"
        "Zander;Zoe;7;2;4;Q1;Q1b;z.jpg;0;1.2.2008;0;17;;;;0;;;\n"
        "\n"
        "Albers;Anna;8;2;4;Q1;Q1a;a.jpg;0;05.06.2008;0;18;;;;0;;;;extra\n";
    const QByteArray wahlen = WahlKopf.toUtf8() +
                              "\nZander;Zoe;1.2.2008;4;M;LK;05;;;;;;;;;;;0;0;;;;0\n"
                              "Albers;Anna;05.06.2008;4;M;LK;2;;;;;;;;;;;0;0;;;;0\n";
    // The index lists pupil 8 before 7, and course A7 has an id that is not a plain number.
    return {
        {u"Kurs_Header.txt"_s,
         HeaderKopf.toUtf8() + "\n4711;0;Q1;Q1;20261;SCH;Schmidt;;Eva;StR;w;2;0\n"},
        {u"Kurs_Schueler.txt"_s, schueler},
        {u"Kurs_SchuelerFaecher.txt"_s, wahlen},
        {u"Kurs_Index.txt"_s, "Index;IdNr;Fix;TerminNr\n1;8;0;0\n1;7;0;0\nA7;8;1;0\n"},
        {u"Kurs.txt"_s,
         "Id;Fach;Kursart;Gruppe;Bezeichnung;Lehrer\n1;M;LK;Q1;M-LK1;SCH\nA7;M;LK;Q1;M-LK2;SCH\n"},
    };
}

} // namespace

// Loads with NotenLoadFromFile and saves with NotenSaveToFile directly, without a TNotenbuch, so
// each test can reach the parts and the load info.
class TstArchivtreue : public TTestNotendatei {
    Q_OBJECT

    struct TBuch {
        TNotenHeader Header;
        TSchuelerListe Schueler;
        TSortedNotenListe Noten;
        // Filled by the load. Its FremdeMitglieder go back in on save, and LadeHinweise turns it
        // into the notes the tests check.
        TNotenLadeInfo Info;
    };

    // Sorting the pupils before any save means a byte-for-byte round trip can only pass if saving
    // keeps each table's records in their read order rather than the list's order.
    std::unique_ptr<TBuch> Laden(const QString &aPfad) {
        auto buch = std::make_unique<TBuch>();
        buch->Info = NotenLoadFromFile(aPfad, buch->Schueler, buch->Noten, buch->Header);
        // As the window does after every load.
        buch->Schueler.Sort(TSchuelerKlasseComparer);
        return buch;
    }

    // Saves under the same name in another folder, so the members keep their names.
    QString Sichern(const TBuch &aBuch, const QString &aName) {
        const QString ordner = FDir.filePath(u"neu"_s);
        QDir().mkpath(ordner);
        const QString pfad = ordner + u'/' + aName;
        // Passing the load's FremdeMitglieder is what lets members the book does not interpret
        // reach the new archive.
        NotenSaveToFile(pfad, aBuch.Schueler, aBuch.Noten, aBuch.Header,
                        aBuch.Info.FremdeMitglieder);
        return pfad;
    }

    // Returns the first subject of the first pupil with that surname, or nullptr if no pupil
    // matches. A matching pupil must have at least one subject.
    TFach *Wahl(TBuch &aBuch, const QString &aName) {
        for (int i = 0; i < aBuch.Schueler.Count(); ++i)
            if (aBuch.Schueler.Items(i)->Name() == aName)
                return aBuch.Schueler.Items(i)->Faecher().Items(0);
        return nullptr;
    }

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    // Resets the separator and archive encoding before each test, so every test starts from the
    // same settings.
    void init() { Einrichten(); }

    // Each row holds raw bytes, the encoding name detection should give, and whether the bytes
    // showed that encoding. For encodings the program cannot read, the row instead gives the name
    // expected in Unlesbar.
    void encodingIsToldByEachTable_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("kodierung");
        QTest::addColumn<bool>("gezeigt");
        QTest::addColumn<QString>("unlesbar");
        const QString ansi = u"windows-1252"_s;
        // With no byte above 127 nothing tells the encodings apart, so this row expects
        // windows-1252 with Gezeigt false.
        QTest::newRow("plain ascii")
            << QByteArray("Name;Vorname\r\nSchmidt;Eva\r\n") << ansi << false << QString();
        QTest::newRow("windows-1252") << QByteArray("Name\r\nB\xe4"
                                                    "cker\r\n")
                                      << ansi << true << QString();
        QTest::newRow("utf-8 without mark") << QByteArray("Name\r\nB\xc3\xa4"
                                                          "cker\r\n")
                                            << u"UTF-8 ohne BOM"_s << true << QString();
        // This row and the next check that one sequence going against the rest of the bytes does
        // not decide the encoding.
        QTest::newRow("utf-8, one stray byte")
            << QByteArray("Name\r\nB\xc3\xa4"
                          "cker\r\nM\xc3\xbcller\r\nK\xe4mper\r\n")
            << u"UTF-8 ohne BOM"_s << true << QString();
        QTest::newRow("windows-1252, one pair that looks like utf-8")
            << QByteArray("Name\r\nB\xe4"
                          "cker\r\nM\xfcller\r\n\xc3\xa4\r\n")
            << ansi << true << QString();
        QTest::newRow("utf-8 mark")
            << QByteArray("\xEF\xBB\xBFName\r\n") << u"UTF-8"_s << true << QString();
        QTest::newRow("utf-16le mark")
            << QByteArray("\xFF\xFEN\0a\0", 6) << u"UTF-16LE"_s << true << QString();
        QTest::newRow("utf-16le without mark") << QByteArray("N\0a\0m\0e\0;\0I\0d\0\r\0\n\0", 18)
                                               << u"UTF-16LE ohne BOM"_s << true << QString();
        QTest::newRow("utf-16be without mark") << QByteArray("\0N\0a\0m\0e\0;\0I\0d\0\r\0\n", 18)
                                               << u"UTF-16BE ohne BOM"_s << true << QString();
        // UTF-32 rows are judged only by Unlesbar; Kodierung and Gezeigt are compared only when
        // Unlesbar is empty.
        QTest::newRow("utf-32le mark")
            << QByteArray("\xFF\xFE\0\0N\0\0\0", 8) << ansi << true << u"UTF-32LE"_s;
        QTest::newRow("utf-32be without mark")
            << QByteArray("\0\0\0N\0\0\0a\0\0\0m\0\0\0e", 16) << ansi << true << u"UTF-32BE"_s;
    }
    void encodingIsToldByEachTable() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, kodierung);
        QFETCH(bool, gezeigt);
        QFETCH(QString, unlesbar);
        const TKodierungsBefund befund = KodierungErkennen(bytes);
        QCOMPARE(befund.Unlesbar, unlesbar);
        if (unlesbar.isEmpty()) {
            QCOMPARE(EncodingName(befund.Kodierung), kodierung);
            QCOMPARE(befund.Gezeigt, gezeigt);
        }
    }

    // A byte that is no text reads as a character of its own and is written back as that
    // byte, wherever it stands.
    void strayBytesAreWrittenBackAsTheyWere_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The number of bytes DecodeText reports through its error count for these bytes as UTF-8.
        QTest::addColumn<int>("fremde");
        QTest::newRow("in the middle") << QByteArray("M\xc3\xbcller;K\xe4mper;\xff\r\n") << 2;
        QTest::newRow("half a character at the end") << QByteArray("a\xc3") << 1;
        QTest::newRow("a mark after a stray byte") << QByteArray("\xcd\xef\xbb\xbf") << 1;
    }
    void strayBytesAreWrittenBackAsTheyWere() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, fremde);
        int fehler = 0;
        // Decoding counts the stray bytes in fehler. Encoding the text again must give back the
        // exact input, and a windows-1252 round trip of the same bytes must be exact too.
        const QString text = DecodeText(bytes, TTextEncoding::Utf8OhneBom, &fehler);
        QCOMPARE(fehler, fremde);
        QCOMPARE(EncodeText(text, TTextEncoding::Utf8OhneBom), bytes);
        QCOMPARE(EncodeText(DecodeText(bytes, TTextEncoding::Ansi), TTextEncoding::Ansi), bytes);
    }

    void unchangedArchivesComeBackByteForByte_data() {
        QTest::addColumn<TMitglieder>("mitglieder");
        QTest::newRow("windows-1252, plain-ASCII header") << AnsiArchiv();
        QTest::newRow("windows-1252 with LF") << AnsiArchiv("\n");
        QTest::newRow("another tool's shape") << FremdesArchiv();
        // Every ';' in every member becomes ',', so these tables use a separator other than the
        // one Einrichten sets.
        TMitglieder komma = AnsiArchiv();
        for (auto &[name, bytes] : komma)
            bytes.replace(';', ',');
        QTest::newRow("commas under a semicolon separator") << komma;
        // fromLatin1 widens each byte to one 16-bit unit, and those units are taken as raw bytes
        // in the host's byte order. That is why the length is twice the byte count.
        TMitglieder utf16;
        for (const auto &[name, bytes] : AnsiArchiv())
            utf16.append({name, QByteArray(reinterpret_cast<const char *>(
                                               QString::fromLatin1(bytes).utf16()),
                                           bytes.size() * 2)});
        QTest::newRow("utf-16le without mark") << utf16;
    }
    void unchangedArchivesComeBackByteForByte() {
        QFETCH(TMitglieder, mitglieder);
        const QString pfad = FDir.filePath(u"Kurs.velt"_s);
        ArchivSchreiben(pfad, mitglieder);
        const auto buch = Laden(pfad);
        QVERIFY(buch->Schueler.Count() == 2);
        const QString neu = Sichern(*buch, u"Kurs.velt"_s);
        // Walks the source members rather than the saved archive, so only members that were read
        // in are compared.
        for (const auto &[name, bytes] : mitglieder)
            QCOMPARE(Mitglied(neu, name), bytes);
    }

    // A changed table keeps its encoding, line ends, columns and the records not changed.
    void aChangedTableKeepsItsShape_data() {
        QTest::addColumn<TMitglieder>("mitglieder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("vorher");
        QTest::addColumn<QByteArray>("nachher");
        // vorher is the start of one subject-choice record and nachher is the same start with the
        // mark set to 1. Only the new value gets quotes; the rest of the line stays as read.
        QTest::newRow("windows-1252") << AnsiArchiv() << u"Bäcker"_s
                                      << QByteArray("B\xe4"
                                                    "cker;J\xfcrgen;03.02.2008;3;D;GK;3;;")
                                      << QByteArray("B\xe4"
                                                    "cker;J\xfcrgen;03.02.2008;3;D;GK;\"1\";;");
        QTest::newRow("another tool's shape")
            << FremdesArchiv() << u"Zander"_s << QByteArray("Zander;Zoe;1.2.2008;4;M;LK;05;")
            << QByteArray("Zander;Zoe;1.2.2008;4;M;LK;\"1\";");
    }
    void aChangedTableKeepsItsShape() {
        QFETCH(TMitglieder, mitglieder);
        QFETCH(QString, name);
        QFETCH(QByteArray, vorher);
        QFETCH(QByteArray, nachher);
        const QString pfad = FDir.filePath(u"Kurs.velt"_s);
        ArchivSchreiben(pfad, mitglieder);
        auto buch = Laden(pfad);
        TFach *wahl = Wahl(*buch, name);
        QVERIFY(wahl);
        wahl->setNote(u"1"_s);
        const QString neu = Sichern(*buch, u"Kurs.velt"_s);
        // Index 2 is the subject-choice member in both archives. The expected bytes are the
        // original with only that record start replaced, and the other four members must come back
        // unchanged.
        QByteArray erwartet = mitglieder.at(2).second;
        // If vorher were absent, replace would do nothing and the compare below would check the
        // original bytes instead.
        QVERIFY(erwartet.contains(vorher));
        erwartet.replace(vorher, nachher);
        QCOMPARE(Mitglied(neu, u"Kurs_SchuelerFaecher.txt"_s), erwartet);
        for (int i : {0, 1, 3, 4})
            QCOMPARE(Mitglied(neu, mitglieder.at(i).first), mitglieder.at(i).second);
    }

    // What the book cannot interpret stays with what it belongs to and is named.
    void whatCannotBeInterpretedIsKeptAndNamed() {
        const QString pfad = FDir.filePath(u"Kurs.velt"_s);
        TMitglieder mitglieder = FremdesArchiv();
        // Appends an index row for course 99, which Kurs.txt does not list. The load counts it as
        // an assignment naming no course, and the save must still write it back.
        mitglieder[3].second += "99;7;0;0\n";
        ArchivSchreiben(pfad, mitglieder);
        const auto buch = Laden(pfad);
        QCOMPARE(buch->Noten.Count(), 2);
        QCOMPARE(buch->Noten.Items(1)->Count(), 1); // course "A7" keeps its pupil
        const QString hinweise = LadeHinweise(buch->Info).join(u'\n');
        // The notes put names in „“ quotes. They must name course A7, count the index row naming
        // no course, and count the pupil record whose number of values differs from its heads.
        QVERIFY2(hinweise.contains(u"„A7“"_s), qPrintable(hinweise));
        QVERIFY2(hinweise.contains(u"1 Kurszuordnung nennt keinen Kurs"_s), qPrintable(hinweise));
        QVERIFY2(hinweise.contains(u"1 Satz hat mehr oder weniger Werte"_s), qPrintable(hinweise));
        const QString neu = Sichern(*buch, u"Kurs.velt"_s);
        // Both untouched tables come back byte for byte, including the row that names no course.
        QCOMPARE(Mitglied(neu, u"Kurs_Index.txt"_s), mitglieder[3].second);
        QCOMPARE(Mitglied(neu, u"Kurs.txt"_s), mitglieder[4].second);
    }

    // What could not be written back is refused on opening, naming the member.
    void archivesThatCouldNotBeSavedAreRefused_data() {
        // Each row gives Python code run against an open zipfile z, plus a text the load error
        // must contain. Most rows add a header member first; the last row adds only empty members.
        QTest::addColumn<QString>("python");
        QTest::addColumn<QString>("meldung");
        const QString tabelle =
            u"z.writestr('Kurs_Header.txt', 'Signatur;Semester\\r\\n1;2\\r\\n')\n"_s;
        QTest::newRow("two members of one name")
            << tabelle + u"z.writestr('Notiz.txt', 'a')\nz.writestr('Notiz.txt', 'b')\n"_s
            << u"„Notiz.txt“"_s;
        QTest::newRow("a path upwards")
            << tabelle + u"z.writestr('../Notiz.txt', 'a')\n"_s << u"„../Notiz.txt“"_s;
        QTest::newRow("an absolute path")
            << tabelle + u"z.writestr('/etc/Notiz.txt', 'a')\n"_s << u"„/etc/Notiz.txt“"_s;
        QTest::newRow("a link") << tabelle + u"i = zipfile.ZipInfo('Verweis')\n"
                                             "i.create_system = 3\n"
                                             "i.external_attr = 0o120777 << 16\n"
                                             "z.writestr(i, '/etc/passwd')\n"_s
                                << u"„Verweis“"_s;
        // zipfile cuts a member name at a NUL, so the name is written with a placeholder and the
        // file's bytes are patched afterwards. The script's closing z.close() then has nothing
        // left to do.
        QTest::newRow("a NUL in a name")
            << tabelle + u"z.writestr('aXb.txt', 'a')\nz.close()\n"
                         "d = open(z.filename, 'rb').read().replace(b'aXb.txt', b'a\\0b.txt')\n"
                         "open(z.filename, 'wb').write(d)\n"_s
            << u"Nullzeichen"_s;
        // The expected text writes the count with a dot grouping the thousands.
        QTest::newRow("too many members")
            << u"for n in range(10001): z.writestr('n%d' % n, '')\n"_s << u"10.001 Dateien"_s;
    }
    void archivesThatCouldNotBeSavedAreRefused() {
        BRAUCHT_DEBIAN_WERKZEUG("python3");
        QFETCH(QString, python);
        QFETCH(QString, meldung);
        const QString pfad = FDir.filePath(u"Kurs.velt"_s);
        // Removing the file first means no archive from an earlier row is left behind if the
        // script writes nothing.
        QFile::remove(pfad);
        QProcess python3;
        // Warnings are silenced because zipfile warns when a name is written twice, which the
        // first row does on purpose.
        python3.start(
            u"python3"_s,
            {u"-c"_s, u"import zipfile, warnings\nwarnings.simplefilter('ignore')\n"
                      "z = zipfile.ZipFile('%1', 'w')\n%2z.close()\n"_s.arg(pfad, python)});
        // waitForFinished returns false on timeout, which fails the row before any loading is
        // tried.
        QVERIFY(python3.waitForFinished(60000));
        QCOMPARE(python3.exitCode(), 0);
        TBuch buch;
        try {
            // A load that returns is itself the failure. Only an EVeltarisError whose message
            // contains the expected text passes, and any other exception leaves the test function.
            NotenLoadFromFile(pfad, buch.Schueler, buch.Noten, buch.Header);
            QFAIL("the archive was opened");
        } catch (const EVeltarisError &e) {
            QVERIFY2(e.Message().contains(meldung), qPrintable(e.Message()));
        }
    }
};

// Runs the suite under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TstArchivtreue)
#include "tst_archivtreue.moc"
