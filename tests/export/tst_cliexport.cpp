// "veltaris-cli export" as a teacher calls it: the chosen course in the chosen scale, and
// for bad input a German message, exit status 1 and no file.

#include "uExportFixture.h"
#include "uTabellenLeser.h"
#include "uTestUmgebung.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// Runs the built command-line program as a child process against one archive in a temporary
// folder, and judges each call by its exit status, its standard output and error, and the files
// left in that folder.
class TstCliExport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void einKursAlsNoten();
    void alleKurseAlsPunkte();
    void fehler_data();
    void fehler();

private:
    // Status is the exit code of a normal exit and -1 after a crash, so a crashed run never passes
    // as 0 or 1; Aus and Fehler are standard output and error decoded as UTF-8.
    struct TLauf {
        int Status = -1;
        QString Aus, Fehler;
    };
    TLauf Aufrufen(const QStringList &aArgumente) const;
    QString Pfad(const QString &aName) const { return FDir.filePath(aName); }

    // Working directory of every run and home of every file, so the relative names in fehler_data
    // resolve here and the folder listing in fehler sees whatever a run left.
    QTemporaryDir FDir;
    QString FArchiv;
};

void TstCliExport::initTestCase() {
    TestumgebungEinrichten();
    FArchiv = Pfad(u"Kurse.velt"_s);
    // Written once before any slot; all runs read this file, and fehler compares Kopie.csv with it
    // byte by byte.
    ExportNotenbuch()->KopieSpeichern(FArchiv);
}

TstCliExport::TLauf TstCliExport::Aufrufen(const QStringList &aArgumente) const {
    QProcess cli;
    cli.setWorkingDirectory(FDir.path());
    cli.start(QStringLiteral(VELTARIS_CLI), QStringList{u"export"_s} + aArgumente);
    // A timeout of -1 waits as long as the program runs; false means the wait failed, for example
    // because the program could not be started, and then no later check would mean anything.
    if (!cli.waitForFinished(-1))
        qFatal("veltaris-cli lief nicht");
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            QString::fromUtf8(cli.readAllStandardOutput()),
            QString::fromUtf8(cli.readAllStandardError())};
}

// --kurs takes the course by its label, --noten the note scale.
void TstCliExport::einKursAlsNoten() {
    const QString datei = Pfad(u"Kunst.xlsx"_s);
    // A slash is not allowed in a sheet name, so the sheet comes back as "Ku-Mu GK".
    const TLauf lauf = Aufrufen({FArchiv, datei, u"--kurs"_s, u"Ku/Mu GK"_s, u"--noten"_s});
    QVERIFY2(lauf.Status == 0, qPrintable(lauf.Fehler));
    QVERIFY2(lauf.Aus.contains(u"1 Kurs, 2 Schülerzeilen"_s), qPrintable(lauf.Aus));
    const QList<TGelesenesBlatt> blaetter = XlsxLesen(datei);
    QCOMPARE(blaetter.size(), 1);
    QCOMPARE(blaetter[0].Name, u"Ku-Mu GK"_s);
    const QList<QStringList> texte = blaetter[0].Texte();
    // Row 5 is the header row below the four-line block and the empty line; column 9 is the grade
    // column, headed "Note" in the note scale.
    QCOMPARE(texte.value(5).value(9), u"Note"_s);
    QCOMPARE(texte.value(6).mid(0, 1), QStringList{u"Äbt, Jörg"_s});
    // Rows 6 and 7 are the course's two pupils, whose grades appear as notes, not as points.
    QCOMPARE(texte.value(6).value(9), u"2"_s);
    QCOMPARE(texte.value(7).value(9), u"3+"_s);
}

// Without --kurs every course; points unless notes are asked for; the CSV in the regional
// form.
void TstCliExport::alleKurseAlsPunkte() {
    const QString datei = Pfad(u"Alle.csv"_s);
    // With no scale option and no --kurs, every course is written in the points scale.
    const TLauf lauf = Aufrufen({FArchiv, datei});
    QVERIFY2(lauf.Status == 0, qPrintable(lauf.Fehler));
    QFile f(datei);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray daten = f.readAll();
    QVERIFY(daten.startsWith("\xEF\xBB\xBF"));
    // The three bytes of the byte-order mark are cut off before parsing; semicolons separate the
    // fields in the German form.
    const QList<QStringList> zeilen = CsvLesen(QString::fromUtf8(daten.mid(3)), u';');
    QCOMPARE(zeilen.value(2), (QStringList{u"Kurs"_s, u"D-GK1"_s}));
    QCOMPARE(zeilen.value(5).value(9), u"Punkte"_s);
    QCOMPARE(zeilen.value(6).value(2), u"7"_s);
    QCOMPARE(zeilen.value(8).value(9), u"06"_s);
    // The first course fills rows 0 to 8 (four block lines, an empty line, the header, three
    // pupils) and row 9 is empty, so the second block starts at row 10 and its course line is row
    // 12.
    QCOMPARE(zeilen.value(12), (QStringList{u"Kurs"_s, u"Ku/Mu GK"_s}));
}

// Each row gives the arguments, a text that standard error must contain, and a name in the folder
// that must not exist afterwards; an empty name skips that check.
void TstCliExport::fehler_data() {
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QString>("ausgabe");
    const QString archiv = u"Kurse.velt"_s;
    QTest::newRow("falsche Endung")
        << QStringList{archiv, u"Liste.ods"_s} << u"braucht die Endung .xlsx"_s << u"Liste.ods"_s;
    QTest::newRow("unbekannter Kurs")
        << QStringList{archiv, u"Liste.xlsx"_s, u"--kurs"_s, u"E-GK9"_s}
        << u"keinen Kurs „E-GK9“. Vorhandene Kurse: D-GK1, Ku/Mu GK."_s << u"Liste.xlsx"_s;
    QTest::newRow("leere Kursangabe") << QStringList{archiv, u"Liste.xlsx"_s, u"--kurs"_s, u" "_s}
                                      << u"--kurs fehlt die Kursbezeichnung"_s << u"Liste.xlsx"_s;
    QTest::newRow("Kurs ohne Wert") << QStringList{archiv, u"Liste.xlsx"_s, u"--kurs"_s}
                                    << u"fehlt ihr Wert"_s << u"Liste.xlsx"_s;
    QTest::newRow("Punkte und Noten")
        << QStringList{archiv, u"Liste.csv"_s, u"--punkte"_s, u"--noten"_s}
        << u"schließen einander aus"_s << u"Liste.csv"_s;
    QTest::newRow("unbekannte Option") << QStringList{archiv, u"Liste.csv"_s, u"--alle"_s}
                                       << u"Unbekannte Option „--alle“"_s << u"Liste.csv"_s;
    QTest::newRow("eine Datei zu wenig")
        << QStringList{archiv} << u"erwartet 2 Dateinamen"_s << QString();
    QTest::newRow("Archiv fehlt") << QStringList{u"Fehlt.velt"_s, u"Liste.xlsx"_s}
                                  << u"Fehlt.velt"_s << u"Liste.xlsx"_s;
    QTest::newRow("kein Archiv") << QStringList{u"Kaputt.velt"_s, u"Liste.xlsx"_s}
                                 << u"kein ZIP-Archiv"_s << u"Liste.xlsx"_s;
    // The output folder is missing; checking "fehlt" shows the program did not create it either.
    QTest::newRow("Ordner fehlt") << QStringList{archiv, u"fehlt/Liste.csv"_s}
                                  << u"kann nicht gespeichert werden"_s << u"fehlt"_s;
    // Kopie.csv is a copy of the archive under a .csv name and "./Kopie.csv" names the same file,
    // so writing would destroy the input; fehler checks its bytes stay unchanged.
    QTest::newRow("Ausgabe ist das Archiv")
        << QStringList{u"Kopie.csv"_s, u"./Kopie.csv"_s} << u"würde überschrieben"_s << QString();
}

void TstCliExport::fehler() {
    QFETCH(QStringList, argumente);
    QFETCH(QString, meldung);
    QFETCH(QString, ausgabe);
    // Restored before each row, so every row starts from the same files even if an earlier run
    // altered them.
    QFile kaputt(Pfad(u"Kaputt.velt"_s));
    QVERIFY(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("kein Archiv");
    kaputt.close();
    // QFile::copy does not overwrite an existing target, so the old copy is removed first.
    QFile::remove(Pfad(u"Kopie.csv"_s));
    QVERIFY(QFile::copy(FArchiv, Pfad(u"Kopie.csv"_s)));

    const TLauf lauf = Aufrufen(argumente);
    QCOMPARE(lauf.Status, 1);
    QVERIFY2(lauf.Fehler.contains(meldung), qPrintable(lauf.Fehler));
    QVERIFY2(lauf.Aus.isEmpty(), qPrintable(lauf.Aus));
    if (!ausgabe.isEmpty())
        QVERIFY(!QFileInfo::exists(Pfad(ausgabe)));
    // Nothing half-written is left behind either.
    const QStringList bekannt{u"Kurse.velt"_s, u"Kaputt.velt"_s, u"Kopie.csv"_s, u"Kunst.xlsx"_s,
                              u"Alle.csv"_s};
    // Hidden files count too, so a leftover temporary file with a leading dot fails; Kunst.xlsx
    // and Alle.csv come from the slots declared before fehler, which QtTest runs first.
    for (const QString &datei : QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden))
        QVERIFY2(bekannt.contains(datei), qPrintable(datei));
    // The archive a failed command named stays as it was.
    QFile kopie(Pfad(u"Kopie.csv"_s));
    QFile original(FArchiv);
    QVERIFY(kopie.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    QCOMPARE(kopie.readAll(), original.readAll());
}

QTEST_MAIN(TstCliExport)
#include "tst_cliexport.moc"
