#pragma once

#include "uDruckpuffer.h"
#include "uKursmittel.h"
#include "uKurssichtPipeline.h"
#include "uNotenUebersicht.h"
#include "uNotenUebersichtPipeline.h"
#include "uSchuelersichtPipeline.h"

class TDruckQuelle;

// The data side of the reports: the print buffer, the grade counts and the three
// pipelines that serve them. The main window owns one; a fill reads the grade book once,
// and the pipelines serve that fill until the next one.
class TDruckdaten {
public:
    TDruckdaten();
    TDruckdaten(const TDruckdaten &) = delete;
    TDruckdaten &operator=(const TDruckdaten &) = delete;

    void KurssichtZeilenErzeugen(const TDruckQuelle &aQuelle);
    void SchuelersichtZeilenErzeugen(const TDruckQuelle &aQuelle);
    // The fill a template reading pipeline aPipeline needs: course-view lines for
    // "Kurssicht" and "NotenUebersicht", pupil-view lines for anything else.
    void ZeilenErzeugen(const QString &aPipeline, const TDruckQuelle &aQuelle);

    // The pipeline of that name (letter case aside); none for a name no pipeline has.
    TReportPipeline *Pipeline(const QString &aName);
    QList<TReportPipeline *> Pipelines();

    const TDruckpuffer &PrintBuffer() const { return FPrintBuffer; }
    const TNotenUebersicht &NotenUebersicht() const { return FNotenUebersicht; }

private:
    TDruckpuffer FPrintBuffer;
    TNotenUebersicht FNotenUebersicht;
    TKursmittel FKursmittel;
    TKurssichtPipeline FKurssicht;
    TSchuelersichtPipeline FSchuelersicht;
    TNotenUebersichtPipeline FNotenUebersichtPipeline;
};
