#pragma once

#include <QString>
#include <QVariant>

struct TFachwerte;

// The seventeen columns of a grade grid, by position. An edit names the value it changes
// by its column. The course grid shows the pupil's class beyond them.
enum TNotenSpalte {
    spName,
    spKursart,
    spK1,
    spK2,
    spKG,
    spS1,
    spS2,
    spSG,
    spV,
    spNote,
    spFehl1,
    spFehl2,
    spFehl,
    spuFehl1,
    spuFehl2,
    spuFehl,
    spMahnung,
    SpaltenAnzahl,
    spKlasse = SpaltenAnzahl
};

// The header of a column ("Note" for the final grade, whatever the scale).
QString SpaltenName(int aSpalte);

// Stores an edited value into aWerte with what follows from it: KG and SG as the mean of
// their two grades, the warning from a final grade, the totals of the absence hours. A
// value equal to the stored one is no change: nothing follows from it either. The result
// is what to tell the teacher, empty when all is well; after a message the old value
// stays; so it does for a grade code the current scale does not know.
QString FachwertSetzen(TFachwerte &aWerte, int aSpalte, const QVariant &aWert);

// A typed absence count after its check: the count, or the old one with the message.
struct TStundenPruefung {
    int Wert = 0;
    QString Meldung;
};

// Absence hours: a count of 0..255 that is not below aUntergrenze (the unexcused hours).
TStundenPruefung FehlstundenPruefen(const QString &aText, int aUntergrenze, int aAlterWert);
// Unexcused hours: a count of 0..255 that does not exceed aObergrenze (the absence hours).
TStundenPruefung UnentschuldigtPruefen(const QString &aText, int aObergrenze, int aAlterWert);
