#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TDruckQuelle;

// How many pupils of each course have each final grade of the grade item list, in the
// current scale. Courses are grouped by their report label, so the counts link to the
// course-view lines by "Kurs"; labels ascend as the course-view lines do.
class TNotenUebersicht {
public:
    struct TEintrag {
        QString Kurs;
        QString Note;
        int Haeufigkeit = 0;
    };

    void Clear() { FEintraege.clear(); }
    void NotenuebersichtErzeugen(const TDruckQuelle &aQuelle);

    int Count() const { return int(FEintraege.size()); }
    const TEintrag &Eintrag(int aIndex) const { return FEintraege.at(aIndex); }
    // The counts as text lines "Kurs;Note=Haeufigkeit".
    QStringList Zeilen() const;

private:
    QList<TEintrag> FEintraege;
};
