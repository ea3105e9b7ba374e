#pragma once

// The surroundings every suite starts from, in its initTestCase.

#include "uRegional.h"

#include <QStandardPaths>

// Qt's test folders instead of the user's (settings, recovery copies, own templates), and
// German regional values: dates, the decimal comma, the collation of names.
inline void TestumgebungEinrichten() {
    QStandardPaths::setTestModeEnabled(true);
    SetRegional(TRegionalSettings::German());
}
