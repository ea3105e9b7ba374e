#pragma once

#include "uTextData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Writes the records of a table so that what the book did not change goes back as it was
// read: a record left alone as its very line (odd forms, values past the header, fewer
// values), a changed record with the values it did not change in their read form (a number
// the book cannot hold, "05", an unquoted text). The columns keep the order they were read
// in, the book's columns the table lacked follow; records keep their places. Where a value
// changed, where a record was not read, and in the columns the book always sets itself (a
// renumbered id), the book's form is written.
class TSatzRueckgabe {
public:
    // Gives aZiel, a table open for writing, the read columns (or, for a table that was not
    // read, the book's columns aHeader, separated by its separator) and writes the header
    // line. aFesteSpalten the book always sets itself; aNichtGefuehrt it writes with a fixed
    // value for a new record and never reads, so a read record gets them back as read.
    TSatzRueckgabe(TTextData &aZiel, const QString &aHeader, TGeleseneTabellePtr aGelesen,
                   const QStringList &aFesteSpalten = {}, const QStringList &aNichtGefuehrt = {});

    // Re-reads a kept line, for the book's form of the record when it was read.
    const TTextData &Leser() const { return FLeser; }

    // Writes a record: call with the book's form of it in aZiel's buffer and the line it was
    // read from (not read for a new record). aDamals writes into the buffer the book's form
    // of the record as Leser() reads it; it is called only when a value differs.
    void Posten(const TGeleseneZeile &aZeile, const std::function<void()> &aDamals);

private:
    TTextData &FZiel;
    TGeleseneTabellePtr FGelesen;
    TTextData FLeser;
    int FGeleseneSpalten = 0;  // the first columns of aZiel, as read
    QList<bool> FWieGelesen;   // per read column: always given back as read
    QList<bool> FFest;         // per read column: always the book's value
    bool FAngehaengt = false;  // the book added columns the table lacked
};
