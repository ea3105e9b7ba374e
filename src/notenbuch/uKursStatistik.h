#pragma once

#include <QList>
#include <array>
#include <optional>

class TFach;

// A course at a glance: how many pupils, which final grades are given, their mean and that
// of the proposals in points, deficits, warnings, and how often each grade was given.
struct TKursStatistik {
    int Schueler = 0;
    int Endnoten = 0; // final grades entered, attest and participation codes included
    int Defizite = 0;
    int Mahnungen = 0;
    std::optional<double> Mittel;           // of the final grades that are grades, 0..15
    std::optional<double> Vorschlagsmittel; // of the proposals, 0..15
    std::array<int, 16> Verteilung{};       // final grades by their points

    int Fehlend() const { return Schueler - Endnoten; }

    // aFaecher: each pupil's choice of the course; nullptr for a pupil without one, who
    // counts as a pupil without a grade.
    static TKursStatistik Berechnen(const QList<const TFach *> &aFaecher, bool aEinzelwerte);
};
