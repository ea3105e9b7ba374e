#pragma once

class TFach;

// The proposed final grade of a course choice as a grade index; 17 when there is none
// (also for no course choice). aEinzelwerte: see TNotenEingabe.
int Vorschlagsnote(const TFach *aFach, bool aEinzelwerte);

// Makes the proposal the final grade (stored in note form) and sets the warning from it.
// False when there is no proposal; then nothing changes.
bool VorschlagUebernehmen(TFach &aFach, bool aEinzelwerte);
