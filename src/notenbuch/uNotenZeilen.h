#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class TFach;
class TSchueler;

// The rows a grade grid shows: the text of the first column and the course choice a row
// stands for.
class TNotenZeilen {
public:
    virtual ~TNotenZeilen() = default;
    // Rows with data; while 0 the grid keeps its rows but shows and takes nothing.
    virtual int Anzahl() const = 0;
    virtual QString Bezeichnung(int aRow) const = 0;
    // None: the row shows only its first column and takes no edit.
    virtual TFach *Fach(int aRow) const = 0;
    // The pupil whose course choice the row shows.
    virtual const TSchueler *Schueler(int aRow) const = 0;
};

// The grade index of a partial grade or the proposal (spK1 to spV); -1 for other columns.
int TeilnotenIndex(const TFach &aFach, int aSpalte, bool aEinzelwerte);

// What a grade grid shows in a column (by TNotenSpalte) of a course choice: grade codes of
// the current scale, absence counts as numbers; nothing for the first column and the
// warning, which is a check box.
QVariant ZellenWert(const TFach &aFach, int aSpalte, bool aEinzelwerte);

// The header of a grid column; the final grade's follows the scale ("Note" or "Punkte").
QString SpaltenKopf(int aSpalte);

// A row of a grid as text, one per column, for handing the grid on: the first column's
// text, then each cell as the grid shows it, the warning as "X" when it is set. The blank
// of "no entry" is an empty text, as it looks. A row without a course choice has only its
// first text, the rest empty.
QStringList ZeilenTexte(const TNotenZeilen &aZeilen, int aRow, bool aEinzelwerte);
