#pragma once

#include "uAnsichtZeilen.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class TNotenHeader;
class TSortedNotenListe;

// One course as a table to hand on: a block that says whose list it is, then the course
// grid's column headers and one row per pupil, every value as the grid shows it.
struct TExportBlatt {
    // The course's label, which names the sheet.
    QString Name;
    // Label and value per line: school year, class, course, teacher.
    QList<QStringList> Kopf;
    QStringList Spalten;
    QList<QStringList> Zeilen;

    // The whole table row by row: the block, an empty line, the headers, the pupils.
    QList<QStringList> Tabelle() const;
    // The row of Tabelle that holds the column headers.
    int SpaltenZeile() const { return int(Kopf.size()) + 1; }
};

// The sheet of aKurs with the rows of its course grid, in the scale in force.
TExportBlatt KursBlatt(const TNotenHeader &aHeader, const TNote &aKurs, const TNotenZeilen &aZeilen,
                       bool aEinzelwerte);

// Every course of the book in file order, or those whose label is aNurKurs; each with its
// pupils as the course grid lists them.
QList<TExportBlatt> KursBlaetter(const TNotenHeader &aHeader, const TSortedNotenListe &aNoten,
                                 const QHash<qint32, TSchueler *> &aNachId,
                                 const TSchuelerComparer &aComparer, bool aEinzelwerte,
                                 const QString &aNurKurs = {});
