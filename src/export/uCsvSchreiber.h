#pragma once

#include "uExportBlatt.h"

#include <QByteArray>
#include <QChar>

// The sheets one after another, an empty line between them. Every field stands in double
// quotes (inner ones doubled) and is separated by aTrenner; UTF-8 with a byte-order mark,
// so spreadsheet programs take the umlauts, and CR LF at every line end. A field that a
// spreadsheet would run as a formula starts with an apostrophe.
QByteArray CsvErzeugen(const QList<TExportBlatt> &aBlaetter, QChar aTrenner);
