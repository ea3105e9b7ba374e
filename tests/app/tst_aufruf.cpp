/*
 * Tests TAufruf's command-line parsing against a data table, and the single-instance hand-over of
 * TEinzelinstanz through a name inside a private temporary folder. The hand-over test runs the
 * sender in a std::async thread because the receiver answers only from the main thread's event
 * loop. The QTRY macros keep that loop turning until a signal or the sender's result arrives.
 */
#include "uAufruf.h"
#include "uEinzelinstanz.h"

#include <QLocalServer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <future>

using namespace Qt::StringLiterals;

class TstAufruf : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the arguments and the expected file, help and version flags, plus a fragment
    // of the expected error message.
    void kommandozeile_data() {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QString>("datei");
        QTest::addColumn<bool>("hilfe");
        QTest::addColumn<bool>("version");
        QTest::addColumn<QString>("fehler"); // a part of the message; empty for none
        QTest::newRow("nichts") << QStringList{} << QString() << false << false << QString();
        QTest::newRow("eine Datei")
            << QStringList{u"Kurs.velt"_s} << u"Kurs.velt"_s << false << false << QString();
        QTest::newRow("Hilfe") << QStringList{u"--help"_s} << QString() << true << false
                               << QString();
        QTest::newRow("Hilfe kurz")
            << QStringList{u"-h"_s} << QString() << true << false << QString();
        QTest::newRow("Version") << QStringList{u"--version"_s} << QString() << false << true
                                 << QString();
        QTest::newRow("unbekannte Option")
            << QStringList{u"--punkte"_s} << QString() << false << false << u"„--punkte“"_s;
        // With two files the first one is still kept, and the error is reported in addition.
        QTest::newRow("zwei Dateien") << QStringList{u"a.velt"_s, u"b.velt"_s} << u"a.velt"_s
                                      << false << false << u"nur eine Notendatei"_s;
        // "--" ends option parsing, so the next argument is a file name even though it starts with
        // a minus.
        QTest::newRow("Datei mit Minus nach --") << QStringList{u"--"_s, u"-neu.velt"_s}
                                                 << u"-neu.velt"_s << false << false << QString();
        QTest::newRow("ein einzelnes Minus ist ein Name")
            << QStringList{u"-"_s} << u"-"_s << false << false << QString();
    }
    void kommandozeile() {
        QFETCH(QStringList, argumente);
        QFETCH(QString, datei);
        QFETCH(bool, hilfe);
        QFETCH(bool, version);
        QFETCH(QString, fehler);
        const TAufruf aufruf = TAufruf::Lesen(argumente);
        QCOMPARE(aufruf.Datei, datei);
        QCOMPARE(aufruf.Hilfe, hilfe);
        QCOMPARE(aufruf.Version, version);
        // An empty fehler is contained in every string, so this emptiness check is what proves
        // that no error occurred.
        QCOMPARE(aufruf.Fehler.isEmpty(), fehler.isEmpty());
        QVERIFY2(aufruf.Fehler.contains(fehler), qPrintable(aufruf.Fehler));
    }

    // A second start hands its file to the running program, which confirms it.
    void zweiterStartReichtDieDateiWeiter() {
        QTemporaryDir ordner; // private, as the session's folder is
        QVERIFY(ordner.isValid());
        const QString name = ordner.filePath(u"veltaris-test"_s);
        TEinzelinstanz laufend(name);
        QVERIFY(laufend.Lauschen());
        QSignalSpy erhalten(&laufend, &TEinzelinstanz::DateiErhalten);
        // The sender waits for the answer, so it runs beside the receiver's event loop.
        auto gesendet = std::async(std::launch::async, [&name] {
            return TEinzelinstanz(name).AnLaufendeSenden(u"/tmp/Schüler Kurs.velt"_s);
        });
        // QTRY keeps the event loop running, so the listening instance can accept and read the
        // connection.
        QTRY_COMPARE(erhalten.size(), 1);
        QCOMPARE(erhalten.first().first().toString(), u"/tmp/Schüler Kurs.velt"_s);
        // wait_for(0) only polls, so this thread never blocks before the receiver has answered;
        // get() is called only once the result is ready.
        QTRY_VERIFY(gesendet.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
        QVERIFY(gesendet.get());
        // A second program cannot listen under the same name.
        QVERIFY(!TEinzelinstanz(name).Lauschen());
    }

    void ohneLaufendesProgrammStartetEsSelbst() {
        QTemporaryDir ordner; // private, as the session's folder is
        QVERIFY(ordner.isValid());
        const QString name = ordner.filePath(u"veltaris-test"_s);
        // Sending with nobody listening under the name returns false, so the caller starts on its
        // own.
        QVERIFY(!TEinzelinstanz(name).AnLaufendeSenden(u"/tmp/a.velt"_s));
        // A socket left behind by a program that ended is taken over.
        {
            // A plain server listens under the name and ends with the block; Lauschen must still
            // succeed afterwards.
            QLocalServer verlassen;
            QVERIFY(verlassen.listen(name));
        }
        TEinzelinstanz neu(name);
        QVERIFY(neu.Lauschen());
    }
};

QTEST_MAIN(TstAufruf)
#include "tst_aufruf.moc"
