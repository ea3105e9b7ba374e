#pragma once

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

// The report lines of the last fill. Each line belongs to a group (a course, a pupil) that
// no other shares; a group's lines stay together. Groups ascend by their lines' first value
// (the course's label, the pupil's name), then by their number; the lines of a group by
// the value in their order column (the pupil's name, the subject), then by their whole
// text; all in the regional collation without regard to letter case. A line equal to one
// present in its group is not added. Each line keeps its values apart, so a value holding
// ";" never shifts the later ones. Lines are sorted once, when the buffer is first read
// after adding, with a sort key made once per distinct first and order value.
//
// A value many lines show (a course's label, a pupil's name, a grade) is kept once: it is
// taken in with Aufnehmen, and lines hold its number.
class TDruckpuffer {
public:
    using TWertNr = quint32;
    // The null text; present without being taken in.
    static constexpr TWertNr Leer = 0;

    TDruckpuffer();

    void Clear();
    // The number lines of this fill show aWert by; valid until the next Clear.
    TWertNr Aufnehmen(const QString &aWert);
    void Add(int aGruppe, qsizetype aOrdnungsspalte, std::span<const TWertNr> aWerte);
    void Add(int aGruppe, qsizetype aOrdnungsspalte, const QStringList &aWerte);

    int Count() const { return int(Reihenfolge().size()); }
    // The line as text, its values joined by ";".
    QString Strings(int aIndex) const { return Text(Zeile(aIndex)); }
    QStringList Werte(int aIndex) const;
    // Value number aSpalte of line aIndex; empty beyond the end of a short line.
    QString Wert(int aIndex, int aSpalte) const;

private:
    struct TZeile {
        int Gruppe = 0;
        quint32 Anfang = 0; // its first value's place in FWertNrn
        quint32 Anzahl = 0;
        quint32 Ordnungsspalte = 0;
        TWertNr WertNr(qsizetype aSpalte, const std::vector<TWertNr> &aWertNrn) const {
            return aSpalte >= 0 && aSpalte < Anzahl ? aWertNrn[Anfang + size_t(aSpalte)] : Leer;
        }
    };
    const TZeile &Zeile(int aIndex) const { return FZeilen[Reihenfolge().at(size_t(aIndex))]; }
    QString Text(const TZeile &aZeile) const;
    // The lines in print order, those equal to one before them left out.
    const std::vector<quint32> &Reihenfolge() const;
    // For each value number in aWertNrn its place in the collation; equal texts share one.
    std::vector<quint32> Raenge(const std::vector<TWertNr> &aWertNrn) const;

    std::vector<QString> FWerte;
    std::vector<TWertNr> FWertNrn;
    std::vector<TZeile> FZeilen;
    mutable std::vector<quint32> FReihenfolge;
    mutable bool FGeordnet = true;
};
