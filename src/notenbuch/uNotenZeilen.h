#pragma once

#include <QList>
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
    // What the first column holds, for its header's tip.
    virtual QString BezeichnungHinweis() const { return {}; }
    // None: the row shows only its first column and takes no edit.
    virtual TFach *Fach(int aRow) const = 0;
    // The pupil whose course choice the row shows.
    virtual const TSchueler *Schueler(int aRow) const = 0;
    // Rows of different pupils show each one's class (column spKlasse).
    virtual bool MitKlasse() const { return false; }
    // Puts the rows into a new order: aReihenfolge holds, for each new position, the row's
    // position before. The rows themselves stay what they were, so everyone who asks by
    // position afterwards gets the row now shown there.
    virtual void Umordnen(const QList<int> &aReihenfolge) = 0;
};

// aListe in the order of aReihenfolge (see TNotenZeilen::Umordnen).
template <typename T> QList<T> Umgeordnet(const QList<T> &aListe, const QList<int> &aReihenfolge) {
    QList<T> neu;
    neu.reserve(aReihenfolge.size());
    for (int alt : aReihenfolge)
        neu.append(aListe.at(alt));
    return neu;
}

// The class a grid shows for a pupil: the class of the pupil table, or the year group when
// that names none.
QString KlassenText(const TSchueler &aSchueler);

// The grade index of a partial grade or the proposal (spK1 to spV); -1 for other columns.
int TeilnotenIndex(const TFach &aFach, int aSpalte, bool aEinzelwerte);

// What a grade grid shows in a column (by TNotenSpalte) of a course choice: grade codes of
// the current scale, absence counts as numbers; nothing for the first column and the
// warning, which is a check box.
QVariant ZellenWert(const TFach &aFach, int aSpalte, bool aEinzelwerte);

// The header of a grid column; the final grade's follows the scale ("Note" or "Punkte").
QString SpaltenKopf(int aSpalte);
// What a column's header says on a closer look; the one of "V" names the method in force.
QString SpaltenHinweis(int aSpalte, bool aEinzelwerte);

// A row of a grid as text, one per column, for handing the grid on: the first column's
// text, then each cell as the grid shows it, the warning as "X" when it is set. The blank
// of "no entry" is an empty text, as it looks. A row without a course choice has only its
// first text, the rest empty.
QStringList ZeilenTexte(const TNotenZeilen &aZeilen, int aRow, bool aEinzelwerte);
