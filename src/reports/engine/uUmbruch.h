#pragma once

#include "uReportAbbruch.h"
#include "uReportPipeline.h"
#include "uSeitenModell.h"
#include "uUmbruchMesser.h"
#include "uVorlage.h"

#include <QDateTime>
#include <functional>
#include <memory>

// Paginates a template over a pipeline into a page model. The page footer's room is
// reserved first; a group header moves to the next page rather than stand alone at the
// bottom; "{#page}" and "{#pages}" are filled in once the page count is known.
// Unknown fields raise the pipeline's EVeltarisError, and so does a template past
// UmbruchGrenzen: a band taller than the page, grown or not, or too many pages.
class TUmbruch {
public:
    TUmbruch(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
             const TTextMesser &aMesser);
    void setJetzt(const QDateTime &aJetzt) { FJetzt = aJetzt; } // for {#date} and {#time}
    // Asked for each record, each page counted and each page made (EAbgebrochen).
    void setAbbruch(TAbbruchFrage aFrage) { FFrage = std::move(aFrage); }

    using TSeitenziel = std::function<void(const TModellSeite &aSeite)>;
    // Hands the pages to aZiel one by one as each is made (TSeitenfolge), so no more than
    // one page's items are held however long the report. Returns the number of pages.
    int Umbrechen(const TSeitenziel &aZiel) const;
    // All pages at once (the printer, which prints a range of them).
    TSeitenModell Umbrechen() const;
    // Only the number of pages; no item is filled that does not decide a band's height.
    int Seitenzahl() const;

private:
    const TVorlage &FVorlage;
    const TReportPipeline &FPipeline;
    const TTextMesser &FMesser;
    QDateTime FJetzt = QDateTime::currentDateTime();
    TAbbruchFrage FFrage;
};

// The pages of a report, each made when it is asked for (the preview, which turns pages
// back and forth and searches them): the layout is counted once from the bands' heights,
// remembering where each page begins; a page's items are filled anew each time, so a long
// report holds no more than its steps. Template, pipeline and measurer must outlive it.
// Raises what TUmbruch raises; aFrage is asked only while the layout is counted.
class TSeitenfolge {
public:
    TSeitenfolge(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                 const TTextMesser &aMesser, const QDateTime &aJetzt = QDateTime::currentDateTime(),
                 const TAbbruchFrage &aFrage = {});
    ~TSeitenfolge();
    TSeitenfolge(const TSeitenfolge &) = delete;
    TSeitenfolge &operator=(const TSeitenfolge &) = delete;

    int Anzahl() const;
    QSizeF Papier() const;                // mm, as printed
    TModellSeite Seite(int aSeite) const; // from 0, "Seite x von y" filled in
    QStringList Texte(int aSeite) const { return Seite(aSeite).Texte(); }

private:
    struct TDaten;
    std::unique_ptr<TDaten> F;
};
