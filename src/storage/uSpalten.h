#pragma once

#include "uNoten.h"
#include "uTextData.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <initializer_list>

// What reading and writing make of one column of a table.
enum class TSpaltenArt {
    Pflicht,        // a table with records must have it
    Teilnote,       // must be there when the table has partial grades at all
    Frei,           // read when there, written always
    UngefuehrtZahl, // not held by the book: written as 0, given back as read
    UngefuehrtText, // not held by the book: written empty, given back as read
};

// One column of a table: its name in the file and the member of a field set that holds its
// field in an open table. A table's columns are listed once, in the order they are written.
template <class TFelder> struct TSpalte {
    const char16_t *Name;
    TTextField *TFelder::*Feld;
    TSpaltenArt Art = TSpaltenArt::Pflicht;
};

template <class TFelder, std::size_t N> using TSpalten = std::array<TSpalte<TFelder>, N>;

// The names of the columns: all of them, or those of the kinds named.
template <class TFelder, std::size_t N>
QStringList SpaltenNamen(const TSpalten<TFelder, N> &aSpalten,
                         std::initializer_list<TSpaltenArt> aArten = {}) {
    QStringList namen;
    for (const TSpalte<TFelder> &spalte : aSpalten)
        if (aArten.size() == 0 ||
            std::find(aArten.begin(), aArten.end(), spalte.Art) != aArten.end())
            namen.append(QString::fromUtf16(spalte.Name));
    return namen;
}

// The header line a table is written with.
template <class TFelder, std::size_t N> QString Kopfzeile(const TSpalten<TFelder, N> &aSpalten) {
    return SpaltenNamen(aSpalten).join(TableSeparator());
}

// The fields of an open table, looked up once; a column the table lacks gives null.
template <class TFelder, std::size_t N>
TFelder FelderSuchen(const TTextData &aTable, const TSpalten<TFelder, N> &aSpalten) {
    TFelder felder{};
    for (const TSpalte<TFelder> &spalte : aSpalten)
        felder.*spalte.Feld = aTable.FieldByname(QString::fromUtf16(spalte.Name));
    return felder;
}

// Writes 0 or nothing into the columns the book does not hold.
template <class TFelder, std::size_t N>
void UngefuehrteLeeren(const TFelder &aFelder, const TSpalten<TFelder, N> &aSpalten) {
    for (const TSpalte<TFelder> &spalte : aSpalten) {
        if (spalte.Art == TSpaltenArt::UngefuehrtZahl)
            (aFelder.*spalte.Feld)->setAsInteger(0);
        else if (spalte.Art == TSpaltenArt::UngefuehrtText)
            (aFelder.*spalte.Feld)->setAsString(QString());
    }
}
