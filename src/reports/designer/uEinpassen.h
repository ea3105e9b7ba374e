#pragma once

#include "uBandStelle.h"

// Where a new item goes: moved up (and left, at the right margin) until it lies inside the
// band and the page's margins, never above or left of the band's corner; a band lower than
// the item grows to hold it. Every tool and every dropped field places its item so.
void Einpassen(TVorlage &aVorlage, const TBandStelle &aBand, TElement &aElement);
