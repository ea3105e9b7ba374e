#pragma once

#include "uBand.h"

#include <QPageSize>
#include <QStringView>
#include <initializer_list>
#include <utility>

// The names the ".rtn" file uses for the template's enumerations. Reader and writer share
// them so that a name can only change in both at once.
namespace VorlageNamen {

template <typename T> using Tabelle = std::initializer_list<std::pair<T, QStringView>>;

inline constexpr Tabelle<TBandArt> BandArten = {{TBandArt::Berichtskopf, u"reportHeader"},
                                                {TBandArt::Seitenkopf, u"pageHeader"},
                                                {TBandArt::Detail, u"detail"},
                                                {TBandArt::Seitenfuss, u"pageFooter"},
                                                {TBandArt::Berichtsfuss, u"reportFooter"}};

inline constexpr Tabelle<TElementArt> ElementArten = {
    {TElementArt::Label, u"label"},        {TElementArt::Feld, u"field"},
    {TElementArt::Aggregat, u"aggregate"}, {TElementArt::Linie, u"line"},
    {TElementArt::Rechteck, u"rectangle"}, {TElementArt::Bild, u"image"}};

inline constexpr Tabelle<TAusrichtung> Ausrichtungen = {{TAusrichtung::Links, u"left"},
                                                        {TAusrichtung::Zentriert, u"center"},
                                                        {TAusrichtung::Rechts, u"right"}};

inline constexpr Tabelle<TAggregatFunktion> Funktionen = {{TAggregatFunktion::Anzahl, u"count"},
                                                          {TAggregatFunktion::Mittel, u"mean"}};

inline constexpr Tabelle<TVergleich> Vergleiche = {{TVergleich::Gleich, u"equal"},
                                                   {TVergleich::Ungleich, u"notEqual"}};

inline constexpr Tabelle<QPageSize::PageSizeId> Papiere = {
    {QPageSize::A3, u"A3"},        {QPageSize::A4, u"A4"},         {QPageSize::A5, u"A5"},
    {QPageSize::B5, u"B5"},        {QPageSize::Letter, u"Letter"}, {QPageSize::Legal, u"Legal"},
    {QPageSize::Custom, u"Custom"}};

template <typename T> QString NameVon(Tabelle<T> aTabelle, T aWert) {
    for (const auto &[wert, name] : aTabelle)
        if (wert == aWert)
            return name.toString();
    return {};
}

// False when the file holds a name the table does not know.
template <typename T> bool WertVon(Tabelle<T> aTabelle, const QString &aName, T &aWert) {
    for (const auto &[wert, name] : aTabelle)
        if (name == aName) {
            aWert = wert;
            return true;
        }
    return false;
}

} // namespace VorlageNamen
