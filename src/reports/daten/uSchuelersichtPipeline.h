#pragma once

#include "uReportPipeline.h"

class TDruckpuffer;

// "Schuelersicht": one record per pupil-view line of the print buffer.
class TSchuelersichtPipeline : public TReportPipeline {
public:
    explicit TSchuelersichtPipeline(const TDruckpuffer &aPuffer) : FPuffer(aPuffer) {}

    QString Name() const override;
    QList<TPipelineFeld> Felder() const override;
    int RecordCount() const override;
    // Names count in upper case; one the view lacks gives an empty text, as templates
    // made for this view have always relied on.
    QVariant Wert(int aRecord, const QString &aFeld) const override;
    QString Gruppenfeld(const QString &aFeld) const override;

private:
    const TDruckpuffer &FPuffer;
};
