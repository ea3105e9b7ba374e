/*
 * Counts a course's figures in one pass over the pupils' course choices: final grades entered,
 * grade points into a distribution and a mean, proposals into a mean of their own, and deficits
 * and warnings. TMittel keeps a running sum and count, so a mean exists only once something was
 * counted.
 */
#include "uKursStatistik.h"

#include "uFaecher.h"
#include "uVorschlag.h"
#include "uZensuren.h"

namespace {

// Sum and number of the points seen; a mean only where there was one.
struct TMittel {
    int Summe = 0;
    int Anzahl = 0;
    void Zaehlen(int aPunkte) {
        Summe += aPunkte;
        ++Anzahl;
    }
    std::optional<double> Wert() const {
        return Anzahl ? std::optional<double>(double(Summe) / Anzahl) : std::nullopt;
    }
};

} // namespace

TKursStatistik TKursStatistik::Berechnen(const QList<const TFach *> &aFaecher, bool aEinzelwerte) {
    TKursStatistik statistik;
    TMittel noten;
    TMittel vorschlaege;
    // Null entries count here too, so Fehlend includes pupils without a course choice.
    statistik.Schueler = int(aFaecher.size());
    for (const TFach *fach : aFaecher) {
        if (!fach)
            continue;
        if (!fach->Note().trimmed().isEmpty())
            ++statistik.Endnoten;
        // Only final grades that Notenpunkte maps to zero or more enter the mean and the
        // distribution; other entered codes still count as entered above.
        if (const int punkte = Notenpunkte(fach->Note()); punkte >= 0) {
            noten.Zaehlen(punkte);
            ++statistik.Verteilung[punkte];
        }
        if (const int vorschlag = Vorschlagsnote(fach, aEinzelwerte); vorschlag < AttestIndex)
            vorschlaege.Zaehlen(vorschlag);
        statistik.Defizite += IstDefizit(fach->Note());
        statistik.Mahnungen += fach->Mahnung();
    }
    statistik.Mittel = noten.Wert();
    statistik.Vorschlagsmittel = vorschlaege.Wert();
    return statistik;
}
