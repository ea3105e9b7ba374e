#pragma once

#include "uReportPipeline.h"

class TDruckpuffer;
class TKursmittel;

// "Kurssicht": one record per course-view line of the print buffer.
class TKurssichtPipeline : public TReportPipeline {
public:
    TKurssichtPipeline(const TDruckpuffer &aPuffer, const TKursmittel &aKursmittel)
        : FPuffer(aPuffer), FKursmittel(aKursmittel) {}

    QString Name() const override;
    QList<TPipelineFeld> Felder() const override;
    int RecordCount() const override;
    // Names count in ASCII upper case; one the view lacks raises EVeltarisError.
    // "Notenmittel" is the mean of the record's course.
    QVariant Wert(int aRecord, const QString &aFeld) const override;
    QString Gruppenfeld(const QString &aFeld) const override;

private:
    const TDruckpuffer &FPuffer;
    const TKursmittel &FKursmittel;
};
