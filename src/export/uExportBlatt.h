#pragma once

#include "uAnsichtZeilen.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TNotenHeader;
class TSortedNotenListe;

// What the pupils' values of a column are: texts, counts of hours, or grades on the points
// scale, whose values a spreadsheet may add up.
enum class TSpaltenArt { Text, Anzahl, Punkte };

// One course as a table to hand on: a block that says whose list it is, then the course
// grid's column headers and one row per pupil, every value as the grid shows it.
struct TExportBlatt {
    // The course's label, which names the sheet.
    QString Name;
    // Label and value per line: school year, class, course, teacher.
    QList<QStringList> Kopf;
    QStringList Spalten;
    QList<QStringList> Zeilen;
    // The kind of each column of Zeilen; one beyond the list holds texts.
    QList<TSpaltenArt> Arten;

    // The whole table row by row: the block, an empty line, the headers, the pupils.
    QList<QStringList> Tabelle() const;
    // The row of Tabelle that holds the column headers.
    int SpaltenZeile() const { return int(Kopf.size()) + 1; }
};

// The number a value stands for in a column of aArt: a count, or the points of a grade
// ("0" to "15"); none for a text, a code ("AT", "E1"), an empty value or any other form, which
// stay texts.
std::optional<int> Zahlenwert(TSpaltenArt aArt, const QString &aText);

// The sheet of aKurs with the rows of its course grid, in the scale in force.
TExportBlatt KursBlatt(const TNotenHeader &aHeader, const TNote &aKurs, const TNotenZeilen &aZeilen,
                       bool aEinzelwerte);

// The sheet of one pupil with the rows of the pupil grid: the courses the pupil takes.
TExportBlatt SchuelerBlatt(const TNotenHeader &aHeader, const TSchueler &aSchueler,
                           const TNotenZeilen &aZeilen, bool aEinzelwerte);

// Every course of the book in file order, or those whose label is aNurKurs; each with its
// pupils as the course grid lists them.
QList<TExportBlatt> KursBlaetter(const TNotenHeader &aHeader, const TSortedNotenListe &aNoten,
                                 const QHash<qint32, TSchueler *> &aNachId,
                                 const TSchuelerComparer &aComparer, bool aEinzelwerte,
                                 const QString &aNurKurs = {});
