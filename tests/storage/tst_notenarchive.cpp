// Archives the grade book did not write itself, or not as it is now: broken ones, files
// that are no archive, archives changed while read, and archives other tools packed.

#include "ArchivHelfer.h"
#include "NotenbuchFixture.h"
#include "NotendateiFixture.h"
#include "uDateien.h"
#include "uDebianWerkzeug.h"
#include "uErrors.h"
#include "uTestUmgebung.h"
#include "uTextData.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <sys/stat.h>

// What another program does to an archive while it is read.
enum class TAenderung { Angehaengt, Geloescht, Ersetzt };
// Registering the enum as a metatype lets QTest::addColumn<TAenderung> and QFETCH carry it as a
// column of test data.
Q_DECLARE_METATYPE(TAenderung)

using namespace Qt::StringLiterals;

namespace {

// Runs the program in aDir and waits up to 60 seconds. The result is the exit code only after a
// normal exit. A timeout, a crash or a program that never started (waitForFinished then returns
// false) all give -1, so a caller's comparison with 0 fails in each case.
int Ausfuehren(const QString &aProgram, const QStringList &aArgs, const QString &aDir = {}) {
    QProcess process;
    process.setWorkingDirectory(aDir);
    process.start(aProgram, aArgs);
    if (!process.waitForFinished(60000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

// Each slot works on the fixture's folder FDir and its sample book. The sample book holds three
// students, two grades and the teacher name "Weiß", and the tests compare against those numbers
// after a failed load to prove it was left untouched.
class TstNotenArchive : public TTestNotendatei {
    Q_OBJECT

private slots:
    // QtTest calls initTestCase once before all tests, and init before each test function.
    void initTestCase() { TestumgebungEinrichten(); }
    void init() { Einrichten(); }

    // Each row holds raw bytes written as Kaputt.velt and a list of fragments. Every fragment must
    // appear in the error message. The broken variants are cut from "good", a real saved archive,
    // so they differ from a valid one only by the damage.
    void badArchivesLeaveTheGradeBookAlone_data() {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QStringList>("meldung");
        const QByteArray good = DateiInhalt(SpeichernNach(QStringLiteral("Gut.velt")));
        QTest::newRow("not a zip") << QByteArray("Name;Vorname\r\nMüller;Anna\r\n")
                                   << QStringList{QStringLiteral("kein ZIP-Archiv")};
        QTest::newRow("empty file") << QByteArray() << QStringList{QStringLiteral("leer")};
        // Keeping only the first half leaves a local header with no central directory. Here the
        // message can only name the file itself.
        QTest::newRow("truncated")
            << good.left(good.size() / 2) << QStringList{QStringLiteral("Kaputt.velt")};
        // Dropping the last five bytes cuts into the end-of-central-directory record at the tail
        // of a zip, unless the archive carries a comment.
        QTest::newRow("cut at the end")
            << good.left(good.size() - 5) << QStringList{QStringLiteral("Kaputt.velt")};
        // A member holding only spaces, tabs and line breaks counts as empty. The message names
        // both the member and "leer".
        QTest::newRow("white space member")
            << ArchivBytes({{QStringLiteral("Kaputt_Schueler.txt"), QByteArray(" \r\n \t\r\n")}})
            << QStringList{QStringLiteral("Kaputt_Schueler.txt"), QStringLiteral("leer")};
        // Every column of the header table is present except Semester, and the message must quote
        // the missing column by name.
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
        // The members bear no table names of a grade book. The message lists each member, quoted
        // and in archive order.
        QTest::newRow("files but no table")
            << ArchivBytes({{QStringLiteral("Urlaub.jpg"), QByteArray("\xFF\xD8\xFF")},
                            {QStringLiteral("Liste.txt"), QByteArray("Name\r\n")}})
            << QStringList{QStringLiteral("keine Tabellen einer Notendatei"),
                           QStringLiteral("„Urlaub.jpg“, „Liste.txt“")};
        QTest::newRow("crc error")
            << KaputtePruefsumme(good) << QStringList{QStringLiteral("Kaputt.velt")};
        // Shapes no school program writes, refused before they cost memory.
        QStringList felder;
        // The loop runs from 0 to MaxFelder inclusive, so the header gets MaxFelder + 1 fields.
        // That is 1,001 when the limit is 1,000, as the expected message shows.
        for (int i = 0; i <= TTextData::MaxFelder; ++i)
            felder.append(u"F%1"_s.arg(i));
        QTest::newRow("1,001 fields") << ArchivBytes({{QStringLiteral("Kaputt_Schueler.txt"),
                                                       Tabelle(felder.join(u';') + u"\n1\n"_s)}})
                                      << QStringList{QStringLiteral("Kaputt_Schueler.txt"),
                                                     QStringLiteral("mehr als 1.000 Felder")};
        // One header line plus MaxZeilen data lines makes MaxZeilen + 1 lines, one more than
        // allowed.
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
        // "art" picks the kind of path to create, and "meldung" is the fragment the error must
        // contain.
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("meldung");
#ifdef Q_OS_UNIX // Windows has no pipes among files
        QTest::newRow("pipe") << "pipe"
                              << "keine gewöhnliche Datei";
#endif
        QTest::newRow("device") << "device"
                                << "keine gewöhnliche Datei";
        QTest::newRow("too large") << "large"
                                   << "größer als die 256 MB";
    }
    // The path is named after the kind, for example "pipe.velt" in FDir. A device row swaps in the
    // path GeraetStattDatei returns. For each kind the load must throw, and the sample book must
    // keep its three students.
    void onlyRegularFilesAreRead() {
        QFETCH(QString, art);
        QFETCH(QString, meldung);
        QString path = FDir.filePath(art + u".velt"_s);
        if (art == u"device")
            path = GeraetStattDatei(true);
#ifdef Q_OS_UNIX
        else if (art == u"pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
        else {
            // Resizing to one byte past GroessteDatei makes the file just too large without
            // writing its content.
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
        // The first record has its ten columns followed by 900,000 separators, and the second
        // opens a quote after five fields. Both lines stay below the 1,000,000-character limit, so
        // both must load as records.
        const QString path = FDir.filePath(QStringLiteral("Lang.velt"));
        const QByteArray kopf = "IdNr;Status;Geschlecht;Jahrgang;Klasse;Name;Vorname;GebDat;"
                                "SchulNr;DB_IdNr\r\n";
        ArchivSchreiben(
            path, {{QStringLiteral("Lang_Schueler.txt"),
                    kopf + "1;2;3;Q1;Q1a;Kühn;Lea;03.04.2008;1;10" + QByteArray(900000, ';') +
                        "\r\n2;2;3;Q1;Q1a;\"" + QByteArray("a;\"").repeated(100000) + "\r\n"}});
        // A fresh, empty book is used, so the count of two comes only from this archive.
        auto buch = std::make_unique<TNotenbuch>();
        buch->Laden(path);
        QCOMPARE(buch->Schueler().Count(), 2);
        // DB_IdNr is the tenth column. Reading 10 there shows the trailing separators did not
        // shift the fields that come before them.
        QCOMPARE(buch->Schueler().Items(0)->DB_Idnr(), 10);
    }
    // The archive encoding is set to UTF-16LE before the load and checked afterwards. A failed
    // load must not change that shared setting, any more than it may change the book's students,
    // grades or header.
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
        // Appending works everywhere. Deleting and replacing are tested only on Unix, as the guard
        // explains.
        QTest::addColumn<TAenderung>("aenderung");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("grown in place") << TAenderung::Angehaengt << QStringLiteral("verändert");
#ifdef Q_OS_UNIX // Windows lets no other program delete or replace a file while it is read
        QTest::newRow("deleted") << TAenderung::Geloescht << QStringLiteral("gelöscht");
        QTest::newRow("replaced") << TAenderung::Ersetzt << QStringLiteral("ersetzt");
#endif
    }
    // Two real archives are saved first, so a replacement has valid content to put in place. The
    // hook runs after the loader opens a file, and acts only when that file is Kurs.velt.
    void archiveChangedWhileReadIsRefused() {
        QFETCH(TAenderung, aenderung);
        QFETCH(QString, meldung);
        const QString path = SpeichernNach(QStringLiteral("Kurs.velt"));
        const QString andere = SpeichernNach(QStringLiteral("Andere.velt"));
        // The lambda captures path, andere and aenderung by reference. It must be cleared before
        // this function returns, on both the success and the failure path, or a later open would
        // call into dead locals.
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
        // Setting the semester marks the book as changed. The checks at the end expect both the
        // value and the changed flag to outlast the refused load.
        buch->SemesterSetzen(20261); // an edit of the open book, which must survive
        try {
            buch->Laden(path);
            SetAfterOpenHook({});
            QFAIL("the load should have failed");
        } catch (const EVeltarisError &e) {
            SetAfterOpenHook({});
            QVERIFY2(e.Message().contains(meldung), qPrintable(e.Message()));
            // The message must also name the archive, so the user can tell which file was touched.
            QVERIFY2(e.Message().contains(QStringLiteral("Kurs.velt")), qPrintable(e.Message()));
        }
        QCOMPARE(buch->Schueler().Count(), 3);
        QCOMPARE(buch->Noten().Count(), 2);
        QCOMPARE(buch->Header().Semester(), 20261);
        QVERIFY(buch->Geaendert());
    }

    // A header line of one column with no separator makes the load throw ESilentAbort rather than
    // EVeltarisError. The book's two grades still stand afterwards.
    void headerLineWithoutSeparatorAbortsSilently() {
        const QString path = FDir.filePath(QStringLiteral("Still.velt"));
        ArchivSchreiben(path, {{QStringLiteral("Still.txt"), Tabelle(QStringLiteral("Id\n1\n"))}});
        auto buch = BeispielNotenbuch();
        QVERIFY_THROWS_EXCEPTION(ESilentAbort, buch->Laden(path));
        QCOMPARE(buch->Noten().Count(), 2);
    }

    void oversizedMemberIsRefused() {
        BRAUCHT_DEBIAN_WERKZEUG("python3");
        const QString path = FDir.filePath(QStringLiteral("Gross.velt"));
        // Each chunk is 1,024 lines of 1,024 bytes, which is 1 MiB. Sixty-five writes give a 65
        // MiB member, one MiB over the limit. The data is highly repetitive and deflates to a
        // small archive.
        const QString script =
            QStringLiteral("import sys, zipfile\n"
                           "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                           "    with z.open('Gross_Schueler.txt', 'w', force_zip64=True) as f:\n"
                           "        chunk = (b'a' * 1023 + b'\\n') * 1024\n"
                           "        for _ in range(65): f.write(chunk)\n");
        QCOMPARE(Ausfuehren(QStringLiteral("python3"), {QStringLiteral("-c"), script, path}), 0);
        auto buch = BeispielNotenbuch();
        try {
            buch->Laden(path);
            QFAIL("a member beyond the limit must be refused");
        } catch (const EVeltarisError &e) {
            QVERIFY2(e.Message().contains(QStringLiteral("64 MiB")), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(QStringLiteral("Gross_Schueler.txt")),
                     qPrintable(e.Message()));
        }
        QCOMPARE(buch->Schueler().Count(), 3);
    }

    // Archives other tools packed from our tables: as they are, from a folder ("zip -r" of
    // an unpacked folder, a desktop's "compress"), or with "./" before each name. They load
    // whole, and a save writes the same tables.
    void archivesOfOtherToolsLoad_data() {
        // "vorsatz" is put before each member name when the tables are unpacked. "ordner" is the
        // folder the load result must report.
        QTest::addColumn<QString>("werkzeug");
        QTest::addColumn<QString>("vorsatz"); // what stands before each table's name
        QTest::addColumn<QString>("ordner");  // the folder the protocol names
        // Each tool gets four layouts. A bare "./" leads to an empty folder in the result.
        // "./Noten 2025/" must report "Noten 2025/", without the leading "./" and with the space
        // kept.
        for (const char *werkzeug : {"python", "zip"}) {
            QTest::addRow("%s, flat", werkzeug) << werkzeug << QString() << QString();
            QTest::addRow("%s, folder", werkzeug) << werkzeug << u"Kurs/"_s << u"Kurs/"_s;
            QTest::addRow("%s, ./", werkzeug) << werkzeug << u"./"_s << QString();
            QTest::addRow("%s, ./ and folder", werkzeug)
                << werkzeug << u"./Noten 2025/"_s << u"Noten 2025/"_s;
        }
    }
    // The members of our own archive are unpacked under the prefix into a temporary folder. They
    // are then repacked by the chosen tool into Fremd/Kurs.velt, loaded, and saved again for
    // comparison.
    void archivesOfOtherToolsLoad() {
        BRAUCHT_DEBIAN_WERKZEUG("python3 or zip");
        QFETCH(QString, werkzeug);
        QFETCH(QString, vorsatz);
        QFETCH(QString, ordner);
        const QString ours = SpeichernNach(QStringLiteral("Kurs.velt"));
        QTemporaryDir members;
        // An empty prefix becomes ".", so that mkpath is always given a path to create.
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
        // The old file is removed first, because zip adds to an existing archive instead of
        // replacing it.
        QFile::remove(theirs);
        QVERIFY(QDir(FDir.path()).mkpath(QStringLiteral("Fremd")));
        if (werkzeug == QStringLiteral("zip")) {
            // "-r" of the folder: it is a member of its own, the first one.
            const QStringList was = ordner.isEmpty() ? names : QStringList{vorsatz};
            QCOMPARE(Ausfuehren(QStringLiteral("zip"),
                                QStringList{QStringLiteral("-q"), QStringLiteral("-X"),
                                            QStringLiteral("-r"), theirs} +
                                    was,
                                members.path()),
                     0);
        } else {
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
        // Laden returns the folder its tables came from, and that must match the row's
        // expectation.
        QCOMPARE(buch->Laden(theirs).Ordner, ordner);
        QCOMPARE(buch->Schueler().Count(), 3);
        QCOMPARE(ArchiveEncoding(), TTextEncoding::Utf8);
        const QString back = FDir.filePath(QStringLiteral("Fremd/Zurueck.velt"));
        buch->Speichern(back);
        // The saved tables must have the same contents as the original. The first member must be
        // Zurueck_Header.txt: the tables are named after the new file, the header comes first, and
        // no folder prefix remains.
        QCOMPARE(MitgliedInhalte(back), MitgliedInhalte(ours));
        QCOMPARE(MitgliedNamen(back).first(), QStringLiteral("Zurueck_Header.txt"));
    }

    // Files of the archive the book does not know (a note, a logo) go back into every save,
    // after the tables, with their names and bytes.
    void otherMembersAreWrittenBack() {
        const QString ours = SpeichernNach(QStringLiteral("Kurs.velt"));
        // The length is given explicitly because the bytes contain a NUL. The const char*
        // constructor would stop at it.
        const QByteArray logo("\x89PNG\r\n\x1a\n\0\x01\x02", 11);
        // "Notizen/Kurs.txt" is named like the course table, but lies elsewhere.
        const TMitglieder fremde{{u"Hinweise.txt"_s, QByteArray("Bitte bis Freitag.\r\n")},
                                 {u"Notizen/Kurs.txt"_s, QByteArray("Raum 204\r\n")},
                                 {u"bilder/logo.png"_s, logo}};
        const QString path = FDir.filePath(QStringLiteral("Mit/Kurs.velt"));
        QVERIFY(QDir(FDir.path()).mkpath(QStringLiteral("Mit")));
        // The archive holds two foreign files, then our tables, then an empty directory entry
        // "bilder/", then the logo.
        ArchivSchreiben(path, fremde.mid(0, 2) + Mitglieder(ours) +
                                  TMitglieder{{u"bilder/"_s, {}}, fremde.last()});
        auto buch = std::make_unique<TNotenbuch>();
        // Three foreign members are reported, so the directory entry is not counted among them.
        QCOMPARE(buch->Laden(path).FremdeMitglieder.size(), 3);
        QCOMPARE(buch->Schueler().Count(), 3);
        const QString back = FDir.filePath(QStringLiteral("Mit/Zurueck.velt"));
        buch->Speichern(back);
        const TMitglieder gesichert = Mitglieder(back);
        // Eight members means our five tables plus the three foreign files. The slices check that
        // the tables come first and the foreign files follow in their order, without the directory
        // entry.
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
    // The complete table set of Kurs.velt is copied under each prefix. The message must name every
    // candidate set, and the book's semester must stay as it was.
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

    void ourArchivesPassUnzipTest() {
        BRAUCHT_DEBIAN_WERKZEUG("unzip");
        // The umlaut in the name puts a non-ASCII file name through unzip as well.
        const QString path = SpeichernNach(QStringLiteral("Prüfung.velt"));
        // unzip -t tests every member's data and checksum, and -q reduces the output to a summary.
        QCOMPARE(Ausfuehren(QStringLiteral("unzip"), {QStringLiteral("-tq"), path}), 0);
    }

private:
    // Every call writes to the same bytes.velt in FDir and then reads it back. So each call
    // replaces the previous one's file.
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
};

// QTEST_GUILESS_MAIN builds a QCoreApplication without a GUI and runs every private slot of the
// class.
QTEST_GUILESS_MAIN(TstNotenArchive)
#include "tst_notenarchive.moc"
