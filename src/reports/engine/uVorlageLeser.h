#pragma once

#include "uVorlage.h"

#include <QByteArray>

class QJsonObject;

// Reads ".rtn" JSON. Missing keys take a new item's defaults; unknown keys are ignored so
// that later versions can add some. Every failure raises EVeltarisError.
class TVorlageLeser {
public:
    // The message names the file; the template's Ordner is set to the file's folder.
    static TVorlage Laden(const QString &aDatei);
    // The message says what is wrong.
    static TVorlage AusJson(const QByteArray &aJson);
    // One item, as the designer's clipboard holds it.
    static TElement ElementAusJson(const QJsonObject &aObjekt);
};
