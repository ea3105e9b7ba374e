#pragma once

#include "uElement.h"

#include <QSizeF>

class QPaintDevice;

// Measures text for "can grow". Pagination asks it, so that the page model is built with
// the metrics of the device that will paint it.
class TTextMesser {
public:
    virtual ~TTextMesser() = default;
    // Height in mm of aText set in aSchrift into a box aBreite mm wide.
    virtual double Hoehe(const QString &aText, const TSchrift &aSchrift, double aBreite,
                         bool aUmbruch) const = 0;
};

// Measures with the fonts as the painting device resolves them. The device must outlive
// the measurer.
class TGeraeteMesser : public TTextMesser {
public:
    explicit TGeraeteMesser(QPaintDevice *aGeraet) : FGeraet(aGeraet) {}
    double Hoehe(const QString &aText, const TSchrift &aSchrift, double aBreite,
                 bool aUmbruch) const override;

private:
    QPaintDevice *FGeraet;
};
