#pragma once

#include "uReportPipeline.h"

class TNotenUebersicht;

// "NotenUebersicht": one record per course and grade code with its count; linked to
// "Kurssicht" by "Kurs".
class TNotenUebersichtPipeline : public TReportPipeline {
public:
    explicit TNotenUebersichtPipeline(const TNotenUebersicht &aUebersicht)
        : FUebersicht(aUebersicht) {}

    QString Name() const override;
    QList<TPipelineFeld> Felder() const override;
    int RecordCount() const override;
    // "Haeufigkeit" is a number, the others texts; names count in ASCII upper case.
    QVariant Wert(int aRecord, const QString &aFeld) const override;
    QString Gruppenfeld(const QString &aFeld) const override;

private:
    const TNotenUebersicht &FUebersicht;
};
