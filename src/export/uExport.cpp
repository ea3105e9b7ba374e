/*
 * Maps export formats to file extensions and back, and builds the default name of an export file.
 * To write an export, it builds the XLSX or CSV bytes in memory, then hands them to an atomic file
 * write.
 */
#include "uExport.h"

#include "uCsvSchreiber.h"
#include "uDateien.h"
#include "uRegional.h"
#include "uXlsxSchreiber.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

std::optional<TExportFormat> FormatVonDatei(const QString &aDatei) {
    // Only what follows the last dot counts, lowercased, so "Liste.XLSX" gives Xlsx and
    // "Noten.csv.bak" gives none.
    const QString endung = QFileInfo(aDatei).suffix().toLower();
    for (const TExportFormat format : {TExportFormat::Xlsx, TExportFormat::Csv})
        if (endung == Endung(format))
            return format;
    return std::nullopt;
}

QString Endung(TExportFormat aFormat) {
    return aFormat == TExportFormat::Xlsx ? u"xlsx"_s : u"csv"_s;
}

QString ExportDateiname(const QString &aWas, const QDate &aTag, TExportFormat aFormat) {
    return u"%1 %2.%3"_s.arg(Dateinamenteil(aWas), aTag.toString(Qt::ISODate), Endung(aFormat));
}

void ExportSchreiben(const QString &aDatei, TExportFormat aFormat,
                     const QList<TExportBlatt> &aBlaetter) {
    // The writer runs before the write begins, so an error while building the bytes leaves the
    // file untouched.
    WriteFileAtomically(aDatei,
                        aFormat == TExportFormat::Xlsx
                            ? XlsxErzeugen(aBlaetter)
                            : CsvErzeugen(aBlaetter, Regional().ListSeparator()),
                        {}, ZugriffWiePersonendaten());
}
