#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The report lines of the last fill, ascending by their whole text in the regional
// collation without regard to letter case; a line equal to one present is not added.
// Each line keeps its values apart, so a value holding ";" never shifts the later ones.
class TDruckpuffer {
public:
    void Clear() { FZeilen.clear(); }
    // False when an equal line was already there.
    bool Add(const QStringList &aWerte);

    int Count() const { return int(FZeilen.size()); }
    // The line as text, its values joined by ";".
    QString Strings(int aIndex) const { return FZeilen.at(aIndex).Text; }
    QStringList Werte(int aIndex) const { return FZeilen.at(aIndex).Werte; }
    // Value number aSpalte of line aIndex; empty beyond the end of a short line.
    QString Wert(int aIndex, int aSpalte) const;

private:
    struct TZeile {
        QString Text;
        QStringList Werte;
    };
    QList<TZeile> FZeilen;
};
