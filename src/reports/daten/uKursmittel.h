#pragma once

#include <QHash>
#include <QString>

class TDruckQuelle;
class TNote;

// sum / count as "%0.2f" with the regional decimal separator; "--" for no count.
QString MittelText(int aSumme, int aAnzahl);

// The mean of the course's final grades in points over the grades "6" to "1+"
// (Notenpunkte), each pupil of the course once; "--" when there is none.
QString Kursmittel(const TDruckQuelle &aQuelle, const TNote &aNote);

// Kursmittel of every course by its number, taken once per fill instead of once per
// printed value.
class TKursmittel {
public:
    void Clear() { FMittel.clear(); }
    void Berechnen(const TDruckQuelle &aQuelle);
    QString Wert(int aKursNr) const { return FMittel.value(aKursNr); }

private:
    QHash<int, QString> FMittel;
};
