#include "uKursmittel.h"

#include "uDruckQuelle.h"
#include "uRegional.h"
#include "uZensuren.h"

namespace {

struct TSumme {
    int Summe = 0;
    int Anzahl = 0;
};

void KursSummieren(const TDruckQuelle &aQuelle, const TNote &aNote, TSumme &aSumme) {
    for (const auto &teilnahme : aQuelle.Teilnehmer(aNote)) {
        if (!teilnahme.Fach)
            continue;
        const int index = Notenindex(teilnahme.Fach->Note());
        if (index != 0) {
            aSumme.Summe += index;
            ++aSumme.Anzahl;
        }
    }
}

} // namespace

int Notenindex(const QString &aNote) {
    return KuerzelZuIndex(SpeicherZuAnzeige(aNote));
}

QString MittelText(int aSumme, int aAnzahl) {
    return QString::asprintf("%0.2f", double(aSumme) / aAnzahl)
        .replace(u'.', Regional().DecimalSeparator());
}

QString Kursmittel(const TDruckQuelle &aQuelle, const QString &aLabel) {
    TSumme summe;
    for (const auto &note : aQuelle.Noten())
        if (note->Label() == aLabel)
            KursSummieren(aQuelle, *note, summe);
    return summe.Anzahl > 0 ? MittelText(summe.Summe, summe.Anzahl) : QString();
}

void TKursmittel::Berechnen(const TDruckQuelle &aQuelle) {
    QHash<QString, TSumme> summen;
    for (const auto &note : aQuelle.Noten())
        KursSummieren(aQuelle, *note, summen[note->Label()]);
    FMittel.clear();
    for (auto it = summen.cbegin(); it != summen.cend(); ++it)
        if (it->Anzahl > 0)
            FMittel.insert(it.key(), MittelText(it->Summe, it->Anzahl));
}
