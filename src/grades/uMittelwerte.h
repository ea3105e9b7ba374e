#pragma once

#include <QList>
#include <QString>

// Means of grade indexes and the proposed final grade. Only steps (indexes 0..15) count;
// 17 stands for "no mean".

// The integer part of aValue + 0.5: halves round up for values that are not negative.
qint64 RoundHalfUp(double aValue);
int Mittelwert2(int a, int b);
int MittelwertN(const QList<int> &aValues);

// The partial grades a proposal is made from.
struct TTeilnoten {
    int K1 = 17, K2 = 17, KG = 17, S1 = 17, S2 = 17, SG = 17;
};

// Method 2 (aEinzelwerte): the mean of S1, S2, K1, K2; method 1: the mean of SG and KG.
int VorschlagAusTeilnoten(const TTeilnoten &aNoten, bool aEinzelwerte);

// The school year and section as every window, list and sheet writes it: "2022/23,
// 1. Halbjahr" for the section value 20221, "2022/23, 3. Quartal" in a file of four sections.
QString FormatSemester(int aSemester, int aAbschnitte = 2);
