/*
 * Keeps each field's raw text by position at read time, and later writes a kept value back into a
 * field at the same position.
 */
#include "uRohwerte.h"

#include "uTextData.h"

void TRohwerte::Lesen(const QList<TTextField *> &aFelder) {
    FWerte.clear();
    FWerte.reserve(size_t(aFelder.size()));
    for (const TTextField *feld : aFelder)
        FWerte.push_back(feld ? std::optional<QString>(feld->AsRaw()) : std::nullopt);
}

bool TRohwerte::Schreiben(int aIndex, TTextField *aFeld) const {
    // An index past the read fields, or the slot of a field that was absent, both give false.
    if (size_t(aIndex) >= FWerte.size() || !FWerte[size_t(aIndex)])
        return false;
    aFeld->setAsRaw(*FWerte[size_t(aIndex)]);
    return true;
}
