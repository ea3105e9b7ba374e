/*
 * Turns grade points into mean texts. MittelText formats sum over count. KursmittelText adds up
 * the counted points of one course's participants. Kursmittel does this for one course, and
 * TKursmittel::Berechnen for every course, sharing one points table across courses.
 */
#include "uKursmittel.h"

#include "uDruckQuelle.h"
#include "uRegional.h"
#include "uZensuren.h"

#include <vector>

QString MittelText(int aSumme, int aAnzahl) {
    if (aAnzahl == 0)
        return QStringLiteral("--");
    // Sum 27 and count 2 give "13.50", and the "." is then replaced by the regional separator.
    return QString::asprintf("%0.2f", double(aSumme) / aAnzahl)
        .replace(u'.', Regional().DecimalSeparator());
}

namespace {

// The mean of the course's grades, the points of each grade text taken once per fill.
QString KursmittelText(const TDruckQuelle &aQuelle, const TNote &aNote, std::vector<int> &aPunkte) {
    // -2 marks a grade text not converted yet, apart from the negative results the check below
    // leaves uncounted.
    constexpr int Neu = -2;
    const auto teilnehmer = aQuelle.Teilnehmer(aNote);
    // resize only grows and fills new slots, so points converted for earlier courses in Berechnen
    // are kept.
    aPunkte.resize(size_t(aQuelle.NotentextAnzahl()), Neu);
    int summe = 0;
    int anzahl = 0;
    for (const auto &teilnahme : teilnehmer) {
        // Participants without a choice count toward neither sum nor count.
        if (!teilnahme.Fach)
            continue;
        int &punkte = aPunkte[size_t(teilnahme.NotenNr)];
        if (punkte == Neu)
            punkte = Notenpunkte(aQuelle.Notentext(teilnahme.NotenNr));
        if (punkte >= 0) {
            summe += punkte;
            ++anzahl;
        }
    }
    return MittelText(summe, anzahl);
}

} // namespace

QString Kursmittel(const TDruckQuelle &aQuelle, const TNote &aNote) {
    std::vector<int> punkte;
    return KursmittelText(aQuelle, aNote, punkte);
}

void TKursmittel::Berechnen(const TDruckQuelle &aQuelle) {
    FMittel.clear();
    std::vector<int> punkte;
    for (const auto &note : aQuelle.Noten())
        FMittel.insert(aQuelle.KursNr(*note), KursmittelText(aQuelle, *note, punkte));
}
