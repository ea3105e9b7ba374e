/*
 * Measures text with the paint device's own font metrics, converting between millimetres and the
 * device's logical pixels, and places boxes fitted to their text. Hoehe wraps the text into a
 * fixed width, while Zeilen measures unwrapped lines. AngepassterKasten turns that size into a box
 * aligned to its element.
 */
#include "uUmbruchMesser.h"

#include "uMaler.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>

double TGeraeteMesser::Hoehe(const QString &aText, const TSchrift &aSchrift, double aBreite,
                             bool aUmbruch) const {
    const double proMmX = FGeraet->logicalDpiX() / 25.4;
    const double proMmY = FGeraet->logicalDpiY() / 25.4;
    const QFontMetricsF metrik(TMaler::Schrift(aSchrift), FGeraet);
    // The box is practically unbounded in height, so the measured rectangle holds the text's full
    // height.
    const QRectF rahmen(0, 0, aBreite * proMmX, 1e6);
    const int flags = Qt::AlignLeft | Qt::AlignTop | (aUmbruch ? Qt::TextWordWrap : 0);
    return metrik.boundingRect(rahmen, flags, aText).height() / proMmY;
}

QSizeF TGeraeteMesser::Zeilen(const QString &aText, const TSchrift &aSchrift) const {
    const QFontMetricsF metrik(TMaler::Schrift(aSchrift), FGeraet);
    const QSizeF pixel =
        metrik.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop, aText).size();
    // An empty text still measures one line's height, so a fitted element never collapses to zero
    // height.
    return {pixel.width() / (FGeraet->logicalDpiX() / 25.4),
            std::max(pixel.height(), metrik.height()) / (FGeraet->logicalDpiY() / 25.4)};
}

QRectF AngepassterKasten(const TElement &aElement, const QString &aText,
                         const TTextMesser &aMesser) {
    const QSizeF text = aMesser.Zeilen(aText, aElement.Schrift);
    // Up to the next tenth: a box a hair narrower than its text would cut it to "…".
    const double breite = std::max(Mindestbreite, std::ceil(text.width() * 10) / 10);
    // Height is rounded up to the tenth like width, but has no minimum. For example, text 23.42 mm
    // wide gets a width of 23.5.
    const double hoehe = std::ceil(text.height() * 10) / 10;
    double x = aElement.X;
    // Right-aligned with X 10, Breite 40 and a width of 23.5, the box starts at x 26.5.
    if (aElement.Ausrichtung == TAusrichtung::Rechts)
        x = aElement.X + aElement.Breite - breite;
    else if (aElement.Ausrichtung == TAusrichtung::Zentriert)
        x = aElement.X + (aElement.Breite - breite) / 2;
    return {x, aElement.Y, breite, hoehe};
}
