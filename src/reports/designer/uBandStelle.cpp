/*
 * Turns band and element positions in a template into pointers, lists the bands a template has in
 * print order and names them for display. Band and Element are templates so that the const and
 * mutable overloads share one body. A position that does not exist in the template yields nullptr.
 */
#include "uBandStelle.h"

namespace {

// A negative group picks the first plain band of that kind. Otherwise the kind chooses the group's
// header for Gruppenkopf and its footer for any other kind, if that optional band is set.
template <typename V, typename B> B *Band(V &aVorlage, const TBandStelle &aStelle) {
    if (aStelle.Gruppe < 0) {
        for (auto &band : aVorlage.Baender)
            if (band.Art == aStelle.Art)
                return &band;
        return nullptr;
    }
    if (aStelle.Gruppe >= aVorlage.Gruppen.size())
        return nullptr;
    auto &gruppe = aVorlage.Gruppen[aStelle.Gruppe];
    auto &band = aStelle.Art == TBandArt::Gruppenkopf ? gruppe.Kopf : gruppe.Fuss;
    return band ? &*band : nullptr;
}

// Checks the band first and then the index range, so a stale position gives nullptr rather than an
// element.
template <typename V, typename E> E *Element(V &aVorlage, const TElementStelle &aStelle) {
    auto *band = BandAn(aVorlage, aStelle.Band);
    if (!band || aStelle.Index < 0 || aStelle.Index >= band->Elemente.size())
        return nullptr;
    return &band->Elemente[aStelle.Index];
}

} // namespace

const TBand *BandAn(const TVorlage &aVorlage, const TBandStelle &aStelle) {
    return Band<const TVorlage, const TBand>(aVorlage, aStelle);
}

TBand *BandAn(TVorlage &aVorlage, const TBandStelle &aStelle) {
    return Band<TVorlage, TBand>(aVorlage, aStelle);
}

const TElement *ElementAn(const TVorlage &aVorlage, const TElementStelle &aStelle) {
    return Element<const TVorlage, const TElement>(aVorlage, aStelle);
}

TElement *ElementAn(TVorlage &aVorlage, const TElementStelle &aStelle) {
    return Element<TVorlage, TElement>(aVorlage, aStelle);
}

// Plain bands join with group -1. Headers run from group 0 up and footers from the last group
// down, so groups 0 and 1 give Kopf 0, Kopf 1, Detail, Fuss 1, Fuss 0.
QList<TBandStelle> BandFolge(const TVorlage &aVorlage) {
    QList<TBandStelle> folge;
    const auto einfach = [&](TBandArt aArt) {
        if (aVorlage.Band(aArt))
            folge.append({aArt, -1});
    };
    einfach(TBandArt::Berichtskopf);
    einfach(TBandArt::Seitenkopf);
    for (int g = 0; g < aVorlage.Gruppen.size(); ++g)
        if (aVorlage.Gruppen.at(g).Kopf)
            folge.append({TBandArt::Gruppenkopf, g});
    einfach(TBandArt::Detail);
    for (int g = int(aVorlage.Gruppen.size()) - 1; g >= 0; --g)
        if (aVorlage.Gruppen.at(g).Fuss)
            folge.append({TBandArt::Gruppenfuss, g});
    einfach(TBandArt::Seitenfuss);
    einfach(TBandArt::Berichtsfuss);
    return folge;
}

QString BandName(const TVorlage &aVorlage, const TBandStelle &aStelle) {
    const QString art = BandArtName(aStelle.Art);
    if (aStelle.Art != TBandArt::Gruppenkopf && aStelle.Art != TBandArt::Gruppenfuss)
        return art;
    // For a group index out of range, value supplies a default-constructed group, and its field is
    // appended.
    return art + u' ' + aVorlage.Gruppen.value(aStelle.Gruppe).Feld;
}
