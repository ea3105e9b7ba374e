#pragma once

#include "uErrors.h"

#include <QString>

// A record outside the pipeline's data is the engine's mistake; say so instead of
// reading past the buffer.
inline void RecordPruefen(const QString &aPipeline, int aRecord, int aCount) {
    if (aRecord < 0 || aRecord >= aCount)
        throw EVeltarisError(
            QStringLiteral("Die Pipeline %1 hat keinen Datensatz %2.").arg(aPipeline).arg(aRecord));
}
