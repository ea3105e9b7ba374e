#include "uUmbruchMesser.h"

#include "uMaler.h"

#include <QFontMetricsF>
#include <QPaintDevice>

double TGeraeteMesser::Hoehe(const QString &aText, const TSchrift &aSchrift, double aBreite,
                             bool aUmbruch) const {
    const double proMmX = FGeraet->logicalDpiX() / 25.4;
    const double proMmY = FGeraet->logicalDpiY() / 25.4;
    const QFontMetricsF metrik(TMaler::Schrift(aSchrift), FGeraet);
    const QRectF rahmen(0, 0, aBreite * proMmX, 1e6);
    const int flags = Qt::AlignLeft | Qt::AlignTop | (aUmbruch ? Qt::TextWordWrap : 0);
    return metrik.boundingRect(rahmen, flags, aText).height() / proMmY;
}
