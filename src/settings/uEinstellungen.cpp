/*
 * Keeps one process-wide settings pointer; it is nullptr until SetSettings is called.
 */
#include "uEinstellungen.h"

namespace {
TIniFileEx *GSettings = nullptr;
}

TIniFileEx *Settings() {
    return GSettings;
}

void SetSettings(TIniFileEx *aSettings) {
    GSettings = aSettings;
}
