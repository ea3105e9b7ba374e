/*
 * Keeps an ordered, owning list of pupil ids, each with the per-pupil attributes a course stores.
 * AddId avoids adding an id twice, while Append adds whatever it is given. Lookups are linear
 * searches in list order.
 */
#include "uIndexListen.h"

#include <QStringList>
#include <algorithm>
#include <stdexcept>

TIndexItem *TIndexListe::Append(std::unique_ptr<TIndexItem> anItem) {
    FItems.push_back(std::move(anItem));
    return FItems.back().get();
}

TIndexItem *TIndexListe::AddId(qint32 anIdnr) {
    // Returning the item already there keeps ids unique along this path.
    if (TIndexItem *existing = LookupId(anIdnr))
        return existing;
    return Append(std::make_unique<TIndexItem>(anIdnr));
}

TIndexItem *TIndexListe::LookupId(qint32 anIdnr) const {
    const auto it = std::find_if(FItems.begin(), FItems.end(),
                                 [anIdnr](const auto &item) { return item->IdNr == anIdnr; });
    return it == FItems.end() ? nullptr : it->get();
}

void TIndexListe::RemoveId(qint32 aIdnr) {
    const auto it = std::find_if(FItems.begin(), FItems.end(),
                                 [aIdnr](const auto &item) { return item->IdNr == aIdnr; });
    // Only the first item with the id is removed; duplicates added through Append stay.
    if (it != FItems.end())
        FItems.erase(it);
}

void TIndexListe::DeleteId(int aIndex) {
    if (aIndex < 0 || aIndex >= Count())
        throw std::out_of_range("TIndexListe::DeleteId: position outside the list");
    FItems.erase(FItems.begin() + aIndex);
}

void TIndexListe::CopyFrom(const TIndexListe &aIndexListe) {
    // Only ids are copied, not fix, Tag or TerminNr. Ids already present are skipped, and the list
    // is not cleared first.
    for (const auto &item : aIndexListe.FItems)
        AddId(item->IdNr);
}

QString TIndexListe::ToString() const {
    std::vector<qint32> ids;
    ids.reserve(FItems.size());
    for (const auto &item : FItems)
        ids.push_back(item->IdNr);
    // Sorts a copy, so the list order stays as it is; items 7, 3, 7 give "3,7,7".
    std::sort(ids.begin(), ids.end());
    QStringList texts;
    for (qint32 id : ids)
        texts.append(QString::number(id));
    return texts.join(u',');
}
