#pragma once

#include <QMap>
#include <QString>

// Font of a text item. Sizes are points; the family falls back to DejaVu Sans, which every
// supported system has, so measured and painted text agree.
struct TSchrift {
    QString Familie = QStringLiteral("DejaVu Sans");
    double Groesse = 10;
    bool Fett = false;
    bool Kursiv = false;
    bool Unterstrichen = false;
    bool operator==(const TSchrift &) const = default;
};

enum class TElementArt { Label, Feld, Aggregat, Linie, Rechteck, Bild };
enum class TAusrichtung { Links, Zentriert, Rechts };
enum class TAggregatFunktion { Anzahl, Mittel };

// Text items carry a font, an alignment and a frame: labels, fields and aggregates.
inline bool IstText(TElementArt aArt) {
    return aArt == TElementArt::Label || aArt == TElementArt::Feld || aArt == TElementArt::Aggregat;
}
// The kind's name as the designer's toolbox and property panel show it ("Berechnung").
QString ElementArtName(TElementArt aArt);

// One item of a band. Positions are millimetres from the band's top left corner (inside
// the page's left margin). A line runs from (X, Y) to (X + Breite, Y + Hoehe).
struct TElement {
    TElementArt Art = TElementArt::Label;
    double X = 0;
    double Y = 0;
    double Breite = 0;
    double Hoehe = 0;
    // Label: printed as is. Feld: "{Name}" is the pipeline's field, "{#page}", "{#pages}",
    // "{#date}" and "{#time}" are system values.
    QString Text;
    TSchrift Schrift;
    TAusrichtung Ausrichtung = TAusrichtung::Links;
    bool Rahmen = false;
    bool Umbruch = false;
    bool Wachsen = false; // "can grow": the band grows to fit the text
    // "fit to text": the box is as wide as the text on one line and as high as its font's
    // line, growing away from its alignment (AngepassterKasten); Breite and Hoehe then only
    // say where it is anchored.
    bool AnTextAnpassen = false;
    double Linienstaerke = 0.2; // mm; lines, rectangles and frames
    TAggregatFunktion Funktion = TAggregatFunktion::Anzahl;
    QString Feld;             // the field an aggregate averages
    int Nachkommastellen = 2; // of a mean
    QString Datei;            // image file; relative names start at the template's folder
    // Field values printed differently, e.g. "True" as "ja": a field item's placeholders
    // are looked up here; values not listed print as they are.
    QMap<QString, QString> Anzeige;

    bool IstText() const { return ::IstText(Art); }
    bool Angepasst() const { return AnTextAnpassen && IstText(); }
    bool operator==(const TElement &) const = default;
};
