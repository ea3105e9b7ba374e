#pragma once

#include "uNotenZeilen.h"

#include <QList>
#include <Qt>

// The order of a grid's rows by one of its columns (TNotenSpalte), as the positions the
// rows have now (for TNotenZeilen::Umordnen). Texts go by the regional collation, grades by
// their value on the scale shown (notes 1+ to 6, points 0 to 15), counts as numbers, the
// warning set before not set. The attest and the other codes follow the grades, empty cells
// come last, whichever the direction; rows that compare equal keep their order.
QList<int> ZeilenOrdnung(const TNotenZeilen &aZeilen, int aSpalte, Qt::SortOrder aRichtung,
                         bool aEinzelwerte);
