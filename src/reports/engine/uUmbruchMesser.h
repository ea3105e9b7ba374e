#pragma once

#include "uElement.h"

#include <QRectF>
#include <QSizeF>

class QPaintDevice;

// Measures text for "can grow" and "fit to text". Pagination asks it, so that the page model is
// built with the metrics of the device that will paint it.
class TTextMesser {
public:
    virtual ~TTextMesser() = default;
    // Height in mm of aText set in aSchrift into a box aBreite mm wide.
    virtual double Hoehe(const QString &aText, const TSchrift &aSchrift, double aBreite,
                         bool aUmbruch) const = 0;
    // Size in mm of aText set in aSchrift without wrapping: its longest line's width and
    // the height of its lines (one line's height for an empty text).
    virtual QSizeF Zeilen(const QString &aText, const TSchrift &aSchrift) const = 0;
};

// A "fit to text" item's box for aText, in mm within its band: as wide as the text (at
// least Mindestbreite, so an empty one stays findable) and as high as its lines. It grows
// away from its alignment: from X to the right, from X + Breite to the left, or both ways
// from the middle. Canvas and print both place it through here.
QRectF AngepassterKasten(const TElement &aElement, const QString &aText,
                         const TTextMesser &aMesser);
inline constexpr double Mindestbreite = 2; // mm

// Measures with the fonts as the painting device resolves them. The device must outlive
// the measurer.
class TGeraeteMesser : public TTextMesser {
public:
    explicit TGeraeteMesser(QPaintDevice *aGeraet) : FGeraet(aGeraet) {}
    double Hoehe(const QString &aText, const TSchrift &aSchrift, double aBreite,
                 bool aUmbruch) const override;
    QSizeF Zeilen(const QString &aText, const TSchrift &aSchrift) const override;

private:
    QPaintDevice *FGeraet;
};
