#pragma once

#include "uEncoding.h"
#include "uGeleseneZeile.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <limits>
#include <memory>
#include <vector>

class TZipArchive;
class TTextData;

// A table as it was read: enough to write it back as it came. A save that leaves every record
// as read writes Bytes; one that changes records keeps the encoding, line end, columns and the
// unchanged lines.
struct TGeleseneTabelle {
    QStringList Namen;
    QChar Trenner;
    TTextEncoding Kodierung;
    bool KodierungGezeigt; // false for plain ASCII
    QString Zeilenende;
    QStringList Zeilen; // the header line, then the records' lines, without blank lines
    QByteArray Bytes;
};
using TGeleseneTabellePtr = std::shared_ptr<const TGeleseneTabelle>;

// Places in a table ("table, Zeile n") where reading noticed something: the first few, and
// how many there were in all, so a hostile file cannot fill the memory with them.
struct TStellen {
    static constexpr qsizetype Behalten = 100;
    QStringList Erste;
    qsizetype Anzahl = 0;
    void Merken(const QString &aStelle) {
        if (Erste.size() < Behalten)
            Erste.append(aStelle);
        ++Anzahl;
    }
    void Anhaengen(const TStellen &aAndere) {
        for (const QString &stelle : aAndere.Erste)
            if (Erste.size() < Behalten)
                Erste.append(stelle);
        Anzahl += aAndere.Anzahl;
    }
};

enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftBlob,
    ftMemo,
    ftGraphic
};

// One column of a table; reads the current record and writes the record buffer.
class TTextField {
public:
    TTextField(TTextData *aTextData, const QString &aFieldname);

    QString Fieldname() const { return FFieldname; }
    void setFieldname(const QString &aName) { FFieldname = aName; }
    TFieldType FieldType() const { return FFieldType; }

    QString AsString() const;
    // The same without a copy, valid until the next record is read.
    QStringView Wert() const;
    void setAsString(const QString &aValue);
    // Text that is not a number reads as 0, 0.0 or false.
    qint32 AsInteger() const;
    // A whole number the book keeps in aMin..aMax. Empty text reads as aStandard, and so
    // does any other text that is no such number, which the table notes (Ausreisser).
    qint32 AsInteger(qint32 aMin, qint32 aMax, qint32 aStandard) const;
    quint8 AsByte(quint8 aStandard) const { return quint8(AsInteger(0, 255, aStandard)); }
    qint32 AsCheckedInteger() const {
        return AsInteger(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), 0);
    }
    void setAsInteger(qint32 aValue);
    double AsFloat() const;
    void setAsFloat(double aValue);
    bool AsBoolean() const;
    void setAsBoolean(bool aValue);

    // The value exactly as it stands in the line, for carrying through fields the grade
    // book does not model.
    QString AsRaw() const;
    void setAsRaw(const QString &aRaw);

private:
    friend class TTextData;
    void StoreValue(const QString &aText);

    TTextData *FTextData;
    QString FFieldname;
    TFieldType FFieldType = ftUnknown;
    bool FQuote = false;
    int FPosition = 0;
};

// One delimited text table, opened either for reading or for writing, from a plain file
// or from a member of an open ZIP archive. A missing file or member reads as an empty
// table; a table holding only white space raises EVeltarisError; a header line without
// any separator raises ESilentAbort.
class TTextData {
public:
    static constexpr quint16 ModeRead = 0;
    static constexpr quint16 ModeWrite = 1;
    // Tried in this order when the header line lacks the expected separator.
    static constexpr char16_t SeparatorCandidates[] = u",;|.-\t";
    // More than any real table has; a table beyond them is refused rather than read.
    static constexpr int MaxFelder = 1000;
    static constexpr int MaxZeilen = 1000000;
    static constexpr int MaxZeichen = 1000000; // in one line

    TTextData(const QString &aFilename, QChar aSepChar, quint16 aMode, TTextEncoding aEncoding,
              TZipArchive *aZipFile = nullptr);
    // Closes the table first, so a write-mode table is written out even when only freed
    // (but not while an error unwinds).
    ~TTextData();
    TTextData(const TTextData &) = delete;
    TTextData &operator=(const TTextData &) = delete;

    void First();
    void Next();
    bool Eof() const { return FLinePointer > FLineCount - 1; }
    int RecordCount() const { return FLineCount; }

    TTextField *FieldByname(const QString &aFieldName) const;
    TTextField *FindField(const QString &aFieldName) const { return FieldByname(aFieldName); }
    bool TryGetFieldValue(const QString &aFieldName, QString &aValue,
                          const QString &aDefault) const;
    bool TryGetFieldValue(const QString &aFieldName, qint32 &aValue, qint32 aDefault) const;
    bool TryGetFieldValue(const QString &aFieldName, bool &aValue, bool aDefault) const;
    bool TryGetFieldValue(const QString &aFieldName, double &aValue, double aDefault) const;
    // Raises EVeltarisError naming the table and every one of the fields it lacks.
    void RequireFields(const QStringList &aFieldNames) const;

    // Reads aLine as the current record, as if it were a line of the table.
    void ZeileLesen(const QString &aLine);
    // The current record exactly as it stands in the table, with its place.
    TGeleseneZeile RoheZeile() const { return {FAktLine, FLinePointer - 1}; }
    // The table as read, for writing it back; null when nothing was read.
    TGeleseneTabellePtr Gelesen() const;
    // Where the current record stands in the file, counting from 1 with blank lines.
    int Zeilennummer() const;
    // The same for messages: "table, Zeile n".
    QString Stelle() const;
    // Values the book could not hold, each as "field „value“ (table, line n)".
    QStringList Ausreisser() const { return FAusreisser; }
    // The records holding bytes that were no text in the table's encoding.
    const TStellen &UngueltigeBytes() const { return FUngueltigeBytes; }
    // The records with more or fewer values than the header has fields.
    const TStellen &AndereFeldzahl() const { return FAndereFeldzahl; }

    void setHeader(const QString &aHeaderLine);
    TTextField *AddHeaderField(const QString &aFieldname);
    // Entries "name=value": a field named by each value the table lacks is appended.
    void AppendHeader(const QStringList &aAliasList);
    void WriteHeader();
    void Edit();
    void Post();
    // The same when the caller has the record's line already (OutputString). A record read
    // from a table goes where it was read (aNr); the others follow.
    void Post(const QString &aZeile, int aNr = std::numeric_limits<int>::max());
    // Writes with aVorlage's encoding and line end, and its very bytes when every line is as
    // read. A plain-ASCII table takes the encoding the table was opened with, without a mark.
    void setVorlage(TGeleseneTabellePtr aVorlage);
    QString OutputString() const;
    // The record buffer, one written value per field.
    QStringList Satz() const { return FBuffer; }
    void setSatz(const QStringList &aSatz) { FBuffer = aSatz; }

    void Close();
    void Close(TZipArchive *aZipFile);

    bool QuoteStrings() const { return FQuote; }
    void setQuoteStrings(bool aQuote);
    TTextField *Fields(int aIndex) const { return FHeader.at(size_t(aIndex)).get(); }
    int FieldCount() const { return int(FHeader.size()); }
    QStringList HeaderList() const;
    TTextEncoding Encoding() const { return FEncoding; }
    // False for a plain-ASCII table, whose bytes read alike in every encoding.
    bool KodierungGezeigt() const { return FKodierungGezeigt; }
    QChar SepChar() const { return FSepChar; }
    QString AktuelleZeile() const;
    bool IstKorrekterHeader(const QString &aHeader) const;

    // Where the table lives, for messages: archive and member, or the file.
    QString Location() const;
    // The member's or the file's name without its folder.
    QString Tabellenname() const;

private:
    friend class TTextField;
    void ReadText(const QString &aText);
    void UngueltigeStellenSuchen();
    void RecordsOrdnen();
    QByteArray Kodiert() const;
    void WriteOut(TZipArchive *aZipFile);
    QStringView Piece(int aPosition) const;
    QString NichtKodierbarMeldung(int aZeile, qsizetype aStelle) const;

    QChar FSepChar;
    std::vector<std::unique_ptr<TTextField>> FHeader;
    QHash<QString, int> FFieldIndex; // ASCII-lower-cased name -> first position
    QString FAktLine;
    QStringList FBuffer;
    bool FQuote = true;
    QStringList FStrings;
    std::vector<int> FZeilennummern; // of FStrings in the file, when read
    std::vector<int> FNummern;       // of the posted records, where they were read
    QStringList FAusreisser;
    TStellen FUngueltigeBytes;
    TStellen FAndereFeldzahl;
    int FFeldzahlGeprueft = 0; // records up to this one were checked
    QByteArray FBytes;
    bool FKodierungGezeigt = true;
    QString FZeilenende = QStringLiteral("\r\n");
    TGeleseneTabellePtr FVorlage;
    int FLineCount = 0;
    int FLinePointer = 0;
    quint16 FMode;
    QString FFilename;
    bool FIsClosed = false;
    TTextEncoding FEncoding;
    std::vector<QStringView> FAktLineArray; // the values of FAktLine, pointing into it
    TZipArchive *FZipFile;
    int FUncaughtAtCreation;
};

// What reading the tables of an archive noticed beyond their records.
struct TLeseBericht {
    // A member table and the encoding it was read in.
    struct TKodierung {
        QString Tabelle;
        TTextEncoding Kodierung;
        bool Gezeigt; // false for plain ASCII
        TStellen UngueltigeBytes;
    };
    // Values the book could not hold, each as "field „value“ (table, line n)".
    QStringList Ausreisser;
    QList<TKodierung> Kodierungen;
    // Records with more or fewer values than their header has fields: given back as read.
    TStellen AndereFeldzahl;
    // What the book could not make sense of and keeps as read, one German sentence each.
    QStringList NichtGedeutet;
    // Records of a pupil or choice read before, which only update it: "table, line n".
    QStringList Doppelte;

    void Aufnehmen(const TTextData &aTabelle);
};

// Splits a line at the separator. A piece that starts with a double quote runs to the
// next double quote followed by the separator or the line end, so quoted values may hold
// the separator. An empty line gives no pieces.
// At most aHoechstens pieces; the rest of the line is left out. Linear in the line's length.
QStringList SplitLine(QStringView aLine, QChar aSep,
                      qsizetype aHoechstens = std::numeric_limits<qsizetype>::max());
// The same as views into aLine, into aStuecke; a table's records are read this way, without
// a copy of each value.
void SplitLine(QStringView aLine, QChar aSep, qsizetype aHoechstens,
               std::vector<QStringView> &aStuecke);
// Where the values past the first aAnzahl of aLine begin (at their separator); the line's
// length when it has no more.
qsizetype RestNach(QStringView aLine, QChar aSep, qsizetype aAnzahl);
// Drops one leading and one trailing double quote or apostrophe.
QStringView Unquote(QStringView aPiece);
// Drops every character up to and including the blank from both ends, or from one.
QStringView TrimBlanks(QStringView aText);
QStringView TrimBlanksStart(QStringView aText);
QStringView TrimBlanksEnd(QStringView aText);

// Rewrites a plain file in the given encoding when its byte-order mark says otherwise
// (without a mark: valid UTF-8 is UTF-8, anything else ANSI); returns the name of the
// encoding found.
QString ConvertFileEncoding(const QString &aFilename, TTextEncoding aEncoding);
