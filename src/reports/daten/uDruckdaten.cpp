/*
 * Keeps one print buffer, grade counts and course means, and three pipelines that read them. Each
 * fill rebuilds the grade overview, then either computes or clears the course means, and then
 * writes one view's lines into the shared buffer, replacing the previous fill.
 */
#include "uDruckdaten.h"

#include "uDruckZeilen.h"

// The pipelines keep references to the buffer, the means and the overview. These are declared
// earlier in the class, so they are built first.
TDruckdaten::TDruckdaten()
    : FKurssicht(FPrintBuffer, FKursmittel), FSchuelersicht(FPrintBuffer),
      FNotenUebersichtPipeline(FNotenUebersicht) {}

void TDruckdaten::KurssichtZeilenErzeugen(const TDruckQuelle &aQuelle) {
    FNotenUebersicht.NotenuebersichtErzeugen(aQuelle);
    FKursmittel.Berechnen(aQuelle);
    ::KurssichtZeilenErzeugen(aQuelle, FPrintBuffer);
}

void TDruckdaten::SchuelersichtZeilenErzeugen(const TDruckQuelle &aQuelle) {
    // The counts do not depend on the lines; a pupil-view template may still read them.
    FNotenUebersicht.NotenuebersichtErzeugen(aQuelle);
    // Cleared so that no mean from an earlier course-view fill is served alongside pupil-view
    // lines.
    FKursmittel.Clear();
    ::SchuelersichtZeilenErzeugen(aQuelle, FPrintBuffer);
}

void TDruckdaten::ZeilenErzeugen(const QString &aPipeline, const TDruckQuelle &aQuelle) {
    // Names compare without regard to case, and the grade-overview pipeline also gets the
    // course-view fill.
    if (aPipeline.compare(FKurssicht.Name(), Qt::CaseInsensitive) == 0 ||
        aPipeline.compare(FNotenUebersichtPipeline.Name(), Qt::CaseInsensitive) == 0)
        KurssichtZeilenErzeugen(aQuelle);
    else
        SchuelersichtZeilenErzeugen(aQuelle);
}

TReportPipeline *TDruckdaten::Pipeline(const QString &aName) {
    for (TReportPipeline *pipeline : Pipelines())
        if (aName.compare(pipeline->Name(), Qt::CaseInsensitive) == 0)
            return pipeline;
    return nullptr;
}

QList<TReportPipeline *> TDruckdaten::Pipelines() {
    return {&FKurssicht, &FSchuelersicht, &FNotenUebersichtPipeline};
}
