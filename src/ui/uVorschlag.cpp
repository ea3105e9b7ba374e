/*
 * Gathers a course choice's six partial grades into a TTeilnoten, turns them into a proposed grade
 * index, and can store that proposal as the final grade.
 */
#include "uVorschlag.h"

#include "uFaecher.h"
#include "uMittelwerte.h"
#include "uZensuren.h"

int Vorschlagsnote(const TFach *aFach, bool aEinzelwerte) {
    if (!aFach)
        return KeinEintragIndex;
    const auto &schr = aFach->Schr();
    const auto &mdl = aFach->Mdl();
    TTeilnoten noten;
    // Entries 0 and 1 are the single results and entry 2 is the overall one, for both written and
    // oral parts.
    noten.K1 = schr[0].Note;
    noten.K2 = schr[1].Note;
    noten.KG = schr[2].Note;
    noten.S1 = mdl[0].Note;
    noten.S2 = mdl[1].Note;
    noten.SG = mdl[2].Note;
    return VorschlagAusTeilnoten(noten, aEinzelwerte);
}

bool VorschlagUebernehmen(TFach &aFach, bool aEinzelwerte) {
    const int vorschlag = Vorschlagsnote(&aFach, aEinzelwerte);
    if (vorschlag == KeinEintragIndex)
        return false;
    QString note = IndexZuKuerzel(vorschlag);
    // The final grade is always kept as a note, whatever scale is shown.
    if (PunkteModus())
        note = PunkteZuNote(note);
    aFach.setNote(note);
    // The warning is derived from the stored note-form grade, not from the index.
    aFach.setMahnung(IstDefizit(note));
    return true;
}
