// Means and grade counts in the report data: on both scales, per course, alike with and
// without the print buffer, for courses of one designation and pupils of one name.

#include "uDruckQuelle.h"
#include "uDruckdaten.h"
#include "uErrors.h"
#include "uKursmittel.h"
#include "uTestPipeline.h"
#include "uTestUmgebung.h"
#include "uZensuren.h"

#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

// The tests use FBuch from TTestPipeline, and several add pupils and courses to it.
class TstPipelineMittel : public TTestPipeline {
    Q_OBJECT

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    // Runs before each test function, so every test builds on the state Einrichten sets up.
    void init() { Einrichten(); }

    // Means on both scales
    void mittelInBeidenSkalen_data();
    void mittelInBeidenSkalen();
    void kursmittelDirekt_data();
    void kursmittelDirekt();
    void kursmittelWieOhnePuffer();
    void gleicheBezeichnungZweiKurse();
    void gleicherNameZweiSchueler();

    // Grade counts
    void notenUebersicht_data();
    void notenUebersicht();
    void notenUebersichtFelder();
};

// The same grades on both scales: K1 shows in the chosen scale, while the means stay in points.
void TstPipelineMittel::mittelInBeidenSkalen_data() {
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<QString>("k1");
    QTest::newRow("Noten") << false << u"2+"_s;
    QTest::newRow("Punkte") << true << u"12"_s;
}

void TstPipelineMittel::mittelInBeidenSkalen() {
    QFETCH(bool, punkte);
    QFETCH(QString, k1);
    NotenlisteAufbauen(punkte, false);
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &kurs = *daten.Pipeline(u"Kurssicht"_s);
    const int anna = RecordMit(kurs, u"Kurs"_s, u"M-GK1"_s, u"Name"_s, u"Müller, Anna"_s);
    // 2, 6 and 1+ are 11, 0 and 15 points; 26 / 3 = 8.666…, printed with a decimal comma as 8,67.
    QCOMPARE(kurs.Wert(anna, u"Notenmittel"_s).toString(), u"8,67"_s);
    QCOMPARE(kurs.Wert(anna, u"K1"_s).toString(), k1);
    QCOMPARE(kurs.Wert(anna, u"Punkte"_s).toString(), u"11"_s);
    // Kursmittel called directly gives the same string as the pipeline field.
    QCOMPARE(Kursmittel(FBuch.Quelle(), *FBuch.Noten.Items(0)), u"8,67"_s);

    daten.SchuelersichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &schueler = *daten.Pipeline(u"Schuelersicht"_s);
    const int e = RecordMit(schueler, u"Name"_s, u"Müller, Anna"_s, u"Fach"_s, u"E"_s);
    QCOMPARE(schueler.Wert(e, u"Notenmittel"_s).toString(), u"9,50"_s);
}

void TstPipelineMittel::kursmittelDirekt_data() {
    QTest::addColumn<int>("kurs");
    QTest::addColumn<QString>("erwartet");
    // 2, 6 and 1+ (11, 0, 15 points); Gina without a grade does not count.
    QTest::newRow("Bezeichnung") << 0 << u"8,67"_s;
    // 2- (10 points); the attest is no grade.
    QTest::newRow("Fach und Kursart") << 1 << u"10,00"_s;
    QTest::newRow("eine Note") << 2 << u"8,00"_s;
}

void TstPipelineMittel::kursmittelDirekt() {
    QFETCH(int, kurs);
    QFETCH(QString, erwartet);
    // The row's number is the course's index in FBuch.Noten.
    QCOMPARE(Kursmittel(FBuch.Quelle(), *FBuch.Noten.Items(kurs)), erwartet);
}

void TstPipelineMittel::kursmittelWieOhnePuffer() {
    // The pipeline takes the means once per fill; they must be those of the grade book.
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &kurs = *daten.Pipeline(u"Kurssicht"_s);
    for (int r = 0; r < kurs.RecordCount(); ++r)
        QCOMPARE(
            kurs.Wert(r, u"Notenmittel"_s).toString(),
            Kursmittel(FBuch.Quelle(), *FBuch.Noten.Items(kurs.Wert(r, u"KursId"_s).toInt() - 1)));
}

void TstPipelineMittel::gleicheBezeichnungZweiKurse() {
    // A second M-GK1 in another group, and two more that share the group as well.
    TSchueler *hans = FBuch.Neu(8, u"Adler"_s, u"Hans"_s, QDate(2006, 1, 1));
    TBuch::Wahl(hans, u"M"_s, u"GK"_s, u"1"_s);
    FBuch.Kurs(u"M"_s, u"Q1"_s, u"M-GK1"_s, u"GK"_s, {8});
    TSchueler *ida = FBuch.Neu(9, u"Berg"_s, u"Ida"_s, QDate(2006, 2, 2));
    TBuch::Wahl(ida, u"D"_s, u"GK"_s, u"4"_s);
    FBuch.Kurs(u"D"_s, u"Q2"_s, u"D-GK1"_s, u"GK"_s, {9});
    // A second D-GK1 in Q2, with no pupils.
    FBuch.Kurs(u"D"_s, u"Q2"_s, u"D-GK1"_s, u"GK"_s, {});
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &kurs = *daten.Pipeline(u"Kurssicht"_s);

    QStringList namen = Spalte(kurs, u"Kurs"_s);
    namen.removeDuplicates();
    // A designation shared by several courses gets its group in parentheses, and a running number
    // where the group is shared too; unique designations stay plain. Names come in ascending
    // order.
    QCOMPARE(namen, (QStringList{u"D PUK"_s, u"D-GK1 (Q2, 1)"_s, u"E-GK1"_s, u"M-GK1 (EF)"_s,
                                 u"M-GK1 (Q1)"_s}));
    // Each keeps its own pupils and mean, under its own number.
    const int hansZeile = RecordMit(kurs, u"Kurs"_s, u"M-GK1 (Q1)"_s, u"Name"_s, u"Adler, Hans"_s);
    // A single 1 is 14 points, so the mean is 14,00.
    QCOMPARE(kurs.Wert(hansZeile, u"Notenmittel"_s).toString(), u"14,00"_s);
    // Number 4, after the three courses already in the book.
    QCOMPARE(kurs.Wert(hansZeile, u"KursId"_s).toString(), u"4"_s);
    const int annaZeile = RecordMit(kurs, u"Kurs"_s, u"M-GK1 (EF)"_s, u"Name"_s, u"Müller, Anna"_s);
    QCOMPARE(kurs.Wert(annaZeile, u"Notenmittel"_s).toString(), u"8,67"_s);
    // The original course keeps all five of its lines.
    QCOMPARE(Spalte(kurs, u"Kurs"_s).count(u"M-GK1 (EF)"_s), 5);
    // The lookup ignores case; grouping goes by KursId, so courses with the same printed name are
    // never merged.
    QCOMPARE(kurs.Gruppenfeld(u"kurs"_s), u"KursId"_s);

    const TReportPipeline &uebersicht = *daten.Pipeline(u"NotenUebersicht"_s);
    const auto anzahl = [&uebersicht](const QString &aKurs, const QString &aNote) {
        return uebersicht
            .Wert(RecordMit(uebersicht, u"Kurs"_s, aKurs, u"Note"_s, aNote), u"Haeufigkeit"_s)
            .toInt();
    };
    // Each course counts only its own grades: the Q1 course has a 1 but no 1+.
    QCOMPARE(anzahl(u"M-GK1 (EF)"_s, u"1+"_s), 1);
    QCOMPARE(anzahl(u"M-GK1 (Q1)"_s, u"1"_s), 1);
    QCOMPARE(anzahl(u"M-GK1 (Q1)"_s, u"1+"_s), 0);
    QCOMPARE(anzahl(u"D-GK1 (Q2, 1)"_s, u"4"_s), 1);
    // The empty course still has overview lines, each with a count of 0.
    QCOMPARE(anzahl(u"D-GK1 (Q2, 2)"_s, u"4"_s), 0);
}

void TstPipelineMittel::gleicherNameZweiSchueler() {
    // Another Anna Müller, born later, in the same course with the same grade.
    TSchueler *zweite = FBuch.Neu(8, u"Müller"_s, u"Anna"_s, QDate(2008, 12, 24));
    TBuch::Wahl(zweite, u"M"_s, u"GK"_s, u"2"_s);
    TBuch::Wahl(zweite, u"D"_s, u"PUK"_s, u"3"_s);
    // Adds pupil 8 to the first two courses.
    FBuch.Noten.Items(0)->Append(std::make_unique<TIndexItem>(8));
    FBuch.Noten.Items(1)->Append(std::make_unique<TIndexItem>(8));
    TDruckdaten daten;

    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &kurs = *daten.Pipeline(u"Kurssicht"_s);
    QStringList annas;
    for (int r = 0; r < kurs.RecordCount(); ++r)
        if (kurs.Wert(r, u"Name"_s).toString() == u"Müller, Anna")
            annas << kurs.Wert(r, u"Kurs"_s).toString() + u'/' +
                         kurs.Wert(r, u"SchuelerId"_s).toString();
    // Both keep their line in M-GK1, although name and grade are the same.
    annas.sort();
    // Both pupils appear in M-GK1, kept apart by SchuelerId.
    QCOMPARE(annas, (QStringList{u"D PUK/8"_s, u"E-GK1/1"_s, u"M-GK1/1"_s, u"M-GK1/8"_s}));

    daten.SchuelersichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &schueler = *daten.Pipeline(u"Schuelersicht"_s);
    QStringList reihe;
    for (int r = 0; r < schueler.RecordCount(); ++r)
        if (schueler.Wert(r, u"Name"_s).toString() == u"Müller, Anna")
            reihe << schueler.Wert(r, u"SchuelerId"_s).toString() + u'/' +
                         schueler.Wert(r, u"Fach"_s).toString();
    // One pupil's lines together, never interleaved with the other's.
    QCOMPARE(reihe, (QStringList{u"1/E"_s, u"1/M"_s, u"8/D"_s, u"8/M"_s}));
    // Names group by SchuelerId, so pupils with the same name form separate groups.
    QCOMPARE(schueler.Gruppenfeld(u"Name"_s), u"SchuelerId"_s);
    QCOMPARE(schueler.Gruppenfeld(u"Fach"_s), u"Fach"_s);
}

void TstPipelineMittel::notenUebersicht_data() {
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<QString>("kurs");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("anzahl");
    QTest::newRow("2") << false << u"M-GK1"_s << u"2"_s << 1;
    QTest::newRow("1+") << false << u"M-GK1"_s << u"1+"_s << 1;
    QTest::newRow("6") << false << u"M-GK1"_s << u"6"_s << 1;
    QTest::newRow("nicht vergeben") << false << u"M-GK1"_s << u"3"_s << 0;
    // Gina's empty grade; Emre without a choice counts nowhere; Ben listed twice once.
    QTest::newRow("kein Eintrag") << false << u"M-GK1"_s << u" "_s << 1;
    QTest::newRow("Attest") << false << u"D PUK"_s << u"AT"_s << 1;
    QTest::newRow("2-") << false << u"D PUK"_s << u"2-"_s << 1;
    QTest::newRow("anderer Kurs") << false << u"E-GK1"_s << u"2"_s << 0;
    QTest::newRow("Punkte 11") << true << u"M-GK1"_s << u"11"_s << 1;
    QTest::newRow("Punkte 15") << true << u"M-GK1"_s << u"15"_s << 1;
    QTest::newRow("Punkte 0") << true << u"M-GK1"_s << u"0"_s << 1;
    QTest::newRow("Punkte 10") << true << u"D PUK"_s << u"10"_s << 1;
}

void TstPipelineMittel::notenUebersicht() {
    QFETCH(bool, punkte);
    QFETCH(QString, kurs);
    QFETCH(QString, note);
    QFETCH(int, anzahl);
    NotenlisteAufbauen(punkte, false);
    TDruckdaten daten;
    daten.ZeilenErzeugen(u"NotenUebersicht"_s, FBuch.Quelle());
    const TReportPipeline &pipeline = *daten.Pipeline(u"NotenUebersicht"_s);
    // One line per course and grade code: three courses, each with the whole grade list.
    QCOMPARE(pipeline.RecordCount(), 3 * int(Notenliste().size()));
    const int record = RecordMit(pipeline, u"Kurs"_s, kurs, u"Note"_s, note);
    QVERIFY(record >= 0);
    // The lower-case field name finds Haeufigkeit, and the value is an int, not a string.
    const QVariant wert = pipeline.Wert(record, u"haeufigkeit"_s);
    QCOMPARE(wert.typeId(), QMetaType::Int);
    QCOMPARE(wert.toInt(), anzahl);
}

void TstPipelineMittel::notenUebersichtFelder() {
    TDruckdaten daten;
    // Filling the course view also fills the grade overview.
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &pipeline = *daten.Pipeline(u"NotenUebersicht"_s);
    // Courses ascend like the course-view lines it is linked to; codes keep list order.
    QCOMPARE(pipeline.Wert(0, u"Kurs"_s).toString(), u"D PUK"_s);
    QCOMPARE(pipeline.Wert(pipeline.RecordCount() - 1, u"Kurs"_s).toString(), u"M-GK1"_s);
    // Codes keep list order: the blank first, 1+ third.
    QCOMPARE(pipeline.Wert(0, u"Note"_s).toString(), u" "_s);
    QCOMPARE(pipeline.Wert(2, u"Note"_s).toString(), u"1+"_s);
    // The overview has no Name field, so asking for it throws.
    QVERIFY_THROWS_EXCEPTION(EVeltarisError, pipeline.Wert(0, u"Name"_s));
    // The text form is "course;code=count".
    QVERIFY(daten.NotenUebersicht().Zeilen().contains(u"M-GK1;1+=1"_s));
}

QTEST_GUILESS_MAIN(TstPipelineMittel)
#include "tst_pipelinemittel.moc"
