// Which choice of a pupil the reports print under a course: the subject codes match without
// regard to ASCII letter case, as the grade file's choices are matched when it is read
// (TFaecherListe::LookUp), in the course lines, their means and the grade overview.

#include "uDruckdaten.h"
#include "uTestNotenbuch.h"
#include "uTestPipeline.h"
#include "uTestUmgebung.h"
#include "uZensuren.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One record per line: the fields joined with "|".
QStringList Zeilen(const TReportPipeline &aPipeline, const QStringList &aFelder) {
    QStringList zeilen;
    for (int r = 0; r < aPipeline.RecordCount(); ++r) {
        QStringList werte;
        for (const QString &feld : aFelder)
            werte << aPipeline.Wert(r, feld).toString();
        zeilen << werte.join(u'|');
    }
    return zeilen;
}

} // namespace

class TstKurswahlen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        TestumgebungEinrichten();
        NotenlisteAufbauen(false, false);
    }

    // Course "Kurs" of subject kursFach: Adler chose wahlFach with a 2, Berg the course's own
    // code with a 4.
    void choiceOfTheCourse_data() {
        QTest::addColumn<QString>("kursFach");
        QTest::addColumn<QString>("wahlFach");
        QTest::addColumn<QStringList>("kurssicht");
        QTest::addColumn<int>("zweien"); // in the grade overview

        const QStringList gefunden{u"Kurs|Adler, Anna|2|11|8,00"_s, u"Kurs|Berg, Ben|4|5|8,00"_s};
        const QStringList fehlt{u"Kurs|Adler, Anna|||5,00"_s, u"Kurs|Berg, Ben|4|5|5,00"_s};
        const auto zeile = [&](const char *aTitel, const QString &aKurs, const QString &aWahl,
                               bool aGleich) {
            QTest::newRow(aTitel) << aKurs << aWahl << (aGleich ? gefunden : fehlt)
                                  << (aGleich ? 1 : 0);
        };
        zeile("same code", u"MA"_s, u"MA"_s, true);
        zeile("only the a differs", u"MA"_s, u"Ma"_s, true);
        zeile("only the a differs, course in lower case", u"Ma"_s, u"MA"_s, true);
        zeile("a and another letter differ", u"PA"_s, u"pa"_s, true);
        zeile("a differs, another the other way", u"Pa"_s, u"pA"_s, true);
        zeile("another letter differs", u"KU"_s, u"Ku"_s, true);
        zeile("another letter differs, course in lower case", u"ku"_s, u"KU"_s, true);
        zeile("other subject", u"MA"_s, u"MU"_s, false);
        zeile("longer code", u"KU"_s, u"KUN"_s, false);
    }
    void choiceOfTheCourse() {
        QFETCH(QString, kursFach);
        QFETCH(QString, wahlFach);
        QFETCH(QStringList, kurssicht);
        QFETCH(int, zweien);
        TTestNotenbuch buch;
        buch.KopfSetzen(u"Notenbuch EF"_s);
        TSchueler *adler = buch.Neu(1, u"Adler"_s, u"Anna"_s, QDate(2008, 1, 1), u"EF"_s);
        TSchueler *berg = buch.Neu(2, u"Berg"_s, u"Ben"_s, QDate(2008, 2, 2), u"EF"_s);
        TTestNotenbuch::Wahl(adler, wahlFach, u"GK"_s, u"2"_s);
        TTestNotenbuch::Wahl(berg, kursFach, u"GK"_s, u"4"_s);
        buch.Kurs(kursFach, u"EF"_s, u"Kurs"_s, u"GK"_s, {1, 2});

        TDruckdaten daten;
        daten.ZeilenErzeugen(u"Kurssicht"_s, buch.Quelle());
        QCOMPARE(Zeilen(*daten.Pipeline(u"Kurssicht"_s),
                        {u"Kurs"_s, u"Name"_s, u"Note"_s, u"Punkte"_s, u"Notenmittel"_s}),
                 kurssicht);
        daten.ZeilenErzeugen(u"NotenUebersicht"_s, buch.Quelle());
        const TReportPipeline &uebersicht = *daten.Pipeline(u"NotenUebersicht"_s);
        const int zwei = RecordMit(uebersicht, u"Kurs"_s, u"Kurs"_s, u"Note"_s, u"2"_s);
        QVERIFY(zwei >= 0);
        QCOMPARE(uebersicht.Wert(zwei, u"Haeufigkeit"_s).toInt(), zweien);
    }
};

QTEST_GUILESS_MAIN(TstKurswahlen)
#include "tst_kurswahlen.moc"
