/*
 * Computes course means of final grades in points, grouped by report label. It can do this for one
 * label on request or for all labels into a table. Participants come from TDruckQuelle, so each
 * pupil counts once per course.
 */
#include "uKursmittel.h"

#include "uDruckQuelle.h"
#include "uRegional.h"
#include "uZensuren.h"

namespace {

struct TSumme {
    int Summe = 0;
    int Anzahl = 0;
};

// Participants without a subject entry, and grades with negative points, are left out.
void KursSummieren(const TDruckQuelle &aQuelle, const TNote &aNote, TSumme &aSumme) {
    for (const auto &teilnahme : aQuelle.Teilnehmer(aNote)) {
        if (!teilnahme.Fach)
            continue;
        const int punkte = Notenpunkte(teilnahme.Fach->Note());
        if (punkte >= 0) {
            aSumme.Summe += punkte;
            ++aSumme.Anzahl;
        }
    }
}

} // namespace

QString MittelText(int aSumme, int aAnzahl) {
    if (aAnzahl == 0)
        return QStringLiteral("--");
    // For example, sum 23 and count 2 give "11.50", and the dot is then replaced by the regional
    // separator.
    return QString::asprintf("%0.2f", double(aSumme) / aAnzahl)
        .replace(u'.', Regional().DecimalSeparator());
}

QString Kursmittel(const TDruckQuelle &aQuelle, const QString &aLabel) {
    TSumme summe;
    for (const auto &note : aQuelle.Noten())
        if (note->Label() == aLabel)
            KursSummieren(aQuelle, *note, summe);
    return MittelText(summe.Summe, summe.Anzahl);
}

void TKursmittel::Berechnen(const TDruckQuelle &aQuelle) {
    QHash<QString, TSumme> summen;
    for (const auto &note : aQuelle.Noten())
        KursSummieren(aQuelle, *note, summen[note->Label()]);
    FMittel.clear();
    for (auto it = summen.cbegin(); it != summen.cend(); ++it)
        FMittel.insert(it.key(), MittelText(it->Summe, it->Anzahl));
}
