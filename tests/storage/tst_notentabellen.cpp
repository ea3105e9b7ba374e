// The tables of a grade file: their names, the values they carry there and back in every
// encoding, the header, tables missing or named otherwise, and the courses.

#include "ArchivHelfer.h"
#include "NotenbuchFixture.h"
#include "NotendateiFixture.h"
#include "uErrors.h"
#include "uTestUmgebung.h"
#include "uTextData.h"

#include <QFile>
#include <QtTest>

// Registers the enum with Qt's meta-type system, which QTest::addColumn<TTextEncoding> and QFETCH
// need so that encodingsRoundTrip can carry an encoding in each data row.
Q_DECLARE_METATYPE(TTextEncoding)

using namespace Qt::StringLiterals;

namespace {

// Member-name suffixes in the order a save lists them. memberNamesFollowTheFileName puts the base
// name in front of each, so "Kurs.velt" expects Kurs_Header.txt, Kurs_Schueler.txt,
// Kurs_SchuelerFaecher.txt, Kurs_Index.txt and Kurs.txt; the course table alone has no underscore.
const QStringList Suffixe = {QStringLiteral("_Header.txt"), QStringLiteral("_Schueler.txt"),
                             QStringLiteral("_SchuelerFaecher.txt"), QStringLiteral("_Index.txt"),
                             QStringLiteral(".txt")};

} // namespace

// Every slot works in the fixture's directory FDir and builds its archives there, either from the
// sample book or from raw member bytes written with ArchivSchreiben.
class TstNotenTabellen : public TTestNotendatei {
    Q_OBJECT

private slots:
    // Runs once, before the first test function; init below runs Einrichten again before each
    // test.
    void initTestCase() { TestumgebungEinrichten(); }
    void init() { Einrichten(); }

    // The base is everything before the final ".velt", so blanks, umlauts and further dots stay in
    // it: "Kurs.2025.1.velt" gives the base "Kurs.2025.1".
    void memberNamesFollowTheFileName_data() {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("basis");
        QTest::newRow("plain") << "Kurs.velt"
                               << "Kurs";
        QTest::newRow("blank") << "Mathe EF.velt"
                               << "Mathe EF";
        QTest::newRow("further dots") << "Kurs.2025.1.velt"
                                      << "Kurs.2025.1";
        QTest::newRow("umlaut") << "Größen.velt"
                                << "Größen";
    }
    // Saves the sample book, checks the member names, then loads it back to show that the load
    // finds those same names; 3 students and 2 courses are the sample's counts, as the other tests
    // also assume.
    void memberNamesFollowTheFileName() {
        QFETCH(QString, datei);
        QFETCH(QString, basis);
        const QString path = FDir.filePath(datei);
        BeispielNotenbuch()->Speichern(path);
        QStringList expected;
        for (const QString &suffix : Suffixe)
            expected.append(basis + suffix);
        // Comparing QStringLists is order-sensitive, so this also fixes the order in which the
        // members are written.
        QCOMPARE(MitgliedNamen(path), expected);

        auto geladen = std::make_unique<TNotenbuch>();
        geladen->Laden(path);
        QCOMPARE(geladen->Schueler().Count(), 3);
        QCOMPARE(geladen->Noten().Count(), 2);
    }

    // Checks that a save and a load keep header fields, birth dates, written and oral grades,
    // absences, warnings and course entries, and that a second save of the loaded book repeats the
    // first.
    void roundTripKeepsEveryValue() {
        const QString first = FDir.filePath(QStringLiteral("A.velt"));
        auto original = BeispielNotenbuch();
        original->Speichern(first);

        auto geladen = std::make_unique<TNotenbuch>();
        geladen->Laden(first);
        QCOMPARE(geladen->Header().LehrerName(), QStringLiteral("Weiß"));
        QCOMPARE(geladen->Header().LehrerPasswort(), QStringLiteral("geheim"));
        QCOMPARE(geladen->Header().Semester(), 20252);
        const TSchueler *mueller = geladen->Schueler().Items(0);
        QCOMPARE(mueller->Name(), QStringLiteral("Müller"));
        QCOMPARE(mueller->GebDat(), QDate(2008, 2, 1));
        // Subjects are found by subject and course type; QVERIFY(m) comes first so that a missing
        // subject fails the test instead of dereferencing null.
        const TFach *m = mueller->LookupFach(QStringLiteral("M"), QStringLiteral("GK"));
        QVERIFY(m);
        QCOMPARE(m->Schr()[0].Note, quint8(12));
        QCOMPARE(m->Mdl()[0].Note, quint8(16));
        QCOMPARE(m->Mdl()[1].Note, quint8(17));
        QCOMPARE(m->Note(), QStringLiteral("2"));
        QCOMPARE(m->uFehl()[0].FValue, quint8(2));
        // The second student's subject is looked up with an empty course type, and its warning
        // flag must survive the round trip.
        const TFach *d = geladen->Schueler().Items(1)->LookupFach(QStringLiteral("M"), QString());
        QVERIFY(d->Mahnung());
        QCOMPARE(geladen->Noten().Items(0)->Items(1)->fix, true);
        QCOMPARE(geladen->Noten().Items(1)->Items(0)->TerminNr, 3);

        // Saving what was loaded gives the same members, byte for byte.
        const QString second = FDir.filePath(QStringLiteral("B.velt"));
        geladen->Speichern(second);
        // Comparing every member's bytes shows that the load kept everything the save needs, down
        // to quoting and line ends.
        QCOMPARE(MitgliedInhalte(second), MitgliedInhalte(first));
    }

    // The bom column is the mark each member must start with in that encoding. The ANSI row has
    // none, so the loop instead requires the member to start with a quote.
    void encodingsRoundTrip_data() {
        QTest::addColumn<TTextEncoding>("encoding");
        QTest::addColumn<QByteArray>("bom");
        QTest::newRow("UTF-8") << TTextEncoding::Utf8 << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("UTF-16LE") << TTextEncoding::Utf16LE << QByteArray("\xFF\xFE");
        QTest::newRow("UTF-16BE") << TTextEncoding::Utf16BE << QByteArray("\xFE\xFF");
        QTest::newRow("ANSI") << TTextEncoding::Ansi << QByteArray();
    }
    void encodingsRoundTrip() {
        QFETCH(TTextEncoding, encoding);
        QFETCH(QByteArray, bom);
        const QString path = FDir.filePath(QStringLiteral("Kodiert.velt"));
        BeispielNotenbuch(encoding)->Speichern(path);
        // Every member of the archive is checked, not only the header.
        for (const QByteArray &member : MitgliedInhalte(path)) {
            QVERIFY(member.startsWith(bom));
            if (bom.isEmpty())
                QVERIFY(member.startsWith('"'));
        }

        // Setting UTF-8 before the load makes the comparison after it show that Laden takes the
        // encoding from the file's bytes, not from the previous setting.
        setArchiveEncoding(TTextEncoding::Utf8);
        auto geladen = std::make_unique<TNotenbuch>();
        geladen->Laden(path);
        QCOMPARE(ArchiveEncoding(), encoding);
        // Names with Ö, ß and ö, and the en dash in the title, must come back unchanged in every
        // encoding, including windows-1252.
        QCOMPARE(geladen->Schueler().Items(1)->Name(), QStringLiteral("Özdemir"));
        QCOMPARE(geladen->Schueler().Items(2)->NameVorname(), QStringLiteral("Weiß, Björn"));
        QCOMPARE(geladen->Header().Bezeichnung(), QStringLiteral("Mathematik Q1 – Grundkurs"));

        // Written back in the encoding it was read in.
        const QString again = FDir.filePath(QStringLiteral("Wieder.velt"));
        // Saving the loaded book must reproduce the first archive byte for byte, so the encoding
        // read is the one written.
        geladen->Speichern(again);
        QCOMPARE(MitgliedInhalte(again), MitgliedInhalte(path));
    }

    // Each table is read and written as its own bytes say, and the load names the table
    // whose encoding differs from the others'.
    void eachTableIsReadInItsOwnEncoding() {
        // The header is Latin-1 bytes and Kurs.txt is UTF-8 bytes; neither carries a mark.
        const QString path = FDir.filePath(QStringLiteral("Kurs.velt"));
        const QString header = QStringLiteral(
            "Signatur;DateiVersion;Bezeichnung;Jahrgang;Semester;LehrerKuerzel;LehrerName;"
            "LehrerPasswort;LehrerVorname;LehrerAmtsBez;LehrerGeschlecht;AnzahlAbschnitte;"
            "Mahnung\r\n1;0;\"Bärenkurs\";\"Q2\";20241;\"KÖ\";\"Kühn\";\"\";\"\";\"OStR\";\"w\";4;"
            "0\r\n");
        // Latin-1 letters only, whose bytes windows-1252 shares.
        ArchivSchreiben(path, {{QStringLiteral("Kurs_Header.txt"), header.toLatin1()},
                               {QStringLiteral("Kurs.txt"),
                                QStringLiteral("Id;Fach;Kursart;Gruppe;Bezeichnung;Lehrer\r\n"
                                               "1;M;GK;Q2;Übung;KÖ\r\n")
                                    .toUtf8()}});
        auto buch = std::make_unique<TNotenbuch>();
        buch->Laden(path);
        // The archive as a whole is taken as ANSI, but Kurs.txt is still decoded as UTF-8, as
        // "Übung" shows. The hint names the table that differs.
        QCOMPARE(ArchiveEncoding(), TTextEncoding::Ansi);
        QCOMPARE(buch->Header().LehrerName(), QStringLiteral("Kühn"));
        QCOMPARE(buch->Noten().Items(0)->Bez, QStringLiteral("Übung"));
        QVERIFY(LadeHinweise(buch->LadeInfo())
                    .contains(QStringLiteral("Die Tabelle „Kurs.txt“ ist in UTF-8 geschrieben, die "
                                             "Datei in windows-1252; gesichert wird jede Tabelle "
                                             "in ihrer Kodierung.")));

        // After the save, Kurs.txt's second record is still UTF-8. Records end in CRLF, so
        // splitting on '\n' leaves the '\r' on the line.
        buch->Speichern(path);
        QCOMPARE(Mitglied(path, QStringLiteral("Kurs.txt")).split('\n').value(1),
                 QStringLiteral("1;M;GK;Q2;Übung;KÖ\r").toUtf8());
    }

    // Tables as other programs leave them: UTF-8 without a mark reads as UTF-8 and is written
    // back without one; bytes that are no text in a table's encoding are named and kept.
    void tablesWithoutAMarkOrWithBadBytes_data() {
        // schueler is the table's raw bytes, name the expected first surname, hinweis the expected
        // load hint (empty means none), and gesichert the bytes expected after the save. Only the
        // mark and the second line of gesichert are compared.
        QTest::addColumn<QByteArray>("schueler");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hinweis");
        QTest::addColumn<QByteArray>("gesichert");
        const QByteArray text =
            "IdNr;Status;Geschlecht;Jahrgang;Klasse;Name;Vorname;CollCount;GebDat;SchulNr;"
            "DB_IdNr;Tutor;PruefOrd;EMail;KoopDBIdNr;ExterneId;SchulEmail;Gruppe\r\n"
            "1;2;3;Q1;Q1a;M\xC3\xBCller;Lea;0;03.04.2008;1;10;;;;0;;;\r\n";
        // Unmarked UTF-8 gives "Müller", no hint, and is saved back exactly as it came, without a
        // mark.
        QTest::newRow("UTF-8 without mark") << text << u"Müller"_s << QString() << text;
        // Starts from the marked text. QByteArray::replace changes ungueltig in place, so the last
        // column, streamed after the replace, holds the bytes with 0xFC too.
        QByteArray ungueltig = "\xEF\xBB\xBF" + text;
        // 0xFC replaces the two UTF-8 bytes of ü and is not valid UTF-8 there. It shows up in the
        // name as the code unit 0xDCFC, that is 0xDC00 plus the byte, which lets the save write
        // the byte back unchanged.
        QTest::newRow("bytes that are no UTF-8 after its mark")
            << ungueltig.replace("\xC3\xBC", "\xFC") << u"M"_s + QChar(0xDCFC) + u"ller"_s
            << u"Die Tabelle „Kurs_Schueler.txt“ enthält Bytes, die in UTF-8 kein Text sind "
               "(Kurs_Schueler.txt, Zeile 2); sie bleiben beim Sichern, wie sie waren."_s
            << ungueltig;
    }
    // Loads the one-table archive, checks the name and hint, saves over it, and compares whether a
    // mark is present and the second record.
    void tablesWithoutAMarkOrWithBadBytes() {
        QFETCH(QByteArray, schueler);
        QFETCH(QString, name);
        QFETCH(QString, hinweis);
        QFETCH(QByteArray, gesichert);
        const QString path = FDir.filePath(QStringLiteral("Kurs.velt"));
        ArchivSchreiben(path, {{QStringLiteral("Kurs_Schueler.txt"), schueler}});
        auto buch = std::make_unique<TNotenbuch>();
        buch->Laden(path);
        QCOMPARE(buch->Schueler().Items(0)->Name(), name);
        // The hint list must hold exactly the expected hint, or nothing when the row gives none.
        QCOMPARE(LadeHinweise(buch->LadeInfo()),
                 hinweis.isEmpty() ? QStringList() : QStringList{hinweis});
        buch->Speichern(path);
        const QByteArray tabelle = Mitglied(path, QStringLiteral("Kurs_Schueler.txt"));
        QCOMPARE(tabelle.startsWith("\xEF\xBB\xBF"), gesichert.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(tabelle.split('\n').value(1), gesichert.split('\n').value(1));
    }

    // Loading an archive with no members must keep the header of the book loaded before, while the
    // students and courses become empty.
    void emptyArchiveKeepsTheHeader() {
        const QString full = FDir.filePath(QStringLiteral("Voll.velt"));
        BeispielNotenbuch()->Speichern(full);
        auto buch = std::make_unique<TNotenbuch>();
        buch->Laden(full);

        const QString empty = FDir.filePath(QStringLiteral("Leer.velt"));
        QFile file(empty);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The 22 bytes form a ZIP end-of-central-directory record ("PK\x05\x06" followed by 18
        // zero bytes), which is a valid archive with no entries.
        file.write(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
        file.close();
        // Setting UTF-16BE first shows that loading the empty archive resets the archive encoding
        // to UTF-8.
        setArchiveEncoding(TTextEncoding::Utf16BE);
        buch->Laden(empty);
        QCOMPARE(ArchiveEncoding(), TTextEncoding::Utf8);
        QCOMPARE(buch->Schueler().Count(), 0);
        QCOMPARE(buch->Noten().Count(), 0);
        // "WEI" and 20252 are the sample header's values, which the empty archive did not replace.
        QCOMPARE(buch->Header().LehrerKuerzel(), QStringLiteral("WEI"));
        QCOMPARE(buch->Header().Semester(), 20252);
    }

    // The only member is named in another case than the file ("TEIL_schueler.TXT" for Teil.velt)
    // and is still found. The subjects, courses and header it lacks read as empty, or as the
    // default header's "Admin".
    void missingMembersReadAsEmpty() {
        const QString path = FDir.filePath(QStringLiteral("Teil.velt"));
        ArchivSchreiben(path,
                        {{QStringLiteral("TEIL_schueler.TXT"),
                          Tabelle(QStringLiteral("IdNr;Status;Geschlecht;Jahrgang;Klasse;Name;"
                                                 "Vorname;GebDat;SchulNr;DB_IdNr\n"
                                                 "7;2;3;EF;EFa;Kühn;Lea;03.04.2009;1;70\n"))}});
        auto buch = std::make_unique<TNotenbuch>();
        buch->Laden(path);
        QCOMPARE(buch->Schueler().Count(), 1);
        QCOMPARE(buch->Schueler().Items(0)->Name(), QStringLiteral("Kühn"));
        QCOMPARE(buch->Schueler().Items(0)->Faecher().Count(), 0);
        QCOMPARE(buch->Noten().Count(), 0);
        QCOMPARE(buch->Header().LehrerName(), QStringLiteral("Admin"));
    }

    void defaultHeaderIsWrittenInFieldOrder() {
        const QString path = FDir.filePath(QStringLiteral("Neu.velt"));
        // Saving default-constructed lists and header shows the default header: each field in
        // declaration order, text fields quoted, numbers not, Jahrgang "EF", Semester 20221,
        // AnzahlAbschnitte 2.
        NotenSaveToFile(path, TSchuelerListe(), TSortedNotenListe(), TNotenHeader());
        QCOMPARE(
            Mitglied(path, QStringLiteral("Neu_Header.txt")),
            Tabelle(QStringLiteral("\"Signatur\";\"DateiVersion\";\"Bezeichnung\";\"Jahrgang\";"
                                   "\"Semester\";\"LehrerKuerzel\";\"LehrerName\";"
                                   "\"LehrerPasswort\";\"LehrerVorname\";\"LehrerAmtsBez\";"
                                   "\"LehrerGeschlecht\";\"AnzahlAbschnitte\";\"Mahnung\"\n"
                                   "0;0;\"\";\"EF\";20221;\"$$$\";\"Admin\";\"\";\"\";\"StR\";"
                                   "\"m\";2;0\n")));
    }

    // The header uses commas. Signatur -815 and Semester 20239 are read as they stand, and Mahnung
    // -1 reads as true.
    void headerValuesAreCarriedThrough() {
        // DateiVersion is not read and always written as 0; "-1" is a true warning flag, and
        // like every value the teacher did not change it goes back as it was written.
        const QString path = FDir.filePath(QStringLiteral("Alt.velt"));
        ArchivSchreiben(
            path, {{QStringLiteral("Alt_Header.txt"),
                    Tabelle(QStringLiteral(
                        "Signatur,DateiVersion,Bezeichnung,Jahrgang,Semester,LehrerKuerzel,"
                        "LehrerName,LehrerPasswort,LehrerVorname,LehrerAmtsBez,LehrerGeschlecht,"
                        "AnzahlAbschnitte,Mahnung\n"
                        "-815,7,Alt,Q2,20239,X,Y,pw,Z,StD,w,4,-1\n"))}});
        auto buch = std::make_unique<TNotenbuch>();
        buch->Laden(path);
        QCOMPARE(buch->Header().Signatur(), -815);
        QCOMPARE(buch->Header().Semester(), 20239);
        QVERIFY(buch->Header().Mahnung());
        const QString again = FDir.filePath(QStringLiteral("Neu.velt"));
        // Saved under a new name, the header keeps its commas and unquoted fields. DateiVersion 7
        // is written as 0 and Mahnung stays "-1".
        buch->Speichern(again);
        const QList<QByteArray> lines =
            Mitglied(again, QStringLiteral("Neu_Header.txt")).split('\n');
        // The table keeps its commas: it is written in the shape it came in.
        QCOMPARE(lines.value(1), QByteArray("-815,0,Alt,Q2,20239,X,Y,pw,Z,StD,w,4,-1\r"));

        // Changing the semester changes only that field in the rewritten line; every other field
        // stays as read.
        buch->SemesterSetzen(20241);
        buch->Speichern(again);
        QCOMPARE(Mitglied(again, QStringLiteral("Neu_Header.txt")).split('\n').value(1),
                 QByteArray("-815,0,Alt,Q2,20241,X,Y,pw,Z,StD,w,4,-1\r"));
    }

    // Copies every member of a saved archive under its upper-cased name, e.g. KURS_HEADER.TXT,
    // into kurs.velt. The load finds all tables and reports no rename, because the base differs
    // only in case.
    void membersAreFoundIgnoringCase() {
        const QString source = FDir.filePath(QStringLiteral("Kurs.velt"));
        BeispielNotenbuch()->Speichern(source);
        TMitglieder upper;
        auto archive = TZipArchive::OpenForReading(source);
        for (int i = 0; i < archive->MemberCount(); ++i)
            upper.append({archive->MemberName(i).toUpper(), archive->ReadMember(i)});
        const QString path = FDir.filePath(QStringLiteral("kurs.velt"));
        ArchivSchreiben(path, upper);
        auto buch = std::make_unique<TNotenbuch>();
        const TNotenLadeInfo info = buch->Laden(path);
        QVERIFY(!info.Umbenannt);
        QCOMPARE(buch->Schueler().Count(), 3);
        QCOMPARE(buch->Noten().Count(), 2);
    }

    // A save to B.velt names its members after B, so loading B reports no rename.
    void savingUnderANewNameRenamesTheMembers() {
        const QString a = FDir.filePath(QStringLiteral("A.velt"));
        BeispielNotenbuch()->Speichern(a);
        auto buch = std::make_unique<TNotenbuch>();
        buch->Laden(a);
        const QString b = FDir.filePath(QStringLiteral("B.velt"));
        buch->Speichern(b);
        QCOMPARE(MitgliedNamen(b).first(), QStringLiteral("B_Header.txt"));
        auto ausB = std::make_unique<TNotenbuch>();
        QVERIFY(!ausB->Laden(b).Umbenannt);
        QCOMPARE(ausB->Schueler().Count(), 3);
    }

    // C.velt is a byte copy of A.velt, so its members still carry base A. The load reads them,
    // reports Umbenannt with MemberBasis "A", and the next save renames them to C.
    void renamedArchiveStillShowsItsGrades() {
        const QString a = FDir.filePath(QStringLiteral("A.velt"));
        BeispielNotenbuch()->Speichern(a);
        const QString c = FDir.filePath(QStringLiteral("C.velt"));
        QVERIFY(QFile::copy(a, c));
        auto buch = std::make_unique<TNotenbuch>();
        const TNotenLadeInfo info = buch->Laden(c);
        QVERIFY(info.Umbenannt);
        QCOMPARE(info.MemberBasis, QStringLiteral("A"));
        QCOMPARE(buch->Schueler().Count(), 3);
        QCOMPARE(buch->Noten().Items(0)->Count(), 2);
        buch->Speichern(c);
        QCOMPARE(MitgliedNamen(c).first(), QStringLiteral("C_Header.txt"));
    }

    // Two header members with the bases A and B, neither of them Mix, leave no single set of
    // tables to read. The load throws, naming the file, and the book keeps its previous three
    // students.
    void archiveWithTwoOtherNamesIsRefused() {
        const QString path = FDir.filePath(QStringLiteral("Mix.velt"));
        const QByteArray header =
            Mitglied(SpeichernNach(QStringLiteral("X.velt")), QStringLiteral("X_Header.txt"));
        ArchivSchreiben(path, {{QStringLiteral("A_Header.txt"), header},
                               {QStringLiteral("B_Header.txt"), header}});
        auto buch = BeispielNotenbuch();
        try {
            buch->Laden(path);
            QFAIL("a load that cannot tell which tables to read must fail");
        } catch (const EVeltarisError &e) {
            QVERIFY2(e.Message().contains(QStringLiteral("Mix.velt")), qPrintable(e.Message()));
        }
        QCOMPARE(buch->Schueler().Count(), 3);
    }

    // Our save writes ';'. Switching the table separator to ',', as another regional setting
    // would, must neither break reading this file nor change the separator it is written back
    // with.
    void otherRegionalSeparatorReadsOurFiles() {
        const QString path = SpeichernNach(QStringLiteral("Semi.velt"));
        QVERIFY(Mitglied(path, QStringLiteral("Semi_Index.txt")).contains("\"Index\";\"IdNr\""));
        setTableSeparator(u',');
        auto buch = std::make_unique<TNotenbuch>();
        buch->Laden(path);
        QCOMPARE(buch->Schueler().Count(), 3);
        QCOMPARE(buch->Schueler().Items(0)->Faecher().Items(0)->Schr()[0].Note, quint8(12));
        QCOMPARE(buch->Noten().Items(0)->Count(), 2);
        // and keeps the file's separator when it writes it back
        const QString komma = FDir.filePath(QStringLiteral("Komma.velt"));
        buch->Speichern(komma);
        QVERIFY(
            Mitglied(komma, QStringLiteral("Komma_Schueler.txt")).contains("\"IdNr\";\"Status\""));
    }

    // Course ids 10, 20, 30 and 20 again; index rows for 20 (twice), 10 and 99, where 99 matches
    // no course.
    void coursesAreRenumberedAndKeepTheirMembers() {
        const QString path = FDir.filePath(QStringLiteral("Kurse.velt"));
        ArchivSchreiben(path,
                        {{QStringLiteral("Kurse.txt"),
                          Tabelle(QStringLiteral("Id;Fach;Kursart;Gruppe;Bezeichnung;Lehrer\n"
                                                 "10;M;GK;Q1;M1;A\n20;D;LK;Q1;D1;B\n"
                                                 "30;E;GK;Q1;E1;C\n20;PH;GK;Q2;PH1;D\n"))},
                         {QStringLiteral("Kurse_Index.txt"),
                          Tabelle(QStringLiteral("Index;IdNr;Fix;TerminNr\n"
                                                 "20;5;1;2\n10;6;0;0\n20;5;1;2\n99;7;0;0\n"))}});
        auto buch = std::make_unique<TNotenbuch>();
        buch->Laden(path);
        // Both courses with id 20 get both index rows for 20, a duplicate row counts each time,
        // and course 30 has none.
        QCOMPARE(buch->Noten().Count(), 4);
        QCOMPARE(buch->Noten().Items(0)->Count(), 1);
        QCOMPARE(buch->Noten().Items(1)->Count(), 2); // listed twice, kept twice
        QCOMPARE(buch->Noten().Items(2)->Count(), 0);
        QCOMPARE(buch->Noten().Items(3)->Count(), 2); // shares Id 20
        QVERIFY(buch->Noten().Items(1)->Items(0)->fix);
        QCOMPARE(buch->Noten().Items(1)->Items(0)->TerminNr, 2);

        // Each course collects the same members whichever way it reads them.
        const auto archive = TZipArchive::OpenForReading(path);
        // Reads the index table straight from the archive and has a lone TNote collect id 20's
        // members, which must match the loaded second course.
        TTextData index(FDir.filePath(QStringLiteral("Kurse_Index.txt")), u';', TTextData::ModeRead,
                        TTextEncoding::Utf8, archive.get());
        TNote zwanzig({}, {}, {}, {}, {});
        zwanzig.LoadFromFile(20, index);
        QCOMPARE(zwanzig.ToString(), buch->Noten().Items(1)->ToString());

        const QString again = FDir.filePath(QStringLiteral("Neu.velt"));
        // Ids become 1 to 4. Each index row keeps its place: a row for 20 becomes two rows, for 2
        // and for 4, the row for 10 becomes 1, and 99 stays 99.
        buch->Speichern(again);
        // Only the ids change; the rest of each record is as it was read, where it was read.
        // The membership of no course keeps its id, which no course takes.
        QCOMPARE(Mitglied(again, QStringLiteral("Neu.txt")),
                 Tabelle(QStringLiteral("Id;Fach;Kursart;Gruppe;Bezeichnung;Lehrer\n"
                                        "1;M;GK;Q1;M1;A\n2;D;LK;Q1;D1;B\n3;E;GK;Q1;E1;C\n"
                                        "4;PH;GK;Q2;PH1;D\n")));
        QCOMPARE(Mitglied(again, QStringLiteral("Neu_Index.txt")),
                 Tabelle(QStringLiteral("Index;IdNr;Fix;TerminNr\n"
                                        "2;5;1;2\n4;5;1;2\n1;6;0;0\n2;5;1;2\n4;5;1;2\n"
                                        "99;7;0;0\n")));
    }

    // Lookups compare subject, course name and group case-sensitively: "d" and "q1" find nothing,
    // though "D" and "Q1" do.
    void courseLookupsCompareExactly() {
        auto buch = BeispielNotenbuch();
        QCOMPARE(buch->Noten().Lookup(QStringLiteral("D"), QStringLiteral("LK1")),
                 buch->Noten().Items(1));
        QCOMPARE(buch->Noten().Lookup(QStringLiteral("d"), QStringLiteral("LK1")), nullptr);
        QCOMPARE(buch->Noten().Lookup(QStringLiteral("M"), QStringLiteral("Q1"),
                                      QStringLiteral("M-GK1")),
                 buch->Noten().Items(0));
        QCOMPARE(buch->Noten().Lookup(QStringLiteral("M"), QStringLiteral("q1"),
                                      QStringLiteral("M-GK1")),
                 nullptr);
    }
};

// Builds main without a GUI application. The moc include compiles the meta-object code for the
// Q_OBJECT class defined in this .cpp file.
QTEST_GUILESS_MAIN(TstNotenTabellen)
#include "tst_notentabellen.moc"
