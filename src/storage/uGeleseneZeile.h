#pragma once

#include <QString>

// A record as it stood in a table: its line and its place among the table's records.
struct TGeleseneZeile {
    QString Text;
    int Nr = -1; // -1: the record was not read
    bool Gelesen() const { return Nr >= 0; }
};
