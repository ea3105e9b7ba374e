/*
 * Checks the application's style sheets. StileSuchen maps each regular .Style file in a folder to
 * its path, keyed by base name. StilAnwenden returns an empty text on success and otherwise an
 * error text, installing the sheet on qApp only when it succeeds. StandardStilAnwenden sets the
 * default look.
 */
#include "uStile.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstStile : public QObject {
    Q_OBJECT

private slots:
    void stylesAreFoundByFileName() {
        QTemporaryDir dir;
        for (const char *name : {"Nacht.Style", "Kreide.Style", "notiz.txt", "Alt.css"})
            Schreiben(dir.filePath(QString::fromLatin1(name)), "QWidget { color: black; }");
        // A folder named like a style must not be listed, nor the .txt and .css files; the keys
        // come sorted, as a QMap keeps them.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Ordner.Style")));
        const QMap<QString, QString> stile = StileSuchen(dir.path());
        QCOMPARE(stile.keys(), (QStringList{QStringLiteral("Kreide"), QStringLiteral("Nacht")}));
        QCOMPARE(stile.value(QStringLiteral("Nacht")), dir.filePath(QStringLiteral("Nacht.Style")));
        // A folder that does not exist gives an empty map rather than an error.
        QVERIFY(StileSuchen(dir.filePath(QStringLiteral("fehlt"))).isEmpty());
    }

    void shippedStylesAreValid_data() {
        QTest::addColumn<QString>("datei");
        for (const QString &name : {QStringLiteral("Kreide.Style"), QStringLiteral("Nacht.Style")})
            QTest::newRow(qPrintable(name))
                << QStringLiteral(VELTARIS_SOURCE_DIR "/resources/Styles/") + name;
    }
    void shippedStylesAreValid() {
        QFETCH(QString, datei);
        const QString fehler = StilAnwenden(datei);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("QTableView")));
    }

    void badStyleLeavesTheLook_data() {
        QTest::addColumn<QByteArray>("inhalt");
        // An unclosed brace and a file of only whitespace both count as no style sheet.
        QTest::newRow("no style sheet") << QByteArray("QWidget { color: black; ");
        QTest::newRow("empty") << QByteArray("  \n");
    }
    void badStyleLeavesTheLook() {
        QFETCH(QByteArray, inhalt);
        // The default look is set first, so there is a known sheet to compare against after the
        // failed call.
        StandardStilAnwenden();
        const QString vorher = qApp->styleSheet();
        QVERIFY(vorher.contains(QStringLiteral("QHeaderView")));
        QTemporaryDir dir;
        const QString datei = dir.filePath(QStringLiteral("Kaputt.Style"));
        Schreiben(datei, inhalt);
        const QString fehler = StilAnwenden(datei);
        QVERIFY2(fehler.contains(QStringLiteral("Kaputt.Style")), qPrintable(fehler));
        QCOMPARE(qApp->styleSheet(), vorher);
        // A missing file also fails and also leaves the sheet as it was.
        QVERIFY(!StilAnwenden(dir.filePath(QStringLiteral("fehlt.Style"))).isEmpty());
        QCOMPARE(qApp->styleSheet(), vorher);
    }

private:
    static void Schreiben(const QString &aDatei, const QByteArray &aInhalt) {
        QFile file(aDatei);
        // QVERIFY returns only from this helper: a failed open records the failure, but the
        // calling test goes on.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(aInhalt);
    }
};

QTEST_MAIN(TstStile)
#include "tst_stile.moc"
