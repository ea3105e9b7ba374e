#pragma once

#include "uUmbruchBand.h"

// One step of the report before it is cut into pages: a filled band, or the start or end
// of a group. A group's start carries its header, when it has one that prints.
struct TFolgeSchritt {
    enum TArt { Band, GruppeAuf, GruppeZu };
    TArt Art = Band;
    TBandArt BandArt = TBandArt::Detail;
    int Ebene = -1; // group level, outermost 0
    int Record = -1;
    bool HatBand = false;
    TGesetztesBand Gesetzt;
};

// The report as one long strip: report header, then per record the group footers that
// close, the group headers that open and the detail, then the report footer. Bands whose
// print condition fails are left out; group starts and ends are always there.
class TBandFolge {
public:
    static QList<TFolgeSchritt> Erzeugen(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                                         const TBandSetzer &aSetzer);
};
