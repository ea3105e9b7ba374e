#pragma once

#include "uFaecher.h"

// What the teacher can change in a course choice: the partial grades, the final grade,
// the warning and the absence hours. An undo step keeps these before and after.
struct TFachwerte {
    TNotenArrayNeu Schr;
    TNotenArrayNeu Mdl;
    QString Note;
    bool Mahnung = false;
    TFehlStdArrayNeu Fehl;
    TFehlStdArrayNeu uFehl;
    TFehlStunde FehlStd;
    TFehlStunde Unentsch;

    static TFachwerte Von(const TFach &aFach);
    void Anwenden(TFach &aFach) const;
    bool operator==(const TFachwerte &) const = default;
};
