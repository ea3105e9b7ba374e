// The report data's views: the print buffer's order, the course and the pupil view line by
// line, and which pipeline a fill builds and a name finds.

#include "uDruckQuelle.h"
#include "uDruckdaten.h"
#include "uErrors.h"
#include "uSichtFelder.h"
#include "uTestPipeline.h"
#include "uTestUmgebung.h"
#include "uZensuren.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#include <QTest>

using namespace Qt::StringLiterals;

// initTestCase runs once before all slots and init before each one, so Einrichten is repeated for
// every test function while the test environment is set up only once.
class TstPipelineSichten : public TTestPipeline {
    Q_OBJECT

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    void init() { Einrichten(); }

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

    // Filling and finding pipelines
    void fuellungNachPipeline_data();
    void fuellungNachPipeline();
    void pipelineNachName_data();
    void pipelineNachName();
    void leeresNotenbuch();
    void nurEinKursOderEinSchueler_data();
    void nurEinKursOderEinSchueler();
    void fuellungIstMomentaufnahme();
    void jedesFeldIstLesbar();
};

// Each row adds zeilen[i] to one buffer under group gruppen[i] and expects the buffer's lines in
// erwartet's order; the rows show that case is ignored, that lines equal apart from case in one
// group fold to one, and that the first value ranks before the group number.
void TstPipelineSichten::pufferOrdnung_data() {
    QTest::addColumn<QList<int>>("gruppen");
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<QStringList>("erwartet");
    QTest::newRow("ohne Rücksicht auf Groß/klein")
        << QList<int>{1, 2, 3} << QStringList{u"b;1"_s, u"A;2"_s, u"a;3"_s}
        << QStringList{u"A;2"_s, u"a;3"_s, u"b;1"_s};
    // Three lines of group 1 that differ only in case collapse into one; the expected list keeps
    // the spelling "M;x".
    QTest::newRow("gleiche Zeile nur einmal")
        << QList<int>{1, 1, 1} << QStringList{u"M;x"_s, u"m;X"_s, u"M;x"_s}
        << QStringList{u"M;x"_s};
    // Regional collation puts ü beside u, giving Meier, Müller, Mz; a plain code-point sort would
    // put Müller after Mz.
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
    // All three lines share group 4 and the first value K; the second column orders them without
    // regard to case (A and a tie, both before b), and the tie between K;A;1 and K;a;2 is broken
    // by the whole text.
    QTest::newRow("in der Gruppe nach der Ordnungsspalte, dann nach dem Text")
        << QList<int>{4, 4, 4} << QStringList{u"K;b;1"_s, u"K;a;2"_s, u"K;A;1"_s}
        << QStringList{u"K;A;1"_s, u"K;a;2"_s, u"K;b;1"_s};
    // Each line takes in its own values: equal order values of two lines still tie.
    QTest::newRow("gleicher Ordnungswert, dann nach dem Text, Gruppen durchmischt")
        << QList<int>{2, 1, 2, 1} << QStringList{u"K;b;2"_s, u"J;z"_s, u"K;B;1"_s, u"J;y"_s}
        << QStringList{u"J;y"_s, u"J;z"_s, u"K;B;1"_s, u"K;b;2"_s};
    // Group 1 holds B;1 and B;0 and group 2 holds A;2, yet A;2 comes first: the first value
    // outranks the group number, and only then are B;0 and B;1 ordered.
    QTest::newRow("erster Wert vor der Gruppe")
        << QList<int>{1, 2, 1} << QStringList{u"B;1"_s, u"A;2"_s, u"B;0"_s}
        << QStringList{u"A;2"_s, u"B;0"_s, u"B;1"_s};
}

// Each line is read back as one semicolon-separated string, as the expected lists show, so the
// comparison covers every column at once.
void TstPipelineSichten::pufferOrdnung() {
#ifdef Q_OS_WIN
    // Wine's LCMapStringW makes no sort keys that ignore case; Windows' own does.
    if (::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
        QSKIP("Wine's collation tells 'M' from 'm'");
#endif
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

void TstPipelineSichten::pufferWertMitSemikolon() {
    // The teacher name contains a semicolon; the checks below show that the value stays whole and
    // that the fields behind it (first name, year group) are not shifted.
    FBuch.Header.setLehrerName(u"Weiß;Schmidt"_s);
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    // Pipeline returns a pointer; pipelineNachName shows that this name resolves even on a fresh
    // TDruckdaten, so the dereference does not depend on the fill.
    const TReportPipeline &kurs = *daten.Pipeline(u"Kurssicht"_s);
    QCOMPARE(kurs.Wert(0, u"LehrerName"_s).toString(), u"Weiß;Schmidt"_s);
    QCOMPARE(kurs.Wert(0, u"LehrerVorname"_s).toString(), u"Jürgen"_s);
    QCOMPARE(kurs.Wert(0, u"Jahrgang"_s).toString(), u"EF"_s);
}

void TstPipelineSichten::kurssichtReihenfolge() {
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

// Each row picks a record by course label and pupil name and names the field to read; an empty
// erwartet means an empty value, and " " means an unset mark.
void TstPipelineSichten::kurssichtWerte_data() {
    QTest::addColumn<QString>("kurs");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("erwartet");

    const QString anna = u"Müller, Anna"_s;
    const auto zeile = [](const char *aTitel, const QString &k, const QString &n, const QString &f,
                          const QString &e) { QTest::newRow(aTitel) << k << n << f << e; };
    zeile("Schuljahr", u"M-GK1"_s, anna, u"Schuljahr"_s, u"2022/23, 1. Halbjahr"_s);
    zeile("Note", u"M-GK1"_s, anna, u"Note"_s, u"2"_s);
    zeile("Kursart", u"M-GK1"_s, anna, u"Kursart"_s, u"GK"_s);
    zeile("Fehlstunden", u"M-GK1"_s, anna, u"Fehlstd"_s, u"4"_s);
    zeile("unentschuldigt", u"M-GK1"_s, anna, u"UFehlStd"_s, u"2"_s);
    // A pupil without absences gets an empty field, not 0.
    zeile("keine Fehlstunden leer", u"M-GK1"_s, u"Müller, Dana"_s, u"Fehlstd"_s, QString());
    zeile("Fehl1", u"M-GK1"_s, anna, u"Fehl1"_s, u"4"_s);
    // An unused absence column is empty, while unset marks (K2, SoG below) come through as a
    // single space.
    zeile("Fehl2 leer", u"M-GK1"_s, anna, u"Fehl2"_s, QString());
    zeile("uFehl1", u"M-GK1"_s, anna, u"uFehl1"_s, u"2"_s);
    zeile("K1", u"M-GK1"_s, anna, u"K1"_s, u"2+"_s);
    zeile("K2 ungesetzt ist ein Leerzeichen", u"M-GK1"_s, anna, u"K2"_s, u" "_s);
    zeile("SoG ungesetzt", u"M-GK1"_s, anna, u"SoG"_s, u" "_s);
    zeile("Mahnung True", u"M-GK1"_s, anna, u"Mahnung"_s, u"True"_s);
    zeile("Mahnung False", u"M-GK1"_s, u"Meier, Ben"_s, u"Mahnung"_s, u"False"_s);
    zeile("Punkte 2-", u"D PUK"_s, u"Schulz, Carla"_s, u"Punkte"_s, u"10"_s);
    zeile("Punkte AT", u"D PUK"_s, u"Zander, Finn"_s, u"Punkte"_s, u"AT"_s);
    // Grade 6 counts as 0 points and 2- as 10, the same points the course means below are built
    // from.
    zeile("Punkte 6", u"M-GK1"_s, u"Meier, Ben"_s, u"Punkte"_s, u"0"_s);
    zeile("Lehrerkürzel", u"M-GK1"_s, anna, u"LehrerKrz"_s, u"WEI"_s);
    zeile("Lehrername", u"M-GK1"_s, anna, u"LehrerName"_s, u"Weiß"_s);
    zeile("Lehrervorname", u"M-GK1"_s, anna, u"LehrerVorname"_s, u"Jürgen"_s);
    zeile("Amtsbezeichnung", u"M-GK1"_s, anna, u"LehrerAmtsbez"_s, u"OStR"_s);
    zeile("Geschlecht", u"M-GK1"_s, anna, u"LehrerGeschlecht"_s, u"m"_s);
    zeile("Jahrgang des Schülers", u"M-GK1"_s, anna, u"Jahrgang"_s, u"EF"_s);
    // Field names are matched without regard to case.
    zeile("Name klein geschrieben", u"M-GK1"_s, anna, u"nOtE"_s, u"2"_s);
    // 2 (11), 6 (0), 1+ (15), empty (not counted); both Müller count.
    zeile("Kursmittel", u"M-GK1"_s, anna, u"Notenmittel"_s, u"8,67"_s);
    // The mean belongs to the course, so every record of M-GK1 carries the same 8,67 = (11 + 0 +
    // 15) / 3, whatever its own grade.
    zeile("Kursmittel klein geschrieben", u"M-GK1"_s, u"Vogel, Gina"_s, u"notenmittel"_s,
          u"8,67"_s);
    // Label from subject and kind; 2- (10); the attest is no grade.
    zeile("Kursmittel Fach und Kursart", u"D PUK"_s, u"Schulz, Carla"_s, u"Notenmittel"_s,
          u"10,00"_s);
    // Emre is listed in M-GK1 without a choice, so his line is short: his grade and everything
    // past the end read as empty, while the course fields (mean, teacher, kind, group, year) are
    // still filled.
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
    // In E-GK1, Anna's second course, the course's own teacher BEC shows in Lehrkraft and
    // KursLehrer, while LehrerKrz keeps the teacher of the file.
    zeile("Kursnummer", u"E-GK1"_s, anna, u"KursId"_s, u"3"_s);
    zeile("Schülernummer", u"E-GK1"_s, anna, u"SchuelerId"_s, u"1"_s);
    zeile("Lehrkraft eines Kollegen", u"E-GK1"_s, anna, u"Lehrkraft"_s, u"BEC"_s);
    zeile("Kürzel des Kurslehrers", u"E-GK1"_s, anna, u"KursLehrer"_s, u"BEC"_s);
    zeile("Lehrer der Datei bleibt", u"E-GK1"_s, anna, u"LehrerKrz"_s, u"WEI"_s);
}

void TstPipelineSichten::kurssichtWerte() {
    QFETCH(QString, kurs);
    QFETCH(QString, name);
    QFETCH(QString, feld);
    QFETCH(QString, erwartet);
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &pipeline = *daten.Pipeline(u"Kurssicht"_s);
    // RecordMit looks for the record whose Kurs and Name both match; a negative result fails the
    // row before Wert is asked.
    const int record = RecordMit(pipeline, u"Kurs"_s, kurs, u"Name"_s, name);
    QVERIFY(record >= 0);
    QCOMPARE(pipeline.Wert(record, feld).toString(), erwartet);
}

// In the course view an unknown field throws an EVeltarisError whose message names the field, and
// so does a record index one past the end; the pupil view returns an empty value for an unknown
// field instead (see schuelersichtWerte).
void TstPipelineSichten::kurssichtUnbekanntesFeld() {
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &pipeline = *daten.Pipeline(u"Kurssicht"_s);
    try {
        pipeline.Wert(0, u"Lieblingsfach"_s);
        // Reached only if Wert returned instead of throwing.
        QFAIL("an unknown field gave a value");
    } catch (const EVeltarisError &e) {
        QVERIFY(e.Message().contains(u"Lieblingsfach"_s));
    }
    QVERIFY_THROWS_EXCEPTION(EVeltarisError, pipeline.Wert(pipeline.RecordCount(), u"Name"_s));
}

void TstPipelineSichten::laufendesMittelJeKurs() {
    // Column 7 has no field name; its values are read from the buffer itself.
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    // The buffer is sorted by name, so the values come out as Emre, Ben, Anna, Dana, Gina, while
    // the running mean grows in building order: Anna 11 gives 11,00, Ben 0 gives 5,50, Dana 15
    // gives 8,67. Emre, without a choice, gets an empty value, and Gina, without a grade, gets
    // "--".
    QStringList mittel;
    for (int i = 0; i < daten.PrintBuffer().Count(); ++i)
        if (daten.PrintBuffer().Wert(i, 0) == u"M-GK1")
            mittel << daten.PrintBuffer().Wert(i, 7);
    // Building order: Anna 11, Ben 6, Dana 15, Emre no choice, Gina empty.
    QCOMPARE(mittel, (QStringList{QString(), u"5,50"_s, u"11,00"_s, u"8,67"_s, u"--"_s}));
}

void TstPipelineSichten::klassenkurseMitGleicherBezeichnung() {
    // Both courses of class 5a carry the designation 5a; a pupil of both is in both.
    TSchueler *carla = FBuch.Schueler.Items(2);
    // Carla gets an M choice of kind PUK with grade 3 (8 points), and a second course with
    // designation 5a is added beside her D PUK course of the same designation.
    TBuch::Wahl(carla, u"M"_s, u"PUK"_s, u"3"_s);
    FBuch.Kurs(u"M"_s, u"5a"_s, u"5a"_s, u"PUK"_s, {3});
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &kurs = *daten.Pipeline(u"Kurssicht"_s);
    const int record = RecordMit(kurs, u"Kurs"_s, u"M PUK"_s, u"Name"_s, u"Schulz, Carla"_s);
    QVERIFY(record >= 0);
    // The mean 8,00 equals Carla's own 8 points; had her D PUK grade (10) been mixed in, it would
    // read 9,00.
    QCOMPARE(kurs.Wert(record, u"Notenmittel"_s).toString(), u"8,00"_s);
    // She keeps her D PUK record as well, so sharing a designation puts her in both courses.
    QVERIFY(RecordMit(kurs, u"Kurs"_s, u"D PUK"_s, u"Name"_s, u"Schulz, Carla"_s) >= 0);
}

void TstPipelineSichten::schuelersichtReihenfolge() {
    TDruckdaten daten;
    daten.SchuelersichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &pipeline = *daten.Pipeline(u"Schuelersicht"_s);
    // Emre has no choice with a course, Anna's F has no course.
    QCOMPARE(Spalte(pipeline, u"Fach"_s),
             (QStringList{u"M"_s, u"E"_s, u"M"_s, u"M"_s, u"D"_s, u"M"_s, u"D"_s}));
    // Meier, Ben comes first, so records are ordered by name, and by subject within a name (Anna's
    // E before her M).
    QCOMPARE(pipeline.Wert(0, u"Name"_s).toString(), u"Meier, Ben"_s);
}

void TstPipelineSichten::schuelersichtWerte_data() {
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
    // The running mean over Anna's two grades is (11 + 8) / 2 = 9,50, although her E record is
    // printed before her M record.
    zeile("laufendes Mittel zweite Wahl", anna, u"E"_s, u"Notenmittel"_s, u"9,50"_s);
    // Ben's 6 counts as 0 points and gives 0,00; Gina's missing grade and Finn's attest are left
    // out, so their means have nothing to average and read "--".
    zeile("Note 6 zählt mit 0", u"Meier, Ben"_s, u"M"_s, u"Notenmittel"_s, u"0,00"_s);
    zeile("keine Note zählt nicht", u"Vogel, Gina"_s, u"M"_s, u"Notenmittel"_s, u"--"_s);
    zeile("Attest zählt nicht", u"Zander, Finn"_s, u"D"_s, u"Notenmittel"_s, u"--"_s);
    // In this view Kurs holds the file's designation, not a course label.
    zeile("Kurs ist die Bezeichnung der Datei", anna, u"M"_s, u"Kurs"_s, u"Notenbuch EF"_s);
    zeile("Schuljahr", anna, u"M"_s, u"Schuljahr"_s, u"2022/23, 1. Halbjahr"_s);
    zeile("Kursart", u"Schulz, Carla"_s, u"D"_s, u"Kursart"_s, u"PUK"_s);
    zeile("Note", anna, u"E"_s, u"Note"_s, u"3"_s);
    // The pupil view spells some fields differently from the course view (FehlStd against
    // Fehlstd), and the lookup still matches because case is ignored.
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
    // Unlike the course view, an unknown field gives an empty value rather than an exception.
    zeile("unbekanntes Feld ist leer", anna, u"M"_s, u"Gibtsnicht"_s, QString());
}

void TstPipelineSichten::schuelersichtWerte() {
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

// Each row fills the course view first and then fills again with the named pipeline; the buffer's
// first value shows which view the last fill built: a course label for Kurssicht and
// NotenUebersicht, a pupil name for Schuelersicht and for an empty name.
void TstPipelineSichten::fuellungNachPipeline_data() {
    QTest::addColumn<QString>("pipeline");
    QTest::addColumn<QString>("ersterWert");
    QTest::newRow("Kurssicht") << u"Kurssicht"_s << u"D PUK"_s;
    QTest::newRow("NotenUebersicht") << u"NotenUebersicht"_s << u"D PUK"_s;
    QTest::newRow("Schuelersicht") << u"Schuelersicht"_s << u"Meier, Ben"_s;
    QTest::newRow("keine") << QString() << u"Meier, Ben"_s;
}

void TstPipelineSichten::fuellungNachPipeline() {
    QFETCH(QString, pipeline);
    QFETCH(QString, ersterWert);
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    daten.ZeilenErzeugen(pipeline, FBuch.Quelle());
    QCOMPARE(daten.PrintBuffer().Wert(0, 0), ersterWert);
}

// The lookup ignores case and returns the pipeline under its own spelling; an unknown name gives a
// null pointer, which the test compares as an empty name.
void TstPipelineSichten::pipelineNachName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("Kurssicht") << u"Kurssicht"_s << u"Kurssicht"_s;
    QTest::newRow("klein") << u"schuelersicht"_s << u"Schuelersicht"_s;
    QTest::newRow("NotenUebersicht") << u"NotenUebersicht"_s << u"NotenUebersicht"_s;
    QTest::newRow("unbekannt") << u"Adressen"_s << QString();
}

void TstPipelineSichten::pipelineNachName() {
    QFETCH(QString, name);
    QFETCH(QString, erwartet);
    TDruckdaten daten;
    const TReportPipeline *pipeline = daten.Pipeline(name);
    QCOMPARE(pipeline ? pipeline->Name() : QString(), erwartet);
}

// A fill from an empty notebook after a full one leaves every pipeline without records, whichever
// view it builds, so no records of the earlier fill remain.
void TstPipelineSichten::leeresNotenbuch() {
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    const TBuch leer;
    daten.KurssichtZeilenErzeugen(leer.Quelle());
    for (TReportPipeline *pipeline : daten.Pipelines())
        QCOMPARE(pipeline->RecordCount(), 0);
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    daten.SchuelersichtZeilenErzeugen(leer.Quelle());
    for (TReportPipeline *pipeline : daten.Pipelines())
        QCOMPARE(pipeline->RecordCount(), 0);
}

// Values are taken at fill time: changing Anna's M grade from 2 to 6 alters nothing until the next
// fill. After it, her grade reads 6, the mean is (0 + 0 + 15) / 3 = 5,00, and the count of grade 6
// in M-GK1 rises from Ben's 1 to 2.
void TstPipelineSichten::fuellungIstMomentaufnahme() {
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &kurs = *daten.Pipeline(u"Kurssicht"_s);
    const TReportPipeline &uebersicht = *daten.Pipeline(u"NotenUebersicht"_s);
    // The lambda looks both records up again on each call, so it reads whatever records the latest
    // fill produced.
    const auto werte = [&] {
        const int anna = RecordMit(kurs, u"Kurs"_s, u"M-GK1"_s, u"Name"_s, u"Müller, Anna"_s);
        const int sechs = RecordMit(uebersicht, u"Kurs"_s, u"M-GK1"_s, u"Note"_s, u"6"_s);
        return QStringList{kurs.Wert(anna, u"Note"_s).toString(),
                           kurs.Wert(anna, u"Notenmittel"_s).toString(),
                           uebersicht.Wert(sechs, u"Haeufigkeit"_s).toString()};
    };
    FBuch.Schueler.Items(0)->Faecher().LookUp(u"M"_s)->setNote(u"6"_s);
    // An edit reaches the report with the next fill only, for all its values alike.
    QCOMPARE(werte(), (QStringList{u"2"_s, u"8,67"_s, u"1"_s}));
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    QCOMPARE(werte(), (QStringList{u"6"_s, u"5,00"_s, u"2"_s}));
}

void TstPipelineSichten::jedesFeldIstLesbar() {
    // The field lists and the column maps are separate tables; a name in one must be in
    // the other, or a template field would fail (course view) or stay empty (pupil view).
    for (const TPipelineFeld &feld : KurssichtFeldliste())
        QVERIFY2(KurssichtFelder().contains(AsciiGross(feld.Name)), qPrintable(feld.Name));
    for (const TPipelineFeld &feld : SchuelersichtFeldliste())
        QVERIFY2(SchuelersichtFelder().contains(feld.Name.toUpper()), qPrintable(feld.Name));
    TDruckdaten daten;
    daten.KurssichtZeilenErzeugen(FBuch.Quelle());
    const TReportPipeline &uebersicht = *daten.Pipeline(u"NotenUebersicht"_s);
    // Every field that NotenUebersicht itself declares must give a valid value on its first record
    // after a course view fill.
    for (const TPipelineFeld &feld : uebersicht.Felder())
        QVERIFY(uebersicht.Wert(0, feld.Name).isValid());
}

// Each row limits the print to course designations and to one pupil given as "Name, Vorname", then
// lists the printed records in order and the courses NotenUebersicht counts, in order of first
// appearance.
void TstPipelineSichten::nurEinKursOderEinSchueler_data() {
    QTest::addColumn<QString>("pipeline");
    QTest::addColumn<QStringList>("kurse"); // by designation
    QTest::addColumn<QString>("schueler");  // "Name, Vorname"
    // The records as "course | name" (course view) or "name | subject" (pupil view).
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QStringList>("gezaehlteKurse"); // what NotenUebersicht counts
    QTest::newRow("course view, the course shown")
        << u"Kurssicht"_s << QStringList{u"M-GK1"_s} << QString()
        << QStringList{u"M-GK1|Kaya, Emre"_s, u"M-GK1|Meier, Ben"_s, u"M-GK1|Müller, Anna"_s,
                       u"M-GK1|Müller, Dana"_s, u"M-GK1|Vogel, Gina"_s}
        << QStringList{u"M-GK1"_s};
    QTest::newRow("course view, one pupil")
        << u"Kurssicht"_s << QStringList() << u"Müller, Anna"_s
        << QStringList{u"E-GK1|Müller, Anna"_s, u"M-GK1|Müller, Anna"_s}
        << QStringList{u"E-GK1"_s, u"M-GK1"_s};
    // Ben is not in E-GK1, so the course and the pupil together select nothing: a record must meet
    // both limits.
    QTest::newRow("course view, a pupil outside the course")
        << u"Kurssicht"_s << QStringList{u"E-GK1"_s} << u"Meier, Ben"_s << QStringList()
        << QStringList();
    QTest::newRow("pupil view, one pupil")
        << u"Schuelersicht"_s << QStringList() << u"Müller, Anna"_s
        << QStringList{u"Müller, Anna|E"_s, u"Müller, Anna|M"_s}
        << QStringList{u"E-GK1"_s, u"M-GK1"_s};
    // Designation 5a selects D PUK, whose label differs from the designation.
    QTest::newRow("pupil view, the course shown")
        << u"Schuelersicht"_s << QStringList{u"5a"_s} << QString()
        << QStringList{u"Schulz, Carla|D"_s, u"Zander, Finn|D"_s} << QStringList{u"D PUK"_s};
    QTest::newRow("all") << u"Kurssicht"_s << QStringList() << QString()
                         << QStringList{u"D PUK|Schulz, Carla"_s, u"D PUK|Zander, Finn"_s,
                                        u"E-GK1|Müller, Anna"_s,  u"M-GK1|Kaya, Emre"_s,
                                        u"M-GK1|Meier, Ben"_s,    u"M-GK1|Müller, Anna"_s,
                                        u"M-GK1|Müller, Dana"_s,  u"M-GK1|Vogel, Gina"_s}
                         << QStringList{u"D PUK"_s, u"E-GK1"_s, u"M-GK1"_s};
}

// A print of the course or the pupil shown leaves the others' records out, in every pipeline,
// and keeps the values of those it prints: the course mean is still the whole course's.
void TstPipelineSichten::nurEinKursOderEinSchueler() {
    QFETCH(QString, pipeline);
    QFETCH(QStringList, kurse);
    QFETCH(QString, schueler);
    QFETCH(QStringList, records);
    QFETCH(QStringList, gezaehlteKurse);
    TDruckUmfang umfang;
    // Notes whose designation is listed join the scope's course set; an empty list leaves the set
    // empty, which the "all" row shows prints every course.
    for (const auto &note : FBuch.Noten)
        if (kurse.contains(note->Bez))
            umfang.Kurse.insert(note.get());
    // With an empty schueler no name matches, so umfang.Schueler keeps its default, and the "all"
    // row shows that this prints every pupil.
    for (const auto &s : FBuch.Schueler)
        if (s->NameVorname() == schueler)
            umfang.Schueler = s.get();
    // A full, unscoped fill serves as the reference for the course means.
    TDruckdaten alle;
    alle.KurssichtZeilenErzeugen(FBuch.Quelle());
    TDruckdaten daten;
    // The scoped source has the same header, pupils and notes that FBuch.Quelle() uses, plus the
    // scope.
    daten.ZeilenErzeugen(pipeline, TDruckQuelle(FBuch.Header, FBuch.Schueler, FBuch.Noten, umfang));

    const TReportPipeline &gefuellt = *daten.Pipeline(pipeline);
    const bool kurssicht = pipeline == u"Kurssicht";
    QStringList gedruckt;
    for (int r = 0; r < gefuellt.RecordCount(); ++r)
        gedruckt << (kurssicht ? gefuellt.Wert(r, u"Kurs"_s).toString() + u'|' +
                                     gefuellt.Wert(r, u"Name"_s).toString()
                               : gefuellt.Wert(r, u"Name"_s).toString() + u'|' +
                                     gefuellt.Wert(r, u"Fach"_s).toString());
    QCOMPARE(gedruckt, records);
    // Only the course view carries a course mean to compare; each printed record's mean must equal
    // that of the same course and name in the full fill, so leaving records out does not change a
    // mean.
    if (kurssicht) {
        const TReportPipeline &ganz = *alle.Pipeline(pipeline);
        for (int r = 0; r < gefuellt.RecordCount(); ++r) {
            const QString kurs = gefuellt.Wert(r, u"Kurs"_s).toString();
            const int imGanzen =
                RecordMit(ganz, u"Kurs"_s, kurs, u"Name"_s, gefuellt.Wert(r, u"Name"_s).toString());
            QCOMPARE(gefuellt.Wert(r, u"Notenmittel"_s), ganz.Wert(imGanzen, u"Notenmittel"_s));
        }
    }
    // Each course is taken once from the overview's entries, in order of first appearance, so the
    // list can be compared with gezaehlteKurse.
    QStringList gezaehlt;
    for (int i = 0; i < daten.NotenUebersicht().Count(); ++i)
        if (!gezaehlt.contains(daten.NotenUebersicht().Eintrag(i).Kurs))
            gezaehlt << daten.NotenUebersicht().Eintrag(i).Kurs;
    QCOMPARE(gezaehlt, gezaehlteKurse);
}

QTEST_GUILESS_MAIN(TstPipelineSichten)
#include "tst_pipelinesichten.moc"
