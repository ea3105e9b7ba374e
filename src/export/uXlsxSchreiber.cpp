#include "uXlsxSchreiber.h"

#include "uDateien.h"
#include "uErrors.h"

#include <QSet>
#include <QTemporaryDir>
#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace {

// Excel's limits for a worksheet name.
constexpr qsizetype BlattnameLaenge = 31;
const QString VerboteneZeichen = u"[]:*?/\\"_s;

// The built-in number format "@": what is typed into the cell later stays text as well.
constexpr uint8_t TextFormat = 49;

constexpr double MinBreite = 4;
constexpr double MaxBreite = 50;

[[noreturn]] void Fehler(lxw_error aFehler) {
    throw EVeltarisError(u"Die Arbeitsmappe kann nicht geschrieben werden: %1"_s.arg(
        QString::fromUtf8(lxw_strerror(aFehler))));
}

void Pruefen(lxw_error aFehler) {
    if (aFehler != LXW_NO_ERROR)
        Fehler(aFehler);
}

// A name Excel takes that no earlier sheet has (letter case aside): forbidden characters
// become "-", a second "Mathe" becomes "Mathe (2)".
QString Blattname(const QString &aName, QSet<QString> &aVergeben) {
    QString name = aName.trimmed();
    for (QChar &c : name)
        if (VerboteneZeichen.contains(c))
            c = u'-';
    name.truncate(BlattnameLaenge);
    // Excel refuses an apostrophe at either end.
    while (name.startsWith(u'\'') || name.endsWith(u'\''))
        name.remove(name.startsWith(u'\'') ? 0 : name.size() - 1, 1);
    if (name.isEmpty())
        name = u"Kurs"_s;
    QString kandidat = name;
    for (int n = 2; aVergeben.contains(kandidat.toLower()); ++n) {
        const QString zusatz = u" (%1)"_s.arg(n);
        kandidat = name.left(BlattnameLaenge - zusatz.size()) + zusatz;
    }
    aVergeben.insert(kandidat.toLower());
    return kandidat;
}

// The widest value of each column below the block, in characters, with a little room.
QList<double> Spaltenbreiten(const TExportBlatt &aBlatt) {
    QList<double> breiten(aBlatt.Spalten.size(), MinBreite);
    const QList<QStringList> tabelle = aBlatt.Tabelle();
    for (qsizetype row = aBlatt.SpaltenZeile(); row < tabelle.size(); ++row)
        for (qsizetype spalte = 0; spalte < qMin(tabelle[row].size(), breiten.size()); ++spalte)
            breiten[spalte] =
                qBound(breiten[spalte], double(tabelle[row][spalte].size()) + 2, MaxBreite);
    return breiten;
}

void BlattSchreiben(lxw_workbook *aMappe, const TExportBlatt &aBlatt, const QString &aName,
                    lxw_format *aText, lxw_format *aFett) {
    const QByteArray name = aName.toUtf8();
    Pruefen(workbook_validate_sheet_name(aMappe, name.constData()));
    lxw_worksheet *blatt = workbook_add_worksheet(aMappe, name.constData());
    if (!blatt)
        Fehler(LXW_ERROR_MEMORY_MALLOC_FAILED);
    const QList<double> breiten = Spaltenbreiten(aBlatt);
    for (qsizetype spalte = 0; spalte < breiten.size(); ++spalte)
        Pruefen(worksheet_set_column(blatt, lxw_col_t(spalte), lxw_col_t(spalte), breiten[spalte],
                                     aText));
    // Names and headers stay in sight while scrolling.
    worksheet_freeze_panes(blatt, lxw_row_t(aBlatt.SpaltenZeile() + 1), 1);
    const QList<QStringList> tabelle = aBlatt.Tabelle();
    for (qsizetype row = 0; row < tabelle.size(); ++row)
        for (qsizetype spalte = 0; spalte < tabelle[row].size(); ++spalte) {
            const QString &text = tabelle[row][spalte];
            if (text.isEmpty())
                continue;
            // The block's labels and the column headers.
            const bool fett =
                row == aBlatt.SpaltenZeile() || (row < aBlatt.SpaltenZeile() && spalte == 0);
            Pruefen(worksheet_write_string(blatt, lxw_row_t(row), lxw_col_t(spalte),
                                           text.toUtf8().constData(), fett ? aFett : aText));
        }
}

} // namespace

QByteArray XlsxErzeugen(const QList<TExportBlatt> &aBlaetter) {
    const QTemporaryDir ordner;
    if (!ordner.isValid())
        throw EVeltarisError(
            u"Für die Arbeitsmappe fehlt ein temporärer Ordner: %1"_s.arg(ordner.errorString()));
    const QString datei = ordner.filePath(u"Mappe.xlsx"_s);
    lxw_workbook *mappe = workbook_new(datei.toLocal8Bit().constData());
    if (!mappe)
        Fehler(LXW_ERROR_CREATING_TMPFILE);
    lxw_format *text = workbook_add_format(mappe);
    format_set_num_format_index(text, TextFormat);
    lxw_format *fett = workbook_add_format(mappe);
    format_set_num_format_index(fett, TextFormat);
    format_set_bold(fett);
    QSet<QString> namen;
    try {
        for (const TExportBlatt &blatt : aBlaetter)
            BlattSchreiben(mappe, blatt, Blattname(blatt.Name, namen), text, fett);
    } catch (...) {
        workbook_close(mappe);
        throw;
    }
    Pruefen(workbook_close(mappe));
    return ReadWholeFile(datei);
}
