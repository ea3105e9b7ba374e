// The export read back as a spreadsheet program reads it: every value as the course grid
// shows it, as text, in both scales; the CSV's form; sheet and file names.

#include "uAnsichtZeilen.h"
#include "uCsvSchreiber.h"
#include "uDateiHelfer.h"
#include "uErrors.h"
#include "uExport.h"
#include "uExportFixture.h"
#include "uNotenGridModel.h"
#include "uRegional.h"
#include "uTabellenLeser.h"
#include "uTestUmgebung.h"
#include "uXlsxSchreiber.h"
#include "uZensuren.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

// Registers TExportFormat with the meta-type system so it can be a QTest data column and be read
// with QFETCH.
Q_DECLARE_METATYPE(TExportFormat)

namespace {

// The rows of the pupils start below the block (4 lines), an empty line and the headers.
constexpr int ErsteSchuelerzeile = 6;

// Drops the empty fields at the end of each row, e.g. {"a", "", ""} becomes {"a"} and an all-empty
// row becomes {}, so a CSV record, which keeps its empty fields, compares equal to a workbook row
// from Texte(), which is trimmed the same way.
QList<QStringList> OhneLeereEnden(QList<QStringList> aZeilen) {
    for (QStringList &zeile : aZeilen)
        while (!zeile.isEmpty() && zeile.last().isEmpty())
            zeile.removeLast();
    return aZeilen;
}

// Removes the three bytes of the byte-order mark without looking at them; csvForm checks the mark
// itself before calling this.
QString CsvText(const QByteArray &aDaten) {
    return QString::fromUtf8(aDaten.mid(3));
}

} // namespace

// Each slot works on a fresh notebook from init, while the temporary folder lasts for the whole
// object, so slots that reuse a file name overwrite the earlier file.
class TstExport : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void wieImGrid_data();
    void wieImGrid();
    void heikleWerte_data();
    void heikleWerte();
    void zahlOderText_data();
    void zahlOderText();
    void arbeitsmappeFormate();
    void csvForm_data();
    void csvForm();
    void alleKurse();
    void blattnamen_data();
    void blattnamen();
    void dateiname_data();
    void dateiname();
    void formatVonDatei_data();
    void formatVonDatei();
    void schreibfehlerLaesstDateiStehen();
    void csvFormeln_data();
    void csvFormeln();
    void soPrivatWieDieNotendatei_data();
    void soPrivatWieDieNotendatei();
    void unvollstaendigeMappe_data();
    void unvollstaendigeMappe();

private:
    // The second argument is always false here; both init and cleanup return to the note scale, so
    // a slot that switches to points leaves no trace for the next.
    void Skala(bool aPunkte) { NotenlisteAufbauen(aPunkte, false); }
    TNote *Kurs(int aIndex) const { return FBuch->Noten().Items(aIndex); }
    // The sheet of course aIndex as the export builds it, and its grid beside it.
    TExportBlatt Blatt(int aIndex);
    // Builds the rows the course grid displays from the same pupils, comparer and FEingabe as
    // Blatt, so any difference comes from how the export renders values.
    QList<QStringList> Grid(int aIndex);
    // The table written in aFormat and read back, one list of rows per sheet (CSV: one).
    QList<QList<QStringList>> Zurueckgelesen(TExportFormat aFormat,
                                             const QList<TExportBlatt> &aBlaetter);
    QString Pfad(const QString &aName) const { return FDir.filePath(aName); }

    std::unique_ptr<TNotenbuch> FBuch;
    QTemporaryDir FDir;
    // Its Einzelwerte setting goes into both KursBlatt and the grid model, keeping the two sides
    // configured alike.
    TNotenEingabe FEingabe;
};

void TstExport::init() {
    // Set again for every slot because csvForm switches to an English locale.
    SetRegional(TRegionalSettings::German());
    FBuch = ExportNotenbuch();
    Skala(false);
}

void TstExport::cleanup() {
    FBuch.reset();
    Skala(false);
}

TExportBlatt TstExport::Blatt(int aIndex) {
    QList<TSchueler *> schueler =
        KursSchueler(*Kurs(aIndex), FBuch->Schueler().IdIndex(), TSchuelerKlasseComparer);
    TNote *note = Kurs(aIndex);
    return KursBlatt(FBuch->Header(), *note, TKursZeilen(schueler, note), FEingabe.Einzelwerte);
}

QList<QStringList> TstExport::Grid(int aIndex) {
    QList<TSchueler *> schueler =
        KursSchueler(*Kurs(aIndex), FBuch->Schueler().IdIndex(), TSchuelerKlasseComparer);
    TNote *note = Kurs(aIndex);
    TKursZeilen zeilen(schueler, note);
    TNotenGridModel modell(zeilen, *FBuch, FEingabe, u"Name"_s);
    // The model is filled for as many rows as the course has pupils.
    modell.Aktualisieren(int(schueler.size()));
    return GridTexte(modell);
}

QList<QList<QStringList>> TstExport::Zurueckgelesen(TExportFormat aFormat,
                                                    const QList<TExportBlatt> &aBlaetter) {
    // The file is Liste.xlsx or Liste.csv; heikleWerte reopens Liste.xlsx after this call and
    // relies on that name.
    const QString datei = Pfad(u"Liste."_s + Endung(aFormat));
    ExportSchreiben(datei, aFormat, aBlaetter);
    QList<QList<QStringList>> blaetter;
    // A CSV holds all sheets as consecutive blocks in one file, so it comes back as a single list
    // of rows whatever the number of sheets.
    if (aFormat == TExportFormat::Csv) {
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly))
            qFatal("CSV nicht lesbar");
        // The semicolon matches the German regional settings that init sets.
        blaetter.append(OhneLeereEnden(CsvLesen(CsvText(f.readAll()), u';')));
    } else {
        for (const TGelesenesBlatt &blatt : XlsxLesen(datei))
            blaetter.append(OhneLeereEnden(blatt.Texte()));
    }
    return blaetter;
}

void TstExport::wieImGrid_data() {
    QTest::addColumn<TExportFormat>("format");
    QTest::addColumn<bool>("punkte");
    QTest::newRow("xlsx, Noten") << TExportFormat::Xlsx << false;
    QTest::newRow("xlsx, Punkte") << TExportFormat::Xlsx << true;
    QTest::newRow("csv, Noten") << TExportFormat::Csv << false;
    QTest::newRow("csv, Punkte") << TExportFormat::Csv << true;
}

// Block, headers and every cell of both courses as the grid shows them.
void TstExport::wieImGrid() {
    QFETCH(TExportFormat, format);
    QFETCH(bool, punkte);
    Skala(punkte);
    for (int kurs = 0; kurs < FBuch->Noten().Count(); ++kurs) {
        // One course at a time, each written as a workbook or CSV with a single sheet.
        const QList<QList<QStringList>> gelesen = Zurueckgelesen(format, {Blatt(kurs)});
        QCOMPARE(gelesen.size(), 1);
        const QList<QStringList> tabelle = gelesen.first();
        // From row 5 on, the header row and the pupils' rows must equal the grid, its header row
        // included.
        QCOMPARE(tabelle.mid(ErsteSchuelerzeile - 1), Grid(kurs));
        // Row 4 is the empty line between the block and the header row.
        QCOMPARE(tabelle.value(ErsteSchuelerzeile - 2), QStringList());
        QCOMPARE(tabelle.value(0), (QStringList{u"Schuljahr"_s, u"2026/27, 1. Halbjahr"_s}));
        QCOMPARE(tabelle.value(1), (QStringList{u"Jahrgang/Klasse"_s, u"Q1"_s}));
        QCOMPARE(tabelle.value(2), (QStringList{u"Kurs"_s, Kurs(kurs)->Label()}));
    }
}

// What a spreadsheet makes of a value: text always, a number in both scales (hours), or a
// number only as points (a grade).
enum class TZelle { Text, Zahl, ZahlAlsPunkte };

void TstExport::heikleWerte_data() {
    QTest::addColumn<TExportFormat>("format");
    QTest::addColumn<bool>("punkte");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("zahl");
    // zeile counts from the first pupil's row; noten and punkte are the expected texts in each
    // scale; art decides whether the workbook cell is a number.
    struct TFall {
        const char *name;
        int zeile;
        int spalte;
        QString noten, punkte;
        TZelle art;
    };
    const QList<TFall> faelle{
        {"Name mit Umlauten", 0, spName, u"Äbt, Jörg"_s, u"Äbt, Jörg"_s, TZelle::Text},
        {"3-", 0, spK1, u"3-"_s, u"7"_s, TZelle::ZahlAlsPunkte},
        {"2+", 0, spK2, u"2+"_s, u"12"_s, TZelle::ZahlAlsPunkte},
        {"KG", 0, spKG, u"2-"_s, u"10"_s, TZelle::ZahlAlsPunkte},
        {"1+ als Note", 0, spNote, u"1+"_s, u"15"_s, TZelle::ZahlAlsPunkte},
        {"1+ als Teilnote", 0, spS1, u"1+"_s, u"15"_s, TZelle::ZahlAlsPunkte},
        {"Vorschlag", 0, spV, u"2"_s, u"11"_s, TZelle::ZahlAlsPunkte},
        {"leere Zelle", 1, spK1, QString(), QString(), TZelle::Text},
        {"E1", 1, spNote, u"E1"_s, u"E1"_s, TZelle::Text},
        {"E1 als Teilnote", 1, spS1, u"E1"_s, u"E1"_s, TZelle::Text},
        {"06 bleibt mit Null", 2, spNote, u"06"_s, u"06"_s, TZelle::Text},
        {"Kursart", 2, spKursart, u"GK"_s, u"GK"_s, TZelle::Text},
        {"Mahnung", 2, spMahnung, u"X"_s, u"X"_s, TZelle::Text},
        {"keine Mahnung", 0, spMahnung, QString(), QString(), TZelle::Text},
        {"Fehlstunden", 0, spFehl1, u"3"_s, u"3"_s, TZelle::Zahl},
        {"keine Fehlstunden", 0, spFehl2, u"0"_s, u"0"_s, TZelle::Zahl},
        {"Fehlstunden gesamt", 0, spFehl, u"3"_s, u"3"_s, TZelle::Zahl},
        {"unentschuldigt", 0, spuFehl, u"1"_s, u"1"_s, TZelle::Zahl},
        {"Name mit Anführungszeichen", 2, spName, u"Schmidt, Lea; \"Mia\""_s,
         u"Schmidt, Lea; \"Mia\""_s, TZelle::Text},
    };
    // Two formats, 19 cases and two scales give 76 rows. The number flag holds only in the
    // workbook, always for Zahl and for ZahlAlsPunkte only in points: "3-" stays the text "3-" as
    // a note but becomes the number 7 as points, and in CSV nothing is a number.
    for (const TExportFormat format : {TExportFormat::Xlsx, TExportFormat::Csv})
        for (const TFall &fall : faelle)
            for (const bool punkte : {false, true})
                QTest::addRow("%s, %s, %s", qPrintable(Endung(format)), fall.name,
                              punkte ? "Punkte" : "Noten")
                    << format << punkte << fall.zeile << fall.spalte
                    << (punkte ? fall.punkte : fall.noten)
                    << (format == TExportFormat::Xlsx &&
                        (fall.art == TZelle::Zahl ||
                         (punkte && fall.art == TZelle::ZahlAlsPunkte)));
}

// Values a spreadsheet program likes to turn into numbers, compared with fixed texts
// rather than the grid. In the workbook, hours and points are numbers to add up; grades as
// notes, codes and names stay texts.
void TstExport::heikleWerte() {
    QFETCH(TExportFormat, format);
    QFETCH(bool, punkte);
    QFETCH(int, zeile);
    QFETCH(int, spalte);
    QFETCH(QString, text);
    QFETCH(bool, zahl);
    Skala(punkte);
    const QList<QStringList> tabelle = Zurueckgelesen(format, {Blatt(0)}).value(0);
    // zeile is relative, so zeile 2 reads row 8.
    QCOMPARE(tabelle.value(ErsteSchuelerzeile + zeile).value(spalte), text);
    // The grade column's header follows the scale as well.
    QCOMPARE(tabelle.value(ErsteSchuelerzeile - 1).value(spNote), punkte ? u"Punkte"_s : u"Note"_s);
    // A CSV has no cell types, and an empty cell has no type to check.
    if (format != TExportFormat::Xlsx || text.isEmpty())
        return;
    // Reads the same file again, this time keeping each cell's type and style rather than just its
    // text.
    const TGeleseneZelle zelle = XlsxLesen(Pfad(u"Liste.xlsx"_s))
                                     .value(0)
                                     .Zellen.value(ErsteSchuelerzeile + zeile)
                                     .value(spalte);
    QCOMPARE(zelle.IstText, !zahl);
    // A text is a shared string in the text format; a number is neither, so both flags are the
    // opposite of zahl.
    QCOMPARE(zelle.TextFormat, !zahl);
}

void TstExport::zahlOderText_data() {
    QTest::addColumn<int>("art");
    QTest::addColumn<QString>("wert");
    QTest::addColumn<bool>("zahl");

    // The data column holds int, so each kind is passed as int and turned back with
    // TSpaltenArt(art).
    const int text = int(TSpaltenArt::Text), anzahl = int(TSpaltenArt::Anzahl),
              punkte = int(TSpaltenArt::Punkte);
    QTest::newRow("Stunden 3") << anzahl << u"3"_s << true;
    QTest::newRow("Stunden 0") << anzahl << u"0"_s << true;
    QTest::newRow("Stunden 255") << anzahl << u"255"_s << true;
    QTest::newRow("Punkte 15") << punkte << u"15"_s << true;
    QTest::newRow("Punkte 0") << punkte << u"0"_s << true;
    // Beyond 0 to 15 or written with a leading zero, a sign, a suffix or a decimal comma, and "AT"
    // as no number at all: each stays text even in a points column.
    QTest::newRow("Punkte 16") << punkte << u"16"_s << false;
    QTest::newRow("Punkte 06") << punkte << u"06"_s << false;
    QTest::newRow("Punkte +3") << punkte << u"+3"_s << false;
    QTest::newRow("Punkte -1") << punkte << u"-1"_s << false;
    QTest::newRow("Punkte AT") << punkte << u"AT"_s << false;
    QTest::newRow("Punkte 3-") << punkte << u"3-"_s << false;
    QTest::newRow("Punkte 2,5") << punkte << u"2,5"_s << false;
    QTest::newRow("Text 10") << text << u"10"_s << false;
}

// The column's kind decides, not the look of the value: a name "10" stays text, and so does
// any value that is no count or points in a column of numbers.
void TstExport::zahlOderText() {
    QFETCH(int, art);
    QFETCH(QString, wert);
    QFETCH(bool, zahl);
    TExportBlatt blatt;
    blatt.Name = u"Kurs"_s;
    blatt.Spalten = {u"Name"_s, u"Wert"_s};
    blatt.Arten = {TSpaltenArt::Text, TSpaltenArt(art)};
    blatt.Zeilen = {{u"10"_s, wert}};
    const QString datei = Pfad(u"Zahlen.xlsx"_s);
    ExportSchreiben(datei, TExportFormat::Xlsx, {blatt});
    const QList<TGeleseneZelle> zeile =
        XlsxLesen(datei).value(0).Zellen.value(blatt.SpaltenZeile() + 1);
    QCOMPARE(zeile.value(0).Text, u"10"_s);
    // The name column is of kind Text, so "10" stays a shared string although it looks like a
    // number.
    QVERIFY(zeile.value(0).IstText);
    QCOMPARE(zeile.value(1).Text, wert);
    QCOMPARE(zeile.value(1).IstText, !zahl);
    // The CSV is text by nature: the same either way.
    TExportBlatt ohneArten = blatt;
    ohneArten.Arten.clear();
    // A sheet without kinds gives the same bytes, so the kinds only matter in the workbook.
    QCOMPARE(CsvErzeugen({blatt}, u';'), CsvErzeugen({ohneArten}, u';'));
}

// Every text a shared string in the text format, numbers only among the pupils' values;
// the headers and the block's labels bold, nothing else; each column as wide as its longest
// value.
void TstExport::arbeitsmappeFormate() {
    const QString datei = Pfad(u"Text.xlsx"_s);
    ExportSchreiben(datei, TExportFormat::Xlsx, {Blatt(0)});
    const QList<TGelesenesBlatt> blaetter = XlsxLesen(datei);
    QCOMPARE(blaetter.size(), 1);
    const TGelesenesBlatt &blatt = blaetter.first();
    int zellen = 0;
    for (int row = 0; row < blatt.Zellen.size(); ++row)
        for (int spalte = 0; spalte < blatt.Zellen[row].size(); ++spalte) {
            const TGeleseneZelle &zelle = blatt.Zellen[row][spalte];
            if (zelle.Text.isEmpty())
                continue;
            ++zellen;
            const QByteArray wo =
                u"Zeile %1, Spalte %2: %3"_s.arg(row).arg(spalte).arg(zelle.Text).toUtf8();
            // A text cell must carry the text format; a cell that is not text may only sit among
            // the pupils' rows, from row 6 on.
            QVERIFY2(zelle.IstText ? zelle.TextFormat : row >= ErsteSchuelerzeile, wo.constData());
            // Bold belongs to the header row 5 and to the labels in column 0 of the block rows 0
            // to 3.
            const bool kopf =
                row == ErsteSchuelerzeile - 1 || (row < ErsteSchuelerzeile - 1 && spalte == 0);
            QVERIFY2(zelle.Fett == kopf, wo.constData());
            // Widths are compared with the length in characters and only from row 4 on, so a long
            // value in the block, such as a teacher's full name, may overflow its column.
            QVERIFY2(blatt.Breiten.value(spalte) >= zelle.Text.size() ||
                         row < ErsteSchuelerzeile - 1,
                     wo.constData());
        }
    // The block, 17 headers and at least a name per pupil.
    QVERIFY(zellen > 8 + SpaltenAnzahl + 3);
}

void TstExport::csvForm_data() {
    QTest::addColumn<QLocale>("gebiet");
    QTest::addColumn<QChar>("trenner");
    QTest::newRow("deutsch") << QLocale(QLocale::German, QLocale::Germany) << QChar(u';');
    QTest::newRow("englisch") << QLocale(QLocale::English, QLocale::UnitedStates) << QChar(u',');
}

// Byte-order mark, CR LF and nothing else as line end, every field in quotes, the regional
// separator; a field holding a quote and a separator stays one field.
void TstExport::csvForm() {
    QFETCH(QLocale, gebiet);
    QFETCH(QChar, trenner);
    // The separator follows the regional settings; init restores the German ones before the next
    // slot.
    SetRegional(TRegionalSettings::FromLocale(gebiet));
    const QString datei = Pfad(u"Form.csv"_s);
    ExportSchreiben(datei, TExportFormat::Csv, {Blatt(0)});
    QFile f(datei);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray daten = f.readAll();
    QVERIFY(daten.startsWith("\xEF\xBB\xBF"));
    QVERIFY(daten.endsWith("\r\n"));
    // Equal counts mean every \n stands in a CR LF, and with the next line every \r too, so no
    // bare line end occurs.
    QCOMPARE(daten.count('\n'), daten.count("\r\n"));
    QCOMPARE(daten.count('\r'), daten.count("\r\n"));
    const QString text = CsvText(daten);
    QVERIFY(text.contains(u"\"Äbt, Jörg\""_s));
    // Each line is its fields, each quoted with inner quotes doubled, and nothing else.
    const QStringList zeilen = text.split(u"\r\n"_s);
    // Nine lines (four block lines, the empty line, the header and three pupils), and split adds
    // an empty string after the final CR LF.
    QCOMPARE(zeilen.size(), ErsteSchuelerzeile + 3 + 1);
    for (int row = 0; row < ErsteSchuelerzeile + 3; ++row) {
        // value(0) takes the one record of that line; the empty line parses to no record at all,
        // so its felder is empty.
        const QStringList felder = CsvLesen(zeilen[row], trenner).value(0);
        // Rows 0 to 3 are label and value pairs, row 4 is the empty line, the rest are full rows.
        QCOMPARE(felder.size(), row < ErsteSchuelerzeile - 2    ? 2
                                : row == ErsteSchuelerzeile - 2 ? 0
                                                                : SpaltenAnzahl);
        QStringList zitiert;
        for (QString feld : felder)
            zitiert.append(u'"' + feld.replace(u"\""_s, u"\"\""_s) + u'"');
        // Rebuilding the line from its parsed fields and comparing it as text shows every field is
        // quoted and nothing, not even a space, stands outside the quotes.
        QCOMPARE(zitiert.join(trenner), zeilen[row]);
    }
    // Row 8 is the third pupil, whose name with a semicolon and quotes must read back as one
    // field.
    QCOMPARE(CsvLesen(text, trenner).value(ErsteSchuelerzeile + 2).value(spName),
             u"Schmidt, Lea; \"Mia\""_s);
}

// A name or text a spreadsheet would run as a formula is written as text; grades and
// numbers stay as they are.
void TstExport::csvFormeln_data() {
    QTest::addColumn<QString>("wert");
    QTest::addColumn<QString>("geschrieben");
    QTest::newRow("=") << u"=1+2"_s << u"'=1+2"_s;
    QTest::newRow("+") << u"+SUMME(A1)"_s << u"'+SUMME(A1)"_s;
    QTest::newRow("- vor Text") << u"-Kowalski"_s << u"'-Kowalski"_s;
    QTest::newRow("@") << u"@HYPERLINK(\"x\")"_s << u"'@HYPERLINK(\"x\")"_s;
    // A leading tab or carriage return is caught as well, and the apostrophe goes before it.
    QTest::newRow("Tabulator") << u"\t=1"_s << u"'\t=1"_s;
    QTest::newRow("Wagenrücklauf") << u"\r=1"_s << u"'\r=1"_s;
    // A minus only counts before text; a number, a number with a decimal comma and a lone minus
    // keep their form.
    QTest::newRow("negative Zahl") << u"-3"_s << u"-3"_s;
    QTest::newRow("Zahl mit Komma") << u"-1,5"_s << u"-1,5"_s;
    QTest::newRow("Minus allein") << u"-"_s << u"-"_s;
    QTest::newRow("Note 3-") << u"3-"_s << u"3-"_s;
    QTest::newRow("Note 2+") << u"2+"_s << u"2+"_s;
    // Only the first character decides, so an equals sign inside a name is left alone.
    QTest::newRow("= mitten im Namen") << u"Meyer=Lange, Ina"_s << u"Meyer=Lange, Ina"_s;
}
void TstExport::csvFormeln() {
    QFETCH(QString, wert);
    QFETCH(QString, geschrieben);
    TExportBlatt blatt;
    blatt.Name = u"D-GK1"_s;
    blatt.Spalten = {u"Name"_s, u"Note"_s};
    blatt.Zeilen = {{wert, u"3-"_s}};
    // CsvErzeugen returns the bytes without writing a file.
    const QString text = CsvText(CsvErzeugen({blatt}, u';'));
    QString zitiert = geschrieben;
    // Quotes in the expected value are doubled as in the file, so '@HYPERLINK("x")' is matched as
    // '@HYPERLINK(""x"")'.
    zitiert.replace(u'"', u"\"\""_s);
    // The pupil row is the last line, so the end of the text holds its two fields.
    QVERIFY2(text.endsWith(u"\"%1\";\"3-\"\r\n"_s.arg(zitiert)), qPrintable(text));
}

// A sheet about pupils is no more readable than the grade file it comes from.
void TstExport::soPrivatWieDieNotendatei_data() {
    QTest::addColumn<int>("notendatei");
    QTest::addColumn<int>("ausgabe");
    QTest::newRow("privat") << 0600 << 0600;
    QTest::newRow("mit der Gruppe geteilt") << 0640 << 0640;
    QTest::newRow("für alle lesbar") << 0644 << 0644;
}
void TstExport::soPrivatWieDieNotendatei() {
    QFETCH(int, notendatei);
    QFETCH(int, ausgabe);
    NUR_MIT_DATEIRECHTEN();
    // Under umask 022 a plain new file would get 0644, so the 0600 and 0640 rows only pass if the
    // output takes its mode from the archive.
    const mode_t umaskVorher = ::umask(022);
    const QString archiv = Pfad(u"Noten.velt"_s);
    FBuch->Speichern(archiv);
    QVERIFY(::chmod(QFile::encodeName(archiv).constData(), mode_t(notendatei)) == 0);
    for (const TExportFormat format : {TExportFormat::Xlsx, TExportFormat::Csv}) {
        // A new file each: one replaced keeps its own mode.
        const QString datei = Pfad(u"Kurs-%1.%2"_s.arg(notendatei, 0, 8).arg(Endung(format)));
        ExportSchreiben(datei, format, {Blatt(0)});
        // Both sides are octal digits as text, e.g. "640".
        QCOMPARE(DateiRechte(datei), QString::number(ausgabe, 8));
    }
    ::umask(umaskVorher);
}

// Every course in file order: a sheet each with a name Excel takes, or one CSV block each.
void TstExport::alleKurse() {
    // The pupils are sorted with the same comparer that KursBlaetter and Grid are given.
    FBuch->SchuelerSortieren(TSchuelerKlasseComparer);
    const QList<TExportBlatt> blaetter =
        KursBlaetter(FBuch->Header(), FBuch->Noten(), FBuch->Schueler().IdIndex(),
                     TSchuelerKlasseComparer, FEingabe.Einzelwerte);
    const QString mappe = Pfad(u"Alle.xlsx"_s);
    ExportSchreiben(mappe, TExportFormat::Xlsx, blaetter);
    const QList<TGelesenesBlatt> gelesen = XlsxLesen(mappe);
    QCOMPARE(gelesen.size(), 2);
    QCOMPARE(gelesen[0].Name, u"D-GK1"_s);
    QCOMPARE(gelesen[1].Name, u"Ku-Mu GK"_s);
    // Each sheet, from its header row on, must equal the grid of its course.
    for (int kurs = 0; kurs < 2; ++kurs)
        QCOMPARE(OhneLeereEnden(gelesen[kurs].Texte()).mid(ErsteSchuelerzeile - 1), Grid(kurs));
    // Row 3 is the teacher line, which differs between the two courses.
    QCOMPARE(gelesen[1].Texte().value(3), (QStringList{u"Lehrkraft"_s, u"KRA"_s}));
    QCOMPARE(gelesen[0].Texte().value(3),
             (QStringList{u"Lehrkraft"_s, u"OStR Bärbel Ähnlich (BÄR)"_s}));

    const QList<QStringList> csv = Zurueckgelesen(TExportFormat::Csv, blaetter).value(0);
    // Grid(0) has four rows, header and three pupils, so the first block takes 6 + 4 - 1 = 9 rows,
    // row 9 is the empty line between blocks and the second block starts at row 10.
    const qsizetype laenge = ErsteSchuelerzeile + Grid(0).size() - 1;
    QCOMPARE(csv.mid(0, laenge), OhneLeereEnden(gelesen[0].Texte()));
    QCOMPARE(csv.value(laenge), QStringList());
    QCOMPARE(csv.mid(laenge + 1), OhneLeereEnden(gelesen[1].Texte()));

    // A course label as last argument limits the list to that course.
    QVERIFY(KursBlaetter(FBuch->Header(), FBuch->Noten(), FBuch->Schueler().IdIndex(),
                         TSchuelerKlasseComparer, true, u"Ku/Mu GK"_s)
                .size() == 1);
}

void TstExport::blattnamen_data() {
    QTest::addColumn<QStringList>("kurse");
    QTest::addColumn<QStringList>("blaetter");
    QTest::newRow("verbotene Zeichen")
        << QStringList{u"a[b]:c*d?e/f\\g"_s} << QStringList{u"a-b--c-d-e-f-g"_s};
    // Names are cut to 31 characters: "Sozialwissenschaften Zusatzkurs" is 31, so the trailing "
    // Q2" goes.
    QTest::newRow("zu lang") << QStringList{u"Sozialwissenschaften Zusatzkurs Q2"_s}
                             << QStringList{u"Sozialwissenschaften Zusatzkurs"_s};
    // Duplicates are found regardless of case and get " (2)", " (3)" by position; the first keeps
    // its name.
    QTest::newRow("gleich, auch ohne Groß und klein")
        << QStringList{u"M-GK1"_s, u"M-GK1"_s, u"m-gk1"_s}
        << QStringList{u"M-GK1"_s, u"M-GK1 (2)"_s, u"m-gk1 (3)"_s};
    // The suffix counts toward the 31: "Sozialwissenschaften Zusatz" (27) plus " (2)" (4) makes
    // 31.
    QTest::newRow("lang und doppelt")
        << QStringList{u"Sozialwissenschaften Zusatzkurs Q2"_s,
                       u"Sozialwissenschaften Zusatzkurs Q1"_s}
        << QStringList{u"Sozialwissenschaften Zusatzkurs"_s, u"Sozialwissenschaften Zusatz (2)"_s};
    // Apostrophes at either end are removed, and a blank label becomes "Kurs".
    QTest::newRow("Apostroph am Rand") << QStringList{u"'Kunst'"_s} << QStringList{u"Kunst"_s};
    QTest::newRow("leer") << QStringList{u" "_s} << QStringList{u"Kurs"_s};
    QTest::newRow("Umlaute") << QStringList{u"Erdkunde Übung"_s}
                             << QStringList{u"Erdkunde Übung"_s};
}

// Course labels Excel would refuse as sheet names are made valid, never dropped.
void TstExport::blattnamen() {
    QFETCH(QStringList, kurse);
    QFETCH(QStringList, blaetter);
    QList<TExportBlatt> liste;
    for (const QString &kurs : kurse)
        liste.append({kurs, {}, {u"Name"_s}, {{kurs}}, {}});
    const QString datei = Pfad(u"Namen.xlsx"_s);
    ExportSchreiben(datei, TExportFormat::Xlsx, liste);
    QStringList namen;
    for (const TGelesenesBlatt &blatt : XlsxLesen(datei)) {
        namen.append(blatt.Name);
        // Sheets come back in order, each holding its own original label, so renaming neither
        // dropped nor swapped any.
        QCOMPARE(blatt.Texte().value(2), QStringList{kurse.value(namen.size() - 1)});
    }
    QCOMPARE(namen, blaetter);
}

void TstExport::dateiname_data() {
    QTest::addColumn<QString>("was");
    QTest::addColumn<TExportFormat>("format");
    QTest::addColumn<QString>("name");
    // A fixed date keeps the name predictable; it follows the label as year-month-day.
    QTest::newRow("Kurs") << u"D-GK1"_s << TExportFormat::Xlsx << u"D-GK1 2026-12-14.xlsx"_s;
    QTest::newRow("CSV") << u"Alle Kurse"_s << TExportFormat::Csv << u"Alle Kurse 2026-12-14.csv"_s;
    QTest::newRow("Schrägstrich") << u"Ku/Mu GK"_s << TExportFormat::Xlsx
                                  << u"Ku-Mu GK 2026-12-14.xlsx"_s;
    QTest::newRow("Zeichen, die Windows verbietet")
        << u"a:b*c?d\"e<f>g|h\\i"_s << TExportFormat::Csv << u"a-b-c-d-e-f-g-h-i 2026-12-14.csv"_s;
}

void TstExport::dateiname() {
    QFETCH(QString, was);
    QFETCH(TExportFormat, format);
    QFETCH(QString, name);
    QCOMPARE(ExportDateiname(was, QDate(2026, 12, 14), format), name);
}

void TstExport::formatVonDatei_data() {
    QTest::addColumn<QString>("datei");
    QTest::addColumn<int>("format");
    QTest::newRow("xlsx") << u"/a/Liste.xlsx"_s << int(TExportFormat::Xlsx);
    QTest::newRow("XLSX") << u"Liste.XLSX"_s << int(TExportFormat::Xlsx);
    QTest::newRow("csv") << u"Liste 2026-12-14.csv"_s << int(TExportFormat::Csv);
    // Only .xlsx and .csv count, in any case; .xls, .velt and a bare "xlsx" without a dot give no
    // format.
    QTest::newRow("xls") << u"Liste.xls"_s << -1;
    QTest::newRow("velt") << u"Kurs.velt"_s << -1;
    QTest::newRow("ohne Endung") << u"xlsx"_s << -1;
}

void TstExport::formatVonDatei() {
    QFETCH(QString, datei);
    QFETCH(int, format);
    const std::optional<TExportFormat> gefunden = FormatVonDatei(datei);
    // No format is mapped to -1 so it compares with the data column.
    QCOMPARE(gefunden ? int(*gefunden) : -1, format);
}

// A write that fails says why in German and leaves the earlier file as it was.
void TstExport::schreibfehlerLaesstDateiStehen() {
    for (const TExportFormat format : {TExportFormat::Xlsx, TExportFormat::Csv}) {
        // The folder "fehlt" does not exist, so the file cannot be created; the call must throw,
        // and the folder must not appear.
        QVERIFY_THROWS_EXCEPTION(
            EVeltarisError,
            ExportSchreiben(Pfad(u"fehlt/Liste."_s + Endung(format)), format, {Blatt(0)}));
        QVERIFY(!QFileInfo::exists(Pfad(u"fehlt"_s)));
    }
    // A file with known content at the place the next export will fail to write.
    const QString datei = Pfad(u"Alt.xlsx"_s);
    QFile alt(datei);
    QVERIFY(alt.open(QIODevice::WriteOnly));
    alt.write("vorher");
    alt.close();
    // Excel refuses a cell text over 32767 characters; the workbook fails as a whole.
    TExportBlatt zuLang = Blatt(0);
    // 40000 characters in the first pupil's name cell, beyond the 32767 a cell may hold.
    zuLang.Zeilen[0][spName] = QString(40000, u'x');
    try {
        ExportSchreiben(datei, TExportFormat::Xlsx, {zuLang});
        QFAIL("ein zu langer Text wurde geschrieben");
    } catch (const EVeltarisError &e) {
        QCOMPARE(e.Message(), u"Die Arbeitsmappe kann nicht geschrieben werden. Ein Wert ist "
                              "länger als die 32.767 Zeichen, die eine Excel-Zelle fasst."_s);
    }
    // After the failed write the old content must still be there.
    QVERIFY(alt.open(QIODevice::ReadOnly));
    QCOMPARE(alt.readAll(), QByteArray("vorher"));
}

// What libxlsxwriter leaves when its disk fills up: the workbook is not handed on, and the
// message says why in German.
void TstExport::unvollstaendigeMappe_data() {
    QTest::addColumn<double>("anteil");       // of the bytes that are kept
    QTest::addColumn<bool>("blattVerdorben"); // a byte of sheet1's packed data changed
    QTest::addColumn<int>("blaetter");        // that the workbook should hold
    QTest::addColumn<QString>("grund");
    const QString unvollstaendig = u"Sie ist unvollständig geblieben."_s;
    QTest::newRow("empty") << 0.0 << false << 2 << unvollstaendig;
    QTest::newRow("cut in half") << 0.5 << false << 2 << unvollstaendig;
    QTest::newRow("last bytes missing") << 0.99 << false << 2 << unvollstaendig;
    QTest::newRow("a damaged sheet")
        << 1.0 << true << 2 << u"Ihr Teil „xl/worksheets/sheet1.xml“ fehlt oder ist beschädigt."_s;
    QTest::newRow("a sheet missing")
        << 1.0 << false << 3 << u"Ihr Teil „xl/worksheets/sheet3.xml“ fehlt oder ist beschädigt."_s;
}

void TstExport::unvollstaendigeMappe() {
    QFETCH(double, anteil);
    QFETCH(bool, blattVerdorben);
    QFETCH(int, blaetter);
    QFETCH(QString, grund);
    QByteArray mappe = XlsxErzeugen({Blatt(0), Blatt(1)});
    // Keeps that share of the bytes, e.g. 0.5 of 10000 bytes keeps 5000; 1.0 keeps everything.
    mappe.truncate(qsizetype(double(mappe.size()) * anteil));
    if (blattVerdorben) {
        // The data follows the local header (30 bytes), the name and the extra field.
        const qsizetype name = mappe.indexOf("xl/worksheets/sheet1.xml");
        const qsizetype kopf = name - 30;
        QVERIFY(kopf >= 0 && mappe.mid(kopf, 4) == "PK\x03\x04");
        // Reads a 16-bit little-endian field.
        const auto feld = [&](qsizetype aStelle) {
            return qsizetype(uchar(mappe[aStelle])) | qsizetype(uchar(mappe[aStelle + 1])) << 8;
        };
        // Offsets 26 and 28 of the local header hold the name length and the extra-field length,
        // so the packed data starts after both; its sixth byte is flipped with XOR 0x55.
        mappe[name + feld(kopf + 26) + feld(kopf + 28) + 5] ^= char(0x55);
    }
    const QString datei = Pfad(u"Mappe.xlsx"_s);
    QFile f(datei);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(mappe) == mappe.size());
    f.close();
    try {
        // The expected number of sheets is passed, so the "a sheet missing" row asks for three
        // where two were written.
        XlsxPruefen(datei, blaetter);
        QFAIL("the workbook passed the check");
    } catch (const EVeltarisError &e) {
        // The check must throw; its message gives the reason from the data row after the fixed
        // first sentence.
        QVERIFY2(
            e.Message().startsWith(u"Die Arbeitsmappe kann nicht geschrieben werden. "_s + grund),
            qPrintable(e.Message()));
        QVERIFY2(e.Message().endsWith(u"voll."_s), qPrintable(e.Message()));
    }
}

QTEST_MAIN(TstExport)
#include "tst_export.moc"
