#pragma once

#include "uExportBlatt.h"

#include <QByteArray>
#include <QString>

// The sheets as an Excel workbook, one worksheet each, named after its course (made valid
// and unique). A pupil's value that its column's kind makes a number (hours, points) is a
// number cell, so sums and averages work; every other value is a text cell with the text
// format, so no spreadsheet program reads "3-" or a name as a number. The header row is
// bold and each column as wide as its longest value. Failures raise EVeltarisError.
QByteArray XlsxErzeugen(const QList<TExportBlatt> &aBlaetter);

// Whether the workbook file aDatei is whole: a ZIP archive whose content list, workbook and
// aBlaetter worksheets all inflate with a good checksum. Else raises EVeltarisError.
void XlsxPruefen(const QString &aDatei, qsizetype aBlaetter);
