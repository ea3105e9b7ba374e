#pragma once

#include "uEncoding.h"
#include "uNoten.h"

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

    // Counts what a load just read; the encoding is the one the load found.
    static TArchivInfo Erfassen(const QString &aDatei, const TNotenHeader &aHeader,
                                const TNotenLadeInfo &aLadeInfo,
                                const TSchuelerListe &aSchuelerListe,
                                const TSortedNotenListe &aNotenListe);
    // The teacher's password is left out of both: a summary is no place for it.
    QJsonObject AlsJson() const;
    QString AlsText() const;
};
