/*
 * Sorts a grid's rows by one column: each row first gets a key with a rank, a number and a text,
 * and then the row positions are stable-sorted by those keys. Keys are built once before sorting,
 * so the comparator only compares ready values and never reads the grid. Rank decides first, then
 * the number, then the text. The sort direction reverses only the order among values, so codes and
 * empty cells stay after all values either way.
 */
#include "uZeilenOrdnung.h"

#include "uFachwert.h"
#include "uFaecher.h"
#include "uRegional.h"
#include "uSchueler.h"
#include "uZensuren.h"

#include <algorithm>
#include <numeric>

namespace {

// Values, then codes that are no value, then nothing, in either direction.
enum class TRang { Wert, Kuerzel, Leer };

struct TSchluessel {
    TRang Rang = TRang::Leer;
    int Zahl = 0;
    QString Text;
};

TSchluessel Text(const QString &aText) {
    if (aText.trimmed().isEmpty())
        return {};
    return {TRang::Wert, 0, aText};
}

// Notes read best first, points lowest first: the order the numbers shown have.
TSchluessel Stufe(int aPunkte) {
    // The argument is a point value. In note mode it is negated, so 15 (key -15) comes before 13
    // (key -13) when ascending; in points mode 13 comes first.
    return {TRang::Wert, PunkteModus() ? aPunkte : -aPunkte, {}};
}

TSchluessel Teilnote(int aIndex) {
    // An index below AttestIndex is a grade step, KeinEintragIndex is an empty cell, and any other
    // index ranks as a code ordered by its abbreviation.
    if (aIndex < AttestIndex)
        return Stufe(aIndex);
    if (aIndex == KeinEintragIndex)
        return {};
    return {TRang::Kuerzel, 0, IndexZuKuerzel(aIndex)};
}

TSchluessel Endnote(const QString &aNote) {
    if (aNote.trimmed().isEmpty())
        return {};
    if (const int punkte = Notenpunkte(aNote); punkte >= 0)
        return Stufe(punkte);
    return {TRang::Kuerzel, 0, aNote};
}

TSchluessel Schluessel(const TNotenZeilen &aZeilen, int aRow, int aSpalte, bool aEinzelwerte) {
    if (aSpalte == spName)
        return Text(aZeilen.Bezeichnung(aRow));
    if (aSpalte == spKlasse)
        return Text(KlassenText(*aZeilen.Schueler(aRow)));
    const TFach *fach = aZeilen.Fach(aRow);
    if (!fach)
        return {};
    if (const int index = TeilnotenIndex(*fach, aSpalte, aEinzelwerte); index >= 0)
        return Teilnote(index);
    switch (aSpalte) {
    case spKursart:
        return Text(fach->KursartInd());
    case spNote:
        return Endnote(fach->Note());
    case spMahnung:
        // A set warning gets 0 and an unset one gets 1, so set warnings come first when ascending.
        return {TRang::Wert, fach->Mahnung() ? 0 : 1, {}};
    default:
        // The remaining columns compare as numbers; a cell value that toInt cannot read counts as
        // 0.
        return {TRang::Wert, ZellenWert(*fach, aSpalte, aEinzelwerte).toInt(), {}};
    }
}

// Negative when a goes before b.
int Vergleich(const TSchluessel &a, const TSchluessel &b, Qt::SortOrder aRichtung) {
    if (a.Rang != b.Rang)
        return a.Rang < b.Rang ? -1 : 1;
    // When the numbers are equal, the text decides: codes use a plain string compare, and other
    // texts use the regional collation.
    int ergebnis = a.Zahl == b.Zahl ? 0 : a.Zahl < b.Zahl ? -1 : 1;
    if (ergebnis == 0 && a.Text != b.Text)
        ergebnis = a.Rang == TRang::Kuerzel ? a.Text.compare(b.Text)
                                            : Regional().CompareText(a.Text, b.Text);
    // Codes keep their own order: only values turn round.
    return a.Rang == TRang::Wert && aRichtung == Qt::DescendingOrder ? -ergebnis : ergebnis;
}

} // namespace

QList<int> ZeilenOrdnung(const TNotenZeilen &aZeilen, int aSpalte, Qt::SortOrder aRichtung,
                         bool aEinzelwerte) {
    const int anzahl = aZeilen.Anzahl();
    QList<TSchluessel> schluessel;
    schluessel.reserve(anzahl);
    for (int row = 0; row < anzahl; ++row)
        schluessel.append(Schluessel(aZeilen, row, aSpalte, aEinzelwerte));
    QList<int> reihenfolge(anzahl);
    std::iota(reihenfolge.begin(), reihenfolge.end(), 0);
    // stable_sort keeps rows with equal keys in their present order relative to each other.
    std::stable_sort(reihenfolge.begin(), reihenfolge.end(), [&](int a, int b) {
        return Vergleich(schluessel.at(a), schluessel.at(b), aRichtung) < 0;
    });
    return reihenfolge;
}
