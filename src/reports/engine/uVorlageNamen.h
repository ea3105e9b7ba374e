#pragma once

#include "uBand.h"

#include <QPageSize>
#include <QStringView>
#include <initializer_list>

// The names the ".rtn" file uses for the template's enumerations, and the words the
// designer shows for them. Reader, writer and designer share them so that a value can only
// be added or renamed in all of them at once.
namespace VorlageNamen {

template <typename T> struct TEintrag {
    T Wert;
    QStringView Name; // in the file
    QStringView Text; // in the designer
};
template <typename T> using Tabelle = std::initializer_list<TEintrag<T>>;

inline constexpr Tabelle<TBandArt> BandArten = {
    {TBandArt::Berichtskopf, u"reportHeader", u"Berichtskopf"},
    {TBandArt::Seitenkopf, u"pageHeader", u"Seitenkopf"},
    {TBandArt::Detail, u"detail", u"Detail"},
    {TBandArt::Seitenfuss, u"pageFooter", u"Seitenfuß"},
    {TBandArt::Berichtsfuss, u"reportFooter", u"Berichtsfuß"}};

inline constexpr Tabelle<TElementArt> ElementArten = {
    {TElementArt::Label, u"label", u"Text"},
    {TElementArt::Feld, u"field", u"Datenfeld"},
    {TElementArt::Aggregat, u"aggregate", u"Berechnung"},
    {TElementArt::Linie, u"line", u"Linie"},
    {TElementArt::Rechteck, u"rectangle", u"Rechteck"},
    {TElementArt::Bild, u"image", u"Bild"}};

inline constexpr Tabelle<TAusrichtung> Ausrichtungen = {
    {TAusrichtung::Links, u"left", u"Links"},
    {TAusrichtung::Zentriert, u"center", u"Zentriert"},
    {TAusrichtung::Rechts, u"right", u"Rechts"}};

inline constexpr Tabelle<TAggregatFunktion> Funktionen = {
    {TAggregatFunktion::Anzahl, u"count", u"Anzahl"},
    {TAggregatFunktion::Mittel, u"mean", u"Mittelwert"}};

inline constexpr Tabelle<TVergleich> Vergleiche = {
    {TVergleich::Gleich, u"equal", u"gleich"}, {TVergleich::Ungleich, u"notEqual", u"ungleich"}};

// In the order the designer offers them, the most common first.
inline constexpr Tabelle<QPageSize::PageSizeId> Papiere = {
    {QPageSize::A4, u"A4", u"A4"},
    {QPageSize::A5, u"A5", u"A5"},
    {QPageSize::A3, u"A3", u"A3"},
    {QPageSize::B5, u"B5", u"B5"},
    {QPageSize::Letter, u"Letter", u"Letter"},
    {QPageSize::Legal, u"Legal", u"Legal"},
    {QPageSize::Custom, u"Custom", u"Eigenes"}};

// The page's orientation: landscape or not.
inline constexpr Tabelle<bool> Lagen = {{false, u"portrait", u"Hochformat"},
                                        {true, u"landscape", u"Querformat"}};

// The output devices a template may name; the file keeps any other name as it is.
struct TGeraet {
    QStringView Name;
    QStringView Text;
};
inline constexpr QStringView Bildschirm = u"Screen";
inline constexpr QStringView Drucker = u"Printer";
inline constexpr QStringView Pdf = u"PDF";
inline constexpr std::initializer_list<TGeraet> Geraete = {
    {Bildschirm, u"Bildschirm"}, {Drucker, u"Drucker"}, {Pdf, u"PDF"}};

template <typename T> QString NameVon(Tabelle<T> aTabelle, T aWert) {
    for (const TEintrag<T> &eintrag : aTabelle)
        if (eintrag.Wert == aWert)
            return eintrag.Name.toString();
    return {};
}

template <typename T> QString TextVon(Tabelle<T> aTabelle, T aWert) {
    for (const TEintrag<T> &eintrag : aTabelle)
        if (eintrag.Wert == aWert)
            return eintrag.Text.toString();
    return {};
}

// False when the file holds a name the table does not know.
template <typename T> bool WertVon(Tabelle<T> aTabelle, const QString &aName, T &aWert) {
    for (const TEintrag<T> &eintrag : aTabelle)
        if (eintrag.Name == aName) {
            aWert = eintrag.Wert;
            return true;
        }
    return false;
}

} // namespace VorlageNamen
