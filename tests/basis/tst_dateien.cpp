// Writing a file in one step: however the disk fails, the previous file keeps its bytes and
// nothing is left beside it; only a write done to its last byte and synced counts.

#include "uDateiHelfer.h"
#include "uDateien.h"
#include "uErrors.h"
#include "uSchreibfehler.h"
#include "uTestUmgebung.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// As large as a big course archive, and different at every position from the other.
QByteArray Inhalt(char aStart) {
    QByteArray daten(660 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < daten.size(); ++i)
        daten[i] = char(aStart + i % 251);
    return daten;
}

} // namespace

class TstDateien : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestumgebungEinrichten(); }

    // Both with an unnamed temporary file and with a named one, as on a file system
    // without unnamed files.
    void failedWriteKeepsThePreviousFile_data() {
        SchreibfehlerZeilen();
        KnappVollZeile();
    }
    void failedWriteKeepsThePreviousFile() {
        const QByteArray vorher = Inhalt('a');
        FEHLERORDNER(ordner, u"Kurs.velt"_s, vorher);
        for (const bool unbenannt : {true, false}) {
            const TAufrufeZurueck zurueck;
            SchreibAufrufe().Unbenannt = unbenannt;
            const char *art = unbenannt ? "unnamed temporary file" : "named temporary file";
            try {
                WriteFileAtomically(ordner.Pfad(), Inhalt('b'));
                QFAIL(art);
            } catch (const EVeltarisError &e) {
                QVERIFY2(
                    e.Message().startsWith(u"Die Datei „%1“ kann nicht gespeichert werden. "_s.arg(
                        QDir::toNativeSeparators(ordner.Pfad()))),
                    qPrintable(e.Message()));
                QVERIFY2(e.Message().contains(ordner.Grund()), qPrintable(e.Message()));
                QVERIFY2(e.Message().endsWith(u"Die bisherige Datei ist unverändert."_s),
                         qPrintable(e.Message()));
            }
            QVERIFY2(ordner.Inhalt() == vorher, art);
            QCOMPARE(ordner.Reste(), QStringList());
            if (fehler == TSchreibfehler::KnappVoll)
                QVERIFY2(TFehlerOrdner::KurzGeschrieben(), "the write was refused at once");
        }
    }

    // The system may take a part of a write, or none when a signal comes first: the rest
    // goes again, for one large write and for many small ones through the device.
    void piecemealWritesArriveWhole_data() {
        QTest::addColumn<bool>("geraet");
        QTest::newRow("in one piece") << false;
        QTest::newRow("through the device") << true;
    }
    void piecemealWritesArriveWhole() {
        QFETCH(bool, geraet);
        const TAufrufeZurueck zurueck;
        static const auto schreiben = SchreibAufrufe().Schreiben;
        SchreibAufrufe().Schreiben = [](int aHandle, const void *aDaten, size_t aLaenge) {
            static bool unterbrochen = false;
            unterbrochen = !unterbrochen;
            if (unterbrochen) {
                errno = EINTR;
                return ssize_t(-1);
            }
            return schreiben(aHandle, aDaten, qMin<size_t>(aLaenge, 1000));
        };
        const QTemporaryDir ordner;
        const QString pfad = ordner.filePath(u"Kurs.velt"_s);
        const QByteArray inhalt = Inhalt('c');
        if (geraet) {
            TAtomareDatei datei(pfad);
            for (qsizetype i = 0; i < inhalt.size(); i += 333)
                QVERIFY(datei.Geraet()->write(inhalt.mid(i, 333)) >= 0);
            datei.Festschreiben();
        } else {
            WriteFileAtomically(pfad, inhalt);
        }
        QVERIFY(DateiInhalt(pfad) == inhalt);
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"Kurs.velt"_s});
    }

    // The new content is in place when the folder cannot be synced, but a crash may still
    // undo that: the save does not count, and the message does not claim the old file.
    void unsyncedFolderIsNoSave() {
        const TAufrufeZurueck zurueck;
        SchreibAufrufe().OrdnerSichern = [](int) {
            errno = EIO;
            return -1;
        };
        const QTemporaryDir ordner;
        const QString pfad = ordner.filePath(u"Kurs.velt"_s);
        try {
            WriteFileAtomically(pfad, "neu");
            QFAIL("no error raised");
        } catch (const EVeltarisError &e) {
            QVERIFY2(e.Message().contains(u"Ein-/Ausgabefehler"_s), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(u"nicht dauerhaft gesichert"_s), qPrintable(e.Message()));
            QVERIFY2(!e.Message().contains(u"unverändert"_s), qPrintable(e.Message()));
        }
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"Kurs.velt"_s});
    }

    // A writer killed before it was done leaves the folder as it was: the previous file and
    // nothing else, not even a complete temporary file.
    void killedWriterLeavesNothing() {
#ifdef Q_OS_WIN
        QSKIP("Windows has no unnamed files: a killed writer leaves its temporary file");
#else
        const QTemporaryDir ordner;
        const QByteArray pfad = QFile::encodeName(ordner.path());
        const int probe = ::open(pfad.constData(), O_TMPFILE | O_WRONLY, 0600);
        if (probe < 0)
            QSKIP("this file system has no unnamed files");
        ::close(probe);
        const QString datei = ordner.filePath(u"Kurs.velt"_s);
        const QByteArray vorher = Inhalt('d');
        WriteFileAtomically(datei, vorher);
        int bereit[2];
        QCOMPARE(::pipe(bereit), 0);
        const pid_t kind = ::fork();
        QVERIFY(kind >= 0);
        if (kind == 0) {
            TAtomareDatei neu(datei);
            const QByteArray teil = Inhalt('e');
            neu.Geraet()->write(teil);          // on disk already, beyond the buffer
            neu.Geraet()->write(teil.left(10)); // and some held in the buffer
            [[maybe_unused]] const ssize_t n = ::write(bereit[1], "x", 1);
            ::pause();
            ::_exit(0);
        }
        ::close(bereit[1]);
        char zeichen = 0;
        QCOMPARE(::read(bereit[0], &zeichen, 1), ssize_t(1));
        ::close(bereit[0]);
        QCOMPARE(::kill(kind, SIGKILL), 0);
        int status = 0;
        QCOMPARE(::waitpid(kind, &status, 0), kind);
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"Kurs.velt"_s});
        QVERIFY(DateiInhalt(datei) == vorher);
#endif
    }

#ifdef Q_OS_WIN
    // A file another program holds open, however it shares it: Windows puts no file in its
    // place. The save says why and the file keeps its bytes.
    void fileHeldOpenElsewhere_data() {
        QTest::addColumn<int>("teilen");
        QTest::newRow("held exclusively") << 0;
        QTest::newRow("shared for reading, as a spreadsheet holds it") << int(FILE_SHARE_READ);
        QTest::newRow("shared for reading and writing") << int(FILE_SHARE_READ | FILE_SHARE_WRITE);
        QTest::newRow("shared for deletion too")
            << int(FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    }
    void fileHeldOpenElsewhere() {
        QFETCH(int, teilen);
        const QTemporaryDir ordner;
        const QString pfad = ordner.filePath(u"Kurs.velt"_s);
        const QByteArray vorher = Inhalt('f');
        WriteFileAtomically(pfad, vorher);
        const HANDLE offen = ::CreateFileW(WindowsPfad(pfad).c_str(), GENERIC_READ, DWORD(teilen),
                                           nullptr, OPEN_EXISTING, 0, nullptr);
        QVERIFY(offen != INVALID_HANDLE_VALUE);
        QString meldung;
        try {
            WriteFileAtomically(pfad, Inhalt('g'));
        } catch (const EVeltarisError &e) {
            meldung = e.Message();
        }
        ::CloseHandle(offen);
        QVERIFY2(meldung.contains(u"in einem anderen Programm geöffnet"_s), qPrintable(meldung));
        QVERIFY2(meldung.endsWith(u"Die bisherige Datei ist unverändert."_s), qPrintable(meldung));
        QVERIFY(DateiInhalt(pfad) == vorher);
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"Kurs.velt"_s});
        // Closed there, the file takes the save.
        WriteFileAtomically(pfad, Inhalt('g'));
        QVERIFY(DateiInhalt(pfad) == Inhalt('g'));
    }

    // Paths as Windows writes them: a drive letter, backslashes, umlauts, and a path beyond
    // the 260 characters older programs stop at.
    void windowsPaths_data() {
        QTest::addColumn<QString>("unterordner"); // repeated until the path is long
        QTest::addColumn<int>("laenge");
        QTest::addColumn<bool>("rueckwaerts");
        QTest::newRow("drive letter and slashes") << QString() << 0 << false;
        QTest::newRow("backslashes") << QString() << 0 << true;
        QTest::newRow("umlauts and spaces") << u"Schüler Ärger ß"_s << 0 << true;
        QTest::newRow("longer than 260 characters")
            << u"Ein recht langer Ordnername"_s << 300 << false;
        QTest::newRow("longer than 260 characters, backslashes")
            << u"Ein recht langer Ordnername"_s << 300 << true;
    }
    void windowsPaths() {
        QFETCH(QString, unterordner);
        QFETCH(int, laenge);
        QFETCH(bool, rueckwaerts);
        const QTemporaryDir basis;
        QString ordner = QFileInfo(basis.path()).absoluteFilePath();
        QVERIFY2(ordner.at(1) == u':', qPrintable(ordner));
        if (!unterordner.isEmpty())
            do
                ordner += u'/' + unterordner;
            while (ordner.size() < laenge);
        QVERIFY(QDir().mkpath(ordner));
        QString pfad = ordner + u"/Noten 10a.velt"_s;
        if (rueckwaerts)
            pfad = QDir::toNativeSeparators(pfad);
        WriteFileAtomically(pfad, "erste Fassung");
        WriteFileAtomically(pfad, "zweite Fassung");
        QCOMPARE(ReadWholeFile(pfad, TReadCheck::UnchangedAndInPlace),
                 QByteArray("zweite Fassung"));
        const TDateiStand stand = TDateiStand::Von(pfad);
        QVERIFY(stand.Vorhanden);
        QCOMPARE(stand.Groesse, qint64(14));
        QCOMPARE(QDir(ordner).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"Noten 10a.velt"_s});
    }
#endif
};

QTEST_GUILESS_MAIN(TstDateien)
#include "tst_dateien.moc"
