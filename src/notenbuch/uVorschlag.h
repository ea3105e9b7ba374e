#pragma once

#include "uFaecher.h"

struct TFachwerte;

// The proposed final grade from the partial grades, as a grade index; 17 when there is
// none. aEinzelwerte: the mean of S1, S2, K1, K2, else of SG and KG.
int Vorschlagsnote(const TNotenArrayNeu &aSchr, const TNotenArrayNeu &aMdl, bool aEinzelwerte);
// The same for a course choice; 17 also for none.
int Vorschlagsnote(const TFach *aFach, bool aEinzelwerte);

// Makes the proposal the final grade (stored in note form) and sets the warning from it.
// Without a proposal nothing changes.
void VorschlagUebernehmen(TFachwerte &aWerte, bool aEinzelwerte);
