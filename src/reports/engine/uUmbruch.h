#pragma once

#include "uReportPipeline.h"
#include "uSeitenModell.h"
#include "uUmbruchMesser.h"
#include "uVorlage.h"

#include <QDateTime>
#include <functional>

// Paginates a template over a pipeline into a page model. The page footer's room is
// reserved first; a group header moves to the next page rather than stand alone at the
// bottom; "{#page}" and "{#pages}" are filled in once the page count is known.
// Unknown fields raise the pipeline's EVeltarisError.
class TUmbruch {
public:
    TUmbruch(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
             const TTextMesser &aMesser);
    void setJetzt(const QDateTime &aJetzt) { FJetzt = aJetzt; } // for {#date} and {#time}

    using TSeitenziel = std::function<void(const TModellSeite &aSeite)>;
    // Hands the pages to aZiel one by one as each is complete. The pages are counted first,
    // so no more than one page's items are held however long the report. Returns the
    // number of pages.
    int Umbrechen(const TSeitenziel &aZiel) const;
    // All pages at once (preview and printer, which turn pages back and forth).
    TSeitenModell Umbrechen() const;
    // Only the number of pages; no item is filled that does not decide a band's height.
    int Seitenzahl() const;

private:
    int Platzieren(const TSeitenziel *aZiel) const;

    const TVorlage &FVorlage;
    const TReportPipeline &FPipeline;
    const TTextMesser &FMesser;
    QDateTime FJetzt = QDateTime::currentDateTime();
};
