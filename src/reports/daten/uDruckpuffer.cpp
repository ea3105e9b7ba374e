/*
 * Stores each taken-in text in FWerte and each line as a run of value numbers in FWertNrn, with a
 * TZeile for its group, start, count and order column. Adding only appends and marks the order
 * stale. The first read afterwards builds FReihenfolge, the sorted list of line indexes without
 * duplicates, ranking group and order values through Raenge. Every read goes through that order,
 * so an index counts printed lines, not added ones.
 */
#include "uDruckpuffer.h"

#include "uRegional.h"

#include <QCollatorSortKey>
#include <QHash>
#include <algorithm>
#include <numeric>

TDruckpuffer::TDruckpuffer() {
    Clear();
}

void TDruckpuffer::Clear() {
    // Slot 0 holds the null QString, so Leer reads back as null text without being taken in. An
    // empty buffer counts as ordered.
    FWerte.assign(1, QString());
    FWertNrn.clear();
    FZeilen.clear();
    FReihenfolge.clear();
    FGeordnet = true;
}

TDruckpuffer::TWertNr TDruckpuffer::Aufnehmen(const QString &aWert) {
    // Only a null text maps to Leer. An empty but non-null text gets its own slot, and a text
    // already present gets a new slot each time.
    if (aWert.isNull())
        return Leer;
    FWerte.push_back(aWert);
    return TWertNr(FWerte.size() - 1);
}

void TDruckpuffer::Add(int aGruppe, qsizetype aOrdnungsspalte, std::span<const TWertNr> aWerte) {
    // The line stores its start and count within FWertNrn, and the values are copied in, so the
    // caller may reuse its vector for the next line.
    FZeilen.push_back(
        {aGruppe, quint32(FWertNrn.size()), quint32(aWerte.size()), quint32(aOrdnungsspalte)});
    FWertNrn.insert(FWertNrn.end(), aWerte.begin(), aWerte.end());
    // The next read rebuilds the print order.
    FGeordnet = false;
}

// Each string takes its own slot, even if it repeats one already taken in.
void TDruckpuffer::Add(int aGruppe, qsizetype aOrdnungsspalte, const QStringList &aWerte) {
    std::vector<TWertNr> nummern;
    nummern.reserve(size_t(aWerte.size()));
    for (const QString &wert : aWerte)
        nummern.push_back(Aufnehmen(wert));
    Add(aGruppe, aOrdnungsspalte, nummern);
}

QStringList TDruckpuffer::Werte(int aIndex) const {
    // Zeile maps aIndex through the print order with at(), so an index outside Count() throws
    // std::out_of_range.
    const TZeile &zeile = Zeile(aIndex);
    QStringList werte;
    werte.reserve(zeile.Anzahl);
    for (quint32 i = 0; i < zeile.Anzahl; ++i)
        werte.append(FWerte[FWertNrn[zeile.Anfang + i]]);
    return werte;
}

QString TDruckpuffer::Wert(int aIndex, int aSpalte) const {
    // Past the end of a short line WertNr gives Leer, which reads as a null text.
    return FWerte[Zeile(aIndex).WertNr(aSpalte, FWertNrn)];
}

QString TDruckpuffer::Text(const TZeile &aZeile) const {
    QString text;
    for (quint32 i = 0; i < aZeile.Anzahl; ++i) {
        if (i > 0)
            text += u';';
        text += FWerte[FWertNrn[aZeile.Anfang + i]];
    }
    return text;
}

// Ranks by distinct text. For value numbers showing "b", "a", "b", the texts get keys 0 and 1,
// sorting yields folge [1,0], ranks become b→1 and a→0, and the result is [1,0,1]. Texts whose
// keys compare equal share one rank.
std::vector<quint32> TDruckpuffer::Raenge(const std::vector<TWertNr> &aWertNrn) const {
    // One sort key per distinct text: a subject recurs in every pupil's lines.
    QHash<QString, quint32> textNr;
    std::vector<QCollatorSortKey> keys;
    std::vector<quint32> zuText;
    zuText.reserve(aWertNrn.size());
    for (TWertNr nr : aWertNrn) {
        const QString &text = FWerte[nr];
        auto gefunden = textNr.constFind(text);
        if (gefunden == textNr.cend()) {
            gefunden = textNr.insert(text, quint32(keys.size()));
            keys.push_back(Regional().SortKey(text));
        }
        zuText.push_back(*gefunden);
    }
    std::vector<quint32> folge(keys.size());
    std::iota(folge.begin(), folge.end(), 0);
    std::sort(folge.begin(), folge.end(),
              [&keys](quint32 a, quint32 b) { return keys[a].compare(keys[b]) < 0; });
    std::vector<quint32> rang(keys.size());
    quint32 r = 0;
    for (size_t i = 0; i < folge.size(); ++i) {
        if (i > 0 && keys[folge[i - 1]].compare(keys[folge[i]]) != 0)
            ++r;
        rang[folge[i]] = r;
    }
    for (quint32 &nr : zuText)
        nr = rang[nr];
    return zuText;
}

const std::vector<quint32> &TDruckpuffer::Reihenfolge() const {
    if (FGeordnet)
        return FReihenfolge;
    // Neu marks an order value not met yet.
    constexpr quint32 Neu = ~quint32(0);
    // Groups and order values in the order they first occur; each line refers to its own.
    QHash<int, quint32> gruppeZuNr;
    std::vector<int> gruppen;
    std::vector<TWertNr> gruppenWerte;
    // Indexed by value number, so lines share an order value only when they share its number.
    // Equal texts taken in twice get separate entries, but Raenge gives them the same rank.
    std::vector<quint32> ordnungZuNr(FWerte.size(), Neu);
    std::vector<TWertNr> ordnungsWerte;
    std::vector<std::pair<quint32, quint32>> zeileZu(FZeilen.size());
    for (size_t i = 0; i < FZeilen.size(); ++i) {
        const TZeile &zeile = FZeilen[i];
        auto gruppe = gruppeZuNr.constFind(zeile.Gruppe);
        if (gruppe == gruppeZuNr.cend()) {
            gruppe = gruppeZuNr.insert(zeile.Gruppe, quint32(gruppen.size()));
            gruppen.push_back(zeile.Gruppe);
            // A group's sort value is column 0 of its first added line.
            gruppenWerte.push_back(zeile.WertNr(0, FWertNrn));
        }
        const TWertNr ordnung = zeile.WertNr(zeile.Ordnungsspalte, FWertNrn);
        if (ordnungZuNr[ordnung] == Neu) {
            ordnungZuNr[ordnung] = quint32(ordnungsWerte.size());
            ordnungsWerte.push_back(ordnung);
        }
        zeileZu[i] = {*gruppe, ordnungZuNr[ordnung]};
    }
    const std::vector<quint32> gruppenRang = Raenge(gruppenWerte);
    const std::vector<quint32> ordnungsRang = Raenge(ordnungsWerte);
    // Groups by their first value, then by their number.
    std::vector<quint32> gruppenFolge(gruppen.size());
    std::iota(gruppenFolge.begin(), gruppenFolge.end(), 0);
    // Ties go to the group number, so two groups with the same label never interleave.
    std::sort(gruppenFolge.begin(), gruppenFolge.end(), [&](quint32 a, quint32 b) {
        return std::pair(gruppenRang[a], gruppen[a]) < std::pair(gruppenRang[b], gruppen[b]);
    });
    std::vector<quint64> gruppenPlatz(gruppen.size());
    for (size_t p = 0; p < gruppenFolge.size(); ++p)
        gruppenPlatz[gruppenFolge[p]] = quint64(p) << 32;
    std::vector<std::pair<quint64, quint32>> folge(FZeilen.size());
    for (size_t i = 0; i < FZeilen.size(); ++i)
        folge[i] = {gruppenPlatz[zeileZu[i].first] | ordnungsRang[zeileZu[i].second], quint32(i)};
    // Lines of one name in one group are rare: their text is joined only then.
    const auto textVergleich = [this](quint32 a, quint32 b) {
        return Regional().CompareText(Text(FZeilen[a]), Text(FZeilen[b]));
    };
    // Stable: the first of equal lines comes first, and only that one stays, as if later
    // ones were refused.
    std::stable_sort(folge.begin(), folge.end(), [&textVergleich](const auto &a, const auto &b) {
        // Lines with equal keys fall back to their whole joined text.
        return a.first != b.first ? a.first < b.first : textVergleich(a.second, b.second) < 0;
    });
    FReihenfolge.clear();
    FReihenfolge.reserve(folge.size());
    for (size_t i = 0; i < folge.size(); ++i) {
        // The sort puts text-equal lines of one key next to each other, so comparing with the last
        // kept line drops every later copy.
        if (i > 0 && folge[i].first == folge[i - 1].first &&
            textVergleich(FReihenfolge.back(), folge[i].second) == 0)
            continue;
        FReihenfolge.push_back(folge[i].second);
    }
    FGeordnet = true;
    return FReihenfolge;
}
