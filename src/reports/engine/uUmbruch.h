#pragma once

#include "uReportPipeline.h"
#include "uSeitenModell.h"
#include "uUmbruchMesser.h"
#include "uVorlage.h"

#include <QDateTime>

// Paginates a template over a pipeline into a page model. The page footer's room is
// reserved first; a group header moves to the next page rather than stand alone at the
// bottom; "{#page}" and "{#pages}" are filled in once the page count is known.
// Unknown fields raise the pipeline's EVeltarisError.
class TUmbruch {
public:
    TUmbruch(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
             const TTextMesser &aMesser);
    void setJetzt(const QDateTime &aJetzt) { FJetzt = aJetzt; } // for {#date} and {#time}
    TSeitenModell Umbrechen() const;

private:
    const TVorlage &FVorlage;
    const TReportPipeline &FPipeline;
    const TTextMesser &FMesser;
    QDateTime FJetzt = QDateTime::currentDateTime();
};
