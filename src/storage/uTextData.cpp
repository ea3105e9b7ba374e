/*
 * Reads and writes separated-value tables, either as loose files or as members of a zip archive.
 * When reading, the constructor decodes the bytes, and ReadText keeps the non-blank lines, finds
 * the separator in the header line and makes one TTextField per header name. First and Next then
 * move a line pointer and split the current line into pieces, which the fields read through Piece.
 * When writing, fields store values into one shared buffer, Post appends the joined buffer as a
 * line with an order number, and Close or the destructor sorts the records and writes them,
 * reusing the bytes that were read when no line changed. Reading also records values out of range,
 * lines whose field count differs from the header and lines holding undecodable bytes, which
 * TLeseBericht collects.
 */
#include "uTextData.h"

#include "uAsciiText.h"
#include "uDateien.h"
#include "uErrors.h"
#include "uRegional.h"
#include "uZipArchive.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <exception>
#include <numeric>

namespace {

QString Quoted(const QString &aText) {
    return u'"' + aText + u'"';
}

// The lines of a table's text with their numbers in the text. Blank lines are left out: an
// empty record would come back on save as a record of empty values, or as a pupil or course
// numbered 0.
struct TTextLines {
    // Texte and Nummern run in parallel: Nummern[i] is the 1-based number, in the whole text, of
    // the line kept in Texte[i].
    QStringList Texte;
    std::vector<int> Nummern;
    bool ZuViele = false; // more lines than asked for; the rest was not kept
    int ZuLang = 0;       // the number of the first line longer than allowed
    QString Zeilenende;   // the first one in the text; CR LF when there is none
};

// CR, LF and CR LF each end a line. Example: "a\r\n\r\nb" gives Texte {"a","b"} and Nummern {1,3},
// because the blank second line is counted but not kept.
TTextLines SplitLines(QStringView aText) {
    TTextLines lines;
    int nummer = 1;
    const auto zeile = [&](QStringView aZeile) {
        // Only the first overlong line is noted. Once it is set, the check below stores no further
        // lines.
        if (aZeile.size() > TTextData::MaxZeichen && !lines.ZuLang)
            lines.ZuLang = nummer;
        if (!aZeile.trimmed().isEmpty() && !lines.ZuViele && !lines.ZuLang) {
            // The test comes before the append, so exactly MaxZeilen non-blank lines are accepted
            // and the next one sets ZuViele.
            if (lines.Texte.size() == TTextData::MaxZeilen) {
                lines.ZuViele = true;
                return;
            }
            lines.Texte.append(aZeile.toString());
            lines.Nummern.push_back(nummer);
        }
        ++nummer;
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const QChar c = aText[i];
        if (c != u'\r' && c != u'\n')
            continue;
        zeile(aText.sliced(start, i - start));
        // A CR at the very end of the text has no LF after it and counts as a line end by itself.
        const bool crlf = c == u'\r' && i + 1 < aText.size() && aText[i + 1] == u'\n';
        // The first line ending found is kept so that writing the table back uses the same one.
        if (lines.Zeilenende.isEmpty())
            lines.Zeilenende = crlf ? QStringLiteral("\r\n") : QString(c);
        if (crlf)
            ++i;
        start = i + 1;
    }
    // The last line, when the text does not end with a line break.
    if (start < aText.size())
        zeile(aText.sliced(start));
    if (lines.Zeilenende.isEmpty())
        lines.Zeilenende = QStringLiteral("\r\n");
    return lines;
}

// A whole number as Qt reads it in base 10. Nearly every value of a table is a few plain
// digits, which are read here; anything else (a sign, a blank, overflow) goes to Qt.
qlonglong Ganzzahl(QStringView aText, bool &aOk) {
    // Nine digits reach at most 999,999,999, which fits in a qint32 and cannot overflow the sum.
    constexpr qsizetype Stellen = 9; // never more than an int holds
    qlonglong wert = 0;
    qsizetype i = 0;
    for (; i < aText.size() && i < Stellen && aText[i] >= u'0' && aText[i] <= u'9'; ++i)
        wert = wert * 10 + (aText[i].unicode() - u'0');
    // With i > 0, empty text goes to Qt, which reports failure. "0012" stays on the fast path and
    // gives 12, while "-5" or a ten-digit text goes to Qt.
    if (i > 0 && i == aText.size()) {
        aOk = true;
        return wert;
    }
    return aText.toLongLong(&aOk, 10);
}

// The expected separator wins when the header holds it. Otherwise the first candidate found in the
// header, in list order, is used, and zero entries are skipped. A null QChar means that no
// candidate was found.
QChar FindSeparator(const QString &aHeaderLine, QChar aExpected) {
    if (aHeaderLine.contains(aExpected))
        return aExpected;
    for (char16_t candidate : TTextData::SeparatorCandidates)
        if (candidate && aHeaderLine.contains(QChar(candidate)))
            return QChar(candidate);
    return QChar();
}

} // namespace

// ---- TTextField

TTextField::TTextField(TTextData *aTextData, const QString &aFieldname)
    : FTextData(aTextData), FFieldname(aFieldname) {}

// The piece exactly as it stands in the line, with its quotes and blanks.
QString TTextField::AsRaw() const {
    return FTextData->Piece(FPosition).toString();
}

// The view points into the current line's text, so it is only good until First or Next reads
// another line.
QStringView TTextField::Wert() const {
    return TrimBlanks(Unquote(FTextData->Piece(FPosition)));
}

QString TTextField::AsString() const {
    return Wert().toString();
}

// Anything that is no whole number, or lies beyond the qint32 range (for example "3000000000"),
// reads as 0, as does an empty value.
qint32 TTextField::AsInteger() const {
    bool ok = false;
    const qlonglong value = Ganzzahl(Wert(), ok);
    return ok && value >= std::numeric_limits<qint32>::min() &&
                   value <= std::numeric_limits<qint32>::max()
               ? qint32(value)
               : 0;
}

// The regional decimal separator is turned into '.' before parsing, so "2,5" under a comma locale
// gives 2.5. Text that fails to parse gives 0.0.
double TTextField::AsFloat() const {
    QString text = AsString();
    text.replace(Regional().DecimalSeparator(), u'.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

qint32 TTextField::AsInteger(qint32 aMin, qint32 aMax, qint32 aStandard) const {
    const QStringView text = Wert();
    if (text.isEmpty())
        return aStandard;
    bool ok = false;
    const qlonglong value = Ganzzahl(text, ok);
    if (ok && value >= aMin && value <= aMax)
        return qint32(value);
    FTextData->FAusreisser.append(
        QStringLiteral("%1 „%2“ (%3)").arg(FFieldname, text, FTextData->Stelle()));
    return aStandard;
}

bool TTextField::AsBoolean() const {
    return AsInteger() != 0;
}

void TTextField::StoreValue(const QString &aText) {
    // The value goes into the record buffer at the field's column, so it becomes part of the next
    // posted record. Quoting applies only when the field's type is ftString, which setAsString
    // sets.
    FTextData->FBuffer[FPosition] = (FFieldType == ftString && FQuote) ? Quoted(aText) : aText;
}

void TTextField::setAsString(const QString &aValue) {
    FFieldType = ftString;
    StoreValue(aValue);
}

void TTextField::setAsInteger(qint32 aValue) {
    StoreValue(QString::number(aValue));
}

// Fifteen significant digits, with the regional decimal separator, so that AsFloat reads the value
// back.
void TTextField::setAsFloat(double aValue) {
    StoreValue(QString::number(aValue, 'g', 15).replace(u'.', Regional().DecimalSeparator()));
}

// Read back by AsBoolean, which treats any non-zero number as true.
void TTextField::setAsBoolean(bool aValue) {
    StoreValue(aValue ? QStringLiteral("1") : QStringLiteral("0"));
}

void TTextField::setAsRaw(const QString &aRaw) {
    // A bare value read with another separator may hold this table's one.
    const bool needsQuotes = aRaw.contains(FTextData->FSepChar) && !aRaw.startsWith(u'"');
    // A value that already starts with a quote is kept as it was read.
    FTextData->FBuffer[FPosition] = needsQuotes ? Quoted(aRaw) : aRaw;
}

// ---- TTextData

TTextData::TTextData(const QString &aFilename, QChar aSepChar, quint16 aMode,
                     TTextEncoding aEncoding, TZipArchive *aZipFile)
    : FSepChar(aSepChar), FMode(aMode), FFilename(aFilename), FEncoding(aEncoding),
      FZipFile(aZipFile), FUncaughtAtCreation(std::uncaught_exceptions()) {
    // Only read mode loads anything; a table opened for writing starts with no lines.
    if (FMode != ModeRead)
        return;
    const QString name = QFileInfo(aFilename).fileName();
    if (FZipFile) {
        const int member = FZipFile->FindMember(name);
        // A member that is not in the archive leaves the table with nothing read.
        if (member < 0)
            return;
        // Each member as its bytes say: tables written by different tools differ.
        // A character takes at most four bytes in the encodings read.
        FBytes = FZipFile->ReadMember(member, qsizetype(MaxZeichen) * 4, qsizetype(MaxZeilen) * 2);
        // The encoding comes from the bytes themselves, not from aEncoding. An encoding that
        // cannot be read is reported by its name.
        const TKodierungsBefund befund = KodierungErkennen(FBytes);
        if (!befund.Unlesbar.isEmpty())
            throw EVeltarisError(QStringLiteral("%1: Die Tabelle ist in %2 geschrieben. Veltaris "
                                                "liest Tabellen in UTF-8, UTF-16 und "
                                                "windows-1252; bitte die Datei in einer dieser "
                                                "Kodierungen erstellen lassen.")
                                     .arg(Location(), befund.Unlesbar));
        FEncoding = befund.Kodierung;
        FKodierungGezeigt = befund.Gezeigt;
        // When decoding met invalid bytes, a second pass marks each line that holds them so the
        // report can name those places.
        int ungueltig = 0;
        ReadText(DecodeText(FBytes, FEncoding, &ungueltig));
        if (ungueltig > 0)
            UngueltigeStellenSuchen();
    } else {
        // A missing file leaves the table with nothing read.
        if (!QFileInfo::exists(aFilename))
            return;
        ConvertFileEncoding(aFilename, aEncoding);
        ReadText(DecodeText(ReadWholeFile(aFilename), aEncoding));
    }
}

// Comparing with the count taken at creation detects only an exception raised since then, so a
// table made while another error was already unwinding can still be written.
TTextData::~TTextData() {
    // A table dropped while an error unwinds is half-built and must not be written.
    if (FIsClosed || std::uncaught_exceptions() > FUncaughtAtCreation)
        return;
    // An error from Close here, for example a character the encoding cannot hold, is swallowed and
    // nothing is written.
    try {
        Close();
    } catch (...) {
        // Nothing may escape a destructor; callers that care call Close themselves.
    }
}

QString TTextData::Tabellenname() const {
    return QFileInfo(FFilename).fileName();
}

// The place named in messages: the archive's file name and the member name, or the loose file's
// native path.
QString TTextData::Location() const {
    const QString name = Tabellenname();
    if (FZipFile)
        return QStringLiteral("Notendatei „%1“, Tabelle „%2“")
            .arg(QFileInfo(FZipFile->Filename()).fileName(), name);
    return QStringLiteral("Datei „%1“").arg(QDir::toNativeSeparators(FFilename));
}

// The checks run in this order: too many lines, an overlong line, an empty table, no separator,
// then too many header fields. Any of them throws before a field is made.
void TTextData::ReadText(const QString &aText) {
    // White space around the whole text is no part of the first or the last value.
    TTextLines lines = SplitLines(aText);
    const QLocale deutsch(QLocale::German);
    if (lines.ZuViele)
        throw EVeltarisError(QStringLiteral("%1: Die Tabelle hat mehr als %2 Zeilen, mehr als "
                                            "je eine Schule hatte. Sie wird nicht gelesen.")
                                 .arg(Location(), deutsch.toString(MaxZeilen)));
    if (lines.ZuLang)
        throw EVeltarisError(
            QStringLiteral("%1: Zeile %2 ist länger als %3 Zeichen, länger als "
                           "je ein Satz war. Die Tabelle wird nicht gelesen.")
                .arg(Location(), deutsch.toString(lines.ZuLang), deutsch.toString(MaxZeichen)));
    // Only the start of the first line and the end of the last one are trimmed.
    if (!lines.Texte.isEmpty()) { // in place: the last line may be most of the table
        QString &erste = lines.Texte.first();
        erste.remove(0, erste.size() - TrimBlanksStart(erste).size());
        QString &letzte = lines.Texte.last();
        letzte.truncate(TrimBlanksEnd(letzte).size());
    }
    FStrings = std::move(lines.Texte);
    FZeilennummern = std::move(lines.Nummern);
    FZeilenende = lines.Zeilenende;
    FLineCount = int(FStrings.size());
    if (FStrings.isEmpty())
        throw EVeltarisError(
            QStringLiteral("%1: Die Tabelle ist leer, ihr fehlt die Kopfzeile.").arg(Location()));

    const QString &headerLine = FStrings.first();
    FSepChar = FindSeparator(headerLine, FSepChar);
    // A header without any known separator aborts quietly, with no message from here.
    if (FSepChar.isNull())
        throw ESilentAbort();
    // At most MaxFelder + 1 pieces are split off, which is enough to detect a header that is too
    // wide without splitting all of it.
    const QStringList names = SplitLine(headerLine, FSepChar, MaxFelder + 1);
    if (names.size() > MaxFelder)
        throw EVeltarisError(QStringLiteral("%1: Die Kopfzeile hat mehr als %2 Felder, mehr als "
                                            "je eine Tabelle hatte. Sie wird nicht gelesen.")
                                 .arg(Location(), deutsch.toString(MaxFelder)));
    for (const QString &piece : names)
        AddHeaderField(Unquote(piece).toString());
    First();
}

// A position past the pieces of the line gives an empty view. Example: a line with fewer values
// than the header reads those fields as empty, and AsInteger gives 0 for them.
QStringView TTextData::Piece(int aPosition) const {
    return size_t(aPosition) < FAktLineArray.size() ? FAktLineArray[size_t(aPosition)]
                                                    : QStringView();
}

void TTextData::ZeileLesen(const QString &aLine) {
    FAktLine = aLine;
    // Values beyond the header's fields are never read: a line of millions of separators
    // costs no more than its own length.
    SplitLine(FAktLine, FSepChar, FieldCount(), FAktLineArray);
    // Each line is checked once. FFeldzahlGeprueft holds the furthest line checked, so going back
    // with First reports nothing twice.
    if (FMode != ModeRead || FLinePointer <= FFeldzahlGeprueft || FLinePointer >= FLineCount)
        return;
    FFeldzahlGeprueft = FLinePointer;
    // A final empty value (after a separator at the line's end) has no place in the line.
    const QStringView letztes = FAktLineArray.empty() ? QStringView() : FAktLineArray.back();
    // With exactly FieldCount pieces, a last piece that ends before the line does means more
    // values follow. Example: with three header fields, "a;b;c;" is noted, and so is "a;b" because
    // it has too few.
    const bool mehr = FAktLineArray.size() == size_t(FieldCount()) && letztes.data() &&
                      letztes.data() + letztes.size() < FAktLine.constData() + FAktLine.size();
    if (FAktLineArray.size() < size_t(FieldCount()) || mehr)
        FAndereFeldzahl.Merken(Stelle());
}

// This walks every line with the record pointer and then calls First, so it has to run before any
// record is read.
void TTextData::UngueltigeStellenSuchen() {
    for (FLinePointer = 0; FLinePointer < FLineCount; ++FLinePointer)
        if (std::any_of(FStrings.at(FLinePointer).cbegin(), FStrings.at(FLinePointer).cend(),
                        IstBytezeichen))
            FUngueltigeBytes.Merken(Stelle());
    First();
}

// A snapshot for writing back later: the header, separator, encoding, line ending, lines and
// bytes. It is null for a table opened for writing or one with nothing read.
TGeleseneTabellePtr TTextData::Gelesen() const {
    if (FMode != ModeRead || FLineCount == 0)
        return nullptr;
    return std::make_shared<const TGeleseneTabelle>(TGeleseneTabelle{
        HeaderList(), FSepChar, FEncoding, FKodierungGezeigt, FZeilenende, FStrings, FBytes});
}

void TTextData::setVorlage(TGeleseneTabellePtr aVorlage) {
    FVorlage = std::move(aVorlage);
    if (!FVorlage)
        return;
    FZeilenende = FVorlage->Zeilenende;
    FSepChar = FVorlage->Trenner;
    // Example: a pure ASCII table in a UTF-8 archive with a byte order mark is written as UTF-8
    // without one, as it was read.
    if (FVorlage->KodierungGezeigt)
        FEncoding = FVorlage->Kodierung;
    else // plain ASCII: the archive's encoding, but as read, without a mark
        FEncoding = FEncoding == TTextEncoding::Ansi ? TTextEncoding::Ansi
                                                     : TTextEncoding::Utf8OhneBom;
}

int TTextData::Zeilennummer() const {
    return size_t(FLinePointer) < FZeilennummern.size() ? FZeilennummern[size_t(FLinePointer)]
                                                        : FLinePointer + 1;
}

QString TTextData::Stelle() const {
    return QStringLiteral("%1, Zeile %2").arg(Tabellenname()).arg(Zeilennummer());
}

void TTextData::First() {
    FLinePointer = 0;
    Next();
}

// At Eof the pieces of the previous line stay in place.
void TTextData::Next() {
    ++FLinePointer;
    if (Eof())
        return;
    ZeileLesen(FStrings.at(FLinePointer));
}

// Names are compared with ASCII letters folded to lower case. With repeated names, the first one
// wins.
TTextField *TTextData::FieldByname(const QString &aFieldName) const {
    const auto it = FFieldIndex.constFind(AsciiLowerCase(aFieldName));
    return it == FFieldIndex.cend() ? nullptr : FHeader.at(size_t(*it)).get();
}

// Returns whether the column exists. The value comes from the current record, or the default when
// the column is missing.
bool TTextData::TryGetFieldValue(const QString &aFieldName, QString &aValue,
                                 const QString &aDefault) const {
    const TTextField *field = FieldByname(aFieldName);
    aValue = field ? field->AsString() : aDefault;
    return field;
}

bool TTextData::TryGetFieldValue(const QString &aFieldName, qint32 &aValue, qint32 aDefault) const {
    const TTextField *field = FieldByname(aFieldName);
    aValue = field ? field->AsInteger() : aDefault;
    return field;
}

bool TTextData::TryGetFieldValue(const QString &aFieldName, bool &aValue, bool aDefault) const {
    const TTextField *field = FieldByname(aFieldName);
    aValue = field ? field->AsBoolean() : aDefault;
    return field;
}

bool TTextData::TryGetFieldValue(const QString &aFieldName, double &aValue, double aDefault) const {
    const TTextField *field = FieldByname(aFieldName);
    aValue = field ? field->AsFloat() : aDefault;
    return field;
}

// All missing names go into one message, worded for one field or for several.
void TTextData::RequireFields(const QStringList &aFieldNames) const {
    QStringList missing;
    for (const QString &name : aFieldNames)
        if (!FieldByname(name))
            missing.append(QStringLiteral("„%1“").arg(name));
    if (missing.isEmpty())
        return;
    const QString what = missing.size() == 1
                             ? QStringLiteral("Der Kopfzeile fehlt das Feld %1.")
                             : QStringLiteral("Der Kopfzeile fehlen die Felder %1.");
    throw EVeltarisError(Location() + QStringLiteral(": ") +
                         what.arg(missing.join(QStringLiteral(", "))));
}

// The names are split by this table's separator with no unquoting, and WriteHeader then puts the
// header line first.
void TTextData::setHeader(const QString &aHeaderLine) {
    for (const QString &name : aHeaderLine.split(FSepChar))
        AddHeaderField(name);
    WriteHeader();
}

TTextField *TTextData::AddHeaderField(const QString &aFieldname) {
    auto field = std::make_unique<TTextField>(this, aFieldname);
    field->FQuote = FQuote;
    // The position is the field count before adding, so each field's position matches its slot in
    // FBuffer.
    field->FPosition = FieldCount();
    const QString key = AsciiLowerCase(aFieldname);
    if (!FFieldIndex.contains(key)) // look-ups find the first of equal names
        FFieldIndex.insert(key, field->FPosition);
    FHeader.push_back(std::move(field));
    FBuffer.append(QString());
    return FHeader.back().get();
}

void TTextData::AppendHeader(const QStringList &aAliasList) {
    for (const QString &entry : aAliasList) {
        // Everything after the first '=' of the entry is the column name; a name already present
        // is not added again.
        const QString name = entry.section(u'=', 1);
        if (!FieldByname(name))
            AddHeaderField(name);
    }
}

void TTextData::WriteHeader() {
    QStringList names;
    for (const auto &field : FHeader) {
        // Names are unquoted first, so a name read with quotes is not quoted twice.
        const QString name = Unquote(field->Fieldname()).toString();
        names.append(FQuote ? Quoted(name) : name);
    }
    FStrings.insert(0, names.join(FSepChar));
    ++FLineCount;
}

void TTextData::Edit() {
    // Each record starts empty, so columns that are not set are written as empty values.
    FBuffer.fill(QString());
}

void TTextData::Post() {
    Post(OutputString());
}

// aNr is only a sort key: RecordsOrdnen puts the records in its order before writing.
void TTextData::Post(const QString &aZeile, int aNr) {
    FStrings.append(aZeile);
    FNummern.push_back(aNr);
    ++FLineCount;
}

QString TTextData::OutputString() const {
    return FBuffer.join(FSepChar);
}

void TTextData::Close() {
    // Only write mode writes, and FIsClosed stops a second write from the destructor.
    if (FMode == ModeWrite && !FIsClosed)
        WriteOut(FZipFile);
    FIsClosed = true;
}

void TTextData::Close(TZipArchive *aZipFile) {
    if (FMode == ModeWrite && !FIsClosed)
        WriteOut(aZipFile);
    FIsClosed = true; // else freeing it would write it a second time
}

void TTextData::RecordsOrdnen() {
    // The header, when there is one, stands before the posted records.
    const qsizetype erster = FStrings.size() - qsizetype(FNummern.size());
    if (std::is_sorted(FNummern.begin(), FNummern.end()))
        return;
    std::vector<qsizetype> folge(FNummern.size());
    std::iota(folge.begin(), folge.end(), 0);
    // The sort is stable, so records with equal numbers keep the order they were posted in.
    // Example: numbers {3,1,2} give the posted records in the order 2nd, 3rd, 1st.
    std::stable_sort(folge.begin(), folge.end(),
                     [&](qsizetype a, qsizetype b) { return FNummern[a] < FNummern[b]; });
    QStringList geordnet = FStrings.mid(0, erster);
    for (const qsizetype i : folge)
        geordnet.append(FStrings.at(erster + i));
    FStrings = std::move(geordnet);
    std::sort(FNummern.begin(), FNummern.end());
}

void TTextData::WriteOut(TZipArchive *aZipFile) {
    RecordsOrdnen();
    // When the lines equal those read, the original bytes go out unchanged, byte order mark and
    // encoding included.
    const QByteArray bytes = FVorlage && FStrings == FVorlage->Zeilen ? FVorlage->Bytes
                                                                       : Kodiert();
    if (aZipFile)
        aZipFile->AddMember(QFileInfo(FFilename).fileName(), bytes);
    else
        WriteFileAtomically(FFilename, bytes);
}

QByteArray TTextData::Kodiert() const {
    // Every line is checked before anything is encoded, so one character the encoding cannot hold
    // stops the whole save.
    for (int zeile = 0; zeile < FStrings.size(); ++zeile)
        if (const qsizetype stelle = NichtKodierbar(FStrings.at(zeile), FEncoding); stelle >= 0)
            throw EVeltarisError(NichtKodierbarMeldung(zeile, stelle));
    return EncodeLines(FStrings, FZeilenende, FEncoding);
}

QString TTextData::NichtKodierbarMeldung(int aZeile, qsizetype aStelle) const {
    const QString &text = FStrings.at(aZeile);
    const QStringList werte = SplitLine(text, FSepChar);
    // The field holding the character: count the values before it.
    int feld = 0;
    qsizetype ende = 0;
    // ende is the start of the current field plus one. Example: values {"ab","cd"} with aStelle 3
    // step once to field 1, whose text starts at index 3.
    while (feld + 1 < werte.size() && ende + werte.at(feld).size() < aStelle) {
        ende += werte.at(feld).size() + 1;
        ++feld;
    }
    const auto wert = [&](int aFeld) { return TrimBlanks(Unquote(werte.value(aFeld))).toString(); };
    // Lines are counted from 1 over the written text, header included.
    QString satz = QStringLiteral("Zeile %1").arg(aZeile + 1);
    const TTextField *name = FieldByname(QStringLiteral("Name"));
    const TTextField *vorname = FieldByname(QStringLiteral("Vorname"));
    if (name && vorname)
        satz += QStringLiteral(", %1, %2").arg(wert(name->FPosition), wert(vorname->FPosition));
    // A surrogate pair is shown as both of its halves.
    const QString zeichen = text.mid(aStelle, text.at(aStelle).isHighSurrogate() ? 2 : 1);
    return QStringLiteral("%1: Das Zeichen „%2“ in „%3“ (Feld „%4“, %5) lässt sich in der "
                          "Kodierung %6 der Datei nicht speichern. Es wurde nichts gesichert.")
        .arg(Location(), zeichen, wert(feld),
             feld < FieldCount() ? Fields(feld)->Fieldname() : QString::number(feld + 1), satz,
             EncodingName(FEncoding));
}

void TLeseBericht::Aufnehmen(const TTextData &aTabelle) {
    Ausreisser += aTabelle.Ausreisser();
    AndereFeldzahl.Anhaengen(aTabelle.AndereFeldzahl());
    // Only tables that have records add an entry to the encoding report.
    if (aTabelle.RecordCount() > 0)
        Kodierungen.append({aTabelle.Tabellenname(), aTabelle.Encoding(),
                            aTabelle.KodierungGezeigt(), aTabelle.UngueltigeBytes()});
}

// Fields already made get the setting, and AddHeaderField copies FQuote into fields added later.
void TTextData::setQuoteStrings(bool aQuote) {
    FQuote = aQuote;
    for (const auto &field : FHeader)
        field->FQuote = aQuote;
}

QStringList TTextData::HeaderList() const {
    QStringList names;
    for (const auto &field : FHeader)
        names.append(field->Fieldname());
    return names;
}

QString TTextData::AktuelleZeile() const {
    // Every double quote is removed, including quotes inside values.
    return QString(FAktLine).remove(u'"');
}

// True when each name in aHeader is a column of this table; extra columns in the table do not
// matter. A header with no known separator is looked up as one name.
bool TTextData::IstKorrekterHeader(const QString &aHeader) const {
    const QChar sep = FindSeparator(aHeader, QChar(TTextData::SeparatorCandidates[0]));
    const QStringList names = sep.isNull() ? QStringList{aHeader} : SplitLine(aHeader, sep);
    for (const QString &name : names)
        if (!FieldByname(Unquote(name).toString()))
            return false;
    return true;
}
