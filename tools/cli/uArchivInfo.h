#pragma once

#include "uEncoding.h"
#include "uNoten.h"

class TNotenbuch;

#include <QJsonObject>
#include <QString>

// What an archive holds, in numbers, as the info command shows it.
struct TArchivInfo {
    QString Datei;
    TTextEncoding Kodierung = TTextEncoding::Utf8;
    TNotenHeader Header;
    TNotenLadeInfo LadeInfo;
    int Schueler = 0;
    int Kurse = 0;
    int Wahlen = 0;
    int Mitgliedschaften = 0;
    int UnzugeordneteWahlen = 0;

    // Counts what the book holds, as the file aDatei.
    static TArchivInfo Erfassen(const TNotenbuch &aBuch, const QString &aDatei);
    // The teacher's password is left out of both: a summary is no place for it.
    QJsonObject AlsJson() const;
    QString AlsText() const;
};
