#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <vector>

class TTextField;

// Values of table fields the grade book does not model, kept exactly as they were
// written so the next save hands them back unchanged.
class TRohwerte {
public:
    // One value per field; a null field (absent from the table) keeps nothing.
    void Lesen(const QList<TTextField *> &aFelder);
    // Writes the kept value into the field; false when there is none, so the caller
    // writes its default.
    bool Schreiben(int aIndex, TTextField *aFeld) const;

private:
    std::vector<std::optional<QString>> FWerte;
};
