#pragma once

#include <QHash>
#include <QString>

class TDruckQuelle;

// sum / count as "%0.2f" with the regional decimal separator; "--" for no count.
QString MittelText(int aSumme, int aAnzahl);

// The mean of the final grades of the course-view lines with this label, in points over
// the grades "6" to "1+" (Notenpunkte); "--" when there is none. All courses with that
// label count, each pupil of a course once, like the lines a report groups under the label.
QString Kursmittel(const TDruckQuelle &aQuelle, const QString &aLabel);

// Kursmittel of every label, taken once per fill instead of once per printed value.
class TKursmittel {
public:
    void Clear() { FMittel.clear(); }
    void Berechnen(const TDruckQuelle &aQuelle);
    QString Wert(const QString &aLabel) const { return FMittel.value(aLabel); }

private:
    QHash<QString, QString> FMittel;
};
