/*
 * Integration tests for saving a TNotenbuch into a ZIP archive of delimited text tables and
 * loading it back. Member names are formed from the archive's file name plus fixed suffixes. Most
 * slots save the sample book from BeispielNotenbuch into the shared temporary folder FDir, then
 * inspect the archive through the helpers that list member names and contents, or load it into a
 * fresh book. A failing load must throw EVeltarisError with a German message and leave the open
 * book, its unsaved edits and the process-wide archive encoding as they were. A failing save must
 * leave the previous file's bytes and no leftover file. init resets the separator and encoding
 * before each slot because several slots change these global settings, and some slots run the
 * external tools python3, zip and unzip.
 */
#include "ArchivHelfer.h"
#include "NotenbuchFixture.h"
#include "uDateien.h"
#include "uErrors.h"
#include "uRegional.h"
#include "uSchreibfehler.h"
#include "uTestUmgebung.h"
#include "uTextData.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

// Registers TTextEncoding as a metatype, so data rows can carry it through addColumn and QFETCH.
Q_DECLARE_METATYPE(TTextEncoding)

// What another program does to an archive while it is read.
enum class TAenderung { Angehaengt, Geloescht, Ersetzt };
// Same registration for TAenderung, used as a data column.
Q_DECLARE_METATYPE(TAenderung)

using namespace Qt::StringLiterals;

namespace {

// The member suffixes a save writes, in archive order. memberNamesFollowTheFileName compares the
// whole list in this order, so a change of order here must match the writer.
const QStringList Suffixe = {QStringLiteral("_Header.txt"), QStringLiteral("_Schueler.txt"),
                             QStringLiteral("_SchuelerFaecher.txt"), QStringLiteral("_Index.txt"),
                             QStringLiteral(".txt")};

// Opens the archive and returns its member names in archive order.
QStringList MitgliedNamen(const QString &aPath) {
    auto archive = TZipArchive::OpenForReading(aPath);
    QStringList names;
    for (int i = 0; i < archive->MemberCount(); ++i)
        names.append(archive->MemberName(i));
    return names;
}

// The members' contents in archive order, without their names.
QList<QByteArray> MitgliedInhalte(const QString &aPath) {
    auto archive = TZipArchive::OpenForReading(aPath);
    QList<QByteArray> contents;
    for (int i = 0; i < archive->MemberCount(); ++i)
        contents.append(archive->ReadMember(i));
    return contents;
}

// Runs an external tool in aDir and waits at most 60 seconds. It returns -1 on timeout, a failed
// start or a crash, and otherwise the exit code, so a caller comparing against 0 fails in all of
// those cases.
int Ausfuehren(const QString &aProgram, const QStringList &aArgs, const QString &aDir = {}) {
    QProcess process;
    process.setWorkingDirectory(aDir);
    process.start(aProgram, aArgs);
    if (!process.waitForFinished(60000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

class TstNoten : public QObject {
    Q_OBJECT

private slots:
    // Once per run: prepares the test environment.
    void initTestCase() { TestumgebungEinrichten(); }
    // Before each slot, the separator and encoding are reset, since slots such as
    // otherRegionalSeparatorReadsOurFiles and encodingsRoundTrip leave them changed. The check on
    // FDir stops a slot early if the temporary folder could not be made.
    void init() {
        setTableSeparator(u';');
        setArchiveEncoding(TTextEncoding::Utf8);
        QVERIFY(FDir.isValid());
    }

    // The member base is the file name with only the final ".velt" removed: blanks, further dots
    // and umlauts stay, so "Kurs.2025.1.velt" gives "Kurs.2025.1_Header.txt".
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
    // After checking the names, a fresh load must find the tables again under that base: 3 pupils
    // and 2 courses.
    void memberNamesFollowTheFileName() {
        QFETCH(QString, datei);
        QFETCH(QString, basis);
        const QString path = FDir.filePath(datei);
        BeispielNotenbuch()->Speichern(path);
        QStringList expected;
        for (const QString &suffix : Suffixe)
            expected.append(basis + suffix);
        QCOMPARE(MitgliedNamen(path), expected);

        auto geladen = std::make_unique<TNotenbuch>();
        geladen->Laden(path);
        QCOMPARE(geladen->Schueler().Count(), 3);
        QCOMPARE(geladen->Noten().Count(), 2);
    }

    // Saves the sample, loads it and checks values from every table. A LookupFach with an empty
    // course type still finds the subject, and 17 in the second oral slot is the empty-grade
    // value.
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
        const TFach *m = mueller->LookupFach(QStringLiteral("M"), QStringLiteral("GK"));
        QVERIFY(m);
        QCOMPARE(m->Schr()[0].Note, quint8(12));
        QCOMPARE(m->Mdl()[0].Note, quint8(16));
        QCOMPARE(m->Mdl()[1].Note, quint8(17));
        QCOMPARE(m->Note(), QStringLiteral("2"));
        QCOMPARE(m->uFehl()[0].FValue, quint8(2));
        const TFach *d = geladen->Schueler().Items(1)->LookupFach(QStringLiteral("M"), QString());
        QVERIFY(d->Mahnung());
        QCOMPARE(geladen->Noten().Items(0)->Items(1)->fix, true);
        QCOMPARE(geladen->Noten().Items(1)->Items(0)->TerminNr, 3);

        // Saving what was loaded gives the same members, byte for byte.
        const QString second = FDir.filePath(QStringLiteral("B.velt"));
        geladen->Speichern(second);
        QCOMPARE(MitgliedInhalte(second), MitgliedInhalte(first));
    }

    // Each encoding comes with the byte-order mark every member must start with. ANSI has none, so
    // its members must begin directly with the quote of the first header name.
    void encodingsRoundTrip_data() {
        QTest::addColumn<TTextEncoding>("encoding");
        QTest::addColumn<QByteArray>("bom");
        QTest::newRow("UTF-8") << TTextEncoding::Utf8 << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("UTF-16LE") << TTextEncoding::Utf16LE << QByteArray("\xFF\xFE");
        QTest::newRow("UTF-16BE") << TTextEncoding::Utf16BE << QByteArray("\xFE\xFF");
        QTest::newRow("ANSI") << TTextEncoding::Ansi << QByteArray();
    }
    // Every member of the saved archive must carry the row's mark.
    void encodingsRoundTrip() {
        QFETCH(TTextEncoding, encoding);
        QFETCH(QByteArray, bom);
        const QString path = FDir.filePath(QStringLiteral("Kodiert.velt"));
        BeispielNotenbuch(encoding)->Speichern(path);
        for (const QByteArray &member : MitgliedInhalte(path)) {
            QVERIFY(member.startsWith(bom));
            if (bom.isEmpty())
                QVERIFY(member.startsWith('"'));
        }

        // The global encoding is set back to UTF-8 before loading, so the ArchiveEncoding check
        // proves the load took the encoding from the archive's bytes. The names with Ö, ß and ö
        // and the dash prove the text was decoded correctly.
        setArchiveEncoding(TTextEncoding::Utf8);
        auto geladen = std::make_unique<TNotenbuch>();
        geladen->Laden(path);
        QCOMPARE(ArchiveEncoding(), encoding);
        QCOMPARE(geladen->Schueler().Items(1)->Name(), QStringLiteral("Özdemir"));
        QCOMPARE(geladen->Schueler().Items(2)->NameVorname(), QStringLiteral("Weiß, Björn"));
        QCOMPARE(geladen->Header().Bezeichnung(), QStringLiteral("Mathematik Q1 – Grundkurs"));

        // Written back in the encoding it was read in.
        const QString again = FDir.filePath(QStringLiteral("Wieder.velt"));
        geladen->Speichern(again);
        QCOMPARE(MitgliedInhalte(again), MitgliedInhalte(path));
    }

    // Each table is read as its own bytes say; the archive is written in its first table's
    // encoding, and the load says which table it converts.
    void eachTableIsReadInItsOwnEncoding() {
        // The header table is written in windows-1252, and the course table in UTF-8 without a
        // mark. The archive takes the header's encoding (Ansi), both tables are still decoded as
        // their own bytes say, and the load note names the converted table.
        const QString path = FDir.filePath(QStringLiteral("Kurs.velt"));
        const QString header = QStringLiteral(
            "Signatur;DateiVersion;Bezeichnung;Jahrgang;Semester;LehrerKuerzel;LehrerName;"
            "LehrerPasswort;LehrerVorname;LehrerAmtsBez;LehrerGeschlecht;AnzahlAbschnitte;"
            "Mahnung\r\n1;0;\"Bärenkurs\";\"Q2\";20241;\"KÖ\";\"Kühn\";\"\";\"\";\"OStR\";\"w\";4;"
            "0\r\n");
        // Supplies the windows-1252 bytes that mark the header, and later the expected saved line,
        // as ANSI.
        QStringEncoder toAnsi("windows-1252");
        ArchivSchreiben(path, {{QStringLiteral("Kurs_Header.txt"), toAnsi.encode(header)},
                               {QStringLiteral("Kurs.txt"),
                                QStringLiteral("Id;Fach;Kursart;Gruppe;Bezeichnung;Lehrer\r\n"
                                               "1;M;GK;Q2;Übung;KÖ\r\n")
                                    .toUtf8()}});
        auto buch = std::make_unique<TNotenbuch>();
        buch->Laden(path);
        QCOMPARE(ArchiveEncoding(), TTextEncoding::Ansi);
        QCOMPARE(buch->Header().LehrerName(), QStringLiteral("Kühn"));
        QCOMPARE(buch->Noten().Items(0)->Bez, QStringLiteral("Übung"));
        QVERIFY(LadeHinweise(buch->LadeInfo())
                    .contains(QStringLiteral("Die Tabelle „Kurs.txt“ ist in UTF-8 geschrieben, die "
                                             "Datei in windows-1252: Gesichert wird sie in "
                                             "windows-1252.")));

        // After the save, the course table is written in windows-1252 too. Its second line, split
        // at '\n', keeps the trailing '\r' of the CRLF ending.
        buch->Speichern(path);
        QCOMPARE(Mitglied(path, QStringLiteral("Kurs.txt")).split('\n').value(1),
                 toAnsi.encode(QStringLiteral("1;M;GK;Q2;Übung;KÖ\r")));
    }

    // Tables as other programs leave them: UTF-8 without a mark reads as UTF-8 and is written
    // back without one; bytes that are no text in a table's encoding are named.
    void tablesWithoutAMarkOrWithBadBytes_data() {
        // Each row gives the pupil table's bytes, the name the load must read, the expected load
        // note (empty for none) and the bytes a save must produce.
        QTest::addColumn<QByteArray>("schueler");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hinweis");
        QTest::addColumn<QByteArray>("gesichert");
        // The pupil row spells the name with the two UTF-8 bytes of ü and no mark.
        const QByteArray text =
            "IdNr;Status;Geschlecht;Jahrgang;Klasse;Name;Vorname;CollCount;GebDat;SchulNr;"
            "DB_IdNr;Tutor;PruefOrd;EMail;KoopDBIdNr;ExterneId;SchulEmail;Gruppe\r\n"
            "1;2;3;Q1;Q1a;M\xC3\xBCller;Lea;0;03.04.2008;1;10;;;;0;;;\r\n";
        QTest::newRow("UTF-8 without mark") << text << u"Müller"_s << QString() << text;
        // replace changes ungueltig itself, and the stream operators run left to right. So the
        // fourth column copies it with 0xFC already in place, and then turns that byte into the
        // UTF-8 form of U+FFFD.
        QByteArray ungueltig = "\xEF\xBB\xBF" + text;
        QTest::newRow("bytes that are no UTF-8 after its mark")
            << ungueltig.replace("\xC3\xBC", "\xFC") << u"M\uFFFDller"_s
            << u"Die Tabelle „Kurs_Schueler.txt“ enthält Bytes, die in UTF-8 kein Text sind; sie "
               "erscheinen als „\uFFFD“."_s
            << QByteArray(ungueltig).replace("\xFC", "\xEF\xBF\xBD");
    }
    // Only the pupil table is written. After load and save, the presence of a UTF-8 mark and the
    // data line must match the row's expected bytes.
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
        QCOMPARE(LadeHinweise(buch->LadeInfo()),
                 hinweis.isEmpty() ? QStringList() : QStringList{hinweis});
        buch->Speichern(path);
        const QByteArray tabelle = Mitglied(path, QStringLiteral("Kurs_Schueler.txt"));
        QCOMPARE(tabelle.startsWith("\xEF\xBB\xBF"), gesichert.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(tabelle.split('\n').value(1), gesichert.split('\n').value(1));
    }

    // A name another table brought in that the archive's encoding cannot hold stops the save
    // with a message naming pupil, field and character; the file stays as it was.
    void aCharacterTheEncodingCannotHoldStopsTheSave() {
        const QString path = FDir.filePath(QStringLiteral("Kurs.velt"));
        QStringEncoder toAnsi("windows-1252");
        ArchivSchreiben(
            path,
            {{QStringLiteral("Kurs_Header.txt"),
              toAnsi.encode(u"Signatur;Bezeichnung;Jahrgang;Semester;LehrerKuerzel;LehrerName;"
                            "LehrerPasswort;LehrerVorname;LehrerAmtsBez;LehrerGeschlecht;"
                            "AnzahlAbschnitte;Mahnung\r\n1;Bärenkurs;Q2;20241;KÖ;Kühn;;;OStR;w;4;0"
                            "\r\n"_s)},
             {QStringLiteral("Kurs_Schueler.txt"),
              u"IdNr;Status;Geschlecht;Jahrgang;Klasse;Name;Vorname;GebDat;SchulNr;DB_IdNr\r\n"
              "1;2;3;Q1;Q1a;Nowak;Łucja;03.04.2008;1;10\r\n"_s.toUtf8()}});
        const QByteArray vorher = DateiInhalt(path);
        auto buch = std::make_unique<TNotenbuch>();
        buch->Laden(path);
        QCOMPARE(buch->Schueler().Items(0)->Vorname(), u"Łucja"_s);
        try {
            buch->Speichern(path);
            QFAIL("gesichert, obwohl windows-1252 kein „Ł“ kennt");
        } catch (const EVeltarisError &e) {
            QVERIFY2(e.Message().contains(u"Das Zeichen „Ł“ in „Łucja“ (Feld „Vorname“, Zeile 2, "
                                          "Nowak, Łucja) lässt sich in der Kodierung windows-1252 "
                                          "der Datei nicht speichern."_s),
                     qPrintable(e.Message()));
        }
        QCOMPARE(DateiInhalt(path), vorher);
    }

    // A full book is loaded first. Then the empty archive is loaded: a 22-byte
    // end-of-central-directory record (signature plus 18 zero bytes) with no members.
    void emptyArchiveKeepsTheHeader() {
        const QString full = FDir.filePath(QStringLiteral("Voll.velt"));
        BeispielNotenbuch()->Speichern(full);
        auto buch = std::make_unique<TNotenbuch>();
        buch->Laden(full);

        const QString empty = FDir.filePath(QStringLiteral("Leer.velt"));
        QFile file(empty);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
        file.close();
        // The encoding is preset to UTF-16BE so the check below proves an empty archive sets it
        // back to UTF-8. Pupils and courses are cleared, but the header keeps the values of the
        // earlier load.
        setArchiveEncoding(TTextEncoding::Utf16BE);
        buch->Laden(empty);
        QCOMPARE(ArchiveEncoding(), TTextEncoding::Utf8);
        QCOMPARE(buch->Schueler().Count(), 0);
        QCOMPARE(buch->Noten().Count(), 0);
        QCOMPARE(buch->Header().LehrerKuerzel(), QStringLiteral("WEI"));
        QCOMPARE(buch->Header().Semester(), 20252);
    }

    // Only the pupil table exists, and it is named in different case than the archive. The pupil
    // loads without subject choices, there are no courses, and the header has the default teacher
    // name also seen in the default header below.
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

    // With empty lists and a default header, the header table lists its field names quoted in this
    // order. Its defaults are written with text quoted and numbers bare.
    void defaultHeaderIsWrittenInFieldOrder() {
        const QString path = FDir.filePath(QStringLiteral("Neu.velt"));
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

    void headerValuesAreCarriedThrough() {
        // DateiVersion is not read and always written as 0; "-1" is a true warning flag, and
        // like every value the teacher did not change it goes back as it was written.
        const QString path = FDir.filePath(QStringLiteral("Alt.velt"));
        // This header uses ',' while the table separator is ';', so the load has to find the
        // separator from the file.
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
        buch->Speichern(again);
        const QList<QByteArray> lines =
            Mitglied(again, QStringLiteral("Neu_Header.txt")).split('\n');
        // The saved line uses ';', writes DateiVersion as 0, keeps -815 and -1, and keeps the text
        // fields unquoted as they were read, unlike the quoted default header.
        QCOMPARE(lines.value(1), QByteArray("-815;0;Alt;Q2;20239;X;Y;pw;Z;StD;w;4;-1\r"));

        // After SemesterSetzen only the Semester field differs from the line before.
        buch->SemesterSetzen(20241);
        buch->Speichern(again);
        QCOMPARE(Mitglied(again, QStringLiteral("Neu_Header.txt")).split('\n').value(1),
                 QByteArray("-815;0;Alt;Q2;20241;X;Y;pw;Z;StD;w;4;-1\r"));
    }

    // Every member name is upper-cased and the archive is named in lower case. The load still
    // finds all tables and reports no rename, so base names are compared ignoring case.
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

    // A save under another file name writes members with the new base, and loading that file
    // reports no rename.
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

    // A plain file copy keeps the members named after A. The load reports the rename with the old
    // base "A", still reads everything, and the next save writes members under C.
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

    // Two header tables with the bases A and B, neither matching "Mix", leave no way to choose.
    // The load must throw naming the file, and the sample book loaded before keeps its 3 pupils.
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

    // Files saved with ';' still load after the separator is switched to ','. Both the grades and
    // the course members are read.
    void otherRegionalSeparatorReadsOurFiles() {
        const QString path = SpeichernNach(QStringLiteral("Semi.velt"));
        QVERIFY(Mitglied(path, QStringLiteral("Semi_Index.txt")).contains("\"Index\";\"IdNr\""));
        setTableSeparator(u',');
        auto buch = std::make_unique<TNotenbuch>();
        buch->Laden(path);
        QCOMPARE(buch->Schueler().Count(), 3);
        QCOMPARE(buch->Schueler().Items(0)->Faecher().Items(0)->Schr()[0].Note, quint8(12));
        QCOMPARE(buch->Noten().Items(0)->Count(), 2);
        // and writes its own separator from then on
        const QString komma = FDir.filePath(QStringLiteral("Komma.velt"));
        buch->Speichern(komma);
        QVERIFY(
            Mitglied(komma, QStringLiteral("Komma_Schueler.txt")).contains("\"IdNr\",\"Status\""));
    }

    // The course ids are 10, 20, 30 and 20 again. The index refers to 20 twice with the same row,
    // to 10 once, and to 99, which no course has.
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
        // Courses are renumbered 1 to 4 in file order. Each course with id 20 gets both index rows
        // of 20, course 30 gets none, and the row for 99 is dropped.
        QCOMPARE(buch->Noten().Count(), 4);
        QCOMPARE(buch->Noten().Items(0)->Count(), 1);
        QCOMPARE(buch->Noten().Items(1)->Count(), 2); // listed twice, kept twice
        QCOMPARE(buch->Noten().Items(2)->Count(), 0);
        QCOMPARE(buch->Noten().Items(3)->Count(), 2); // shares Id 20
        QVERIFY(buch->Noten().Items(1)->Items(0)->fix);
        QCOMPARE(buch->Noten().Items(1)->Items(0)->TerminNr, 2);

        // Each course collects the same members whichever way it reads them.
        const auto archive = TZipArchive::OpenForReading(path);
        // Reads the index table through TTextData with the opened archive passed in. Loading id 20
        // into a bare TNote must give the same members as the loaded second course.
        TTextData index(FDir.filePath(QStringLiteral("Kurse_Index.txt")), u';', TTextData::ModeRead,
                        TTextEncoding::Utf8, archive.get());
        TNote zwanzig({}, {}, {}, {}, {});
        zwanzig.LoadFromFile(20, index);
        QCOMPARE(zwanzig.ToString(), buch->Noten().Items(1)->ToString());

        const QString again = FDir.filePath(QStringLiteral("Neu.velt"));
        buch->Speichern(again);
        // Only the ids change; the rest of each record is as it was read.
        QCOMPARE(Mitglied(again, QStringLiteral("Neu.txt")),
                 Tabelle(QStringLiteral(
                     "\"Id\";\"Fach\";\"Kursart\";\"Gruppe\";\"Bezeichnung\";\"Lehrer\"\n"
                     "1;M;GK;Q1;M1;A\n2;D;LK;Q1;D1;B\n3;E;GK;Q1;E1;C\n4;PH;GK;Q2;PH1;D\n")));
        // In the saved index each row carries its course's new number: 10 became 1 and both 20s
        // became 2 and 4. The row for 99 is gone.
        QCOMPARE(Mitglied(again, QStringLiteral("Neu_Index.txt")),
                 Tabelle(QStringLiteral("\"Index\";\"IdNr\";\"Fix\";\"TerminNr\"\n"
                                        "1;6;0;0\n2;5;1;2\n2;5;1;2\n4;5;1;2\n4;5;1;2\n")));
    }

    // Unlike the subject lookups, course lookups compare exactly: "d" or "q1" find nothing. The
    // three-argument form matches subject, group and name.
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

    // Each row gives the bytes to write as Kaputt.velt and the pieces the error message must
    // contain. good is a complete saved sample, cut in half or by 5 bytes at the end to break its
    // structure.
    void badArchivesLeaveTheGradeBookAlone_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QStringList>("meldung");
        const QByteArray good = DateiInhalt(SpeichernNach(QStringLiteral("Gut.velt")));
        QTest::newRow("not a zip") << QByteArray("Name;Vorname\r\nMüller;Anna\r\n")
                                   << QStringList{QStringLiteral("kein ZIP-Archiv")};
        QTest::newRow("empty file") << QByteArray() << QStringList{QStringLiteral("leer")};
        QTest::newRow("truncated")
            << good.left(good.size() / 2) << QStringList{QStringLiteral("Kaputt.velt")};
        QTest::newRow("cut at the end")
            << good.left(good.size() - 5) << QStringList{QStringLiteral("Kaputt.velt")};
        QTest::newRow("white space member")
            << ArchivBytes({{QStringLiteral("Kaputt_Schueler.txt"), QByteArray(" \r\n \t\r\n")}})
            << QStringList{QStringLiteral("Kaputt_Schueler.txt"), QStringLiteral("leer")};
        QTest::newRow("header without Semester")
            << ArchivBytes({{QStringLiteral("Kaputt_Header.txt"),
                             Tabelle(QStringLiteral(
                                 "Signatur;Bezeichnung;Jahrgang;LehrerKuerzel;"
                                 "LehrerName;LehrerPasswort;LehrerVorname;"
                                 "LehrerAmtsBez;LehrerGeschlecht;"
                                 "AnzahlAbschnitte;Mahnung\n1;x;EF;a;b;c;d;e;f;2;0\n"))}})
            << QStringList{QStringLiteral("Kaputt_Header.txt"), QStringLiteral("„Semester“")};
        QTest::newRow("choices without Fachkrz")
            << ArchivBytes(
                   {{QStringLiteral("Kaputt_SchuelerFaecher.txt"),
                     Tabelle(QStringLiteral("Name;Vorname;GebDat;Geschlecht;Kursart;Note;"
                                            "FehlStd;UFehlStd\nA;B;01.01.2008;3;GK;2;0;0\n"))}})
            << QStringList{QStringLiteral("Kaputt_SchuelerFaecher.txt"),
                           QStringLiteral("„Fachkrz“")};
        // The archive has members, but none is a table of a grade file, so the message lists their
        // names.
        QTest::newRow("files but no table")
            << ArchivBytes({{QStringLiteral("Urlaub.jpg"), QByteArray("\xFF\xD8\xFF")},
                            {QStringLiteral("Liste.txt"), QByteArray("Name\r\n")}})
            << QStringList{QStringLiteral("keine Tabellen einer Notendatei"),
                           QStringLiteral("„Urlaub.jpg“, „Liste.txt“")};
        QTest::newRow("crc error")
            << KaputtePruefsumme(good) << QStringList{QStringLiteral("Kaputt.velt")};
        // Shapes no school program writes, refused before they cost memory.
        QStringList felder;
        for (int i = 0; i <= TTextData::MaxFelder; ++i)
            felder.append(u"F%1"_s.arg(i));
        QTest::newRow("1,001 fields") << ArchivBytes({{QStringLiteral("Kaputt_Schueler.txt"),
                                                       Tabelle(felder.join(u';') + u"\n1\n"_s)}})
                                      << QStringList{QStringLiteral("Kaputt_Schueler.txt"),
                                                     QStringLiteral("mehr als 1.000 Felder")};
        // The header plus TTextData::MaxZeilen data lines gives one line more than allowed.
        QTest::newRow("1,000,001 lines")
            << ArchivBytes({{QStringLiteral("Kaputt_Schueler.txt"),
                             QByteArray("IdNr;Name\r\n") +
                                 QByteArray("1;a\r\n").repeated(TTextData::MaxZeilen)}})
            << QStringList{QStringLiteral("Kaputt_Schueler.txt"),
                           QStringLiteral("mehr als 1.000.000 Zeilen")};
        QTest::newRow("a line of a million separators")
            << ArchivBytes({{QStringLiteral("Kaputt_Schueler.txt"),
                             QByteArray("IdNr;Name\r\n1;a\r\n2;b") +
                                 QByteArray(TTextData::MaxZeichen, ';') + "\r\n"}})
            << QStringList{QStringLiteral("Kaputt_Schueler.txt"),
                           QStringLiteral("Zeile 3 ist länger als 1.000.000 Zeichen")};
    }

    // What is named as archive must be a regular file of a sensible size; a pipe would block
    // the program for ever, a device or a huge file fill its memory.
    void onlyRegularFilesAreRead_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("pipe") << "pipe"
                              << "keine gewöhnliche Datei";
        QTest::newRow("device") << "device"
                                << "keine gewöhnliche Datei";
        QTest::newRow("too large") << "large"
                                   << "größer als die 256 MB";
    }
    // A FIFO from mkfifo, /dev/zero or a sparse file one byte over GroessteDatei must each be
    // refused before reading. The sample book keeps its 3 pupils.
    void onlyRegularFilesAreRead() {
        QFETCH(QString, art);
        QFETCH(QString, meldung);
        QString path = FDir.filePath(art + u".velt"_s);
        if (art == u"pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (art == u"device")
            path = QStringLiteral("/dev/zero");
        else {
            QFile gross(path); // sparse: no disk space taken
            QVERIFY(gross.open(QIODevice::WriteOnly) && gross.resize(GroessteDatei + 1));
        }
        auto buch = BeispielNotenbuch();
        try {
            buch->Laden(path);
            QFAIL("only a regular file may be read");
        } catch (const EVeltarisError &e) {
            QVERIFY2(e.Message().contains(meldung), qPrintable(e.Message()));
        }
        QCOMPARE(buch->Schueler().Count(), 3);
    }

    // Long lines cost their length: a record with a million separators, a line of quotes that
    // never close.
    void longLinesLoad() {
        // The first pupil line carries 900,000 extra separators, below the line limit refused
        // above. The second opens a quote followed by 100,000 pieces of 'a;"', so quotes never
        // balance.
        const QString path = FDir.filePath(QStringLiteral("Lang.velt"));
        const QByteArray kopf = "IdNr;Status;Geschlecht;Jahrgang;Klasse;Name;Vorname;GebDat;"
                                "SchulNr;DB_IdNr\r\n";
        ArchivSchreiben(
            path, {{QStringLiteral("Lang_Schueler.txt"),
                    kopf + "1;2;3;Q1;Q1a;Kühn;Lea;03.04.2008;1;10" + QByteArray(900000, ';') +
                        "\r\n2;2;3;Q1;Q1a;\"" + QByteArray("a;\"").repeated(100000) + "\r\n"}});
        auto buch = std::make_unique<TNotenbuch>();
        buch->Laden(path);
        // Both records still load as two pupils, and the first keeps DB_Idnr 10 although its line
        // ends in empty fields.
        QCOMPARE(buch->Schueler().Count(), 2);
        QCOMPARE(buch->Schueler().Items(0)->DB_Idnr(), 10);
    }
    // The load goes into a sample book with the encoding preset to UTF-16LE. Afterwards the book's
    // pupils, courses and header, and that encoding, must be exactly as before the failed load.
    void badArchivesLeaveTheGradeBookAlone() {
        QFETCH(QByteArray, inhalt);
        QFETCH(QStringList, meldung);
        const QString path = FDir.filePath(QStringLiteral("Kaputt.velt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(inhalt);
        file.close();

        auto buch = BeispielNotenbuch();
        setArchiveEncoding(TTextEncoding::Utf16LE);
        try {
            buch->Laden(path);
            QFAIL("the load should have failed");
        } catch (const EVeltarisError &e) {
            for (const QString &part : meldung)
                QVERIFY2(e.Message().contains(part), qPrintable(e.Message()));
        }
        QCOMPARE(buch->Schueler().Count(), 3);
        QCOMPARE(buch->Noten().Count(), 2);
        QCOMPARE(buch->Header().LehrerName(), QStringLiteral("Weiß"));
        QCOMPARE(ArchiveEncoding(), TTextEncoding::Utf16LE);
    }

    // Another program (a sync client, a second window) touches the archive while it is read:
    // the load refuses what it read, and the open book stays as it was.
    void archiveChangedWhileReadIsRefused_data() {
        QTest::addColumn<TAenderung>("aenderung");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("grown in place") << TAenderung::Angehaengt << QStringLiteral("verändert");
        QTest::newRow("deleted") << TAenderung::Geloescht << QStringLiteral("gelöscht");
        QTest::newRow("replaced") << TAenderung::Ersetzt << QStringLiteral("ersetzt");
    }
    // The hook runs once the archive is open, and only for this path. It appends bytes, deletes
    // the file, or renames the other saved archive over it, according to the row.
    void archiveChangedWhileReadIsRefused() {
        QFETCH(TAenderung, aenderung);
        QFETCH(QString, meldung);
        const QString path = SpeichernNach(QStringLiteral("Kurs.velt"));
        const QString andere = SpeichernNach(QStringLiteral("Andere.velt"));
        SetAfterOpenHook([&](const QString &aGeoeffnet) {
            if (aGeoeffnet != path)
                return;
            if (aenderung == TAenderung::Angehaengt) {
                QFile datei(path);
                if (datei.open(QIODevice::Append))
                    datei.write("angehängt");
            } else if (aenderung == TAenderung::Geloescht) {
                QFile::remove(path);
            } else {
                ::rename(QFile::encodeName(andere).constData(),
                         QFile::encodeName(path).constData());
            }
        });
        auto buch = BeispielNotenbuch();
        // The edit marks the book as changed, and both that flag and the value must survive the
        // refused load.
        buch->SemesterSetzen(20261); // an edit of the open book, which must survive
        try {
            buch->Laden(path);
            // The lambda holds references to locals of this slot, so the hook is cleared on both
            // paths before the slot can return.
            SetAfterOpenHook({});
            QFAIL("the load should have failed");
        } catch (const EVeltarisError &e) {
            SetAfterOpenHook({});
            QVERIFY2(e.Message().contains(meldung), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(QStringLiteral("Kurs.velt")), qPrintable(e.Message()));
        }
        QCOMPARE(buch->Schueler().Count(), 3);
        QCOMPARE(buch->Noten().Count(), 2);
        QCOMPARE(buch->Header().Semester(), 20261);
        QVERIFY(buch->Geaendert());
    }

    // A course table whose header line has no separator ends the load with ESilentAbort rather
    // than an error message, and the sample's 2 courses stay.
    void headerLineWithoutSeparatorAbortsSilently() {
        const QString path = FDir.filePath(QStringLiteral("Still.velt"));
        ArchivSchreiben(path, {{QStringLiteral("Still.txt"), Tabelle(QStringLiteral("Id\n1\n"))}});
        auto buch = BeispielNotenbuch();
        QVERIFY_THROWS_EXCEPTION(ESilentAbort, buch->Laden(path));
        QCOMPARE(buch->Noten().Count(), 2);
    }

    // The python script writes one deflated member of 257 chunks of 1 MiB, one MiB over the limit,
    // while the archive itself stays small because repeated bytes compress well. The message must
    // name the limit and the member.
    void oversizedMemberIsRefused() {
        const QString path = FDir.filePath(QStringLiteral("Gross.velt"));
        const QString script =
            QStringLiteral("import sys, zipfile\n"
                           "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                           "    with z.open('Gross_Schueler.txt', 'w', force_zip64=True) as f:\n"
                           "        chunk = b'a' * (1 << 20)\n"
                           "        for _ in range(257): f.write(chunk)\n");
        QCOMPARE(Ausfuehren(QStringLiteral("python3"), {QStringLiteral("-c"), script, path}), 0);
        auto buch = BeispielNotenbuch();
        try {
            buch->Laden(path);
            QFAIL("a member beyond the limit must be refused");
        } catch (const EVeltarisError &e) {
            QVERIFY2(e.Message().contains(QStringLiteral("256 MiB")), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(QStringLiteral("Gross_Schueler.txt")),
                     qPrintable(e.Message()));
        }
        QCOMPARE(buch->Schueler().Count(), 3);
    }

    // Archives other tools packed from our tables: as they are, from a folder ("zip -r" of
    // an unpacked folder, a desktop's "compress"), or with "./" before each name. They load
    // whole, and a save writes the same tables.
    void archivesOfOtherToolsLoad_data() {
        QTest::addColumn<QString>("werkzeug");
        QTest::addColumn<QString>("vorsatz"); // what stands before each table's name
        QTest::addColumn<QString>("ordner");  // the folder the protocol names
        for (const char *werkzeug : {"python", "zip"}) {
            QTest::addRow("%s, flat", werkzeug) << werkzeug << QString() << QString();
            QTest::addRow("%s, folder", werkzeug) << werkzeug << u"Kurs/"_s << u"Kurs/"_s;
            QTest::addRow("%s, ./", werkzeug) << werkzeug << u"./"_s << QString();
            QTest::addRow("%s, ./ and folder", werkzeug)
                << werkzeug << u"./Noten 2025/"_s << u"Noten 2025/"_s;
        }
    }
    // The members of our archive are unpacked into a temporary folder under the prefix and packed
    // again by the tool. The load must report the expected folder and UTF-8, and a save must give
    // our members' bytes under the new base.
    void archivesOfOtherToolsLoad() {
        QFETCH(QString, werkzeug);
        QFETCH(QString, vorsatz);
        QFETCH(QString, ordner);
        const QString ours = SpeichernNach(QStringLiteral("Kurs.velt"));
        QTemporaryDir members;
        QVERIFY(QDir(members.path()).mkpath(vorsatz.isEmpty() ? u"."_s : vorsatz));
        auto archive = TZipArchive::OpenForReading(ours);
        QStringList names;
        for (int i = 0; i < archive->MemberCount(); ++i) {
            QFile file(members.filePath(vorsatz + archive->MemberName(i)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(archive->ReadMember(i));
            names.append(vorsatz + archive->MemberName(i));
        }
        const QString theirs = FDir.filePath(QStringLiteral("Fremd/Kurs.velt"));
        // Rows share this path, and zip adds to an existing archive, so an earlier result is
        // removed first.
        QFile::remove(theirs);
        QVERIFY(QDir(FDir.path()).mkpath(QStringLiteral("Fremd")));
        if (werkzeug == QStringLiteral("zip")) {
            // "-r" of the folder: it is a member of its own, the first one.
            const QStringList was = ordner.isEmpty() ? names : QStringList{vorsatz};
            // -q silences output, -X leaves out extra file attributes, and -r walks the folder, so
            // zip gets the folder itself when there is one.
            QCOMPARE(Ausfuehren(QStringLiteral("zip"),
                                QStringList{QStringLiteral("-q"), QStringLiteral("-X"),
                                            QStringLiteral("-r"), theirs} +
                                    was,
                                members.path()),
                     0);
        } else {
            // Python stores each path as given, "./" included, as the member name.
            const QString script = QStringLiteral(
                "import sys, zipfile\n"
                "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                "    for n in sys.argv[2:]: z.write(n, arcname=n)\n");
            QCOMPARE(Ausfuehren(QStringLiteral("python3"),
                                QStringList{QStringLiteral("-c"), script, theirs} + names,
                                members.path()),
                     0);
        }
        auto buch = std::make_unique<TNotenbuch>();
        QCOMPARE(buch->Laden(theirs).Ordner, ordner);
        QCOMPARE(buch->Schueler().Count(), 3);
        QCOMPARE(ArchiveEncoding(), TTextEncoding::Utf8);
        const QString back = FDir.filePath(QStringLiteral("Fremd/Zurueck.velt"));
        buch->Speichern(back);
        QCOMPARE(MitgliedInhalte(back), MitgliedInhalte(ours));
        QCOMPARE(MitgliedNamen(back).first(), QStringLiteral("Zurueck_Header.txt"));
    }

    // Files of the archive the book does not know (a note, a logo) go back into every save,
    // after the tables, with their names and bytes.
    void otherMembersAreWrittenBack() {
        const QString ours = SpeichernNach(QStringLiteral("Kurs.velt"));
        // The byte count is passed because the data holds a NUL, which would otherwise end the
        // array early.
        const QByteArray logo("\x89PNG\r\n\x1a\n\0\x01\x02", 11);
        // "Notizen/Kurs.txt" is named like the course table, but lies elsewhere.
        const TMitglieder fremde{{u"Hinweise.txt"_s, QByteArray("Bitte bis Freitag.\r\n")},
                                 {u"Notizen/Kurs.txt"_s, QByteArray("Raum 204\r\n")},
                                 {u"bilder/logo.png"_s, logo}};
        const QString path = FDir.filePath(QStringLiteral("Mit/Kurs.velt"));
        QVERIFY(QDir(FDir.path()).mkpath(QStringLiteral("Mit")));
        // Two foreign files come first, then our five tables, then a bare folder entry and the
        // logo. The load counts three foreign members, so the folder entry is not one of them.
        ArchivSchreiben(path, fremde.mid(0, 2) + Mitglieder(ours) +
                                  TMitglieder{{u"bilder/"_s, {}}, fremde.last()});
        auto buch = std::make_unique<TNotenbuch>();
        QCOMPARE(buch->Laden(path).FremdeMitglieder.size(), 3);
        QCOMPARE(buch->Schueler().Count(), 3);
        const QString back = FDir.filePath(QStringLiteral("Mit/Zurueck.velt"));
        buch->Speichern(back);
        const TMitglieder gesichert = Mitglieder(back);
        // The save writes the five tables first and then the three foreign members in their
        // original order, 8 in all.
        QCOMPARE(gesichert.size(), 8);
        QCOMPARE(gesichert.mid(5), fremde);
        QCOMPARE(MitgliedInhalte(back).mid(0, 5), MitgliedInhalte(ours));
    }

    // Two folders with tables, or tables of the file's name both at the top and in a
    // folder: which set is meant cannot be told, and nothing is guessed.
    void twoSetsOfTablesAreRefused_data() {
        QTest::addColumn<QStringList>("vorsaetze");
        QTest::newRow("two folders") << QStringList{u"A/"_s, u"B/"_s};
        QTest::newRow("top and folder") << QStringList{QString(), u"Kopie/"_s};
    }
    // Every table of our archive is copied under each prefix. The load must name every set and
    // keep the book's edit.
    void twoSetsOfTablesAreRefused() {
        QFETCH(QStringList, vorsaetze);
        const QString ours = SpeichernNach(QStringLiteral("Kurs.velt"));
        TMitglieder mitglieder;
        for (const QString &vorsatz : vorsaetze)
            for (const auto &[name, inhalt] : Mitglieder(ours))
                mitglieder.append({vorsatz + name, inhalt});
        const QString path = FDir.filePath(QStringLiteral("Doppelt/Kurs.velt"));
        QVERIFY(QDir(FDir.path()).mkpath(QStringLiteral("Doppelt")));
        ArchivSchreiben(path, mitglieder);
        auto buch = BeispielNotenbuch();
        buch->SemesterSetzen(20261);
        try {
            buch->Laden(path);
            QFAIL("a load that cannot tell which tables to read must fail");
        } catch (const EVeltarisError &e) {
            QVERIFY2(e.Message().contains(u"mehreren Ordnern"_s), qPrintable(e.Message()));
            for (const QString &vorsatz : vorsaetze)
                QVERIFY2(e.Message().contains(vorsatz + u"Kurs"_s), qPrintable(e.Message()));
        }
        QCOMPARE(buch->Header().Semester(), 20261);
    }

    // unzip -t tests every member of the archive, and -q keeps it quiet. The umlaut in the file
    // name is part of what is tested.
    void ourArchivesPassUnzipTest() {
        const QString path = SpeichernNach(QStringLiteral("Prüfung.velt"));
        QCOMPARE(Ausfuehren(QStringLiteral("unzip"), {QStringLiteral("-tq"), path}), 0);
    }

    void failedSaveLeavesThePreviousFile() {
        // A name so long that no temporary file can stand beside it makes the save fail
        // after the archive was built, even for root.
        const QString path = FDir.filePath(QString(246, u'n') + QStringLiteral(".velt"));
        BeispielNotenbuch()->Speichern(path);
        const QByteArray before = DateiInhalt(path);
        auto leer = std::make_unique<TNotenbuch>();
        try {
            leer->KopieSpeichern(path);
            QFAIL("the save should have failed");
        } catch (const EVeltarisError &e) {
            QVERIFY2(e.Message().contains(QStringLiteral("unverändert")), qPrintable(e.Message()));
        }
        QCOMPARE(DateiInhalt(path), before);
        // Exactly one file in the folder carries the long stem, so the failed save left nothing
        // beside it.
        QCOMPARE(QDir(FDir.path()).entryList(QDir::Files).filter(QString(246, u'n')).size(), 1);
    }

    // A save replaces the content, not what the file is: its mode, group and owner stay, a
    // link stays a link, and a pipe or device is refused rather than replaced.
    void saveKeepsWhatTheFileIs() {
        // The target gets mode 0640, and when running as root also owner 65534 and group 100,
        // since only root may hand a file to another owner. The book is then loaded and saved
        // through a symbolic link to it.
        const QString datei = FDir.filePath(QStringLiteral("Geteilt.velt"));
        BeispielNotenbuch()->Speichern(datei);
        const QByteArray name = QFile::encodeName(datei);
        QCOMPARE(::chmod(name.constData(), 0640), 0);
        const bool root = ::geteuid() == 0;
        if (root) // another owner and group, as on a shared drive
            QCOMPARE(::chown(name.constData(), 65534, 100), 0);
        const QString link = FDir.filePath(QStringLiteral("Verweis.velt"));
        QVERIFY(QFile::link(datei, link));

        auto buch = std::make_unique<TNotenbuch>();
        buch->Laden(link);
        buch->SemesterSetzen(20242);
        buch->Speichern(link);
        QVERIFY(QFileInfo(link).isSymLink());
        struct stat danach {};
        QCOMPARE(::stat(name.constData(), &danach), 0);
        // Masking with 07777 drops the file-type bits, leaving permission and special bits to
        // compare.
        QCOMPARE(danach.st_mode & 07777, mode_t(0640));
        if (root) {
            QCOMPARE(danach.st_uid, uid_t(65534));
            QCOMPARE(danach.st_gid, gid_t(100));
        }
        // Loading the target directly shows the edit made through the link.
        auto wieder = std::make_unique<TNotenbuch>();
        wieder->Laden(datei);
        QCOMPARE(wieder->Header().Semester(), 20242);

        // KopieSpeichern into a FIFO must be refused, and stat afterwards shows the FIFO still in
        // place.
        const QString rohr = FDir.filePath(QStringLiteral("Rohr.velt"));
        QCOMPARE(::mkfifo(QFile::encodeName(rohr).constData(), 0600), 0);
        try {
            buch->KopieSpeichern(rohr);
            QFAIL("a pipe is no file to save into");
        } catch (const EVeltarisError &e) {
            QVERIFY2(e.Message().contains(u"keine gewöhnliche Datei"_s), qPrintable(e.Message()));
        }
        struct stat pipe {};
        QCOMPARE(::stat(QFile::encodeName(rohr).constData(), &pipe), 0);
        QVERIFY(S_ISFIFO(pipe.st_mode));
    }

    // Whatever stops the save, the archive the teacher had stays as it was, the message
    // says why in German, and no half-written file is left beside it.
    void failedSaveKeepsThePreviousArchive_data() { SchreibfehlerZeilen(); }
    void failedSaveKeepsThePreviousArchive() {
        const QString quelle = SpeichernNach(QStringLiteral("Quelle.velt"));
        // ordner holds Kurs.velt with the saved sample's bytes, set up to fail in the way the row
        // names.
        FEHLERORDNER(ordner, QStringLiteral("Kurs.velt"), DateiInhalt(quelle));
        const QByteArray vorher = ordner.Inhalt();
        auto geaendert = BeispielNotenbuch();
        geaendert->SemesterSetzen(20261);
        try {
            geaendert->KopieSpeichern(ordner.Pfad());
            QFAIL("the save should have failed");
        } catch (const EVeltarisError &e) {
            // The expected reason depends on the failure kind: a write-protected place, a full
            // disk, or any other failure when the new file takes the old one's place. Every
            // message must also say the file is unchanged.
            const QString erwartet =
                fehler == TSchreibfehler::NurLesen ? QStringLiteral("darf nicht geschrieben")
                : fehler == TSchreibfehler::Voll   ? QStringLiteral("Datenträger voll")
                                                   : QStringLiteral("an die Stelle der alten");
            QVERIFY2(e.Message().contains(erwartet), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(QStringLiteral("unverändert")), qPrintable(e.Message()));
        }
        // The old content must be unchanged, and Reste must be empty, so no half-written file
        // remains.
        QCOMPARE(ordner.Inhalt(), vorher);
        QCOMPARE(ordner.Reste(), QStringList());
    }

private:
    // Writes a fresh sample book as a copy into FDir under aName and returns the path.
    QString SpeichernNach(const QString &aName) {
        const QString path = FDir.filePath(aName);
        BeispielNotenbuch()->KopieSpeichern(path);
        return path;
    }

    // Every call reuses bytes.velt, so the returned copy of the bytes is all that remains of each
    // archive.
    QByteArray ArchivBytes(const TMitglieder &aMitglieder) {
        const QString path = FDir.filePath(QStringLiteral("bytes.velt"));
        ArchivSchreiben(path, aMitglieder);
        return DateiInhalt(path);
    }

    // Flips a byte inside the first member's compressed data.
    static QByteArray KaputtePruefsumme(QByteArray aArchive) {
        const int nameLength = quint8(aArchive[26]) | (quint8(aArchive[27]) << 8);
        const int extraLength = quint8(aArchive[28]) | (quint8(aArchive[29]) << 8);
        const int data = 30 + nameLength + extraLength;
        aArchive[data + 4] = char(aArchive[data + 4] ^ 0x01);
        return aArchive;
    }

    // One temporary folder serves every slot of the test object and is removed with it. Slots
    // reuse file names, so later saves overwrite earlier ones.
    QTemporaryDir FDir;
};

QTEST_GUILESS_MAIN(TstNoten)
#include "tst_noten.moc"
