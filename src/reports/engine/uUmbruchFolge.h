#pragma once

#include "uReportAbbruch.h"
#include "uUmbruchBand.h"

// One step of the report before it is cut into pages: a band with the record it is filled
// with and its height, or the start or end of a group. A group's start carries its header,
// when it has one that prints. The band's items are filled only when its page is made, so
// a long report never holds them all.
struct TFolgeSchritt {
    enum TArt { Band, GruppeAuf, GruppeZu };
    TArt Art = Band;
    TBandArt BandArt = TBandArt::Detail;
    int Ebene = -1; // group level, outermost 0
    int Record = -1;
    bool HatBand = false;
    const TBand *Vorlage = nullptr; // none with HatBand: the line of an empty report
    int Von = 0;                    // the records its aggregates run over
    int Bis = 0;
    double Hoehe = 0;

    TGesetztesBand Setzen(const TBandSetzer &aSetzer) const {
        return Vorlage ? aSetzer.Setzen(*Vorlage, Record, Von, Bis) : aSetzer.KeineEintraege();
    }
};

// The report as one long strip: report header, then per record the group footers that
// close, the group headers that open and the detail, then the report footer. Bands whose
// print condition fails are left out; group starts and ends are always there. aFrage is
// asked before each record.
class TBandFolge {
public:
    static QList<TFolgeSchritt> Erzeugen(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                                         const TBandSetzer &aSetzer,
                                         const TAbbruchFrage &aFrage = {});
};
