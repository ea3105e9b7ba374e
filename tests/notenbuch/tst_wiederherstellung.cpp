#include "../storage/ArchivHelfer.h"
#include "../storage/NotenbuchFixture.h"
#include "uFachwert.h"
#include "uNotenbuch.h"
#include "uTestUmgebung.h"
#include "uWiederherstellung.h"
#include "uZensuren.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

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
            QVERIFY(TWiederherstellung::Suchen(FOrdner).isEmpty()); // nothing before a change
            sitzung.FehlstundenEintragen(9);
            QTRY_COMPARE(TWiederherstellung::Suchen(FOrdner).size(), 1);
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

        // Saved, it goes to the teacher's file (members named after it) and the copy goes.
        buch.Speichern();
        QVERIFY(TWiederherstellung::Suchen(FOrdner).isEmpty());
        QVERIFY(!Mitglied(FDatei, u"Kurs_Header.txt"_s).isEmpty());
        TNotenbuch gelesen;
        gelesen.Laden(FDatei);
        QCOMPARE(gelesen.Schueler().Items(0)->Faecher().Items(0)->Fehl()[0].FValue, quint8(9));
    }

    // The copy lives while the book has unsaved changes and not longer.
    void kopieFolgtDemGeaendertZustand() {
        TSitzung sitzung(FDatei, FOrdner);
        sitzung.FehlstundenEintragen(9);
        QTRY_COMPARE(TWiederherstellung::Suchen(FOrdner).size(), 1);
        sitzung.Buch.Stapel().undo(); // back to the file as it is
        QVERIFY(TWiederherstellung::Suchen(FOrdner).isEmpty());

        sitzung.FehlstundenEintragen(8);
        QTRY_COMPARE(TWiederherstellung::Suchen(FOrdner).size(), 1);
        sitzung.Buch.Speichern();
        QVERIFY(TWiederherstellung::Suchen(FOrdner).isEmpty());

        // Discarded changes: the window removes the copy.
        sitzung.FehlstundenEintragen(7);
        QTRY_COMPARE(TWiederherstellung::Suchen(FOrdner).size(), 1);
        sitzung.Kopien.Entfernen();
        QVERIFY(TWiederherstellung::Suchen(FOrdner).isEmpty());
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
        for (int n = 2; TWiederherstellung::Suchen(FOrdner).isEmpty(); ++n) {
            QVERIFY2(uhr.elapsed() < 5000, "no copy written");
            QTest::qWait(40);
            sitzung.FehlstundenEintragen(n % 50);
        }
        TNotenbuch kopie;
        kopie.Laden(TWiederherstellung::Suchen(FOrdner).first().Kopie);
        QVERIFY(kopie.Schueler().Items(0)->Faecher().Items(0)->Fehl()[0].FValue > 0);
    }

    // "Nein" at start deletes the copy.
    void verworfenGeloescht() {
        {
            TSitzung sitzung(FDatei, FOrdner);
            sitzung.FehlstundenEintragen(9);
            QTRY_COMPARE(TWiederherstellung::Suchen(FOrdner).size(), 1);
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
            QTRY_COMPARE(TWiederherstellung::Suchen(FOrdner).size(), 1);
            QTest::qWait(20);
            TSitzung andere(zweite, FOrdner);
            andere.FehlstundenEintragen(8);
            QTRY_COMPARE(TWiederherstellung::Suchen(FOrdner).size(), 2);
        }
        QCOMPARE(TWiederherstellung::Suchen(FOrdner).first().Datei, zweite);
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
    std::unique_ptr<QTemporaryDir> FDir;
    QString FDatei;
    QString FOrdner;
};

QTEST_GUILESS_MAIN(TstWiederherstellung)
#include "tst_wiederherstellung.moc"
