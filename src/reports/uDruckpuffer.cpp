#include "uDruckpuffer.h"

#include "uRegional.h"

#include <QCollatorSortKey>
#include <algorithm>
#include <numeric>
#include <vector>

void TDruckpuffer::Clear() {
    FZeilen.clear();
    FGeordnet = true;
}

void TDruckpuffer::Add(const QStringList &aWerte) {
    FZeilen.append({aWerte.join(u';'), aWerte});
    FGeordnet = false;
}

const QList<TDruckpuffer::TZeile> &TDruckpuffer::Zeilen() const {
    if (FGeordnet)
        return FZeilen;
    // Sort keys are made once per line; comparing them is cheap. The stable sort keeps the
    // first of equal lines first, and only that one stays, as if later ones were refused.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(FZeilen.size()));
    for (const TZeile &zeile : std::as_const(FZeilen))
        keys.push_back(Regional().SortKey(zeile.Text));
    std::vector<qsizetype> order(size_t(FZeilen.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) {
        return keys[size_t(a)].compare(keys[size_t(b)]) < 0;
    });
    QList<TZeile> geordnet;
    geordnet.reserve(FZeilen.size());
    const QCollatorSortKey *letzter = nullptr;
    for (qsizetype i : order) {
        if (letzter && letzter->compare(keys[size_t(i)]) == 0)
            continue;
        geordnet.append(std::move(FZeilen[i]));
        letzter = &keys[size_t(i)];
    }
    FZeilen = std::move(geordnet);
    FGeordnet = true;
    return FZeilen;
}

QString TDruckpuffer::Wert(int aIndex, int aSpalte) const {
    const QStringList &werte = Zeilen().at(aIndex).Werte;
    return aSpalte >= 0 && aSpalte < werte.size() ? werte.at(aSpalte) : QString();
}
