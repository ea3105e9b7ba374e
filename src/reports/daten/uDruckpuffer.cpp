#include "uDruckpuffer.h"

#include "uRegional.h"

#include <QCollatorSortKey>
#include <QHash>
#include <algorithm>
#include <deque>
#include <numeric>
#include <unordered_map>
#include <vector>

void TDruckpuffer::Clear() {
    FZeilen.clear();
    FGeordnet = true;
}

void TDruckpuffer::Add(int aGruppe, qsizetype aOrdnungsspalte, const QStringList &aWerte) {
    FZeilen.append({aGruppe, aOrdnungsspalte, aWerte});
    FGeordnet = false;
}

const QList<TDruckpuffer::TZeile> &TDruckpuffer::Zeilen() const {
    if (FGeordnet)
        return FZeilen;
    // Keys are made once per group and once per distinct order value (a pupil's name recurs
    // in every course); elements of an unordered_map stay where they are, so each line may
    // point at its keys.
    std::unordered_map<int, QCollatorSortKey> gruppenKeys;
    QHash<QString, const QCollatorSortKey *> ordnungsKeyZuWert;
    std::deque<QCollatorSortKey> ordnungsKeyListe;
    std::vector<const QCollatorSortKey *> gruppenKey;
    std::vector<const QCollatorSortKey *> ordnungsKeys;
    gruppenKey.reserve(size_t(FZeilen.size()));
    ordnungsKeys.reserve(size_t(FZeilen.size()));
    for (const TZeile &zeile : std::as_const(FZeilen)) {
        auto gruppe = gruppenKeys.find(zeile.Gruppe);
        if (gruppe == gruppenKeys.end())
            gruppe =
                gruppenKeys.emplace(zeile.Gruppe, Regional().SortKey(zeile.Werte.value(0))).first;
        gruppenKey.push_back(&gruppe->second);
        const QString ordnung = zeile.Werte.value(zeile.Ordnungsspalte);
        const QCollatorSortKey *&key = ordnungsKeyZuWert[ordnung];
        if (!key)
            key = &ordnungsKeyListe.emplace_back(Regional().SortKey(ordnung));
        ordnungsKeys.push_back(key);
    }
    const auto vergleich = [&](qsizetype a, qsizetype b) {
        const int x = FZeilen[a].Gruppe;
        const int y = FZeilen[b].Gruppe;
        if (x != y) {
            const int erster = gruppenKey[size_t(a)]->compare(*gruppenKey[size_t(b)]);
            return erster != 0 ? erster : (x < y ? -1 : 1);
        }
        const int ordnung = ordnungsKeys[size_t(a)]->compare(*ordnungsKeys[size_t(b)]);
        // Lines of one name in one group are rare: their text is joined only then.
        return ordnung != 0 ? ordnung
                            : Regional().CompareText(FZeilen[a].Werte.join(u';'),
                                                     FZeilen[b].Werte.join(u';'));
    };
    std::vector<qsizetype> order(size_t(FZeilen.size()));
    std::iota(order.begin(), order.end(), 0);
    // Stable: the first of equal lines comes first, and only that one stays, as if later
    // ones were refused.
    std::stable_sort(order.begin(), order.end(),
                     [&vergleich](qsizetype a, qsizetype b) { return vergleich(a, b) < 0; });
    QList<TZeile> geordnet;
    geordnet.reserve(FZeilen.size());
    qsizetype letzter = -1;
    for (qsizetype i : order) {
        if (letzter >= 0 && vergleich(letzter, i) == 0)
            continue;
        letzter = i;
        geordnet.append(FZeilen[i]); // shares the text and values, copies nothing
    }
    FZeilen = std::move(geordnet);
    FGeordnet = true;
    return FZeilen;
}

QString TDruckpuffer::Wert(int aIndex, int aSpalte) const {
    const QStringList &werte = Zeilen().at(aIndex).Werte;
    return aSpalte >= 0 && aSpalte < werte.size() ? werte.at(aSpalte) : QString();
}
