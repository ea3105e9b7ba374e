#include "../storage/ArchivHelfer.h"
#include "../storage/NotenbuchFixture.h"
#include "uFachwert.h"
#include "uNotenbuch.h"
#include "uTestUmgebung.h"
#include "uWiederherstellung.h"
#include "uZensuren.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// A teacher's file, opened in a book whose copies go to aOrdner without delay.
struct TSitzung {
    TSitzung(const QString &aDatei, const QString &aOrdner) : Kopien(Buch, aOrdner) {
        Buch.Laden(aDatei);
        Kopien.setVerzoegerung(1);
    }
    // Fehl1 of Müller's mathematics choice.
    void FehlstundenEintragen(int aStunden) {
        TSchueler &mueller = *Buch.Schueler().Items(0);
        Buch.FachwertSetzen(mueller, *mueller.Faecher().Items(0), spFehl1,
                            QString::number(aStunden));
    }
    int Fehlstunden() const {
        return Buch.Schueler().Items(0)->Faecher().Items(0)->Fehl()[0].FValue;
    }

    TNotenbuch Buch;
    TWiederherstellung Kopien;
};

} // namespace

class TstWiederherstellung : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        TestumgebungEinrichten();
        setTableSeparator(u';');
        NotenlisteAufbauen(true, false);
    }
    void init() {
        FDir = std::make_unique<QTemporaryDir>();
        FDatei = FDir->filePath(u"Kurs.velt"_s);
        FOrdner = FDir->filePath(u"Wiederherstellung"_s);
        BeispielNotenbuch()->KopieSpeichern(FDatei);
    }

    // A run that ends without saving (a crash) leaves its copy; the next one opens it as
    // the modified book of the teacher's file, which stays as it was until saved.
    void nachAbsturzWiederhergestellt() {
        const QByteArray geliefert = DateiInhalt(FDatei);
        const QDateTime vorher = QDateTime::currentDateTime().addSecs(-1);
        {
            TSitzung sitzung(FDatei, FOrdner);
            QCOMPARE(Kopien(), 0); // nothing before a change
            sitzung.FehlstundenEintragen(9);
            QTRY_COMPARE(Kopien(), 1);
            // While its program runs, the copy is that program's: never offered to another.
            QVERIFY(TWiederherstellung::Suchen(FOrdner).isEmpty());
        }
        const QList<TWiederherstellung::TKopie> kopien = TWiederherstellung::Suchen(FOrdner);
        QCOMPARE(kopien.size(), 1);
        QCOMPARE(kopien.first().Datei, FDatei);
        QVERIFY(kopien.first().Zeit >= vorher);
        QCOMPARE(DateiInhalt(FDatei), geliefert);

        TNotenbuch buch;
        TWiederherstellung wiederherstellung(buch, FOrdner);
        wiederherstellung.Wiederherstellen(kopien.first());
        QCOMPARE(buch.Dateiname(), FDatei);
        QVERIFY(buch.Geaendert());
        QVERIFY(!buch.Stapel().canUndo());
        QCOMPARE(buch.Schueler().Items(0)->Faecher().Items(0)->Fehl()[0].FValue, quint8(9));

        // The restored copy is this run's now.
        QVERIFY(TWiederherstellung::Suchen(FOrdner).isEmpty());
        QCOMPARE(Kopien(), 1);
        // Saved, it goes to the teacher's file (members named after it) and the copy goes.
        buch.Speichern();
        QCOMPARE(Kopien(), 0);
        QVERIFY(!Mitglied(FDatei, u"Kurs_Header.txt"_s).isEmpty());
        TNotenbuch gelesen;
        gelesen.Laden(FDatei);
        QCOMPARE(gelesen.Schueler().Items(0)->Faecher().Items(0)->Fehl()[0].FValue, quint8(9));
    }

    // The copy lives while the book has unsaved changes and not longer.
    void kopieFolgtDemGeaendertZustand() {
        TSitzung sitzung(FDatei, FOrdner);
        sitzung.FehlstundenEintragen(9);
        QTRY_COMPARE(Kopien(), 1);
        sitzung.Buch.Stapel().undo(); // back to the file as it is
        QCOMPARE(Kopien(), 0);

        sitzung.FehlstundenEintragen(8);
        QTRY_COMPARE(Kopien(), 1);
        sitzung.Buch.Speichern();
        QCOMPARE(Kopien(), 0);

        // Discarded changes: the window removes the copy.
        sitzung.FehlstundenEintragen(7);
        QTRY_COMPARE(Kopien(), 1);
        sitzung.Kopien.Entfernen();
        QCOMPARE(Kopien(), 0);
        QVERIFY(QDir(FOrdner).entryList(QDir::Files).isEmpty());
    }

    // The copy is written once the delay has passed since the first change, not pushed
    // back by each further change.
    void hoechstensEineVerzoegerungSpaeter() {
        TSitzung sitzung(FDatei, FOrdner);
        sitzung.Kopien.setVerzoegerung(300);
        QElapsedTimer uhr;
        uhr.start();
        sitzung.FehlstundenEintragen(1);
        for (int n = 2; Kopien() == 0; ++n) {
            QVERIFY2(uhr.elapsed() < 5000, "no copy written");
            QTest::qWait(40);
            sitzung.FehlstundenEintragen(n % 50);
        }
        TNotenbuch kopie;
        kopie.Laden(QDir(FOrdner).entryInfoList({u"*.velt"_s}).first().filePath());
        QVERIFY(kopie.Schueler().Items(0)->Faecher().Items(0)->Fehl()[0].FValue > 0);
    }

    // "Nein" at start deletes the copy.
    void verworfenGeloescht() {
        {
            TSitzung sitzung(FDatei, FOrdner);
            sitzung.FehlstundenEintragen(9);
            QTRY_COMPARE(Kopien(), 1);
        }
        TWiederherstellung::Loeschen(TWiederherstellung::Suchen(FOrdner).first());
        QVERIFY(TWiederherstellung::Suchen(FOrdner).isEmpty());
        QVERIFY(QDir(FOrdner).entryList(QDir::Files).isEmpty());
    }

    // Two files keep two copies apart; the newest is offered first.
    void zweiDateien() {
        const QString zweite = FDir->filePath(u"Zweite.velt"_s);
        BeispielNotenbuch()->KopieSpeichern(zweite);
        {
            TSitzung erste(FDatei, FOrdner);
            erste.FehlstundenEintragen(9);
            QTRY_COMPARE(Kopien(), 1);
            TSitzung andere(zweite, FOrdner);
            andere.FehlstundenEintragen(8);
            QTRY_COMPARE(Kopien(), 2);
        }
        QCOMPARE(TWiederherstellung::Suchen(FOrdner).size(), 2);
        QCOMPARE(TWiederherstellung::Suchen(FOrdner).first().Datei, zweite);
    }

    // A copy left for later ("Später") is not written over when the same file is edited
    // again, and one a running program keeps cannot be deleted by another.
    void kopieFuerSpaeterBleibt() {
        {
            TSitzung vorige(FDatei, FOrdner);
            vorige.FehlstundenEintragen(9);
            QTRY_COMPARE(Kopien(), 1);
        }
        const TWiederherstellung::TKopie gelassen = TWiederherstellung::Suchen(FOrdner).first();
        TSitzung jetzt(FDatei, FOrdner);
        jetzt.FehlstundenEintragen(5);
        QTRY_COMPARE(Kopien(), 2);
        TNotenbuch alt;
        alt.Laden(gelassen.Kopie);
        QCOMPARE(alt.Schueler().Items(0)->Faecher().Items(0)->Fehl()[0].FValue, quint8(9));

        QString laufend;
        for (const QFileInfo &kopie : QDir(FOrdner).entryInfoList({u"*.velt"_s}))
            if (kopie.filePath() != gelassen.Kopie)
                laufend = kopie.filePath();
        TWiederherstellung::Loeschen({laufend, FDatei, {}});
        QCOMPARE(Kopien(), 2);
        TWiederherstellung::Loeschen(gelassen);
        QCOMPARE(Kopien(), 1);
    }

    // The copies hold pupils' data: the folder and everything in it are the user's alone,
    // whatever the umask and however open the teacher's file is.
    void nurFuerDenBenutzer() {
        NUR_MIT_DATEIRECHTEN();
        const mode_t umaskVorher = ::umask(022);
        QVERIFY(QFile::setPermissions(FDatei, QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(QDir().mkpath(FOrdner)); // as an earlier version left it: 0755
        TSitzung sitzung(FDatei, FOrdner);
        sitzung.FehlstundenEintragen(9);
        QTRY_COMPARE(Kopien(), 1);
        ::umask(umaskVorher);
        QCOMPARE(DateiRechte(FOrdner), u"700"_s);
        const QStringList dateien = QDir(FOrdner).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(dateien.size(), 3); // the copy, what it belongs to, its lock
        for (const QString &datei : dateien)
            QVERIFY2(DateiRechte(FOrdner + u'/' + datei) == u"600"_s, qPrintable(datei));
    }

    // Switched off, no copy is written and the one there goes; on again, copies follow the
    // changes once more.
    void abschaltbar() {
        TSitzung sitzung(FDatei, FOrdner);
        sitzung.FehlstundenEintragen(9);
        QTRY_COMPARE(Kopien(), 1);
        sitzung.Kopien.setAn(false);
        QCOMPARE(Kopien(), 0);
        sitzung.FehlstundenEintragen(8);
        sitzung.Kopien.Schreiben();
        QCOMPARE(Kopien(), 0);
        sitzung.Kopien.setAn(true);
        QTRY_COMPARE(Kopien(), 1);
    }

    // A copy that cannot be written is reported; the book goes on as it was.
    void schreibfehlerGemeldet() {
        QFile sperre(FOrdner);
        QVERIFY(sperre.open(QIODevice::WriteOnly)); // a file where the folder should be
        sperre.close();
        TSitzung sitzung(FDatei, FOrdner);
        QSignalSpy fehler(&sitzung.Kopien, &TWiederherstellung::Fehler);
        sitzung.FehlstundenEintragen(9);
        QTRY_COMPARE(fehler.size(), 1);
        QVERIFY2(fehler.first().first().toString().startsWith(
                     u"Die Wiederherstellungskopie konnte nicht geschrieben werden"_s),
                 qPrintable(fehler.first().first().toString()));
        QVERIFY(sitzung.Buch.Geaendert());
        QCOMPARE(sitzung.Fehlstunden(), 9);
    }

private:
    // The copies in the folder, a running program's too.
    int Kopien() const { return int(QDir(FOrdner).entryList({u"*.velt"_s}, QDir::Files).size()); }

    std::unique_ptr<QTemporaryDir> FDir;
    QString FDatei;
    QString FOrdner;
};

QTEST_GUILESS_MAIN(TstWiederherstellung)
#include "tst_wiederherstellung.moc"
