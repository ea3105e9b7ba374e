#pragma once

#include "uUmbruch.h"
#include "uVorschauSuche.h"

#include <QImage>

// A page of a report as an image for the screen.
class TSeitenBild {
public:
    // Paints page aSeite at aPixelProMm on white paper; the texts of the hits on that page
    // are marked, the current one (aAktuell, an index into aTreffer) stronger.
    static QImage Malen(const TSeitenfolge &aSeiten, int aSeite, double aPixelProMm,
                        const QList<TTreffer> &aTreffer = {}, int aAktuell = -1);
};
