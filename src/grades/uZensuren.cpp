/*
 * Keeps the grade scales in one shared state. A fixed table gives each grade index its note, its
 * points and its description. From that table, aufbauen derives the pick list of the current scale
 * and the maps between codes and indexes. The state starts as notes, and NotenlisteAufbauen
 * rebuilds it. Grades are stored as notes; in points mode two static tables convert them on the
 * way to and from the display, passing text they do not know through unchanged. Deficits are
 * judged by points.
 */
#include "uZensuren.h"

#include <QHash>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// One row of the scale; text starts with '=' so that code plus text gives an item such as "2+=gut
// +".
struct Stufe {
    QString note;
    QString punkte;
    QString text;
};

// Indexed by grade index. Rows from ErweitertAb on only exist in the extended scale.
constexpr int ErweitertAb = 21;
// Rows 0..15 are the grades, from 0 points ("6") to 15 ("1+").
constexpr int StufenAnzahl = 16;

const std::array<Stufe, 26> &stufen() {
    static const std::array<Stufe, 26> tabelle{{
        {u"6"_s, u"0"_s, u"=ungenügend"_s},
        {u"5-"_s, u"1"_s, u"=mangelhaft -"_s},
        {u"5"_s, u"2"_s, u"=mangelhaft"_s},
        {u"5+"_s, u"3"_s, u"=mangelhaft +"_s},
        {u"4-"_s, u"4"_s, u"=ausreichend -"_s},
        {u"4"_s, u"5"_s, u"=ausreichend"_s},
        {u"4+"_s, u"6"_s, u"=ausreichend +"_s},
        {u"3-"_s, u"7"_s, u"=befriedigend -"_s},
        {u"3"_s, u"8"_s, u"=befriedigend"_s},
        {u"3+"_s, u"9"_s, u"=befriedigend +"_s},
        {u"2-"_s, u"10"_s, u"=gut -"_s},
        {u"2"_s, u"11"_s, u"=gut"_s},
        {u"2+"_s, u"12"_s, u"=gut +"_s},
        {u"1-"_s, u"13"_s, u"=sehr gut -"_s},
        {u"1"_s, u"14"_s, u"=sehr gut"_s},
        {u"1+"_s, u"15"_s, u"=sehr gut +"_s},
        {u"AT"_s, u"AT"_s, u"=Attest"_s},
        {u" "_s, u" "_s, u"=Kein Eintrag"_s},
        {u"E1"_s, u"E1"_s, u"=mit besonderem Erfolg teilgenommen"_s},
        {u"E2"_s, u"E2"_s, u"=mit Erfolg teilgenommen"_s},
        {u"E3"_s, u"E3"_s, u"=teilgenommen"_s},
        {u"AM"_s, u"AM"_s, u"=abgemeldet"_s},
        {u"NB"_s, u"NB"_s, u"=kann nicht beurteilt werden"_s},
        {u"NT"_s, u"NT"_s, u"=nicht teilgenommen"_s},
        {u"NE"_s, u"NE"_s, u"=nicht erteilt"_s},
        {u"LM"_s, u"LM"_s, u"=kein Unterricht wegen Lehrermangels"_s},
    }};
    return tabelle;
}

// The current scale: the pick list and two maps that invert each other between a code and its
// grade index.
struct Zustand {
    bool punkte = false;
    QStringList liste;
    QHash<QString, int> kuerzelIndex;
    QHash<int, QString> indexKuerzel;
};

// The code is everything before the first '=', so the no-entry item yields a single space.
QString kuerzelVon(const QString &aEintrag) {
    return aEintrag.left(aEintrag.indexOf(u'='));
}

void aufbauen(Zustand &z, bool aPunkte, bool aErweitert) {
    const auto &tab = stufen();
    const auto eintrag = [&](int aIndex) {
        const Stufe &s = tab[static_cast<std::size_t>(aIndex)];
        return (aPunkte ? s.punkte : s.note) + s.text;
    };

    z.punkte = aPunkte;
    z.liste.clear();
    // The list is ordered for the pick list: empty entry first, then best to worst.
    z.liste << eintrag(KeinEintragIndex) << eintrag(AttestIndex);
    for (int i = StufenAnzahl - 1; i >= 0; --i)
        z.liste << eintrag(i);
    // Without the extended scale the rows from ErweitertAb on are skipped, so the list has 21
    // items instead of 26.
    const int ende = aErweitert ? static_cast<int>(tab.size()) : ErweitertAb;
    for (int i = KeinEintragIndex + 1; i < ende; ++i)
        z.liste << eintrag(i);

    // The maps are derived from the list so that both always agree.
    z.kuerzelIndex.clear();
    z.indexKuerzel.clear();
    // List positions 0..17 hold indexes in reverse: position 0 is 17 (no entry), 1 is 16 (attest),
    // 2 is 15, and so on down to position 17 for index 0.
    for (int p = KeinEintragIndex; p >= 0; --p) {
        const QString k = kuerzelVon(z.liste.at(p));
        z.kuerzelIndex.insert(k, KeinEintragIndex - p);
        z.indexKuerzel.insert(KeinEintragIndex - p, k);
    }
    // From position 18 on, position and index coincide.
    for (int p = KeinEintragIndex + 1; p < z.liste.size(); ++p) {
        const QString k = kuerzelVon(z.liste.at(p));
        z.kuerzelIndex.insert(k, p);
        z.indexKuerzel.insert(p, k);
    }
}

Zustand &zustand() {
    // Until someone picks a scale, grades are notes.
    static Zustand z = [] {
        Zustand neu;
        aufbauen(neu, false, false);
        return neu;
    }();
    return z;
}

using Umrechnung = QHash<QString, QString>;

const Umrechnung &notenZuPunkte() {
    static const Umrechnung tabelle = [] {
        Umrechnung t{
            {u"1+"_s, u"15"_s}, {u"1"_s, u"14"_s},  {u"1-"_s, u"13"_s}, {u"2+"_s, u"12"_s},
            {u"2"_s, u"11"_s},  {u"2-"_s, u"10"_s}, {u"3+"_s, u"9"_s},  {u"3"_s, u"8"_s},
            {u"3-"_s, u"7"_s},  {u"4+"_s, u"6"_s},  {u"4"_s, u"5"_s},   {u"4-"_s, u"4"_s},
            {u"5+"_s, u"3"_s},  {u"5"_s, u"2"_s},   {u"5-"_s, u"1"_s},  {u"6"_s, u"0"_s},
        };
        // Codes that mean the same in both scales. The attest is left out on purpose.
        for (const QString &k : {u" "_s, u"A"_s, u"E1"_s, u"E2"_s, u"E3"_s, u"AM"_s, u"NB"_s,
                                 u"NT"_s, u"NE"_s, u"LM"_s})
            t.insert(k, k);
        return t;
    }();
    return tabelle;
}

// The inverse of notenZuPunkte; it is one-to-one because every note has its own point value and
// the shared codes map to themselves.
const Umrechnung &punkteZuNoten() {
    static const Umrechnung tabelle = [] {
        Umrechnung t;
        const Umrechnung &hin = notenZuPunkte();
        for (auto it = hin.cbegin(); it != hin.cend(); ++it)
            t.insert(it.value(), it.key());
        return t;
    }();
    return tabelle;
}

// Everything up to U+0020 counts as padding; QString::trimmed() would keep control
// characters and drop U+00A0.
QString ohneRaender(const QString &aText) {
    qsizetype anfang = 0;
    qsizetype ende = aText.size();
    while (anfang < ende && aText.at(anfang).unicode() <= 0x20)
        ++anfang;
    while (ende > anfang && aText.at(ende - 1).unicode() <= 0x20)
        --ende;
    return aText.mid(anfang, ende - anfang);
}

} // namespace

void NotenlisteAufbauen(bool aPunkte, bool aErweitert) {
    aufbauen(zustand(), aPunkte, aErweitert);
}

const QStringList &Notenliste() {
    return zustand().liste;
}

bool PunkteModus() {
    return zustand().punkte;
}

QString IndexZuKuerzel(int aIndex) {
    // An index the current scale lacks, such as 21 without the extended scale, gives the no-entry
    // code.
    return zustand().indexKuerzel.value(aIndex, u" "_s);
}

int KuerzelZuIndex(const QString &aKuerzel) {
    // A code the current scale lacks gives 0.
    return zustand().kuerzelIndex.value(aKuerzel, 0);
}

bool IstGueltigesKuerzel(const QString &aKuerzel) {
    // Text that is only padding counts as empty; any other text must equal a code exactly, so "
    // 3-" is not accepted while "3-" is in notes mode.
    return ohneRaender(aKuerzel).isEmpty() || zustand().kuerzelIndex.contains(aKuerzel);
}

QString UnbekanntesKuerzelMeldung(const QString &aText) {
    // The grades are named as a range; the other codes of the list one by one.
    QStringList weitere;
    // Positions from 18 on are the special codes; the grades are named as a range and the attest
    // is added separately.
    for (int i = KeinEintragIndex + 1; i < zustand().liste.size(); ++i)
        weitere << kuerzelVon(zustand().liste.at(i));
    weitere.prepend(kuerzelVon(zustand().liste.at(1))); // the attest
    const QString modus = PunkteModus() ? u"Punktemodus"_s : u"Notenmodus"_s;
    const QString noten = PunkteModus() ? u"Punkte 0 bis 15"_s : u"Noten 1+ bis 6"_s;
    return u"„%1“ ist im %2 keine Note. %3, %4 oder leer."_s.arg(aText.trimmed(), modus, noten,
                                                                 weitere.join(u", "));
}

QString NoteZuPunkte(const QString &aText) {
    // Unknown text such as "AT" comes back unchanged.
    return notenZuPunkte().value(aText, aText);
}

QString PunkteZuNote(const QString &aText) {
    return punkteZuNoten().value(aText, aText);
}

QString SpeicherZuAnzeige(const QString &aNote) {
    return PunkteModus() ? NoteZuPunkte(aNote) : aNote;
}

QString AnzeigeZuSpeicher(const QString &aText) {
    return PunkteModus() ? PunkteZuNote(aText) : aText;
}

bool IstDefizitIndex(int aIndex) {
    // Grade index and points agree for 0..15, so this takes 0..4, that is "6" to "4-".
    return aIndex < 5;
}

int Notenpunkte(const QString &aNote) {
    bool ok = false;
    // The stored note is turned into points first: "3-" becomes "7", hence 7; "AT" stays "AT",
    // fails to parse and gives -1.
    const int punkte = NoteZuPunkte(aNote).toInt(&ok, 10);
    return ok && punkte >= 0 && punkte <= 15 ? punkte : -1;
}

bool IstDefizit(const QString &aNote) {
    // "4-" is 4 points and a deficit; "4" is 5 points and none.
    const int punkte = Notenpunkte(aNote);
    return punkte >= 0 && IstDefizitIndex(punkte);
}
