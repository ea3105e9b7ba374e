#pragma once

#include "uGeleseneZeile.h"

#include <QString>
#include <memory>
#include <vector>

// One pupil id in an id list, with the attributes a course keeps per pupil.
class TIndexItem {
public:
    explicit TIndexItem(qint32 anIdnr = 0) : IdNr(anIdnr) {}

    bool Equals(const TIndexItem &aObj) const {
        return IdNr == aObj.IdNr && fix == aObj.fix && Tag == aObj.Tag && TerminNr == aObj.TerminNr;
    }
    std::unique_ptr<TIndexItem> Clone() const { return std::make_unique<TIndexItem>(*this); }

    qint32 IdNr = 0;
    bool fix = false;
    qint32 Tag = 0; // free for the caller, never stored
    qint32 TerminNr = 0;
    // The membership-table line the item was read from.
    TGeleseneZeile GeleseneZeile;
};

// An ordered list of pupil ids that owns its items.
class TIndexListe {
public:
    TIndexListe() = default;
    virtual ~TIndexListe() = default;
    TIndexListe(const TIndexListe &) = delete;
    TIndexListe &operator=(const TIndexListe &) = delete;

    int Count() const { return int(FItems.size()); }
    TIndexItem *Items(int aIndex) const { return FItems.at(size_t(aIndex)).get(); }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

    // Appends the item as it is, also when its id is already listed.
    TIndexItem *Append(std::unique_ptr<TIndexItem> anItem);
    // The item with that id; a new one appended when there is none.
    TIndexItem *AddId(qint32 anIdnr);
    TIndexItem *LookupId(qint32 anIdnr) const;
    bool Contains(qint32 anIdnr) const { return LookupId(anIdnr) != nullptr; }
    void RemoveId(qint32 aIdnr);
    // Raises std::out_of_range for a position outside the list.
    void DeleteId(int aIndex);
    void CopyFrom(const TIndexListe &aIndexListe);
    void ListeLeeren() { FItems.clear(); }
    // The ids in ascending order, joined by commas.
    QString ToString() const;

private:
    std::vector<std::unique_ptr<TIndexItem>> FItems;
};
