#pragma once

#include "uExportBlatt.h"

#include <QDate>
#include <QString>
#include <optional>

enum class TExportFormat { Xlsx, Csv };

// The format a file's extension names (".xlsx" or ".csv", any letter case); none for any
// other.
std::optional<TExportFormat> FormatVonDatei(const QString &aDatei);
// "xlsx" or "csv".
QString Endung(TExportFormat aFormat);

// "D-GK1 2026-12-14.xlsx": what is exported and the day. Characters a file name cannot
// hold become "-".
QString ExportDateiname(const QString &aWas, const QDate &aTag, TExportFormat aFormat);

// Writes the sheets into aDatei, whole or not at all, the CSV with the regional list
// separator. Failures raise EVeltarisError; the previous file then stays as it was.
void ExportSchreiben(const QString &aDatei, TExportFormat aFormat,
                     const QList<TExportBlatt> &aBlaetter);
