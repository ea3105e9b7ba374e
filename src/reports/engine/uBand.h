#pragma once

#include "uElement.h"

#include <QList>

enum class TBandArt {
    Berichtskopf,
    Seitenkopf,
    Detail,
    Seitenfuss,
    Berichtsfuss,
    Gruppenkopf,
    Gruppenfuss
};
enum class TVergleich { Gleich, Ungleich };

// The kind's name as the designer shows it ("Seitenfuß"); group bands without their field.
QString BandArtName(TBandArt aArt);

// Print only when the field of the band's record equals (or differs from) the value, as
// text. An empty field name means: always print.
struct TBedingung {
    QString Feld;
    TVergleich Vergleich = TVergleich::Gleich;
    QString Wert;
    bool operator==(const TBedingung &) const = default;
};

struct TBand {
    static constexpr double StandardHoehe = 13.229;

    TBandArt Art = TBandArt::Detail;
    double Hoehe = StandardHoehe; // mm; can-grow text may make the printed band taller
    TBedingung Bedingung;
    QList<TElement> Elemente;
    bool operator==(const TBand &) const = default;
};
