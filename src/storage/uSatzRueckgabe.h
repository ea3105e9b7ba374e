#pragma once

#include "uTextData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The columns a table was read with. The records read from it keep their lines, so that a
// save can give back what the book did not change.
struct TGeleseneSpalten {
    QStringList Namen;
    QChar Trenner;

    // The columns of a table open for reading; null when it had no records.
    static std::shared_ptr<const TGeleseneSpalten> Von(const TTextData &aTabelle);
};
using TGeleseneSpaltenPtr = std::shared_ptr<const TGeleseneSpalten>;

// Writes the records of a table so that a value the book did not change goes back in the
// form it was read in (a number the book cannot hold, "05", an unquoted text), and so do the
// columns the book does not know. Where a value changed, where a record was not read, and in
// the columns the book always sets itself (a renumbered id), the book's form is written.
class TSatzRueckgabe {
public:
    // Gives aZiel, a table open for writing, the book's columns aHeader (separated by its
    // separator) and after them the read columns the book does not know, and writes the
    // header line. aFesteSpalten the book always sets itself; aNichtGefuehrt it writes with a
    // fixed value for a new record and never reads, so a read record gets them back as read.
    TSatzRueckgabe(TTextData &aZiel, const QString &aHeader, TGeleseneSpaltenPtr aGelesen,
                   const QStringList &aFesteSpalten = {}, const QStringList &aNichtGefuehrt = {});

    // Re-reads a kept line, for the book's form of the record when it was read.
    const TTextData &Leser() const { return FLeser; }

    // Writes a record: call with the book's form of it in aZiel's buffer and the line it was
    // read from (null for a record that was not read). aDamals writes into the buffer the
    // book's form of the record as Leser() reads it; it is called only when a value differs.
    void Posten(const QString &aZeile, const std::function<void()> &aDamals);

private:
    TTextData &FZiel;
    TGeleseneSpaltenPtr FGelesen;
    TTextData FLeser;
    int FBuchSpalten = 0;
    QList<int> FQuelle;          // per column of aZiel: its read column, or -1
    QList<bool> FWieGelesen;     // per column of aZiel: always given back as read
    bool FGleicheZeilen = false; // same columns in the same order with the same separator
};
