// Saving a grade file: whatever stops a save leaves the previous file as it was, and a save
// keeps what the file is.

#include "ArchivHelfer.h"
#include "NotenbuchFixture.h"
#include "NotendateiFixture.h"
#include "uErrors.h"
#include "uSchreibfehler.h"
#include "uTestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

class TstNotenSichern : public TTestNotendatei {
    Q_OBJECT

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    void init() { Einrichten(); }

    // A table in another encoding than the rest is saved in its own, so a name the others'
    // encoding cannot hold never stops the save.
    void aTableInAnotherEncodingIsSavedInItsOwn() {
        const QString path = FDir.filePath(QStringLiteral("Kurs.velt"));
        // Latin-1 letters only, whose bytes windows-1252 shares.
        const TMitglieder mitglieder{
            {QStringLiteral("Kurs_Header.txt"),
             u"Signatur;Bezeichnung;Jahrgang;Semester;LehrerKuerzel;LehrerName;"
             "LehrerPasswort;LehrerVorname;LehrerAmtsBez;LehrerGeschlecht;"
             "AnzahlAbschnitte;Mahnung\r\n1;Bärenkurs;Q2;20241;KÖ;Kühn;;;OStR;w;4;0"
             "\r\n"_s.toLatin1()},
            {QStringLiteral("Kurs_Schueler.txt"),
             u"IdNr;Status;Geschlecht;Jahrgang;Klasse;Name;Vorname;GebDat;SchulNr;DB_IdNr\r\n"
             "1;2;3;Q1;Q1a;Nowak;Łucja;03.04.2008;1;10\r\n"_s.toUtf8()}};
        ArchivSchreiben(path, mitglieder);
        auto buch = std::make_unique<TNotenbuch>();
        buch->Laden(path);
        QCOMPARE(buch->Schueler().Items(0)->Vorname(), u"Łucja"_s);
        QVERIFY(buch->SemesterSetzen(20242));
        buch->Speichern(path);
        // The columns the table lacked are added; its records stay in UTF-8, without a mark.
        const QByteArray schueler = Mitglied(path, QStringLiteral("Kurs_Schueler.txt"));
        QVERIFY2(schueler.startsWith("IdNr;Status;") &&
                     schueler.contains(u"\r\n1;2;3;Q1;Q1a;Nowak;Łucja;03.04.2008;1;10;"_s.toUtf8()),
                 schueler.constData());
        QVERIFY(Mitglied(path, QStringLiteral("Kurs_Header.txt"))
                    .contains(u"1;Bärenkurs;Q2;20242;KÖ;Kühn;"_s.toLatin1()));
    }

    void failedSaveLeavesThePreviousFile() {
#ifdef Q_OS_WIN
        QSKIP("Windows' temporary file always carries the name: one this long is never saved");
#endif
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
        QCOMPARE(QDir(FDir.path()).entryList(QDir::Files).filter(QString(246, u'n')).size(), 1);
    }

    // A save replaces the content, not what the file is: its mode, group and owner stay, a
    // link stays a link, and a pipe or device is refused rather than replaced.
    void saveKeepsWhatTheFileIs() {
#ifdef Q_OS_WIN
        QSKIP("modes, owners, links and pipes are those of a Unix file system");
#else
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
        QCOMPARE(danach.st_mode & 07777, mode_t(0640));
        if (root) {
            QCOMPARE(danach.st_uid, uid_t(65534));
            QCOMPARE(danach.st_gid, gid_t(100));
        }
        auto wieder = std::make_unique<TNotenbuch>();
        wieder->Laden(datei);
        QCOMPARE(wieder->Header().Semester(), 20242);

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
#endif
    }

    // Whatever stops the save, the archive the teacher had stays as it was, the message
    // says why in German, and no half-written file is left beside it.
    void failedSaveKeepsThePreviousArchive_data() {
        SchreibfehlerZeilen();
    }
    void failedSaveKeepsThePreviousArchive() {
        const QString quelle = SpeichernNach(QStringLiteral("Quelle.velt"));
        FEHLERORDNER(ordner, QStringLiteral("Kurs.velt"), DateiInhalt(quelle));
        const QByteArray vorher = ordner.Inhalt();
        auto geaendert = BeispielNotenbuch();
        geaendert->SemesterSetzen(20261);
        try {
            geaendert->KopieSpeichern(ordner.Pfad());
            QFAIL("the save should have failed");
        } catch (const EVeltarisError &e) {
            QVERIFY2(e.Message().contains(ordner.Grund()), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(QStringLiteral("unverändert")), qPrintable(e.Message()));
        }
        QCOMPARE(ordner.Inhalt(), vorher);
        QCOMPARE(ordner.Reste(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TstNotenSichern)
#include "tst_notensichern.moc"
