/*
 * Writes the sheets with libxlsxwriter into a file in a fresh temporary folder, reads the finished
 * file back and returns its bytes. Each library call is checked by Pruefen, which turns an error
 * code into an EVeltarisError with a German reason. Blattname makes each name valid and unique
 * before BlattSchreiben uses it, and column widths and formats are set before any cell is written.
 * After closing the workbook, XlsxPruefen reopens the zip and reads its main parts whole, so a
 * broken file is caught before its bytes are returned.
 */
#include "uXlsxSchreiber.h"

#include "uDateien.h"
#include "uErrors.h"
#include "uZipArchive.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace {

// Excel's limits for a worksheet name.
constexpr qsizetype BlattnameLaenge = 31;
// Characters Excel refuses in a sheet name; Blattname turns each into "-".
const QString VerboteneZeichen = u"[]:*?/\\"_s;

// The built-in number format "@": what is typed into the cell later stays text as well.
constexpr uint8_t TextFormat = 49;

// Widths in characters: even a column of empty values gets this width.
constexpr double MinBreite = 4;
// A long value widens its column only up to here.
constexpr double MaxBreite = 50;

// libxlsxwriter's own texts are English; the teacher reads what the error means here.
QString Fehlertext(lxw_error aFehler) {
    // Codes not named below fall to the default, which gives the number.
    switch (aFehler) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return u"Der Arbeitsspeicher reicht nicht aus."_s;
    case LXW_ERROR_CREATING_XLSX_FILE:
        return u"Die Datei kann im temporären Ordner nicht angelegt werden."_s;
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
        return u"Eine temporäre Datei kann nicht geschrieben oder gelesen werden; womöglich ist "
               "der Datenträger voll."_s;
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return u"Ihre Teile lassen sich nicht zu einer Datei packen; womöglich ist der "
               "Datenträger voll."_s;
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
    case LXW_ERROR_SHEETNAME_ALREADY_USED:
        return u"Ein Blattname ist für Excel ungültig."_s;
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return u"Ein Wert ist länger als die 32.767 Zeichen, die eine Excel-Zelle fasst."_s;
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return u"Ein Blatt hätte mehr Zeilen oder Spalten, als Excel erlaubt."_s;
    default:
        return u"Die Bibliothek für Excel-Dateien meldet den Fehler Nummer %1."_s.arg(int(aFehler));
    }
}

// Never returns: each failure of the workbook ends in this throw with the common opening sentence.
[[noreturn]] void Scheitern(const QString &aGrund) {
    throw EVeltarisError(u"Die Arbeitsmappe kann nicht geschrieben werden. %1"_s.arg(aGrund));
}

[[noreturn]] void Fehler(lxw_error aFehler) {
    Scheitern(Fehlertext(aFehler));
}

// Wraps every library call that returns a code; LXW_NO_ERROR passes silently.
void Pruefen(lxw_error aFehler) {
    if (aFehler != LXW_NO_ERROR)
        Fehler(aFehler);
}

// A name Excel takes that no earlier sheet has (letter case aside): forbidden characters
// become "-", a second "Mathe" becomes "Mathe (2)".
QString Blattname(const QString &aName, QSet<QString> &aVergeben) {
    // Uniqueness is checked on lowercased names, so "MATHE" clashes with an earlier "Mathe".
    QString name = aName.trimmed();
    for (QChar &c : name)
        if (VerboteneZeichen.contains(c))
            c = u'-';
    // Cut to the limit first; the suffix loop then cuts further so the total stays at 31.
    name.truncate(BlattnameLaenge);
    // Excel refuses an apostrophe at either end.
    while (name.startsWith(u'\'') || name.endsWith(u'\''))
        name.remove(name.startsWith(u'\'') ? 0 : name.size() - 1, 1);
    // Trimming and removing apostrophes can leave nothing, as with "''"; Excel needs a name.
    if (name.isEmpty())
        name = u"Kurs"_s;
    QString kandidat = name;
    for (int n = 2; aVergeben.contains(kandidat.toLower()); ++n) {
        const QString zusatz = u" (%1)"_s.arg(n);
        // A 31-character name taken twice keeps its first 27 characters plus " (2)", 31 in all; a
        // third clash gives " (3)".
        kandidat = name.left(BlattnameLaenge - zusatz.size()) + zusatz;
    }
    aVergeben.insert(kandidat.toLower());
    return kandidat;
}

// The widest value of each column below the block, in characters, with a little room.
QList<double> Spaltenbreiten(const TExportBlatt &aBlatt) {
    // One width per header column, starting at MinBreite.
    QList<double> breiten(aBlatt.Spalten.size(), MinBreite);
    const QList<QStringList> tabelle = aBlatt.Tabelle();
    // Only the header row and pupil rows are measured, so long block values do not widen a column;
    // cells beyond the headers are ignored.
    for (qsizetype row = aBlatt.SpaltenZeile(); row < tabelle.size(); ++row)
        for (qsizetype spalte = 0; spalte < qMin(tabelle[row].size(), breiten.size()); ++spalte)
            breiten[spalte] =
                qBound(breiten[spalte], double(tabelle[row][spalte].size()) + 2, MaxBreite);
    return breiten;
}

void BlattSchreiben(lxw_workbook *aMappe, const TExportBlatt &aBlatt, const QString &aName,
                    lxw_format *aText, lxw_format *aFett) {
    const QByteArray name = aName.toUtf8();
    // Checked first so an invalid name is reported with its own reason; a null from the add after
    // that is reported as lack of memory.
    Pruefen(workbook_validate_sheet_name(aMappe, name.constData()));
    lxw_worksheet *blatt = workbook_add_worksheet(aMappe, name.constData());
    if (!blatt)
        Fehler(LXW_ERROR_MEMORY_MALLOC_FAILED);
    // Columns beyond Arten count as text, as the header rule says.
    const auto art = [&](qsizetype aSpalte) {
        return aBlatt.Arten.value(aSpalte, TSpaltenArt::Text);
    };
    const QList<double> breiten = Spaltenbreiten(aBlatt);
    // Text columns get the "@" format; columns of counts or points keep the general one, nullptr.
    for (qsizetype spalte = 0; spalte < breiten.size(); ++spalte)
        // A column of numbers takes what is typed into it later as numbers as well.
        Pruefen(worksheet_set_column(blatt, lxw_col_t(spalte), lxw_col_t(spalte), breiten[spalte],
                                     art(spalte) == TSpaltenArt::Text ? aText : nullptr));
    // Names and headers stay in sight while scrolling.
    worksheet_freeze_panes(blatt, lxw_row_t(aBlatt.SpaltenZeile() + 1), 1);
    // With a four-line block, SpaltenZeile is 5: rows 0 to 5 hold block, empty line and headers,
    // stay frozen above the panes, and only rows from 6 on may become numbers.
    const QList<QStringList> tabelle = aBlatt.Tabelle();
    for (qsizetype row = 0; row < tabelle.size(); ++row)
        for (qsizetype spalte = 0; spalte < tabelle[row].size(); ++spalte) {
            const QString &text = tabelle[row][spalte];
            // An empty value writes nothing, so the cell stays blank rather than holding an empty
            // string.
            if (text.isEmpty())
                continue;
            if (const std::optional<int> zahl =
                    row > aBlatt.SpaltenZeile() ? Zahlenwert(art(spalte), text) : std::nullopt) {
                Pruefen(worksheet_write_number(blatt, lxw_row_t(row), lxw_col_t(spalte), *zahl,
                                               nullptr));
                continue;
            }
            // The block's labels and the column headers.
            const bool fett =
                row == aBlatt.SpaltenZeile() || (row < aBlatt.SpaltenZeile() && spalte == 0);
            Pruefen(worksheet_write_string(blatt, lxw_row_t(row), lxw_col_t(spalte),
                                           text.toUtf8().constData(), fett ? aFett : aText));
        }
}

} // namespace

void XlsxPruefen(const QString &aDatei, qsizetype aBlaetter) {
    // Added to each failure below, since both kinds point to a full disk.
    const QString voll = u"Womöglich ist der Datenträger für temporäre Dateien voll."_s;
    std::unique_ptr<TZipArchive> mappe;
    try {
        // If the zip cannot be opened at all, the file was left incomplete.
        mappe = TZipArchive::OpenForReading(aDatei);
    } catch (const EVeltarisError &) {
        Scheitern(u"Sie ist unvollständig geblieben. "_s + voll);
    }
    // The content types, the workbook and one worksheet per sheet, numbered from 1 in the order
    // they were added.
    QStringList teile{u"[Content_Types].xml"_s, u"xl/workbook.xml"_s};
    for (qsizetype blatt = 1; blatt <= aBlaetter; ++blatt)
        teile.append(u"xl/worksheets/sheet%1.xml"_s.arg(blatt));
    for (const QString &teil : teile) {
        // Read whole, so each part inflates and its checksum is compared.
        try {
            // Only a part found and read in full is passed over; a missing part and a read error
            // both end in the Scheitern below.
            if (const int index = mappe->FindMember(teil); index >= 0) {
                mappe->ReadMember(index);
                continue;
            }
        } catch (const EVeltarisError &) {
        }
        Scheitern(u"Ihr Teil „%1“ fehlt oder ist beschädigt. "_s.arg(teil) + voll);
    }
}

QByteArray XlsxErzeugen(const QList<TExportBlatt> &aBlaetter) {
    // The folder and all its files are removed when this function returns or throws.
    const QTemporaryDir ordner;
    if (!ordner.isValid())
        throw EVeltarisError(
            u"Für die Arbeitsmappe fehlt ein temporärer Ordner: %1"_s.arg(ordner.errorString()));
    const QString datei = ordner.filePath(u"Mappe.xlsx"_s);
    // The library's own temporary files go there too, not into the system's folder.
    QByteArray temporaer = QFile::encodeName(ordner.path());
    lxw_workbook_options optionen{};
    optionen.tmpdir = temporaer.data();
    // The file itself is written only when the workbook is closed.
    lxw_workbook *mappe = workbook_new_opt(QFile::encodeName(datei).constData(), &optionen);
    if (!mappe)
        Fehler(LXW_ERROR_CREATING_TMPFILE);
    // Two text formats: a plain one for values, and a bold one for block labels and headers.
    lxw_format *text = workbook_add_format(mappe);
    format_set_num_format_index(text, TextFormat);
    lxw_format *fett = workbook_add_format(mappe);
    format_set_num_format_index(fett, TextFormat);
    format_set_bold(fett);
    // Collects the lowercased names across all sheets for Blattname.
    QSet<QString> namen;
    try {
        for (const TExportBlatt &blatt : aBlaetter)
            BlattSchreiben(mappe, blatt, Blattname(blatt.Name, namen), text, fett);
    } catch (...) {
        workbook_close(mappe);
        throw;
    }
    // The close writes the file, so its error is checked before the file is checked and read.
    Pruefen(workbook_close(mappe));
    XlsxPruefen(datei, aBlaetter.size());
    // Read before returning, while the temporary folder still exists.
    return ReadWholeFile(datei);
}
