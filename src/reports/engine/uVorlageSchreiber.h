#pragma once

#include "uVorlage.h"

#include <QByteArray>
#include <QJsonObject>

// Writes a template as ".rtn" JSON: UTF-8, keys sorted, sizes in millimetres, only the
// values that differ from a new item's defaults (version and pipeline always).
class TVorlageSchreiber {
public:
    static QByteArray AlsJson(const TVorlage &aVorlage);
    static QJsonObject ElementAlsJson(const TElement &aElement);
    // Writes the whole file or nothing; raises EVeltarisError naming the file.
    static void Speichern(const TVorlage &aVorlage, const QString &aDatei);
};
