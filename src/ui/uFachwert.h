#pragma once

#include <QString>
#include <QVariant>

class TFach;

// Stores an edited cell of a grade grid (column by TNotenSpalte) into the course choice.
// True when the grade book counts as modified: also when an absence check kept the old
// value, but not for an unknown grade code.
bool FachwertSetzen(TFach &aFach, int aSpalte, const QVariant &aValue);

// Absence hours typed into a cell: the number, or aAlterWert after a message when the text
// is no number in 0..255 or below aUntergrenze (the unexcused hours).
int FehlstundenPruefen(const QString &aText, int aUntergrenze, int aAlterWert);
// Unexcused hours: as above, but they may not exceed aObergrenze (the absence hours).
int UnentschuldigtPruefen(const QString &aText, int aObergrenze, int aAlterWert);
