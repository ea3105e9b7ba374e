#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The report lines of the last fill. Each line belongs to a group (a course, a pupil) that
// no other shares; a group's lines stay together. Groups ascend by their lines' first value
// (the course's label, the pupil's name), then by their number; the lines of a group by
// the value in their order column (the pupil's name, the subject), then by their whole
// text; all in the regional collation without regard to letter case. A line equal to one
// present in its group is not added. Each line keeps its values apart, so a value holding
// ";" never shifts the later ones. Lines are sorted once, when the buffer is first read
// after adding, with a sort key made once per group and once per distinct order value.
class TDruckpuffer {
public:
    void Clear();
    void Add(int aGruppe, qsizetype aOrdnungsspalte, const QStringList &aWerte);

    int Count() const { return int(Zeilen().size()); }
    // The line as text, its values joined by ";".
    QString Strings(int aIndex) const { return Zeilen().at(aIndex).Werte.join(u';'); }
    QStringList Werte(int aIndex) const { return Zeilen().at(aIndex).Werte; }
    // Value number aSpalte of line aIndex; empty beyond the end of a short line.
    QString Wert(int aIndex, int aSpalte) const;

private:
    struct TZeile {
        int Gruppe = 0;
        qsizetype Ordnungsspalte = 0;
        QStringList Werte;
    };
    const QList<TZeile> &Zeilen() const;

    mutable QList<TZeile> FZeilen;
    mutable bool FGeordnet = true;
};
