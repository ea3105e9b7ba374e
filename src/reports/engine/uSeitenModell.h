#pragma once

#include "uElement.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

// One positioned item of a laid-out page. Rect is in millimetres from the paper's top
// left corner; texts are final (fields, aggregates and page numbers filled in).
struct TSeitenElement {
    TElementArt Art = TElementArt::Label;
    QRectF Rect;
    QString Text;
    TSchrift Schrift;
    TAusrichtung Ausrichtung = TAusrichtung::Links;
    bool Rahmen = false;
    bool Umbruch = false;
    double Linienstaerke = 0.2;
    QString Datei; // image, absolute or relative to the working folder
    bool IstText() const { return ::IstText(Art); }
};

struct TModellSeite {
    QList<TSeitenElement> Elemente;

    // The page's texts, top to bottom and left to right; handy for checks and search.
    QStringList Texte() const;
};

// The result of pagination: everything the painter needs, nothing it must compute.
class TSeitenModell {
public:
    QSizeF Papier; // mm, as printed (landscape already applied)
    bool Quer = false;
    QList<TModellSeite> Seiten;

    QStringList Texte(int aSeite) const { return Seiten.at(aSeite).Texte(); }
};
