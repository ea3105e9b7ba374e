#pragma once

// The pages of a report laid out as the PDF lays them out, all at once: what a test reads
// instead of the PDF's content streams.

#include "uPdfAusgabe.h"
#include "uUmbruch.h"

#include <QDateTime>

inline TSeitenModell PdfSeiten(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                               const QDateTime &aJetzt = QDateTime::currentDateTime()) {
    TUmbruch umbruch(aVorlage, aPipeline, TPdfAusgabe::Messer());
    umbruch.setJetzt(aJetzt);
    return umbruch.Umbrechen();
}
