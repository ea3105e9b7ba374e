#include "uKursmittel.h"

#include "uDruckQuelle.h"
#include "uRegional.h"
#include "uZensuren.h"

QString MittelText(int aSumme, int aAnzahl) {
    if (aAnzahl == 0)
        return QStringLiteral("--");
    return QString::asprintf("%0.2f", double(aSumme) / aAnzahl)
        .replace(u'.', Regional().DecimalSeparator());
}

QString Kursmittel(const TDruckQuelle &aQuelle, const TNote &aNote) {
    int summe = 0;
    int anzahl = 0;
    for (const auto &teilnahme : aQuelle.Teilnehmer(aNote)) {
        const int punkte = teilnahme.Fach ? Notenpunkte(teilnahme.Fach->Note()) : -1;
        if (punkte >= 0) {
            summe += punkte;
            ++anzahl;
        }
    }
    return MittelText(summe, anzahl);
}

void TKursmittel::Berechnen(const TDruckQuelle &aQuelle) {
    FMittel.clear();
    for (const auto &note : aQuelle.Noten())
        FMittel.insert(aQuelle.KursNr(*note), Kursmittel(aQuelle, *note));
}
