// Where the program keeps what it writes for the user: the folders each system has for it,
// never the program's own folder, which on Windows the user may not write.

#include "uProgrammOrdner.h"
#include "uWiederherstellung.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TstAblageorte : public QObject {
    Q_OBJECT

    QTemporaryDir FHeim;

    // A folder the system names by an environment variable, plus aRest.
    static QString Unter(const char *aVariable, const QString &aRest) {
        return QDir::cleanPath(QDir::fromNativeSeparators(qEnvironmentVariable(aVariable)) + u'/' +
                               aRest);
    }

private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName(u"Veltaris"_s);
#ifndef Q_OS_WIN
        // A new account's folders, without a documents folder.
        qputenv("HOME", QFile::encodeName(FHeim.path()));
        for (const char *name :
             {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"})
            qunsetenv(name);
#endif
    }

    void ordner_data() {
        QTest::addColumn<QString>("ort");
        QTest::addColumn<QString>("erwartet");
#ifdef Q_OS_WIN
        // Settings and templates roam with the profile; the recovery copies, which hold
        // pupils' data, stay on this computer.
        const QString einstellungen = Unter("APPDATA", u"Veltaris"_s);
        const QString daten = einstellungen;
        const QString lokal = Unter("LOCALAPPDATA", u"Veltaris"_s);
        const QString dokumente = Unter("USERPROFILE", u"Documents"_s);
#else
        const QString einstellungen = Unter("HOME", u".config/Veltaris"_s);
        const QString daten = Unter("HOME", u".local/share/Veltaris"_s);
        const QString lokal = daten;
        // A new account's, made when the first report is written there.
        const QString dokumente = Unter("HOME", u"Documents"_s);
#endif
        QTest::newRow("Einstellungen") << SettingsFileName() << einstellungen + u"/Veltaris.ini"_s;
        QTest::newRow("eigene Vorlagen") << EigeneVorlagenOrdner() << daten + u"/Formulare"_s;
        QTest::newRow("Wiederherstellungskopien")
            << TWiederherstellung::StandardOrdner() << lokal + u"/Wiederherstellung"_s;
        QTest::newRow("Dokumente") << DokumentenOrdner() << dokumente + u'/';
    }
    void ordner() {
        QFETCH(QString, ort);
        QFETCH(QString, erwartet);
#ifdef Q_OS_WIN
        QCOMPARE(ort.toLower(), erwartet.toLower()); // one folder, however it is spelt
#else
        QCOMPARE(ort, erwartet);
#endif
        QVERIFY(!ort.startsWith(QCoreApplication::applicationDirPath()));
    }
};

QTEST_GUILESS_MAIN(TstAblageorte)
#include "tst_ablageorte.moc"
