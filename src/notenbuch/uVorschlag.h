#pragma once

#include "uFaecher.h"

#include <QList>
#include <QString>

struct TFachwerte;

// The proposed final grade from the partial grades, as a grade index; 17 when there is
// none. aEinzelwerte: the mean of S1, S2, K1, K2, else of SG and KG.
int Vorschlagsnote(const TNotenArrayNeu &aSchr, const TNotenArrayNeu &aMdl, bool aEinzelwerte);
// The same for a course choice; 17 also for none.
int Vorschlagsnote(const TFach *aFach, bool aEinzelwerte);

// The proposal a course choice's final grade differs from, as a grade index; -1 when the
// choice has no final grade or no proposal, or when the two agree. The attest and the other
// codes differ from every proposal.
int AbweichenderVorschlag(const TFach &aFach, bool aEinzelwerte);

// Which final grades a take-over may replace.
enum class TUebernahme { Alle, NurLeere };

// Makes the proposal the final grade (stored in note form) and sets the warning from it.
// A choice stays as it is, its warning too, when there is no proposal, when the proposal is
// the grade it has, or when it has a grade and only empty ones are filled; false then.
bool VorschlagUebernehmen(TFachwerte &aWerte, bool aEinzelwerte,
                          TUebernahme aArt = TUebernahme::Alle);

// What a take-over of some choices' proposals would do, for the question before it.
struct TUebernahmeBilanz {
    int Geaendert = 0;
    int Bleiben = 0;
    int MahnungenGesetzt = 0;
    int MahnungenEntfernt = 0;
    // Warnings beside a grade that is no deficit, whose choice stays as it is.
    int HandMahnungenBleiben = 0;

    // "11 Zeugnisnoten werden geändert, 9 bleiben; 2 Mahnungen werden gesetzt, 1 von Hand
    // gesetzte bleibt"
    QString Text() const;
};

TUebernahmeBilanz UebernahmeBilanz(const QList<TFach *> &aFaecher, bool aEinzelwerte,
                                   TUebernahme aArt);
