/*
 * Copies the editable values of a course choice out of a TFach and writes them back, so edits and
 * undo steps work on a separate copy.
 */
#include "uFachwerte.h"

TFachwerte TFachwerte::Von(const TFach &aFach) {
    return {aFach.Schr(), aFach.Mdl(),   aFach.Note(),    aFach.Mahnung(),
            aFach.Fehl(), aFach.uFehl(), aFach.FehlStd(), aFach.Unentsch()};
}

void TFachwerte::Anwenden(TFach &aFach) const {
    aFach.Schr() = Schr;
    aFach.Mdl() = Mdl;
    aFach.setNote(Note);
    aFach.setMahnung(Mahnung);
    aFach.Fehl() = Fehl;
    aFach.uFehl() = uFehl;
    aFach.FehlStd() = FehlStd;
    aFach.Unentsch() = Unentsch;
}
