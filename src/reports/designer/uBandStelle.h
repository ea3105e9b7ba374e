#pragma once

#include "uVorlage.h"

#include <QList>
#include <QString>

// Where a band sits in a template: a plain band by its kind, a group's header or footer
// by its group.
struct TBandStelle {
    TBandArt Art = TBandArt::Detail;
    int Gruppe = -1; // index into TVorlage::Gruppen for group headers and footers
    bool operator==(const TBandStelle &) const = default;
};

struct TElementStelle {
    TBandStelle Band;
    int Index = 0;
    bool operator==(const TElementStelle &) const = default;
};

// nullptr when the template has no such band.
const TBand *BandAn(const TVorlage &aVorlage, const TBandStelle &aStelle);
TBand *BandAn(TVorlage &aVorlage, const TBandStelle &aStelle);
const TElement *ElementAn(const TVorlage &aVorlage, const TElementStelle &aStelle);
TElement *ElementAn(TVorlage &aVorlage, const TElementStelle &aStelle);

// The bands top to bottom as they print: report and page header, group headers from the
// outermost in, detail, group footers from the innermost out, page and report footer.
QList<TBandStelle> BandFolge(const TVorlage &aVorlage);
// "Seitenkopf", "Gruppenkopf Kurs", ...
QString BandName(const TVorlage &aVorlage, const TBandStelle &aStelle);
