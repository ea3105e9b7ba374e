// One grade file, one window: the lock beside an open file, whoever holds it.

#include "../storage/NotenbuchFixture.h"
#include "uDateiHelfer.h"
#include "uDateiSperre.h"
#include "uTestUmgebung.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// A lock as a Veltaris on aRechner with process aPid left it, aAlter seconds ago.
void FremdeSperre(const QString &aDatei, qint64 aPid, const QString &aRechner, int aAlter) {
    const QString name = TDateiSperre::SperrName(aDatei);
    QFile sperre(name);
    QVERIFY(sperre.open(QIODevice::WriteOnly));
    sperre.write(QByteArray::number(aPid) + "\nveltaris\n" + aRechner.toUtf8() + '\n');
    sperre.close();
    const QDateTime damals = QDateTime::currentDateTime().addSecs(-aAlter);
    QVERIFY(sperre.open(QIODevice::ReadWrite));
    QVERIFY(sperre.setFileTime(damals, QFileDevice::FileModificationTime));
}

// This computer as a lock names it (Windows writes the name in capitals).
QString DieserRechner() {
    QTemporaryDir ordner;
    QLockFile probe(ordner.filePath(u"probe.lock"_s));
    qint64 pid = 0;
    QString rechner, anwendung;
    return probe.tryLock(0) && probe.getLockInfo(&pid, &rechner, &anwendung) ? rechner : QString();
}

// The number of a process that has ended: this test program, asked only to list its tests.
qint64 BeendeterProzess() {
    QProcess kind;
    kind.start(QCoreApplication::applicationFilePath(), {u"-functions"_s});
    if (!kind.waitForStarted())
        return 0;
    const qint64 nummer = kind.processId();
    kind.waitForFinished();
    return nummer;
}

} // namespace

class TstDateisperre : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        TestumgebungEinrichten();
#ifdef Q_OS_UNIX
        ::umask(022);
#endif
    }

    void situationen_data() {
        QTest::addColumn<QString>("lage");
        QTest::addColumn<int>("ergebnis");    // TDateiSperre::TErgebnis
        QTest::addColumn<QString>("rechner"); // who holds it, where Belegt
        using E = TDateiSperre::TErgebnis;
        const QString hier = DieserRechner();
        QTest::newRow("frei") << u"frei"_s << int(E::Gesperrt) << QString();
        QTest::newRow("ein laufendes Veltaris hält sie") << u"laufend"_s << int(E::Belegt) << hier;
        QTest::newRow("verwaist: das Programm ist beendet")
            << u"verwaist"_s << int(E::Gesperrt) << QString();
        QTest::newRow("lange nicht erneuert, doch ein laufendes Programm hält sie")
            << u"gehalten-alt"_s << int(E::Belegt) << hier;
#ifdef Q_OS_UNIX // who may write another user's lock, Windows decides by the folder's ACL
        QTest::newRow("verwaist, für uns nur lesbar")
            << u"verwaist-lesbar"_s << int(E::Gesperrt) << QString();
#endif
        QTest::newRow("ein anderer Rechner, eben erneuert")
            << u"anderer"_s << int(E::Belegt) << u"lehrerzimmer-3"_s;
        QTest::newRow("ein anderer Rechner, lange nicht erneuert")
            << u"veraltet"_s << int(E::Gesperrt) << QString();
        QTest::newRow("Ordner ohne Schreibrecht") << u"lesend"_s << int(E::Ohne) << QString();
    }
    void situationen() {
        QFETCH(QString, lage);
        QFETCH(int, ergebnis);
        QFETCH(QString, rechner);
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(u"Noten.velt"_s);
        BeispielNotenbuch()->KopieSpeichern(datei);
        QVERIFY(QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner));
        TDateiSperre erste;
        if (lage == u"laufend" || lage == u"gehalten-alt")
            QCOMPARE(erste.Sperren(datei), TDateiSperre::TErgebnis::Gesperrt);
        if (lage == u"gehalten-alt") {
            // A program put to sleep renews nothing, yet still holds its lock.
            QFile sperre(TDateiSperre::SperrName(datei));
            QVERIFY(sperre.open(QIODevice::ReadOnly));
            QVERIFY(sperre.setFileTime(
                QDateTime::currentDateTime().addSecs(-2 * TDateiSperre::Verfall / 1000),
                QFileDevice::FileModificationTime));
            QVERIFY(QFile::setPermissions(sperre.fileName(), QFile::ReadOwner | QFile::ReadGroup));
        } else if (lage.startsWith(u"verwaist"))
            FremdeSperre(datei, BeendeterProzess(), DieserRechner(), 0);
        // As another user's lock is to us: Qt cannot open it for writing.
        if (lage == u"verwaist-lesbar")
            QVERIFY(QFile::setPermissions(TDateiSperre::SperrName(datei),
                                          QFile::ReadOwner | QFile::ReadGroup));
        else if (lage == u"anderer")
            FremdeSperre(datei, 1, u"lehrerzimmer-3"_s, 60);
        else if (lage == u"veraltet")
            FremdeSperre(datei, 1, u"lehrerzimmer-3"_s, 2 * TDateiSperre::Verfall / 1000);
        else if (lage == u"lesend") {
#ifdef Q_OS_WIN
            QSKIP("Windows marks no folder read-only against writing; only an ACL would");
#else
            if (::geteuid() == 0)
                QSKIP("root writes into any folder");
#endif
            QVERIFY(QFile::setPermissions(ordner.path(), QFile::ReadOwner | QFile::ExeOwner));
        }
        const auto aufraeumen = qScopeGuard([&] {
            QFile::setPermissions(ordner.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });

        TDateiSperre sperre;
        QCOMPARE(int(sperre.Sperren(datei)), ergebnis);
        const auto e = TDateiSperre::TErgebnis(ergebnis);
        QCOMPARE(sperre.Datei(), e == TDateiSperre::TErgebnis::Gesperrt ? datei : QString());
        if (e == TDateiSperre::TErgebnis::Gesperrt) {
            const QString name = TDateiSperre::SperrName(datei);
            QCOMPARE(name, ordner.filePath(u".Noten.velt.lock"_s));
#ifdef Q_OS_UNIX
            // No more readable than the grade file it tells of.
            QCOMPARE(DateiRechte(name), u"600"_s);
#endif
        }
        if (e == TDateiSperre::TErgebnis::Belegt) {
            QCOMPARE(sperre.Inhaber().Rechner, rechner);
            QVERIFY(!sperre.Inhaber().Benutzer.isEmpty());
            QVERIFY(sperre.Inhaber().Seit.isValid());
            const QString meldung = BelegtMeldung(datei, sperre.Inhaber());
            QVERIFY2(meldung.startsWith(u"„Noten.velt“ ist bereits geöffnet (von "_s),
                     qPrintable(meldung));
            QVERIFY2(meldung.contains(u" auf %1 seit "_s.arg(rechner)), qPrintable(meldung));
        }
        if (lage == u"lesend")
            QVERIFY(!QFile::exists(TDateiSperre::SperrName(datei)));
    }

    // The lock goes with the window that held it, and the next one takes the file.
    void freigabe() {
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(u"Noten.velt"_s);
        BeispielNotenbuch()->KopieSpeichern(datei);
        {
            TDateiSperre erste;
            QCOMPARE(erste.Sperren(datei), TDateiSperre::TErgebnis::Gesperrt);
            // Locking another file lets go of the first.
            const QString andere = ordner.filePath(u"Andere.velt"_s);
            BeispielNotenbuch()->KopieSpeichern(andere);
            QCOMPARE(erste.Sperren(andere), TDateiSperre::TErgebnis::Gesperrt);
            QVERIFY(!QFile::exists(TDateiSperre::SperrName(datei)));
            TDateiSperre zweite;
            QCOMPARE(zweite.Sperren(andere), TDateiSperre::TErgebnis::Belegt);
        }
        QVERIFY(
            QDir(ordner.path()).entryList(QDir::Hidden | QDir::Files).filter(u".lock"_s).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstDateisperre)
#include "tst_dateisperre.moc"
