/*
 * Tests the grade scale kept in global state. NotenlisteAufbauen(punkte, erweitert) fills the list
 * of "code=description" entries and the two maps between a numeric index and a code, and every
 * lookup then answers for the scale built last. Most slots take their scale from the first two
 * columns of the data row, through the helpers in the anonymous namespace. The conversion tests
 * build a plain scale themselves. The conversions between notes and points, between stored and
 * shown text, and the deficit check run under both scales, to show which of them depend on the
 * shown scale.
 */
#include "uZensuren.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The scale is global state. Every test builds the scale it needs from its row and init()
// puts the notes scale back, so a failing test cannot leak its scale into the next one.
class TstZensuren : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void listenAufbau_data();
    void listenAufbau();
    void neuaufbauVerwirftAlteSkala_data();
    void neuaufbauVerwirftAlteSkala();

    void indexZuKuerzel_data();
    void indexZuKuerzel();
    void kuerzelZuIndex_data();
    void kuerzelZuIndex();
    void rundlaufIndexKuerzel_data();
    void rundlaufIndexKuerzel();

    void istGueltigesKuerzel_data();
    void istGueltigesKuerzel();

    void notenUndPunkte_data();
    void notenUndPunkte();
    void nurEineRichtung_data();
    void nurEineRichtung();
    void umrechnungPasstZurSkala();

    void speicherUndAnzeige_data();
    void speicherUndAnzeige();

    void istDefizit_data();
    void istDefizit();
};

namespace {

// Adds the two scale columns first, so every row of a _data slot that calls this must begin with
// the punkte flag and then the erweitert flag, before its own values.
void skalaSpalten() {
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<bool>("erweitert");
}

// Reads those two columns and rebuilds the scale. It may only run inside a test slot whose _data
// slot called skalaSpalten, because QFETCH fails on a missing column.
void skalaAusZeile() {
    QFETCH(bool, punkte);
    QFETCH(bool, erweitert);
    NotenlisteAufbauen(punkte, erweitert);
}

} // namespace

// Runs once before the first init(), so this is the only check of what the lookups answer before
// any explicit build.
void TstZensuren::initTestCase() {
    // Nothing has built a scale yet: the first use must come up with notes.
    QVERIFY(!PunkteModus());
    QCOMPARE(Notenliste().size(), 21);
    QCOMPARE(IndexZuKuerzel(12), u"2+"_s);
    QCOMPARE(KuerzelZuIndex(u"1+"_s), 15);
}

void TstZensuren::init() {
    NotenlisteAufbauen(false, false);
}

// List positions are not indexes. Position 0 is the empty entry, 1 the attest, 2 to 17 the steps
// from best to worst, and 18 to 20 are E1 to E3. The extended scale appends five entries at 21 to
// 25, for a size of 26. The best step sits at position 2, although IndexZuKuerzel gives it for
// index 15.
void TstZensuren::listenAufbau_data() {
    skalaSpalten();
    QTest::addColumn<qsizetype>("anzahl");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("eintrag");

    QTest::newRow("Noten: leer zuerst")
        << false << false << qsizetype(21) << 0 << u" =Kein Eintrag"_s;
    QTest::newRow("Noten: Attest") << false << false << qsizetype(21) << 1 << u"AT=Attest"_s;
    QTest::newRow("Noten: beste Stufe")
        << false << false << qsizetype(21) << 2 << u"1+=sehr gut +"_s;
    QTest::newRow("Noten: Mitte") << false << false << qsizetype(21) << 12 << u"4=ausreichend"_s;
    QTest::newRow("Noten: schlechteste Stufe")
        << false << false << qsizetype(21) << 17 << u"6=ungenügend"_s;
    QTest::newRow("Noten: E1") << false << false << qsizetype(21) << 18
                               << u"E1=mit besonderem Erfolg teilgenommen"_s;
    QTest::newRow("Noten: letzter")
        << false << false << qsizetype(21) << 20 << u"E3=teilgenommen"_s;
    QTest::newRow("Punkte: leer zuerst")
        << true << false << qsizetype(21) << 0 << u" =Kein Eintrag"_s;
    QTest::newRow("Punkte: Attest") << true << false << qsizetype(21) << 1 << u"AT=Attest"_s;
    QTest::newRow("Punkte: beste Stufe")
        << true << false << qsizetype(21) << 2 << u"15=sehr gut +"_s;
    QTest::newRow("Punkte: Mitte") << true << false << qsizetype(21) << 12 << u"5=ausreichend"_s;
    QTest::newRow("Punkte: schlechteste Stufe")
        << true << false << qsizetype(21) << 17 << u"0=ungenügend"_s;
    QTest::newRow("Punkte: E2") << true << false << qsizetype(21) << 19
                                << u"E2=mit Erfolg teilgenommen"_s;
    QTest::newRow("erweitert: AM") << false << true << qsizetype(26) << 21 << u"AM=abgemeldet"_s;
    QTest::newRow("erweitert: NB")
        << false << true << qsizetype(26) << 22 << u"NB=kann nicht beurteilt werden"_s;
    QTest::newRow("erweitert: NE") << false << true << qsizetype(26) << 24 << u"NE=nicht erteilt"_s;
    QTest::newRow("erweitert: LM")
        << false << true << qsizetype(26) << 25 << u"LM=kein Unterricht wegen Lehrermangels"_s;
    QTest::newRow("erweitert Punkte: beste Stufe")
        << true << true << qsizetype(26) << 2 << u"15=sehr gut +"_s;
    QTest::newRow("erweitert Punkte: NT")
        << true << true << qsizetype(26) << 23 << u"NT=nicht teilgenommen"_s;
}

void TstZensuren::listenAufbau() {
    skalaAusZeile();
    QFETCH(bool, punkte);
    QFETCH(qsizetype, anzahl);
    QFETCH(int, position);
    QFETCH(QString, eintrag);

    QCOMPARE(PunkteModus(), punkte);
    QCOMPARE(Notenliste().size(), anzahl);
    QCOMPARE(Notenliste().at(position), eintrag);
}

void TstZensuren::neuaufbauVerwirftAlteSkala_data() {
    skalaSpalten();
    QTest::newRow("nach Punkten") << true << false;
    QTest::newRow("nach erweitert") << false << true;
    QTest::newRow("nach Punkten erweitert") << true << true;
}

// Each row first builds a points or extended scale and then the plain notes scale, so any entry
// the rebuild failed to clear would still show up in the checks below.
void TstZensuren::neuaufbauVerwirftAlteSkala() {
    skalaAusZeile();
    NotenlisteAufbauen(false, false);

    QVERIFY(!PunkteModus());
    QCOMPARE(Notenliste().size(), 21);
    QCOMPARE(Notenliste().at(2), u"1+=sehr gut +"_s);
    // Keys of the previous scale must not survive in the maps.
    QCOMPARE(KuerzelZuIndex(u"12"_s), 0);
    // An unknown code maps to 0, the same index as the grade "6". A 0 here only fits a removed
    // key, so the IstGueltigesKuerzel check of LM is the one that cannot pass by chance.
    QCOMPARE(KuerzelZuIndex(u"AM"_s), 0);
    // An index outside the scale gives " ", the same text as index 17 for no entry.
    QCOMPARE(IndexZuKuerzel(21), u" "_s);
    QCOMPARE(IndexZuKuerzel(12), u"2+"_s);
    QVERIFY(!IstGueltigesKuerzel(u"LM"_s));
}

// Indexes 0 to 15 are the sixteen steps from worst to best, 16 is the attest, 17 is no entry, and
// 18 to 20 are E1 to E3. The extended codes take 21 to 25. In notes mode index 5 is "4" and index
// 12 is "2+"; in points mode each step index is its own number.
void TstZensuren::indexZuKuerzel_data() {
    skalaSpalten();
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("kuerzel");

    QTest::newRow("Noten 12") << false << false << 12 << u"2+"_s;
    QTest::newRow("Noten 0") << false << false << 0 << u"6"_s;
    QTest::newRow("Noten 5") << false << false << 5 << u"4"_s;
    QTest::newRow("Noten 15") << false << false << 15 << u"1+"_s;
    QTest::newRow("Noten Attest") << false << false << 16 << u"AT"_s;
    QTest::newRow("Noten kein Eintrag") << false << false << 17 << u" "_s;
    QTest::newRow("Noten E1") << false << false << 18 << u"E1"_s;
    QTest::newRow("Noten E3") << false << false << 20 << u"E3"_s;
    // Out-of-range indexes in either direction give " " rather than an error. This includes 21
    // when the scale is not extended.
    QTest::newRow("Noten 21 fehlt") << false << false << 21 << u" "_s;
    QTest::newRow("Noten 99") << false << false << 99 << u" "_s;
    QTest::newRow("Noten negativ") << false << false << -1 << u" "_s;
    QTest::newRow("Punkte 12") << true << false << 12 << u"12"_s;
    QTest::newRow("Punkte 0") << true << false << 0 << u"0"_s;
    QTest::newRow("Punkte Attest") << true << false << 16 << u"AT"_s;
    QTest::newRow("Punkte kein Eintrag") << true << false << 17 << u" "_s;
    QTest::newRow("Punkte E2") << true << false << 19 << u"E2"_s;
    QTest::newRow("erweitert AM") << false << true << 21 << u"AM"_s;
    QTest::newRow("erweitert LM") << false << true << 25 << u"LM"_s;
    QTest::newRow("erweitert 26 fehlt") << false << true << 26 << u" "_s;
    QTest::newRow("erweitert Punkte NE") << true << true << 24 << u"NE"_s;
}

void TstZensuren::indexZuKuerzel() {
    skalaAusZeile();
    QFETCH(int, index);
    QFETCH(QString, kuerzel);

    QCOMPARE(IndexZuKuerzel(index), kuerzel);
}

// Lookup is an exact, case-sensitive match with no trimming, and any miss gives 0. So "12" in
// notes mode, "e1", "2+ " and "  " all land on 0, as if they were the grade "6" or the points
// value "0".
void TstZensuren::kuerzelZuIndex_data() {
    skalaSpalten();
    QTest::addColumn<QString>("kuerzel");
    QTest::addColumn<int>("index");

    QTest::newRow("Noten 2+") << false << false << u"2+"_s << 12;
    QTest::newRow("Noten 6") << false << false << u"6"_s << 0;
    // "5" is a note code in the notes scale, at index 2, but a points value in the points scale,
    // where it gives index 5. The same text therefore means a different grade depending on the
    // scale built.
    QTest::newRow("Noten 5 ist Note") << false << false << u"5"_s << 2;
    QTest::newRow("Noten Punktwert 12") << false << false << u"12"_s << 0;
    QTest::newRow("Noten AT") << false << false << u"AT"_s << 16;
    QTest::newRow("Noten Leerzeichen") << false << false << u" "_s << 17;
    QTest::newRow("Noten E1") << false << false << u"E1"_s << 18;
    QTest::newRow("Noten E3") << false << false << u"E3"_s << 20;
    // A null string gives 0 while a single space gives 17, so only the one-space text stands for
    // no entry.
    QTest::newRow("Noten leer") << false << false << QString() << 0;
    QTest::newRow("Noten zwei Leerzeichen") << false << false << u"  "_s << 0;
    QTest::newRow("Noten mit Leerzeichen") << false << false << u"2+ "_s << 0;
    QTest::newRow("Noten klein e1") << false << false << u"e1"_s << 0;
    QTest::newRow("Noten klein at") << false << false << u"at"_s << 0;
    QTest::newRow("Noten AM fehlt") << false << false << u"AM"_s << 0;
    QTest::newRow("Punkte 0") << true << false << u"0"_s << 0;
    QTest::newRow("Punkte 12") << true << false << u"12"_s << 12;
    QTest::newRow("Punkte 5 ist Punktwert") << true << false << u"5"_s << 5;
    QTest::newRow("Punkte Note 2+") << true << false << u"2+"_s << 0;
    QTest::newRow("Punkte AT") << true << false << u"AT"_s << 16;
    QTest::newRow("Punkte Leerzeichen") << true << false << u" "_s << 17;
    QTest::newRow("erweitert LM") << false << true << u"LM"_s << 25;
    QTest::newRow("erweitert AM") << false << true << u"AM"_s << 21;
    QTest::newRow("erweitert Punkte NB") << true << true << u"NB"_s << 22;
}

void TstZensuren::kuerzelZuIndex() {
    skalaAusZeile();
    QFETCH(QString, kuerzel);
    QFETCH(int, index);

    QCOMPARE(KuerzelZuIndex(kuerzel), index);
}

void TstZensuren::rundlaufIndexKuerzel_data() {
    skalaSpalten();
    QTest::newRow("Noten") << false << false;
    QTest::newRow("Punkte") << true << false;
    QTest::newRow("Noten erweitert") << false << true;
    QTest::newRow("Punkte erweitert") << true << true;
}

// Loops over indexes, not list positions. This relies on the indexes running without gaps from 0
// to the list size minus one: 0 to 20, or 0 to 25 when extended.
void TstZensuren::rundlaufIndexKuerzel() {
    skalaAusZeile();

    // Every index in the scale names its own code, and every list entry is reachable.
    for (int i = 0; i < Notenliste().size(); ++i) {
        const QString kuerzel = IndexZuKuerzel(i);
        // The validity check is needed beside the round trip, because a lost key would still come
        // back as 0 for index 0.
        QVERIFY2(IstGueltigesKuerzel(kuerzel), qPrintable(kuerzel));
        QCOMPARE(KuerzelZuIndex(kuerzel), i);
    }
}

void TstZensuren::istGueltigesKuerzel_data() {
    skalaSpalten();
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gueltig");

    // In these rows, text made only of blanks and control characters, even an empty string, is
    // valid. A non-breaking space, a code with a margin, lowercase text, and codes of the other
    // scale or of an unbuilt extension are not.
    QTest::newRow("leer") << false << false << QString() << true;
    QTest::newRow("Leerzeichen") << false << false << u"   "_s << true;
    QTest::newRow("Tab und Zeilenende") << false << false << u"\t\r\n"_s << true;
    QTest::newRow("Steuerzeichen") << false << false << u"\u0001 \u001f"_s << true;
    QTest::newRow("geschütztes Leerzeichen") << false << false << u"\u00a0"_s << false;
    QTest::newRow("ein Leerzeichen") << false << false << u" "_s << true;
    QTest::newRow("E1") << false << false << u"E1"_s << true;
    QTest::newRow("klein e1") << false << false << u"e1"_s << false;
    QTest::newRow("AT") << false << false << u"AT"_s << true;
    QTest::newRow("Note mit Rand") << false << false << u" 2+"_s << false;
    QTest::newRow("Note in Notenskala") << false << false << u"2+"_s << true;
    QTest::newRow("Punkte in Notenskala") << false << false << u"15"_s << false;
    QTest::newRow("Note in Punkteskala") << true << false << u"2+"_s << false;
    QTest::newRow("Punkte in Punkteskala") << true << false << u"15"_s << true;
    QTest::newRow("AM ohne Erweiterung") << false << false << u"AM"_s << false;
    QTest::newRow("AM erweitert") << false << true << u"AM"_s << true;
    QTest::newRow("LM erweitert Punkte") << true << true << u"LM"_s << true;
}

void TstZensuren::istGueltigesKuerzel() {
    skalaAusZeile();
    QFETCH(QString, text);
    QFETCH(bool, gueltig);

    QCOMPARE(IstGueltigesKuerzel(text), gueltig);
}

// Rows for both scales come from one loop, since the conversion does not follow the shown scale.
// Codes without a counterpart, such as " ", "A", "E2" and "LM", pass through unchanged, LM even
// though the extension is never built here.
void TstZensuren::notenUndPunkte_data() {
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("punktwert");

    // Both directions hold for these pairs, whichever scale is shown.
    for (const bool punkte : {false, true}) {
        const char *skala = punkte ? "Punkte" : "Noten";
        QTest::addRow("%s: 1+", skala) << punkte << u"1+"_s << u"15"_s;
        QTest::addRow("%s: 1", skala) << punkte << u"1"_s << u"14"_s;
        QTest::addRow("%s: 2-", skala) << punkte << u"2-"_s << u"10"_s;
        QTest::addRow("%s: 4", skala) << punkte << u"4"_s << u"5"_s;
        QTest::addRow("%s: 4-", skala) << punkte << u"4-"_s << u"4"_s;
        QTest::addRow("%s: 5", skala) << punkte << u"5"_s << u"2"_s;
        QTest::addRow("%s: 5-", skala) << punkte << u"5-"_s << u"1"_s;
        QTest::addRow("%s: 6", skala) << punkte << u"6"_s << u"0"_s;
        QTest::addRow("%s: leer", skala) << punkte << u" "_s << u" "_s;
        QTest::addRow("%s: A", skala) << punkte << u"A"_s << u"A"_s;
        QTest::addRow("%s: E2", skala) << punkte << u"E2"_s << u"E2"_s;
        QTest::addRow("%s: LM", skala) << punkte << u"LM"_s << u"LM"_s;
    }
}

void TstZensuren::notenUndPunkte() {
    QFETCH(bool, punkte);
    QFETCH(QString, note);
    QFETCH(QString, punktwert);
    // The scale from the row is built before the calls, so a conversion that did depend on it
    // would fail under one of the two scales.
    NotenlisteAufbauen(punkte, false);

    QCOMPARE(NoteZuPunkte(note), punktwert);
    // Converting the points value back to the note makes each row a round trip.
    QCOMPARE(PunkteZuNote(punktwert), note);
}

// No scale is built here, so init()'s notes scale applies. Text that is not a code of the source
// side comes back unchanged, such as "15" given as a note, "0" given as a note or "16" given as
// points. Real points values convert, so "4" gives "4-".
void TstZensuren::nurEineRichtung_data() {
    QTest::addColumn<bool>("zuPunkten");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ergebnis");

    QTest::newRow("Note AT bleibt") << true << u"AT"_s << u"AT"_s;
    QTest::newRow("Punktwert als Note bleibt") << true << u"15"_s << u"15"_s;
    QTest::newRow("Note 0 bleibt") << true << u"0"_s << u"0"_s;
    QTest::newRow("Note leer bleibt") << true << QString() << QString();
    QTest::newRow("Note klein e1 bleibt") << true << u"e1"_s << u"e1"_s;
    QTest::newRow("Punkte AT bleibt") << false << u"AT"_s << u"AT"_s;
    QTest::newRow("Note als Punktwert bleibt") << false << u"2+"_s << u"2+"_s;
    QTest::newRow("Punkte 16 bleibt") << false << u"16"_s << u"16"_s;
    QTest::newRow("Punkte 15") << false << u"15"_s << u"1+"_s;
    QTest::newRow("Punkte 4") << false << u"4"_s << u"4-"_s;
}

void TstZensuren::nurEineRichtung() {
    QFETCH(bool, zuPunkten);
    QFETCH(QString, text);
    QFETCH(QString, ergebnis);

    QCOMPARE(zuPunkten ? NoteZuPunkte(text) : PunkteZuNote(text), ergebnis);
}

// The note codes must be read before the points scale replaces the maps. The step index i is then
// also the number of points, so note i must convert to i points and back.
void TstZensuren::umrechnungPasstZurSkala() {
    // The conversion table and the two scales are kept separately; they must agree on
    // all sixteen steps.
    QStringList noten;
    for (int i = 0; i < 16; ++i)
        noten << IndexZuKuerzel(i);
    NotenlisteAufbauen(true, false);
    for (int i = 0; i < 16; ++i) {
        const QString punktwert = IndexZuKuerzel(i);
        QCOMPARE(punktwert, QString::number(i));
        QCOMPARE(NoteZuPunkte(noten.at(i)), punktwert);
        QCOMPARE(PunkteZuNote(punktwert), noten.at(i));
    }
}

// The stored text is always the note. In points mode the shown text is the points value, so "2"
// becomes "11". In notes mode both sides are the same text, even for "11", which is no note code.
void TstZensuren::speicherUndAnzeige_data() {
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<QString>("gespeichert");
    QTest::addColumn<QString>("angezeigt");

    QTest::newRow("Punkte: 2") << true << u"2"_s << u"11"_s;
    QTest::newRow("Punkte: 1+") << true << u"1+"_s << u"15"_s;
    QTest::newRow("Punkte: 6") << true << u"6"_s << u"0"_s;
    QTest::newRow("Punkte: AT") << true << u"AT"_s << u"AT"_s;
    QTest::newRow("Punkte: leer") << true << u" "_s << u" "_s;
    QTest::newRow("Noten: 2") << false << u"2"_s << u"2"_s;
    QTest::newRow("Noten: 11") << false << u"11"_s << u"11"_s;
    QTest::newRow("Noten: 1+") << false << u"1+"_s << u"1+"_s;
}

void TstZensuren::speicherUndAnzeige() {
    QFETCH(bool, punkte);
    QFETCH(QString, gespeichert);
    QFETCH(QString, angezeigt);
    NotenlisteAufbauen(punkte, false);

    QCOMPARE(SpeicherZuAnzeige(gespeichert), angezeigt);
    // Converting the shown text back makes each row a round trip through both functions.
    QCOMPARE(AnzeigeZuSpeicher(angezeigt), gespeichert);
}

void TstZensuren::istDefizit_data() {
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("notenpunkte");
    QTest::addColumn<bool>("defizit");

    // Stored grades are always notes, so the shown scale must not matter. Only the grades
    // "6" to "1+" have points; the attest and the participation codes count in no mean.
    for (const bool punkte : {false, true}) {
        const char *skala = punkte ? "Punkte" : "Noten";
        // Notenpunkte gives the points for a grade and -1 where a grade has none. A deficit is any
        // grade below 5 points, so "4-" with 4 points is one and "4" with 5 points is not.
        QTest::addRow("%s: 4-", skala) << punkte << u"4-"_s << 4 << true;
        QTest::addRow("%s: 5+", skala) << punkte << u"5+"_s << 3 << true;
        QTest::addRow("%s: 6", skala) << punkte << u"6"_s << 0 << true;
        QTest::addRow("%s: 4", skala) << punkte << u"4"_s << 5 << false;
        QTest::addRow("%s: 3", skala) << punkte << u"3"_s << 8 << false;
        QTest::addRow("%s: 1+", skala) << punkte << u"1+"_s << 15 << false;
        QTest::addRow("%s: E1", skala) << punkte << u"E1"_s << -1 << false;
        QTest::addRow("%s: AT", skala) << punkte << u"AT"_s << -1 << false;
        QTest::addRow("%s: leer", skala) << punkte << u" "_s << -1 << false;
        QTest::addRow("%s: nichts", skala) << punkte << QString() << -1 << false;
    }
}

void TstZensuren::istDefizit() {
    QFETCH(bool, punkte);
    QFETCH(QString, note);
    QFETCH(int, notenpunkte);
    QFETCH(bool, defizit);
    NotenlisteAufbauen(punkte, false);

    QCOMPARE(Notenpunkte(note), notenpunkte);
    // Every row with -1 points expects no deficit, so a grade without points is never counted as a
    // deficit.
    QCOMPARE(IstDefizit(note), defizit);
}

QTEST_GUILESS_MAIN(TstZensuren)
#include "tst_zensuren.moc"
