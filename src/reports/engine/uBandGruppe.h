#pragma once

#include "uBand.h"

#include <optional>

// A group of consecutive records with the same value of Feld. Groups nest in the order the
// template lists them (the first is the outermost).
struct TBandGruppe {
    QString Feld;
    bool NeueSeite = false;       // each group starts on a new page
    bool KopfWiederholen = false; // the header is printed again at the top of each page
    bool Zusammenhalten = false;  // moved to a new page when it would fit there but not here
    std::optional<TBand> Kopf;
    std::optional<TBand> Fuss;
    bool operator==(const TBandGruppe &) const = default;
};
