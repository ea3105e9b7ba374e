/*
 * Answers the report's lookups: which distinct pupils take part in a course, each with their
 * subject entry, and which course a pupil took for a subject and course type. Both answers are
 * built on first use inside const methods and kept. Participants are kept per TNote address, and
 * the course table is built once over all courses.
 */
#include "uDruckQuelle.h"

#include <QSet>

TDruckQuelle::TDruckQuelle(const TNotenHeader &aHeader, const TSchuelerListe &aSchueler,
                           const TSortedNotenListe &aNoten)
    : FHeader(aHeader), FSchueler(aSchueler), FNoten(aNoten), FSchuelerNachId(aSchueler.IdIndex()) {
}

QList<TDruckQuelle::TTeilnahme> TDruckQuelle::Teilnehmer(const TNote &aNote) const {
    // A course fill asks three times (counts, means, lines); the answer stays the same.
    if (const auto bekannt = FTeilnehmer.constFind(&aNote); bekannt != FTeilnehmer.cend())
        return *bekannt;
    QList<TTeilnahme> result;
    QSet<QString> seen;
    for (const auto &item : aNote) {
        // Items whose IdNr matches no pupil are skipped.
        TSchueler *schueler = SchuelerZuId(item->IdNr);
        if (!schueler)
            continue;
        // Two entries count as the same person when name and birth date match after case folding,
        // even under different IdNr; the first item wins.
        const QString key =
            (schueler->NameVorname() + u'\n' + schueler->GebDatText()).toCaseFolded();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        // The subject entry may be null when the pupil has no subject with this FachKrz; the
        // callers check for it.
        result.append({schueler, schueler->Faecher().LookUp(aNote.FachKrz)});
    }
    FTeilnehmer.insert(&aNote, result);
    return result;
}

TNote *TDruckQuelle::KursSuchen(const QString &aFachKrz, const QString &aKursart,
                                qint32 aIdNr) const {
    // The table is keyed by subject, course type and pupil IdNr, so later calls are single hash
    // lookups. An unknown key yields null.
    if (!FKursNachWahl) {
        FKursNachWahl.emplace();
        for (const auto &note : FNoten)
            for (const auto &item : *note) {
                // The first course in list order wins, as with a search from the front.
                TNote *&kurs = (*FKursNachWahl)[{note->FachKrz, note->Kursart, item->IdNr}];
                if (!kurs)
                    kurs = note.get();
            }
    }
    return FKursNachWahl->value({aFachKrz, aKursart, aIdNr});
}
