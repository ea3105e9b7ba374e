/*
 * Tests the report data layer: a print buffer that sorts and deduplicates semicolon-separated
 * lines, and the course-view, pupil-view and grade-count pipelines that TDruckdaten fills from a
 * grade book source. Templates read these pipelines by field name. Each test starts from a fresh
 * sample book built by TBuch::Beispiel in init, fills one or more pipelines, finds records by two
 * field values through RecordMit, and compares single fields or whole columns. A fill replaces the
 * earlier contents, so a test reads values only after the fill it depends on. Tests that switch to
 * the point scale rely on init to switch back.
 */
#include "uDruckQuelle.h"
#include "uDruckdaten.h"
#include "uErrors.h"
#include "uKursmittel.h"
#include "uSichtFelder.h"
#include "uTestNotenbuch.h"
#include "uTestUmgebung.h"
#include "uZensuren.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A small grade book with the cases the reports must get right: a pupil listed twice,
// an id without a pupil, a pupil without a choice of the course, two pupils with the same
// surname, a course labelled by subject and kind, a course a colleague teaches, an attest
// and an empty final grade.
struct TBuch : TTestNotenbuch {
    // Shadows the base Neu so that every sample pupil gets the year group EF, which the Jahrgang
    // fields later report.
    TSchueler *Neu(qint32 aId, const QString &aName, const QString &aVorname, QDate aGebDat) {
        return TTestNotenbuch::Neu(aId, aName, aVorname, aGebDat, u"EF"_s);
    }

    // Returned by value and assigned to FBuch in init. Pupils get ids 1 to 7, and the courses
    // refer to pupils only through these ids.
    static TBuch Beispiel() {
        TBuch b;
        // The pupil view shows this label in its Kurs field.
        b.KopfSetzen(u"Notenbuch EF"_s);

        TSchueler *anna = b.Neu(1, u"Müller"_s, u"Anna"_s, QDate(2008, 2, 1));
        TSchueler *ben = b.Neu(2, u"Meier"_s, u"Ben"_s, QDate(2007, 5, 5));
        TSchueler *carla = b.Neu(3, u"Schulz"_s, u"Carla"_s, QDate(2008, 3, 3));
        TSchueler *dana = b.Neu(4, u"Müller"_s, u"Dana"_s, QDate(2008, 9, 9));
        // Pupil 5 gets no choice, yet M-GK1 lists id 5, so the course view builds a short line for
        // him.
        b.Neu(5, u"Kaya"_s, u"Emre"_s, QDate(2008, 1, 1));
        TSchueler *finn = b.Neu(6, u"Zander"_s, u"Finn"_s, QDate(2008, 4, 4));
        TSchueler *gina = b.Neu(7, u"Vogel"_s, u"Gina"_s, QDate(2008, 6, 6));

        TFach *m = Wahl(anna, u"M"_s, u"GK"_s, u"2"_s);
        m->setMahnung(true);
        // Stored as 12. K1 shows it as 2+ on the grade scale and as 12 on the point scale.
        m->Schr()[0].Note = 12;
        // The course view reports these values through Fehlstd, UFehlStd, Fehl1 and uFehl1; unset
        // second slots stay empty.
        m->FehlStd().FValue = 4;
        m->Unentsch().FValue = 2;
        m->Fehl()[0].FValue = 4;
        m->uFehl()[0].FValue = 2;
        Wahl(anna, u"E"_s, u"GK"_s, u"3"_s);
        Wahl(anna, u"F"_s, u"GK"_s, u"1"_s); // no course of this book
        Wahl(ben, u"M"_s, u"GK"_s, u"6"_s);
        Wahl(carla, u"D"_s, u"PUK"_s, u"2-"_s);
        Wahl(dana, u"M"_s, u"GK"_s, u"1+"_s);
        Wahl(finn, u"D"_s, u"PUK"_s, u"AT"_s);
        // An empty final grade: the grade counts list it under the blank code, and the mean shows
        // --.
        Wahl(gina, u"M"_s, u"GK"_s, QString());

        // The id list holds pupil 2 twice, id 99 with no pupil, and pupil 5 without an M choice;
        // pupils 3 and 6 are not in it. The course view shows one line for each distinct existing
        // pupil.
        b.Kurs(u"M"_s, u"EF"_s, u"M-GK1"_s, u"GK"_s, {1, 2, 2, 4, 5, 99, 7});
        // The designation equals the group 5a; the pipelines label this course by subject and
        // kind, D PUK.
        b.Kurs(u"D"_s, u"5a"_s, u"5a"_s, u"PUK"_s, {3, 6});
        // Taught by a colleague. The course-level teacher fields show this code, while the
        // file-level LehrerKrz stays unchanged.
        b.Kurs(u"E"_s, u"EF"_s, u"E-GK1"_s, u"GK"_s, {1})->LehrerKrz = u"BEC"_s;
        return b;
    }
};

// The record whose fields aFeld1 and aFeld2 have the given values; -1 if none.
int RecordMit(const TReportPipeline &aPipeline, const QString &aFeld1, const QString &aWert1,
              const QString &aFeld2, const QString &aWert2) {
    // Linear scan in record order that returns the first match. Values are compared as strings, so
    // an empty expected value matches an empty field.
    for (int r = 0; r < aPipeline.RecordCount(); ++r)
        if (aPipeline.Wert(r, aFeld1).toString() == aWert1 &&
            aPipeline.Wert(r, aFeld2).toString() == aWert2)
            return r;
    return -1;
}

// Collects one field of every record in record order, so a test can check the sorted order of a
// whole pipeline.
QStringList Spalte(const TReportPipeline &aPipeline, const QString &aFeld) {
    QStringList werte;
    for (int r = 0; r < aPipeline.RecordCount(); ++r)
        werte << aPipeline.Wert(r, aFeld).toString();
    return werte;
}

} // namespace

// The data-driven slots come in pairs: each _data slot defines rows, and the slot of the same name
// runs once per row and reads it with QFETCH.
class TstPipelines : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    // The print buffer
    void pufferOrdnung_data();
    void pufferOrdnung();
    void pufferWertMitSemikolon();

    // Course view
    void kurssichtReihenfolge();
    void kurssichtWerte_data();
    void kurssichtWerte();
    void kurssichtUnbekanntesFeld();
    void laufendesMittelJeKurs();
    void klassenkurseMitGleicherBezeichnung();

    // Pupil view
    void schuelersichtReihenfolge();
    void schuelersichtWerte_data();
    void schuelersichtWerte();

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

    // Filling and finding pipelines
    void fuellungNachPipeline_data();
    void fuellungNachPipeline();
    void pipelineNachName_data();
    void pipelineNachName();
    void leeresNotenbuch();
    void fuellungIstMomentaufnahme();
    void jedesFeldIstLesbar();

private:
    // Rebuilt in init before every test, because several tests add pupils, choices or courses, or
    // change a grade.
    TBuch FBuch;
};

void TstPipelines::initTestCase() {
    TestumgebungEinrichten();
}

void TstPipelines::init() {
    // Resets to the grade scale before each test; mittelInBeidenSkalen and notenUebersicht switch
    // scales per data row.
    NotenlisteAufbauen(false, false);
    FBuch = TBuch::Beispiel();
}

void TstPipelines::pufferOrdnung_data() {
    QTest::addColumn<QList<int>>("gruppen");
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<QStringList>("erwartet");
    // Ordering ignores case, and the first value outranks the group: A (group 2) and a (group 3)
    // come before b (group 1).
    QTest::newRow("ohne Rücksicht auf Groß/klein")
        << QList<int>{1, 2, 3} << QStringList{u"b;1"_s, u"A;2"_s, u"a;3"_s}
        << QStringList{u"A;2"_s, u"a;3"_s, u"b;1"_s};
    // Lines that are equal up to case and share a group collapse to the first one added.
    QTest::newRow("gleiche Zeile nur einmal")
        << QList<int>{1, 1, 1} << QStringList{u"M;x"_s, u"m;X"_s, u"M;x"_s}
        << QStringList{u"M;x"_s};
    // The locale-aware order puts Müller between Meier and Mz.
    QTest::newRow("Umlaute regional")
        << QList<int>{1, 2, 3} << QStringList{u"Müller"_s, u"Mz"_s, u"Meier"_s}
        << QStringList{u"Meier"_s, u"Müller"_s, u"Mz"_s};
    // Two pupils of one name: each one's lines stay together, the first group first.
    QTest::newRow("gleicher Name, zwei Gruppen")
        << QList<int>{7, 3, 7, 3}
        << QStringList{u"Kowalski, Selin;M"_s, u"Kowalski, Selin;D"_s, u"Kowalski, Selin;E"_s,
                       u"Kowalski, Selin;M"_s}
        << QStringList{u"Kowalski, Selin;D"_s, u"Kowalski, Selin;M"_s, u"Kowalski, Selin;E"_s,
                       u"Kowalski, Selin;M"_s};
    // With equal first value and group, column 1 decides the order A, a, b case-insensitively. The
    // tie between A and a falls to the rest of the text, where 1 comes before 2, not to insertion
    // order.
    QTest::newRow("in der Gruppe nach der Ordnungsspalte, dann nach dem Text")
        << QList<int>{4, 4, 4} << QStringList{u"K;b;1"_s, u"K;a;2"_s, u"K;A;1"_s}
        << QStringList{u"K;A;1"_s, u"K;a;2"_s, u"K;b;1"_s};
    // A in group 2 comes before both B lines of group 1; the two B lines then sort by their
    // remaining text, 0 before 1.
    QTest::newRow("erster Wert vor der Gruppe")
        << QList<int>{1, 2, 1} << QStringList{u"B;1"_s, u"A;2"_s, u"B;0"_s}
        << QStringList{u"A;2"_s, u"B;0"_s, u"B;1"_s};
}

void TstPipelines::pufferOrdnung() {
    QFETCH(QList<int>, gruppen);
    QFETCH(QStringList, zeilen);
    QFETCH(QStringList, erwartet);
    TDruckpuffer puffer;
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        puffer.Add(gruppen.at(i), 1, zeilen.at(i).split(u';'));
    QStringList ist;
    for (int i = 0; i < puffer.Count(); ++i)
        ist << puffer.Strings(i);
    QCOMPARE(ist, erwartet);
}

void TstPipelines::pufferWertMitSemikolon() {
    // A semicolon inside a value must not shift the later fields of the buffer line; the next two
    // checks confirm this.
    FBuch.Header.setLehrerName(u"Weiß;Schmidt"_s);
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &kurs = *daten.Pipeline(u"Kurssicht"_s);
    QCOMPARE(kurs.Wert(0, u"LehrerName"_s).toString(), u"Weiß;Schmidt"_s);
    QCOMPARE(kurs.Wert(0, u"LehrerVorname"_s).toString(), u"Jürgen"_s);
    QCOMPARE(kurs.Wert(0, u"Jahrgang"_s).toString(), u"EF"_s);
}

void TstPipelines::kurssichtReihenfolge() {
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &kurs = *daten.Pipeline(u"Kurssicht"_s);
    // Sorted by label, then name; Meier once although listed twice; id 99 has no pupil.
    QCOMPARE(Spalte(kurs, u"Kurs"_s),
             (QStringList{u"D PUK"_s, u"D PUK"_s, u"E-GK1"_s, u"M-GK1"_s, u"M-GK1"_s, u"M-GK1"_s,
                          u"M-GK1"_s, u"M-GK1"_s}));
    QCOMPARE(
        Spalte(kurs, u"Name"_s),
        (QStringList{u"Schulz, Carla"_s, u"Zander, Finn"_s, u"Müller, Anna"_s, u"Kaya, Emre"_s,
                     u"Meier, Ben"_s, u"Müller, Anna"_s, u"Müller, Dana"_s, u"Vogel, Gina"_s}));
}

// Each row names a course label, a pupil name, a field and the expected text; the label and name
// together pick the record.
void TstPipelines::kurssichtWerte_data() {
    QTest::addColumn<QString>("kurs");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("erwartet");

    const QString anna = u"Müller, Anna"_s;
    const auto zeile = [](const char *aTitel, const QString &k, const QString &n, const QString &f,
                          const QString &e) { QTest::newRow(aTitel) << k << n << f << e; };
    zeile("Schuljahr", u"M-GK1"_s, anna, u"Schuljahr"_s, u"2022/23.1"_s);
    zeile("Note", u"M-GK1"_s, anna, u"Note"_s, u"2"_s);
    zeile("Kursart", u"M-GK1"_s, anna, u"Kursart"_s, u"GK"_s);
    zeile("Fehlstunden", u"M-GK1"_s, anna, u"Fehlstd"_s, u"4"_s);
    zeile("unentschuldigt", u"M-GK1"_s, anna, u"UFehlStd"_s, u"2"_s);
    zeile("keine Fehlstunden leer", u"M-GK1"_s, u"Müller, Dana"_s, u"Fehlstd"_s, QString());
    zeile("Fehl1", u"M-GK1"_s, anna, u"Fehl1"_s, u"4"_s);
    zeile("Fehl2 leer", u"M-GK1"_s, anna, u"Fehl2"_s, QString());
    zeile("uFehl1", u"M-GK1"_s, anna, u"uFehl1"_s, u"2"_s);
    zeile("K1", u"M-GK1"_s, anna, u"K1"_s, u"2+"_s);
    // Unset partial grades and SoG read as a single space, while unset absence slots such as Fehl2
    // read empty.
    zeile("K2 ungesetzt ist ein Leerzeichen", u"M-GK1"_s, anna, u"K2"_s, u" "_s);
    zeile("SoG ungesetzt", u"M-GK1"_s, anna, u"SoG"_s, u" "_s);
    // Boolean fields are written as the words True and False.
    zeile("Mahnung True", u"M-GK1"_s, anna, u"Mahnung"_s, u"True"_s);
    zeile("Mahnung False", u"M-GK1"_s, u"Meier, Ben"_s, u"Mahnung"_s, u"False"_s);
    // Punkte converts the grade: 2- gives 10 and 6 gives 0, while an attest passes through as AT.
    zeile("Punkte 2-", u"D PUK"_s, u"Schulz, Carla"_s, u"Punkte"_s, u"10"_s);
    zeile("Punkte AT", u"D PUK"_s, u"Zander, Finn"_s, u"Punkte"_s, u"AT"_s);
    zeile("Punkte 6", u"M-GK1"_s, u"Meier, Ben"_s, u"Punkte"_s, u"0"_s);
    zeile("Lehrerkürzel", u"M-GK1"_s, anna, u"LehrerKrz"_s, u"WEI"_s);
    zeile("Lehrername", u"M-GK1"_s, anna, u"LehrerName"_s, u"Weiß"_s);
    zeile("Lehrervorname", u"M-GK1"_s, anna, u"LehrerVorname"_s, u"Jürgen"_s);
    zeile("Amtsbezeichnung", u"M-GK1"_s, anna, u"LehrerAmtsbez"_s, u"OStR"_s);
    zeile("Geschlecht", u"M-GK1"_s, anna, u"LehrerGeschlecht"_s, u"m"_s);
    zeile("Jahrgang des Schülers", u"M-GK1"_s, anna, u"Jahrgang"_s, u"EF"_s);
    // Field names are matched regardless of case.
    zeile("Name klein geschrieben", u"M-GK1"_s, anna, u"nOtE"_s, u"2"_s);
    // 2 (11), 6 (0), 1+ (15), empty (not counted); both Müller count.
    zeile("Kursmittel", u"M-GK1"_s, anna, u"Notenmittel"_s, u"8,67"_s);
    zeile("Kursmittel klein geschrieben", u"M-GK1"_s, u"Vogel, Gina"_s, u"notenmittel"_s,
          u"8,67"_s);
    // Label from subject and kind; 2- (10); the attest is no grade.
    zeile("Kursmittel Fach und Kursart", u"D PUK"_s, u"Schulz, Carla"_s, u"Notenmittel"_s,
          u"10,00"_s);
    // Pupil 5 has no M choice, so his line ends early: choice fields read empty, but course-level
    // fields are still filled.
    zeile("kurze Zeile: Note leer", u"M-GK1"_s, u"Kaya, Emre"_s, u"Note"_s, QString());
    zeile("kurze Zeile: hinter dem Ende leer", u"M-GK1"_s, u"Kaya, Emre"_s, u"Punkte"_s, QString());
    zeile("kurze Zeile: Kursmittel", u"M-GK1"_s, u"Kaya, Emre"_s, u"Notenmittel"_s, u"8,67"_s);
    // A header printed from a pupil without a choice still names the course and teacher.
    zeile("kurze Zeile: Lehrkraft", u"M-GK1"_s, u"Kaya, Emre"_s, u"Lehrkraft"_s,
          u"OStR Jürgen Weiß (WEI)"_s);
    zeile("kurze Zeile: Lehrername", u"M-GK1"_s, u"Kaya, Emre"_s, u"LehrerName"_s, u"Weiß"_s);
    zeile("kurze Zeile: Kursart des Kurses", u"M-GK1"_s, u"Kaya, Emre"_s, u"KursKursart"_s,
          u"GK"_s);
    zeile("kurze Zeile: Gruppe", u"M-GK1"_s, u"Kaya, Emre"_s, u"KursGruppe"_s, u"EF"_s);
    zeile("kurze Zeile: Jahrgang", u"M-GK1"_s, u"Kaya, Emre"_s, u"Jahrgang"_s, u"EF"_s);
    // KursId is the position of the course in the book, counted from 1; E-GK1 is the third course.
    zeile("Kursnummer", u"E-GK1"_s, anna, u"KursId"_s, u"3"_s);
    zeile("Schülernummer", u"E-GK1"_s, anna, u"SchuelerId"_s, u"1"_s);
    zeile("Lehrkraft eines Kollegen", u"E-GK1"_s, anna, u"Lehrkraft"_s, u"BEC"_s);
    zeile("Kürzel des Kurslehrers", u"E-GK1"_s, anna, u"KursLehrer"_s, u"BEC"_s);
    // LehrerKrz keeps the file's teacher even where Lehrkraft and KursLehrer name the colleague.
    zeile("Lehrer der Datei bleibt", u"E-GK1"_s, anna, u"LehrerKrz"_s, u"WEI"_s);
}

void TstPipelines::kurssichtWerte() {
    QFETCH(QString, kurs);
    QFETCH(QString, name);
    QFETCH(QString, feld);
    QFETCH(QString, erwartet);
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &pipeline = *daten.Pipeline(u"Kurssicht"_s);
    const int record = RecordMit(pipeline, u"Kurs"_s, kurs, u"Name"_s, name);
    // Stops the row if no record has this label and name, before record -1 could be read.
    QVERIFY(record >= 0);
    QCOMPARE(pipeline.Wert(record, feld).toString(), erwartet);
}

void TstPipelines::kurssichtUnbekanntesFeld() {
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &pipeline = *daten.Pipeline(u"Kurssicht"_s);
    try {
        // The course view rejects any name outside its field list with an EVeltarisError whose
        // message names the field. The pupil view instead returns empty.
        pipeline.Wert(0, u"Fach"_s);
        QFAIL("an unknown field gave a value");
    } catch (const EVeltarisError &e) {
        QVERIFY(e.Message().contains(u"Fach"_s));
    }
    // An index equal to RecordCount is past the end and also throws.
    QVERIFY_THROWS_EXCEPTION(EVeltarisError, pipeline.Wert(pipeline.RecordCount(), u"Name"_s));
}

void TstPipelines::laufendesMittelJeKurs() {
    // Column 7 has no field name; its values are read from the buffer itself.
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    QStringList mittel;
    // PrintBuffer rows are in sorted order, but column 7 holds the running mean as it stood when
    // each line was built.
    for (int i = 0; i < daten.PrintBuffer().Count(); ++i)
        if (daten.PrintBuffer().Wert(i, 0) == u"M-GK1")
            mittel << daten.PrintBuffer().Wert(i, 7);
    // Building order: Anna 11, Ben 6, Dana 15, Emre no choice, Gina empty.
    QCOMPARE(mittel, (QStringList{QString(), u"5,50"_s, u"11,00"_s, u"8,67"_s, u"--"_s}));
}

void TstPipelines::klassenkurseMitGleicherBezeichnung() {
    // Both courses of class 5a carry the designation 5a; a pupil of both is in both.
    TSchueler *carla = FBuch.Schueler.Items(2);
    TBuch::Wahl(carla, u"M"_s, u"PUK"_s, u"3"_s);
    // A second course of group 5a with the same designation, so Carla now sits in both.
    FBuch.Kurs(u"M"_s, u"5a"_s, u"5a"_s, u"PUK"_s, {3});
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &kurs = *daten.Pipeline(u"Kurssicht"_s);
    const int record = RecordMit(kurs, u"Kurs"_s, u"M PUK"_s, u"Name"_s, u"Schulz, Carla"_s);
    QVERIFY(record >= 0);
    // Her 3 is worth 8 points and is the only grade of M PUK, giving 8,00. Her D PUK line keeps
    // its own record.
    QCOMPARE(kurs.Wert(record, u"Notenmittel"_s).toString(), u"8,00"_s);
    QVERIFY(RecordMit(kurs, u"Kurs"_s, u"D PUK"_s, u"Name"_s, u"Schulz, Carla"_s) >= 0);
}

void TstPipelines::schuelersichtReihenfolge() {
    TDruckdaten daten;
    daten.SchuelersichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &pipeline = *daten.Pipeline(u"Schuelersicht"_s);
    // Emre has no choice with a course, Anna's F has no course.
    QCOMPARE(Spalte(pipeline, u"Fach"_s),
             (QStringList{u"M"_s, u"E"_s, u"M"_s, u"M"_s, u"D"_s, u"M"_s, u"D"_s}));
    // Pupil-view records sort by name first, so Meier comes before the Müller lines.
    QCOMPARE(pipeline.Wert(0, u"Name"_s).toString(), u"Meier, Ben"_s);
}

void TstPipelines::schuelersichtWerte_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fach");
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("erwartet");

    const QString anna = u"Müller, Anna"_s;
    const auto zeile = [](const char *aTitel, const QString &n, const QString &f,
                          const QString &feld,
                          const QString &e) { QTest::newRow(aTitel) << n << f << feld << e; };
    // Anna's choices are M (2 = 11) then E (3 = 8); the buffer sorts E first.
    zeile("laufendes Mittel erste Wahl", anna, u"M"_s, u"Notenmittel"_s, u"11,00"_s);
    // (11 + 8) / 2 = 9,50: the mean runs over the pupil's choices in building order, not over the
    // sorted lines.
    zeile("laufendes Mittel zweite Wahl", anna, u"E"_s, u"Notenmittel"_s, u"9,50"_s);
    zeile("Note 6 zählt mit 0", u"Meier, Ben"_s, u"M"_s, u"Notenmittel"_s, u"0,00"_s);
    // A line without a countable grade shows -- instead of a mean.
    zeile("keine Note zählt nicht", u"Vogel, Gina"_s, u"M"_s, u"Notenmittel"_s, u"--"_s);
    zeile("Attest zählt nicht", u"Zander, Finn"_s, u"D"_s, u"Notenmittel"_s, u"--"_s);
    // In the pupil view, Kurs carries the book's header label, not a course.
    zeile("Kurs ist die Bezeichnung der Datei", anna, u"M"_s, u"Kurs"_s, u"Notenbuch EF"_s);
    zeile("Schuljahr", anna, u"M"_s, u"Schuljahr"_s, u"2022/23.1"_s);
    zeile("Kursart", u"Schulz, Carla"_s, u"D"_s, u"Kursart"_s, u"PUK"_s);
    zeile("Note", anna, u"E"_s, u"Note"_s, u"3"_s);
    zeile("Fehlstunden", anna, u"M"_s, u"FehlStd"_s, u"4"_s);
    zeile("uFehl1", anna, u"M"_s, u"uFehl1"_s, u"2"_s);
    zeile("K1", anna, u"M"_s, u"K1"_s, u"2+"_s);
    zeile("So1 ungesetzt", anna, u"M"_s, u"So1"_s, u" "_s);
    zeile("Mahnung True", anna, u"M"_s, u"Mahnung"_s, u"True"_s);
    zeile("Mahnung False", anna, u"E"_s, u"Mahnung"_s, u"False"_s);
    zeile("Lehrergeschlecht", anna, u"M"_s, u"Lehrergeschlecht"_s, u"m"_s);
    zeile("Lehreramtsbez", anna, u"M"_s, u"Lehreramtsbez"_s, u"OStR"_s);
    zeile("Punkte", anna, u"M"_s, u"Punkte"_s, u"11"_s);
    zeile("Jahrgang", anna, u"M"_s, u"Jahrgang"_s, u"EF"_s);
    zeile("klein geschrieben", anna, u"M"_s, u"notenmittel"_s, u"11,00"_s);
    zeile("Schülernummer", anna, u"E"_s, u"SchuelerId"_s, u"1"_s);
    zeile("Kursnummer", anna, u"E"_s, u"KursId"_s, u"3"_s);
    zeile("Kürzel des Kurslehrers", anna, u"E"_s, u"KursLehrer"_s, u"BEC"_s);
    zeile("Geburtsdatum", anna, u"E"_s, u"GebDat"_s, u"01.02.2008"_s);
    zeile("Lehrkraft", anna, u"M"_s, u"Lehrkraft"_s, u"OStR Jürgen Weiß (WEI)"_s);
    // Unlike the course view, the pupil view returns an empty value for an unknown field.
    zeile("unbekanntes Feld ist leer", anna, u"M"_s, u"Gibtsnicht"_s, QString());
}

void TstPipelines::schuelersichtWerte() {
    QFETCH(QString, name);
    QFETCH(QString, fach);
    QFETCH(QString, feld);
    QFETCH(QString, erwartet);
    TDruckdaten daten;
    daten.SchuelersichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &pipeline = *daten.Pipeline(u"Schuelersicht"_s);
    const int record = RecordMit(pipeline, u"Name"_s, name, u"Fach"_s, fach);
    QVERIFY(record >= 0);
    QCOMPARE(pipeline.Wert(record, feld).toString(), erwartet);
}

void TstPipelines::mittelInBeidenSkalen_data() {
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<QString>("k1");
    QTest::newRow("Noten") << false << u"2+"_s;
    QTest::newRow("Punkte") << true << u"12"_s;
}

void TstPipelines::mittelInBeidenSkalen() {
    QFETCH(bool, punkte);
    QFETCH(QString, k1);
    // Switches the scale for this row only; init restores the grade scale for the next test.
    NotenlisteAufbauen(punkte, false);
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &kurs = *daten.Pipeline(u"Kurssicht"_s);
    const int anna = RecordMit(kurs, u"Kurs"_s, u"M-GK1"_s, u"Name"_s, u"Müller, Anna"_s);
    QCOMPARE(kurs.Wert(anna, u"Notenmittel"_s).toString(), u"8,67"_s);
    // Only K1 depends on the scale; Punkte and the mean are the same on both scales.
    QCOMPARE(kurs.Wert(anna, u"K1"_s).toString(), k1);
    QCOMPARE(kurs.Wert(anna, u"Punkte"_s).toString(), u"11"_s);
    // Noten item 0 is M-GK1, the first course added.
    QCOMPARE(Kursmittel(FBuch.Quelle(), *FBuch.Noten.Items(0)), u"8,67"_s);

    daten.SchuelersichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &schueler = *daten.Pipeline(u"Schuelersicht"_s);
    const int e = RecordMit(schueler, u"Name"_s, u"Müller, Anna"_s, u"Fach"_s, u"E"_s);
    // Refilling with the pupil view replaces the buffer, so the record is looked up again rather
    // than reusing the course-view index.
    QCOMPARE(schueler.Wert(e, u"Notenmittel"_s).toString(), u"9,50"_s);
}

void TstPipelines::kursmittelDirekt_data() {
    QTest::addColumn<int>("kurs");
    QTest::addColumn<QString>("erwartet");
    // 2, 6 and 1+ (11, 0, 15 points); Gina without a grade does not count.
    QTest::newRow("Bezeichnung") << 0 << u"8,67"_s;
    // 2- (10 points); the attest is no grade.
    QTest::newRow("Fach und Kursart") << 1 << u"10,00"_s;
    // E-GK1 holds only Anna's 3, worth 8 points.
    QTest::newRow("eine Note") << 2 << u"8,00"_s;
}

void TstPipelines::kursmittelDirekt() {
    QFETCH(int, kurs);
    QFETCH(QString, erwartet);
    QCOMPARE(Kursmittel(FBuch.Quelle(), *FBuch.Noten.Items(kurs)), erwartet);
}

void TstPipelines::kursmittelWieOhnePuffer() {
    // The pipeline takes the means once per fill; they must be those of the grade book.
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &kurs = *daten.Pipeline(u"Kurssicht"_s);
    for (int r = 0; r < kurs.RecordCount(); ++r)
        QCOMPARE(
            kurs.Wert(r, u"Notenmittel"_s).toString(),
            Kursmittel(FBuch.Quelle(), *FBuch.Noten.Items(kurs.Wert(r, u"KursId"_s).toInt() - 1)));
}

void TstPipelines::gleicheBezeichnungZweiKurse() {
    // A second M-GK1 in another group, and two more that share the group as well.
    TSchueler *hans = FBuch.Neu(8, u"Adler"_s, u"Hans"_s, QDate(2006, 1, 1));
    TBuch::Wahl(hans, u"M"_s, u"GK"_s, u"1"_s);
    // Same designation as the EF course but a different group, so both labels gain their group in
    // parentheses.
    FBuch.Kurs(u"M"_s, u"Q1"_s, u"M-GK1"_s, u"GK"_s, {8});
    TSchueler *ida = FBuch.Neu(9, u"Berg"_s, u"Ida"_s, QDate(2006, 2, 2));
    TBuch::Wahl(ida, u"D"_s, u"GK"_s, u"4"_s);
    FBuch.Kurs(u"D"_s, u"Q2"_s, u"D-GK1"_s, u"GK"_s, {9});
    // Same designation and group as the previous course, with no pupils; the labels then also add
    // a running number, 1 and 2.
    FBuch.Kurs(u"D"_s, u"Q2"_s, u"D-GK1"_s, u"GK"_s, {});
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &kurs = *daten.Pipeline(u"Kurssicht"_s);

    QStringList namen = Spalte(kurs, u"Kurs"_s);
    namen.removeDuplicates();
    QCOMPARE(namen, (QStringList{u"D PUK"_s, u"D-GK1 (Q2, 1)"_s, u"E-GK1"_s, u"M-GK1 (EF)"_s,
                                 u"M-GK1 (Q1)"_s}));
    // Each keeps its own pupils and mean, under its own number.
    const int hansZeile = RecordMit(kurs, u"Kurs"_s, u"M-GK1 (Q1)"_s, u"Name"_s, u"Adler, Hans"_s);
    QCOMPARE(kurs.Wert(hansZeile, u"Notenmittel"_s).toString(), u"14,00"_s);
    // This course is the fourth one added, so its KursId is 4; the single grade 1 counts 14
    // points.
    QCOMPARE(kurs.Wert(hansZeile, u"KursId"_s).toString(), u"4"_s);
    const int annaZeile = RecordMit(kurs, u"Kurs"_s, u"M-GK1 (EF)"_s, u"Name"_s, u"Müller, Anna"_s);
    QCOMPARE(kurs.Wert(annaZeile, u"Notenmittel"_s).toString(), u"8,67"_s);
    // The EF course still has its five lines after the additions.
    QCOMPARE(Spalte(kurs, u"Kurs"_s).count(u"M-GK1 (EF)"_s), 5);
    // Grouping uses the id rather than the label, and the field name is looked up regardless of
    // case.
    QCOMPARE(kurs.Gruppenfeld(u"kurs"_s), u"KursId"_s);

    const TReportPipeline &uebersicht = *daten.Pipeline(u"NotenUebersicht"_s);
    const auto anzahl = [&uebersicht](const QString &aKurs, const QString &aNote) {
        return uebersicht
            .Wert(RecordMit(uebersicht, u"Kurs"_s, aKurs, u"Note"_s, aNote), u"Haeufigkeit"_s)
            .toInt();
    };
    QCOMPARE(anzahl(u"M-GK1 (EF)"_s, u"1+"_s), 1);
    QCOMPARE(anzahl(u"M-GK1 (Q1)"_s, u"1"_s), 1);
    QCOMPARE(anzahl(u"M-GK1 (Q1)"_s, u"1+"_s), 0);
    QCOMPARE(anzahl(u"D-GK1 (Q2, 1)"_s, u"4"_s), 1);
    // The empty second D-GK1 still gets grade-count rows; its count for 4 is 0, because the pupil
    // belongs to the first course.
    QCOMPARE(anzahl(u"D-GK1 (Q2, 2)"_s, u"4"_s), 0);
}

void TstPipelines::gleicherNameZweiSchueler() {
    // Another Anna Müller, born later, in the same course with the same grade.
    TSchueler *zweite = FBuch.Neu(8, u"Müller"_s, u"Anna"_s, QDate(2008, 12, 24));
    TBuch::Wahl(zweite, u"M"_s, u"GK"_s, u"2"_s);
    TBuch::Wahl(zweite, u"D"_s, u"PUK"_s, u"3"_s);
    // Adds pupil 8 to M-GK1 and D PUK by appending his id to each course.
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
    // Pupil lines group by SchuelerId, so equal names never merge; Fach groups by itself.
    QCOMPARE(schueler.Gruppenfeld(u"Name"_s), u"SchuelerId"_s);
    QCOMPARE(schueler.Gruppenfeld(u"Fach"_s), u"Fach"_s);
}

void TstPipelines::notenUebersicht_data() {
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

void TstPipelines::notenUebersicht() {
    QFETCH(bool, punkte);
    QFETCH(QString, kurs);
    QFETCH(QString, note);
    QFETCH(int, anzahl);
    NotenlisteAufbauen(punkte, false);
    TDruckdaten daten;
    // Filling by name fills the grade counts directly, without a view fill first.
    daten.ZeilenErzeugen(u"NotenUebersicht"_s, FBuch.Quelle());
    const TReportPipeline &pipeline = *daten.Pipeline(u"NotenUebersicht"_s);
    // Three courses, each with one row per code of the current scale, including codes nobody
    // received.
    QCOMPARE(pipeline.RecordCount(), 3 * int(Notenliste().size()));
    const int record = RecordMit(pipeline, u"Kurs"_s, kurs, u"Note"_s, note);
    QVERIFY(record >= 0);
    const QVariant wert = pipeline.Wert(record, u"haeufigkeit"_s);
    // The count is an integer value, not text.
    QCOMPARE(wert.typeId(), QMetaType::Int);
    QCOMPARE(wert.toInt(), anzahl);
}

void TstPipelines::notenUebersichtFelder() {
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &pipeline = *daten.Pipeline(u"NotenUebersicht"_s);
    // Courses ascend like the course-view lines it is linked to; codes keep list order.
    QCOMPARE(pipeline.Wert(0, u"Kurs"_s).toString(), u"D PUK"_s);
    QCOMPARE(pipeline.Wert(pipeline.RecordCount() - 1, u"Kurs"_s).toString(), u"M-GK1"_s);
    // Row 0 holds the first code of the list, the blank one.
    QCOMPARE(pipeline.Wert(0, u"Note"_s).toString(), u" "_s);
    QCOMPARE(pipeline.Wert(2, u"Note"_s).toString(), u"1+"_s);
    // Name is not a field of this pipeline, so reading it throws.
    QVERIFY_THROWS_EXCEPTION(EVeltarisError, pipeline.Wert(0, u"Name"_s));
    // Zeilen holds lines of the form course;code=count.
    QVERIFY(daten.NotenUebersicht().Zeilen().contains(u"M-GK1;1+=1"_s));
}

void TstPipelines::fuellungNachPipeline_data() {
    QTest::addColumn<QString>("pipeline");
    QTest::addColumn<QString>("ersterWert");
    QTest::newRow("Kurssicht") << u"Kurssicht"_s << u"D PUK"_s;
    QTest::newRow("NotenUebersicht") << u"NotenUebersicht"_s << u"D PUK"_s;
    QTest::newRow("Schuelersicht") << u"Schuelersicht"_s << u"Meier, Ben"_s;
    // An empty pipeline name fills the pupil view, whose first buffer value is the pupil name.
    QTest::newRow("keine") << QString() << u"Meier, Ben"_s;
}

void TstPipelines::fuellungNachPipeline() {
    QFETCH(QString, pipeline);
    QFETCH(QString, ersterWert);
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    // Filling by name after a course-view fill replaces the buffer; the first value shows which
    // view filled it.
    daten.ZeilenErzeugen(pipeline, FBuch.Quelle());
    QCOMPARE(daten.PrintBuffer().Wert(0, 0), ersterWert);
}

void TstPipelines::pipelineNachName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("Kurssicht") << u"Kurssicht"_s << u"Kurssicht"_s;
    QTest::newRow("klein") << u"schuelersicht"_s << u"Schuelersicht"_s;
    QTest::newRow("NotenUebersicht") << u"NotenUebersicht"_s << u"NotenUebersicht"_s;
    // Lookup ignores case and returns a null pointer for an unknown name.
    QTest::newRow("unbekannt") << u"Adressen"_s << QString();
}

void TstPipelines::pipelineNachName() {
    QFETCH(QString, name);
    QFETCH(QString, erwartet);
    TDruckdaten daten;
    const TReportPipeline *pipeline = daten.Pipeline(name);
    QCOMPARE(pipeline ? pipeline->Name() : QString(), erwartet);
}

void TstPipelines::leeresNotenbuch() {
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    const TBuch leer;
    // Refilling from an empty book empties every pipeline, not only the one being filled.
    daten.KurssichtZeilenErzeugen(leer.Quelle());
    for (TReportPipeline *pipeline : daten.Pipelines())
        QCOMPARE(pipeline->RecordCount(), 0);
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    // After a switch to the pupil view, no record from the earlier course-view fill remains
    // either.
    daten.SchuelersichtZeilenErzeugen(leer.Quelle());
    for (TReportPipeline *pipeline : daten.Pipelines())
        QCOMPARE(pipeline->RecordCount(), 0);
}

void TstPipelines::fuellungIstMomentaufnahme() {
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &kurs = *daten.Pipeline(u"Kurssicht"_s);
    const TReportPipeline &uebersicht = *daten.Pipeline(u"NotenUebersicht"_s);
    const auto werte = [&] {
        const int anna = RecordMit(kurs, u"Kurs"_s, u"M-GK1"_s, u"Name"_s, u"Müller, Anna"_s);
        const int sechs = RecordMit(uebersicht, u"Kurs"_s, u"M-GK1"_s, u"Note"_s, u"6"_s);
        return QStringList{kurs.Wert(anna, u"Note"_s).toString(),
                           kurs.Wert(anna, u"Notenmittel"_s).toString(),
                           uebersicht.Wert(sechs, u"Haeufigkeit"_s).toString()};
    };
    // Changes pupil 1's M grade to 6 after the fill.
    FBuch.Schueler.Items(0)->Faecher().LookUp(u"M"_s)->setNote(u"6"_s);
    // An edit reaches the report with the next fill only, for all its values alike.
    QCOMPARE(werte(), (QStringList{u"2"_s, u"8,67"_s, u"1"_s}));
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    // After refilling: Note 6, mean (0 + 0 + 15) / 3 = 5,00, and two grades of 6.
    QCOMPARE(werte(), (QStringList{u"6"_s, u"5,00"_s, u"2"_s}));
}

void TstPipelines::jedesFeldIstLesbar() {
    // The field lists and the column maps are separate tables; a name in one must be in
    // the other, or a template field would fail (course view) or stay empty (pupil view).
    for (const TPipelineFeld &feld : KurssichtFeldliste())
        QVERIFY2(KurssichtFelder().contains(AsciiGross(feld.Name)), qPrintable(feld.Name));
    for (const TPipelineFeld &feld : SchuelersichtFeldliste())
        QVERIFY2(SchuelersichtFelder().contains(feld.Name.toUpper()), qPrintable(feld.Name));
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &uebersicht = *daten.Pipeline(u"NotenUebersicht"_s);
    // Every declared field of the grade-count pipeline must give a valid value on record 0.
    for (const TPipelineFeld &feld : uebersicht.Felder())
        QVERIFY(uebersicht.Wert(0, feld.Name).isValid());
}

// Builds a main function without a GUI application that runs all private slots in declaration
// order.
QTEST_GUILESS_MAIN(TstPipelines)
#include "tst_pipelines.moc"
