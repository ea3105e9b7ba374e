#pragma once

#include <QHash>
#include <QString>

class TDruckQuelle;

// The grade index a mean counts a final grade with: the stored code brought into the
// current scale first, so a grade has the same index on both scales. 0 counts as missing.
int Notenindex(const QString &aNote);
// sum / count as "%0.2f" with the regional decimal separator.
QString MittelText(int aSumme, int aAnzahl);

// The mean grade of the course-view lines with this label, over the grades with an index
// other than 0; empty when there is none. All courses with that label count, each pupil
// of a course once, like the lines a report groups under the label.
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
