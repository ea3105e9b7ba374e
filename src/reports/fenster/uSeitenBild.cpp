/*
 * Renders one report page into a QImage for the preview and then overlays the search hits. The
 * image's dots per metre carry the scale, so TMaler and the hit rectangles both turn millimetres
 * into pixels through the image's logical DPI.
 */
#include "uSeitenBild.h"

#include "uMaler.h"

#include <QPainter>

QImage TSeitenBild::Malen(const TSeitenfolge &aSeiten, int aSeite, double aPixelProMm,
                          const QList<TTreffer> &aTreffer, int aAktuell) {
    // Example: A4 at 4 px/mm gives 840×1188 pixels. expandedTo keeps at least 1×1 when the paper
    // size is empty.
    const QSize groesse = (aSeiten.Papier() * aPixelProMm).toSize().expandedTo(QSize(1, 1));
    QImage bild(groesse, QImage::Format_RGB32);
    // The painter takes the image's resolution as its millimetre scale.
    const int proMeter = qRound(aPixelProMm * 1000);
    bild.setDotsPerMeterX(proMeter);
    bild.setDotsPerMeterY(proMeter);
    bild.fill(Qt::white);
    // A page index outside the range gives a blank white sheet rather than failing.
    if (aSeite < 0 || aSeite >= aSeiten.Anzahl())
        return bild;
    QPainter painter(&bild);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const TModellSeite seite = aSeiten.Seite(aSeite);
    TMaler(painter).SeiteMalen(seite);
    // Logical DPI over 25.4 gives back pixels per millimetre, the same scale the painter used for
    // the page.
    const double x = bild.logicalDpiX() / 25.4;
    const double y = bild.logicalDpiY() / 25.4;
    for (int i = 0; i < aTreffer.size(); ++i) {
        const TTreffer &treffer = aTreffer.at(i);
        // Hits on other pages are skipped, but i still counts them, so it stays comparable with
        // aAktuell.
        if (treffer.Seite != aSeite)
            continue;
        const TSeitenElement &element = seite.Elemente.at(treffer.Element);
        const QRectF &mm = element.Rect;
        const QRectF rect(mm.left() * x, mm.top() * y, mm.width() * x, mm.height() * y);
        // Mark the text itself, not the whole box it sits in.
        painter.setFont(TMaler::Schrift(element.Schrift));
        int flags = Qt::AlignTop;
        if (element.Ausrichtung == TAusrichtung::Rechts)
            flags |= Qt::AlignRight;
        else if (element.Ausrichtung == TAusrichtung::Zentriert)
            flags |= Qt::AlignHCenter;
        if (element.Umbruch)
            flags |= Qt::TextWordWrap;
        // boundingRect gives the area the text takes under the same flags. Intersecting with the
        // box keeps the mark inside it, and 2 px on each side pad it.
        const QRectF text =
            painter.boundingRect(rect, flags, element.Text).intersected(rect).adjusted(-2, 0, 2, 0);
        // The fills are translucent so the text stays readable beneath them: orange for the
        // current hit, yellow for the others.
        painter.fillRect(text, i == aAktuell ? QColor(255, 140, 0, 110) : QColor(255, 230, 0, 90));
    }
    return bild;
}
