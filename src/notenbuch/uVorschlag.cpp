#include "uVorschlag.h"

#include "uFachwerte.h"
#include "uMittelwerte.h"
#include "uZensuren.h"

int Vorschlagsnote(const TNotenArrayNeu &aSchr, const TNotenArrayNeu &aMdl, bool aEinzelwerte) {
    TTeilnoten noten;
    noten.K1 = aSchr[0].Note;
    noten.K2 = aSchr[1].Note;
    noten.KG = aSchr[2].Note;
    noten.S1 = aMdl[0].Note;
    noten.S2 = aMdl[1].Note;
    noten.SG = aMdl[2].Note;
    return VorschlagAusTeilnoten(noten, aEinzelwerte);
}

int Vorschlagsnote(const TFach *aFach, bool aEinzelwerte) {
    return aFach ? Vorschlagsnote(aFach->Schr(), aFach->Mdl(), aEinzelwerte) : KeinEintragIndex;
}

void VorschlagUebernehmen(TFachwerte &aWerte, bool aEinzelwerte) {
    const int vorschlag = Vorschlagsnote(aWerte.Schr, aWerte.Mdl, aEinzelwerte);
    if (vorschlag == KeinEintragIndex)
        return;
    QString note = IndexZuKuerzel(vorschlag);
    // The final grade is always kept as a note, whatever scale is shown.
    if (PunkteModus())
        note = PunkteZuNote(note);
    aWerte.Note = note;
    aWerte.Mahnung = IstDefizit(note);
}
