/*
 * Counts, for each course in the print range, how many participants hold each grade code of the
 * grade list, then flattens the counts into one entry per course and code, sorted by course name.
 * NotenuebersichtErzeugen rebuilds FEintraege from a TDruckQuelle. Count, Eintrag and Zeilen only
 * read what the last call left, so it must run before them.
 */
#include "uNotenUebersicht.h"

#include "uDruckQuelle.h"
#include "uRegional.h"
#include "uZensuren.h"

#include <algorithm>
#include <vector>

namespace {

// One course's tally. Anzahl has one slot per grade code, in the order Notencodes gives them.
struct TKursZaehlung {
    int KursNr = 0;
    QString Kurs;
    QList<int> Anzahl;
};

// A grade code is the part of a grade list entry before its first '='. An entry without '=' gives
// indexOf -1, and left(-1) keeps the whole entry.
QStringList Notencodes() {
    QStringList codes;
    for (const QString &eintrag : Notenliste())
        codes << eintrag.left(eintrag.indexOf(u'='));
    return codes;
}

} // namespace

void TNotenUebersicht::NotenuebersichtErzeugen(const TDruckQuelle &aQuelle) {
    const QStringList codes = Notencodes();
    QList<TKursZaehlung> kurse;
    // A grade's place in the list, once per grade text.
    constexpr qsizetype Neu = -2;
    // Maps a grade text number to its index in codes. Neu means not looked up yet, and -1 means
    // the text matches no code and is not counted.
    std::vector<qsizetype> stelle;
    const TDruckUmfang &umfang = aQuelle.Umfang();
    for (const auto &note : aQuelle.Noten()) {
        const auto teilnehmer = aQuelle.GedruckteTeilnehmer(*note);
        // For one pupil, only the courses that pupil takes are counted.
        if (!umfang.Kurs(*note) || (umfang.Schueler && teilnehmer.isEmpty()))
            continue;
        // A course gets its tally row before its participants are counted, so a course whose
        // grades match no code still appears, with zeros.
        auto kurs = kurse.insert(kurse.end(), {aQuelle.KursNr(*note), aQuelle.Kursname(*note),
                                               QList<int>(codes.size(), 0)});
        // Runs for every note, setting only new slots to Neu. Slots already resolved keep their
        // index, so each grade text is looked up at most once across all courses.
        stelle.resize(size_t(aQuelle.NotentextAnzahl()), Neu);
        for (const auto &teilnahme : teilnehmer) {
            if (!teilnahme.Fach)
                continue;
            // NotenNr indexes the cache, so it must stay below NotentextAnzahl.
            qsizetype &pos = stelle[size_t(teilnahme.NotenNr)];
            if (pos == Neu) {
                QString code = SpeicherZuAnzeige(aQuelle.Notentext(teilnahme.NotenNr));
                // An empty final grade is the list's blank "no entry".
                if (code.trimmed().isEmpty())
                    code = QStringLiteral(" ");
                // Example: with codes {"1","2"," "}, a blank stored text becomes " " and gives pos
                // 2.
                pos = codes.indexOf(code);
            }
            if (pos >= 0)
                ++kurs->Anzahl[pos];
        }
    }
    const TRegionalSettings &regional = Regional();
    // The stable sort keeps courses with equal names in the order of aQuelle.Noten, so their
    // entries stay apart by KursNr.
    std::stable_sort(kurse.begin(), kurse.end(),
                     [&regional](const TKursZaehlung &a, const TKursZaehlung &b) {
                         return regional.CompareText(a.Kurs, b.Kurs) < 0;
                     });
    // Each course yields codes.size() entries, zero counts included; for example, 3 courses and 5
    // codes give 15 entries.
    FEintraege.clear();
    for (const TKursZaehlung &kurs : kurse)
        for (qsizetype i = 0; i < codes.size(); ++i)
            FEintraege.append({kurs.KursNr, kurs.Kurs, codes.at(i), kurs.Anzahl.at(i)});
}

// One line per entry, in the sorted FEintraege order.
QStringList TNotenUebersicht::Zeilen() const {
    QStringList zeilen;
    for (const TEintrag &eintrag : FEintraege)
        zeilen << eintrag.Kurs + u';' + eintrag.Note + u'=' + QString::number(eintrag.Haeufigkeit);
    return zeilen;
}
