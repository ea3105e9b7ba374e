#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TDruckQuelle;

// How many pupils of each course have each final grade of the grade item list, in the
// current scale. Each course counts apart under its number and its report name, as the
// course-view lines carry them; names ascend as those lines do.
class TNotenUebersicht {
public:
    struct TEintrag {
        int KursNr = 0;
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
