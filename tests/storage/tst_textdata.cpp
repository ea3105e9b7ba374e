/*
 * Tests TTextData, a reader and writer of separator-delimited text tables held as plain files or
 * ZIP members, together with its free helpers SplitLine, Unquote, TrimBlanks, DetectEncoding and
 * ConvertFileEncoding. Read tests go through makeTable, which writes the given bytes to a file or
 * into a fresh archive and opens a read table on them. open turns any exception into a test
 * failure and a null result, and openText adds UTF-8 encoding with a byte order mark. Write tests
 * build rows with Edit, the field setters and Post, then compare OutputString or the file's bytes
 * with text built by hand. Each test function gets a fresh temporary directory, and cleanup
 * releases the reading archive before that directory.
 */
#include "uEncoding.h"
#include "uErrors.h"
#include "uTestUmgebung.h"
#include "uTextData.h"
#include "uZipArchive.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

class TstTextData : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void splitLine_data();
    void splitLine();
    void unquote_data();
    void unquote();
    void trimBlanks_data();
    void trimBlanks();
    void detectEncoding_data();
    void detectEncoding();

    void writtenTable_data();
    void writtenTable();
    void floatText_data();
    void floatText();
    void encodedBytes_data();
    void encodedBytes();
    void valueRoundTrip_data();
    void valueRoundTrip();
    void unclosedTableIsWritten_data();
    void unclosedTableIsWritten();

    void missingTableIsEmpty_data();
    void missingTableIsEmpty();
    void blankTableRaises_data();
    void blankTableRaises();
    void headerWithoutSeparatorAborts_data();
    void headerWithoutSeparatorAborts();
    void separatorDetection_data();
    void separatorDetection();
    void lineBreaksAndTrimming_data();
    void lineBreaksAndTrimming();
    void headerNames_data();
    void headerNames();
    void recordValues_data();
    void recordValues();
    void typedReads_data();
    void typedReads();
    void fieldLookup_data();
    void fieldLookup();
    void tryGetFieldValue();
    void requireFields();
    void aktuelleZeile();
    void istKorrekterHeader_data();
    void istKorrekterHeader();
    void appendHeader();
    void rawRead();
    void rawWrite_data();
    void rawWrite();

    void encodingRoundTrip_data();
    void encodingRoundTrip();
    void convertFileEncoding_data();
    void convertFileEncoding();
    void zipTables();

private:
    QString path(const QString &aName) const { return FDir->filePath(aName); }
    std::unique_ptr<TTextData> makeTable(const QByteArray &aBytes, TTextEncoding aEncoding,
                                         bool aInZip, QChar aSep);
    std::unique_ptr<TTextData> open(const QByteArray &aBytes, TTextEncoding aEncoding, bool aInZip,
                                    QChar aSep = u';');
    std::unique_ptr<TTextData> openText(const QString &aText, QChar aSep = u';');

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TZipArchive> FZip; // read tables keep a pointer to their archive
};

namespace {

// Member and file name shared by the fixtures; the error tests expect messages to contain it.
const QString TableName = u"Tabelle.txt"_s;

// Returns the byte order mark of each Unicode encoding. ANSI and UTF-8 without a mark return an
// empty array, so prepending the result adds nothing for them.
QByteArray bom(TTextEncoding aEncoding) {
    switch (aEncoding) {
    case TTextEncoding::Utf8:
        return QByteArrayLiteral("\xEF\xBB\xBF");
    case TTextEncoding::Utf16LE:
        return QByteArrayLiteral("\xFF\xFE");
    case TTextEncoding::Utf16BE:
        return QByteArrayLiteral("\xFE\xFF");
    case TTextEncoding::Ansi:
    case TTextEncoding::Utf8OhneBom:
        break;
    }
    return {};
}

// Built by hand so the expected bytes do not come from the code under test.
QByteArray handEncoded(const QString &aText, TTextEncoding aEncoding, bool aWithBom = true) {
    QByteArray bytes = aWithBom ? bom(aEncoding) : QByteArray();
    switch (aEncoding) {
    case TTextEncoding::Utf8:
    case TTextEncoding::Utf8OhneBom:
        return bytes + aText.toUtf8();
    case TTextEncoding::Utf16LE:
    case TTextEncoding::Utf16BE:
        // Writes each UTF-16 code unit as two bytes, high byte first for big endian and low byte
        // first for little endian. For example, a is 0x0061 and becomes 61 00 in little endian.
        for (QChar c : aText) {
            const char high = char(c.unicode() >> 8);
            const char low = char(c.unicode() & 0xFF);
            if (aEncoding == TTextEncoding::Utf16LE)
                bytes.append(low).append(high);
            else
                bytes.append(high).append(low);
        }
        return bytes;
    case TTextEncoding::Ansi:
        break;
    }
    // Only Latin-1 text is used here, where windows-1252 agrees with it.
    return bytes + aText.toLatin1();
}

// True only when the file opens and every byte is written.
bool writeBytes(const QString &aFile, const QByteArray &aBytes) {
    QFile file(aFile);
    return file.open(QIODevice::WriteOnly) && file.write(aBytes) == aBytes.size();
}

// Returns an empty array when the file cannot be opened, so a missing file differs from any
// non-empty expectation.
QByteArray readBytes(const QString &aFile) {
    QFile file(aFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every record from the first on, values of a record joined by " | ".
QStringList records(TTextData &aTable) {
    QStringList result;
    // Starts with First, so the cursor left by earlier calls does not matter. Every field up to
    // FieldCount is read, so missing values show up as empty pieces between the bars.
    for (aTable.First(); !aTable.Eof(); aTable.Next()) {
        QStringList values;
        for (int i = 0; i < aTable.FieldCount(); ++i)
            values.append(aTable.Fields(i)->AsString());
        result.append(values.join(u" | "_s));
    }
    return result;
}

// The message of the EVeltarisError the call raises; a null string if it raises none.
QString errorMessage(const std::function<void()> &aCall) {
    try {
        aCall();
    } catch (const EVeltarisError &e) {
        // A raised error with a null message is turned into a non-null empty string, so callers
        // can tell "raised without text" from "not raised".
        return e.Message().isNull() ? u""_s : e.Message();
    } catch (const std::exception &e) {
        // Any other exception also yields a non-null text, so it too counts as raised, but its
        // prefix makes it fail the contains checks.
        return u"other exception: "_s + QString::fromLocal8Bit(e.what());
    }
    return {};
}

// An exception escaping a test function would end the whole run, so it becomes a failure.
void guarded(const std::function<void()> &aCall) {
    try {
        aCall();
    } catch (const EVeltarisError &e) {
        // Records the failure and returns normally, so the test function goes on to its next
        // check; callers whose result stays null stop at their QVERIFY.
        QTest::qFail(qPrintable(e.Message()), __FILE__, __LINE__);
    } catch (const std::exception &e) {
        QTest::qFail(e.what(), __FILE__, __LINE__);
    }
}

void encodingColumn(const char *aName) {
    QTest::addColumn<TTextEncoding>(aName);
}

// The encodings used in round trips; UTF-8 without a mark is not among them.
const TTextEncoding AllEncodings[] = {TTextEncoding::Utf8, TTextEncoding::Utf16LE,
                                      TTextEncoding::Utf16BE, TTextEncoding::Ansi};

} // namespace

// In the ZIP case the writer lives in an inner scope, so the archive is committed and closed
// before it is opened for reading. Each call replaces FZip, so a table read from an earlier call
// must not be used after the next call.
std::unique_ptr<TTextData> TstTextData::makeTable(const QByteArray &aBytes, TTextEncoding aEncoding,
                                                  bool aInZip, QChar aSep) {
    if (aInZip) {
        const QString archive = path(u"noten.zip"_s);
        {
            auto writer = TZipArchive::CreateForWriting(archive);
            writer->AddMember(TableName, aBytes);
            writer->Commit();
        }
        FZip = TZipArchive::OpenForReading(archive);
        return std::make_unique<TTextData>(TableName, aSep, TTextData::ModeRead, aEncoding,
                                           FZip.get());
    }
    // The plain-file case throws when the fixture cannot be written, so open reports it as a
    // failure instead of reading a stale file.
    if (!writeBytes(path(TableName), aBytes))
        throw EVeltarisError(u"fixture not written"_s);
    return std::make_unique<TTextData>(path(TableName), aSep, TTextData::ModeRead, aEncoding);
}

// Returns null when writing the fixture or opening the table raised; callers check QVERIFY(table)
// before using it.
std::unique_ptr<TTextData> TstTextData::open(const QByteArray &aBytes, TTextEncoding aEncoding,
                                             bool aInZip, QChar aSep) {
    std::unique_ptr<TTextData> table;
    guarded([&] { table = makeTable(aBytes, aEncoding, aInZip, aSep); });
    return table;
}

// Writes the text as UTF-8 with a byte order mark to a plain file and reads it with the given
// separator.
std::unique_ptr<TTextData> TstTextData::openText(const QString &aText, QChar aSep) {
    return open(handEncoded(aText, TTextEncoding::Utf8), TTextEncoding::Utf8, false, aSep);
}

void TstTextData::initTestCase() {
    TestumgebungEinrichten();
}

void TstTextData::init() {
    // A new directory for each test function, and so for each data row, so files from one row
    // never feed the next.
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
}

void TstTextData::cleanup() {
    // The archive is released before the directory holding it is removed.
    FZip.reset();
    FDir.reset();
}

// ---- free functions

void TstTextData::splitLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("pieces");

    QTest::newRow("plain") << u"a;b;c"_s << QStringList{u"a"_s, u"b"_s, u"c"_s};
    QTest::newRow("empty line gives nothing") << u""_s << QStringList{};
    QTest::newRow("empty pieces stay") << u"a;;b"_s << QStringList{u"a"_s, u""_s, u"b"_s};
    QTest::newRow("final separator") << u"a;b;"_s << QStringList{u"a"_s, u"b"_s, u""_s};
    QTest::newRow("only a separator") << u";"_s << QStringList{u""_s, u""_s};
    QTest::newRow("quoted separator") << u"\"a;b\";c"_s << QStringList{u"\"a;b\""_s, u"c"_s};
    QTest::newRow("quoted at the end") << u"a;\"b;c\""_s << QStringList{u"a"_s, u"\"b;c\""_s};
    QTest::newRow("quoted then final separator")
        << u"\"a;b\";"_s << QStringList{u"\"a;b\""_s, u""_s};
    QTest::newRow("quote inside a quoted piece")
        << u"\"a\"b;c\";d"_s << QStringList{u"\"a\"b;c\""_s, u"d"_s};
    QTest::newRow("first closing quote wins")
        << u"\"a\";b\";c"_s << QStringList{u"\"a\""_s, u"b\""_s, u"c"_s};
    QTest::newRow("unclosed quote splits plainly") << u"\"a;b"_s << QStringList{u"\"a"_s, u"b"_s};
    QTest::newRow("quote later in a bare piece")
        << u"a\"b;c\"d"_s << QStringList{u"a\"b"_s, u"c\"d"_s};
    QTest::newRow("empty quoted") << u"\"\";x"_s << QStringList{u"\"\""_s, u"x"_s};
    QTest::newRow("other separator kept") << u"a,b;c"_s << QStringList{u"a,b"_s, u"c"_s};
    QTest::newRow("quotes that never close")
        << u"\"a;\"b;\"c"_s << QStringList{u"\"a"_s, u"\"b"_s, u"\"c"_s};
    QTest::newRow("a later quote closes the first")
        << u"\"a;\"b\";\"c"_s << QStringList{u"\"a;\"b\""_s, u"\"c"_s};
}

void TstTextData::splitLine() {
    QFETCH(QString, line);
    QFETCH(QStringList, pieces);
    // With a limit, for example, "a;b;c" must give [], [a], [a, b] and [a, b, c] for limits 0 to
    // 3.
    QCOMPARE(SplitLine(line, u';'), pieces);
    // At most n pieces are the first n, however the line goes on.
    for (qsizetype n = 0; n <= pieces.size(); ++n)
        QCOMPARE(SplitLine(line, u';', n), pieces.mid(0, n));
}

// At most one double quote or apostrophe is removed from each end, and each end is handled on its
// own, so a mixed or one-sided pair is removed too. Inner quotes stay. A leading blank stops
// removal at the start while the trailing quote still goes.
void TstTextData::unquote_data() {
    QTest::addColumn<QString>("piece");
    QTest::addColumn<QString>("erwartet");

    QTest::newRow("double quotes") << u"\"abc\""_s << u"abc"_s;
    QTest::newRow("apostrophes") << u"'abc'"_s << u"abc"_s;
    QTest::newRow("mixed") << u"\"abc'"_s << u"abc"_s;
    QTest::newRow("leading only") << u"\"abc"_s << u"abc"_s;
    QTest::newRow("trailing only") << u"abc'"_s << u"abc"_s;
    QTest::newRow("only one level") << u"\"\"abc\"\""_s << u"\"abc\""_s;
    QTest::newRow("inner quote kept") << u"\"a\"b\""_s << u"a\"b"_s;
    QTest::newRow("lone quote") << u"\""_s << u""_s;
    QTest::newRow("blank before quote") << u" \"abc\""_s << u" \"abc"_s;
    QTest::newRow("bare") << u"abc"_s << u"abc"_s;
}

void TstTextData::unquote() {
    QFETCH(QString, piece);
    QFETCH(QString, erwartet);
    QCOMPARE(Unquote(piece).toString(), erwartet);
}

// Control characters and spaces are removed from both ends, including the NUL that the _s literal
// keeps through its length. A no-break space counts as text.
void TstTextData::trimBlanks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("erwartet");

    QTest::newRow("spaces") << u"  a b  "_s << u"a b"_s;
    QTest::newRow("control characters") << u"\t\x01\r\na\x1F\n\0"_s << u"a"_s;
    QTest::newRow("no-break space stays") << u"\u00A0a\u00A0"_s << u"\u00A0a\u00A0"_s;
    QTest::newRow("only blanks") << u" \t\r\n"_s << u""_s;
}

void TstTextData::trimBlanks() {
    QFETCH(QString, text);
    QFETCH(QString, erwartet);
    QCOMPARE(TrimBlanks(text).toString(), erwartet);
}

// Only a complete byte order mark selects a Unicode encoding. Anything else, including a truncated
// UTF-8 mark and empty input, gives ANSI.
void TstTextData::detectEncoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    encodingColumn("erwartet");

    QTest::newRow("UTF-8 BOM") << QByteArrayLiteral("\xEF\xBB\xBF"
                                                    "a")
                               << TTextEncoding::Utf8;
    QTest::newRow("UTF-16LE BOM") << QByteArrayLiteral("\xFF\xFE"
                                                       "a\0")
                                  << TTextEncoding::Utf16LE;
    QTest::newRow("UTF-16BE BOM") << QByteArrayLiteral("\xFE\xFF\0"
                                                       "a")
                                  << TTextEncoding::Utf16BE;
    QTest::newRow("no BOM") << QByteArrayLiteral("a;b") << TTextEncoding::Ansi;
    QTest::newRow("cut-off UTF-8 BOM") << QByteArrayLiteral("\xEF\xBB") << TTextEncoding::Ansi;
    QTest::newRow("empty") << QByteArray() << TTextEncoding::Ansi;
}

void TstTextData::detectEncoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(TTextEncoding, erwartet);
    QCOMPARE(EncodingName(DetectEncoding(bytes)), EncodingName(erwartet));
}

// ---- writing

void TstTextData::writtenTable_data() {
    QTest::addColumn<bool>("quote");
    QTest::addColumn<QString>("erwartet");

    QTest::newRow("quoted") << true
                            << u"\"Name\";\"Nr\";\"Aktiv\";\"Note\";\"Bemerkung\"\r\n"
                               "\"Müller\";7;1;2,5;\r\n"
                               "\"\";\"7a\";0;-0,25;\" 'x \"\r\n"
                               "\"Öz\";\"8\";;3;\r\n"_s;
    QTest::newRow("bare") << false
                          << u"Name;Nr;Aktiv;Note;Bemerkung\r\n"
                             "Müller;7;1;2,5;\r\n"
                             ";7a;0;-0,25; 'x \r\n"
                             "Öz;8;;3;\r\n"_s;
}

// Covers text, numbers, booleans, unset fields and a number in a field that held text.
void TstTextData::writtenTable() {
    QFETCH(bool, quote);
    QFETCH(QString, erwartet);

    const QString file = path(u"out.txt"_s);
    {
        TTextData table(file, u';', TTextData::ModeWrite, TTextEncoding::Utf8);
        table.setQuoteStrings(quote);
        table.setHeader(u"Name;Nr;Aktiv;Note;Bemerkung"_s);
        TTextField *name = table.FieldByname(u"Name"_s);
        TTextField *nr = table.FieldByname(u"Nr"_s);
        TTextField *aktiv = table.FieldByname(u"Aktiv"_s);
        TTextField *note = table.FieldByname(u"Note"_s);
        TTextField *bemerkung = table.FieldByname(u"Bemerkung"_s);
        QVERIFY(name && nr && aktiv && note && bemerkung);

        table.Edit();
        name->setAsString(u"Müller"_s);
        nr->setAsInteger(7);
        aktiv->setAsBoolean(true);
        note->setAsFloat(2.5);
        table.Post();

        table.Edit();
        // An empty string that was set is written as "", whereas the Bemerkung field left unset on
        // the first record is written as nothing.
        name->setAsString(QString());
        nr->setAsString(u"7a"_s);
        aktiv->setAsBoolean(false);
        note->setAsFloat(-0.25);
        bemerkung->setAsString(u" 'x "_s);
        table.Post();

        table.Edit();
        name->setAsString(u"Öz"_s);
        // Nr held text on the record before, so with quoting the integer 8 is written as "8".
        nr->setAsInteger(8);
        // Aktiv is not set on this record and is written empty rather than keeping false from the
        // record before.
        note->setAsFloat(3.0);
        table.Post();
        // The inner scope ends the table's life before the file is read back.
        table.Close();
    }
    QCOMPARE(readBytes(file), handEncoded(erwartet, TTextEncoding::Utf8));
}

// The rows expect floats written with up to 15 significant digits, a decimal comma and no trailing
// zeros. So 2/3 rounds to …667, 0.1 + 0.2 shows 0,3, and 123456789.123456 just fits.
void TstTextData::floatText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("erwartet");

    QTest::newRow("decimal comma") << 2.5 << u"2,5"_s;
    QTest::newRow("integral") << 3.0 << u"3"_s;
    QTest::newRow("negative") << -0.75 << u"-0,75"_s;
    QTest::newRow("one third") << 1.0 / 3.0 << u"0,333333333333333"_s;
    QTest::newRow("two thirds rounded") << 2.0 / 3.0 << u"0,666666666666667"_s;
    QTest::newRow("binary noise hidden") << 0.1 + 0.2 << u"0,3"_s;
    QTest::newRow("fifteen digits") << 123456789.123456 << u"123456789,123456"_s;
}

void TstTextData::floatText() {
    QFETCH(double, value);
    QFETCH(QString, erwartet);

    TTextData table(path(u"out.txt"_s), u';', TTextData::ModeWrite, TTextEncoding::Utf8);
    table.setHeader(u"Wert;Nr"_s);
    table.Edit();
    table.Fields(0)->setAsFloat(value);
    table.Fields(1)->setAsInteger(1);
    // OutputString shows the pending line without Post, so nothing needs to reach the file.
    QCOMPARE(table.OutputString(), erwartet + u";1"_s);
}

void TstTextData::encodedBytes_data() {
    encodingColumn("encoding");
    QTest::addColumn<QByteArray>("erwartet");

    // The euro sign tells windows-1252 from Latin-1.
    const QString text = u"\"Nr\";\"Name\"\r\n1;\"Jörg ß€\"\r\n"_s;
    // The UTF-8 and windows-1252 rows are spelled out byte by byte and the UTF-16 rows come from
    // handEncoded. The windows-1252 row has no byte order mark.
    QTest::newRow("UTF-8") << TTextEncoding::Utf8
                           << QByteArrayLiteral("\xEF\xBB\xBF\"Nr\";\"Name\"\r\n1;\"J\xC3\xB6"
                                                "rg \xC3\x9F\xE2\x82\xAC\"\r\n");
    QTest::newRow("UTF-16LE") << TTextEncoding::Utf16LE
                              << handEncoded(text, TTextEncoding::Utf16LE);
    QTest::newRow("UTF-16BE") << TTextEncoding::Utf16BE
                              << handEncoded(text, TTextEncoding::Utf16BE);
    QTest::newRow("windows-1252") << TTextEncoding::Ansi
                                  << QByteArrayLiteral("\"Nr\";\"Name\"\r\n1;\"J\xF6"
                                                       "rg \xDF\x80\"\r\n");
}

void TstTextData::encodedBytes() {
    QFETCH(TTextEncoding, encoding);
    QFETCH(QByteArray, erwartet);

    const QString file = path(u"out.txt"_s);
    TTextData table(file, u';', TTextData::ModeWrite, encoding);
    table.setHeader(u"Nr;Name"_s);
    table.Edit();
    table.Fields(0)->setAsInteger(1);
    table.Fields(1)->setAsString(u"Jörg ß€"_s);
    table.Post();
    table.Close();
    QCOMPARE(readBytes(file), erwartet);
}

// With quoting, text is wrapped in double quotes and inner quotes are not doubled. Reading removes
// one outer pair and then trims, so blanks inside the quotes are lost. Bare text loses a leading
// apostrophe on reading, since Unquote treats it as a quote.
void TstTextData::valueRoundTrip_data() {
    QTest::addColumn<bool>("quote");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");

    QTest::newRow("blanks inside the quotes")
        << true << u"  Müller  "_s << u"\"  Müller  \""_s << u"Müller"_s;
    QTest::newRow("quote inside") << true << u"Er sagt \"ja\" laut"_s
                                  << u"\"Er sagt \"ja\" laut\""_s << u"Er sagt \"ja\" laut"_s;
    QTest::newRow("value in quotes")
        << true << u"\"Zitat\""_s << u"\"\"Zitat\"\""_s << u"\"Zitat\""_s;
    QTest::newRow("separator inside") << true << u"a;b"_s << u"\"a;b\""_s << u"a;b"_s;
    QTest::newRow("apostrophe quoted") << true << u"'Hans"_s << u"\"'Hans\""_s << u"'Hans"_s;
    QTest::newRow("apostrophes quoted") << true << u"'Hans'"_s << u"\"'Hans'\""_s << u"'Hans'"_s;
    QTest::newRow("apostrophe bare") << false << u"'Hans"_s << u"'Hans"_s << u"Hans"_s;
    QTest::newRow("blanks bare") << false << u"  Müller  "_s << u"  Müller  "_s << u"Müller"_s;
}

void TstTextData::valueRoundTrip() {
    QFETCH(bool, quote);
    QFETCH(QString, value);
    QFETCH(QString, written);
    QFETCH(QString, read);

    const QString file = path(u"out.txt"_s);
    {
        TTextData table(file, u';', TTextData::ModeWrite, TTextEncoding::Utf8);
        table.setQuoteStrings(quote);
        table.setHeader(u"Nr;Wert;Rest"_s);
        table.Edit();
        table.Fields(0)->setAsInteger(1);
        table.Fields(1)->setAsString(value);
        table.Fields(2)->setAsInteger(2);
        // The written form is checked before Post, and the value read back from the file after it.
        QCOMPARE(table.OutputString(), u"1;"_s + written + u";2"_s);
        table.Post();
        table.Close();
    }
    auto table = open(readBytes(file), TTextEncoding::Utf8, false);
    QVERIFY(table);
    QCOMPARE(records(*table), QStringList{u"1 | "_s + read + u" | 2"_s});
}

void TstTextData::unclosedTableIsWritten_data() {
    QTest::addColumn<bool>("inZip");
    QTest::newRow("file") << false;
    QTest::newRow("ZIP") << true;
}

// The table is neither closed nor committed before leaving its scope. The file, or after the
// archive's Commit the member, must still hold the header and the posted record.
void TstTextData::unclosedTableIsWritten() {
    QFETCH(bool, inZip);

    guarded([&] {
        const QString archive = path(u"noten.zip"_s);
        const QString file = path(TableName);
        std::unique_ptr<TZipArchive> writer =
            inZip ? TZipArchive::CreateForWriting(archive) : nullptr;
        {
            TTextData table(file, u';', TTextData::ModeWrite, TTextEncoding::Utf8, writer.get());
            table.setHeader(u"A;B"_s);
            table.Edit();
            table.Fields(0)->setAsString(u"x"_s);
            table.Fields(1)->setAsInteger(1);
            table.Post();
        }
        QByteArray bytes;
        if (inZip) {
            writer->Commit();
            auto reader = TZipArchive::OpenForReading(archive);
            const int member = reader->FindMember(TableName);
            QVERIFY(member >= 0);
            bytes = reader->ReadMember(member);
        } else {
            bytes = readBytes(file);
        }
        QCOMPARE(bytes, handEncoded(u"\"A\";\"B\"\r\n\"x\";1\r\n"_s, TTextEncoding::Utf8));
    });
}

// ---- reading

void TstTextData::missingTableIsEmpty_data() {
    QTest::addColumn<bool>("inZip");
    QTest::newRow("file") << false;
    QTest::newRow("ZIP member") << true;
}

// A missing file or a missing archive member gives an empty table with no fields, positioned at
// Eof. Reading must not create the file.
void TstTextData::missingTableIsEmpty() {
    QFETCH(bool, inZip);

    guarded([&] {
        std::unique_ptr<TTextData> table;
        if (inZip) {
            const QString archive = path(u"noten.zip"_s);
            auto writer = TZipArchive::CreateForWriting(archive);
            // The archive holds another member, so the lookup by name has something to pass over.
            writer->AddMember(u"Andere.txt"_s, QByteArrayLiteral("A;B\r\n1;2\r\n"));
            writer->Commit();
            FZip = TZipArchive::OpenForReading(archive);
            table = std::make_unique<TTextData>(TableName, u';', TTextData::ModeRead,
                                                TTextEncoding::Utf8, FZip.get());
        } else {
            table = std::make_unique<TTextData>(path(TableName), u';', TTextData::ModeRead,
                                                TTextEncoding::Utf8);
        }
        QCOMPARE(table->RecordCount(), 0);
        QVERIFY(table->Eof());
        QCOMPARE(table->FieldCount(), 0);
        QVERIFY(!table->FieldByname(u"A"_s));
        table->First();
        QVERIFY(table->Eof());
        // In the ZIP case this also shows the member lookup never falls back to a file beside the
        // archive.
        QVERIFY(!QFile::exists(path(TableName)));
    });
}

// Unlike a missing table, one that exists but holds only blanks, line breaks or a byte order mark
// must raise an error.
void TstTextData::blankTableRaises_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("inZip");

    for (bool inZip : {false, true}) {
        const char *where = inZip ? "ZIP" : "file";
        QTest::addRow("%s: empty", where) << QByteArray() << inZip;
        QTest::addRow("%s: blanks and line breaks", where)
            << QByteArrayLiteral(" \t\r\n \r\n\n") << inZip;
        QTest::addRow("%s: BOM and blanks", where)
            << QByteArrayLiteral("\xEF\xBB\xBF  \r\n\t") << inZip;
    }
}

void TstTextData::blankTableRaises() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, inZip);

    // makeTable is called directly, not through open, so the raised error reaches errorMessage
    // instead of becoming a test failure.
    const QString message =
        errorMessage([&] { makeTable(bytes, TTextEncoding::Utf8, inZip, u';'); });
    QVERIFY2(!message.isNull(), "no EVeltarisError");
    QVERIFY2(message.contains(TableName), qPrintable(message));
}

void TstTextData::headerWithoutSeparatorAborts_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("single name") << u"Name"_s;
    QTest::newRow("single name, records with separator") << u"Name\r\n1;2\r\n"_s;
    QTest::newRow("blank is no separator") << u"Name Vorname\r\n"_s;
}

// A header with no separator ends loading with ESilentAbort, even when the records hold
// separators. A blank between names does not count as a separator.
void TstTextData::headerWithoutSeparatorAborts() {
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(ESilentAbort, makeTable(handEncoded(text, TTextEncoding::Utf8),
                                                     TTextEncoding::Utf8, false, u';'));
}

// The rows expect the given separator to be used whenever it occurs in the header, even one
// outside the candidates. Otherwise the first of comma, semicolon, bar, full stop, hyphen and tab
// that occurs is chosen. Example: with tab given, A;B,C is split by comma into A;B and C.
void TstTextData::separatorDetection_data() {
    QTest::addColumn<QChar>("given");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("erwartet");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QString>("record");

    QTest::newRow("given one found") << QChar(u';') << u"A;B\r\n1;2"_s << QChar(u';')
                                     << QStringList{u"A"_s, u"B"_s} << u"1 | 2"_s;
    QTest::newRow("given one outside the candidates")
        << QChar(u'#') << u"A#B\r\n1#2"_s << QChar(u'#') << QStringList{u"A"_s, u"B"_s}
        << u"1 | 2"_s;
    QTest::newRow("given one before the candidates")
        << QChar(u'|') << u"A,B|C\r\n1,2|3"_s << QChar(u'|') << QStringList{u"A,B"_s, u"C"_s}
        << u"1,2 | 3"_s;
    QTest::newRow("comma") << QChar(u';') << u"A,B\r\n1,2"_s << QChar(u',')
                           << QStringList{u"A"_s, u"B"_s} << u"1 | 2"_s;
    QTest::newRow("vertical bar") << QChar(u';') << u"A|B\r\n1|2"_s << QChar(u'|')
                                  << QStringList{u"A"_s, u"B"_s} << u"1 | 2"_s;
    QTest::newRow("full stop") << QChar(u';') << u"A.B\r\n1.2"_s << QChar(u'.')
                               << QStringList{u"A"_s, u"B"_s} << u"1 | 2"_s;
    QTest::newRow("hyphen") << QChar(u';') << u"A-B\r\n1-2"_s << QChar(u'-')
                            << QStringList{u"A"_s, u"B"_s} << u"1 | 2"_s;
    QTest::newRow("tab") << QChar(u';') << u"A\tB\r\n1\t2"_s << QChar(u'\t')
                         << QStringList{u"A"_s, u"B"_s} << u"1 | 2"_s;
    QTest::newRow("comma before semicolon") << QChar(u'\t') << u"A;B,C\r\n1;2,3"_s << QChar(u',')
                                            << QStringList{u"A;B"_s, u"C"_s} << u"1;2 | 3"_s;
    QTest::newRow("semicolon before bar") << QChar(u'\t') << u"A|B;C\r\n1|2;3"_s << QChar(u';')
                                          << QStringList{u"A|B"_s, u"C"_s} << u"1|2 | 3"_s;
    QTest::newRow("bar before full stop") << QChar(u';') << u"A.B|C\r\n1.2|3"_s << QChar(u'|')
                                          << QStringList{u"A.B"_s, u"C"_s} << u"1.2 | 3"_s;
    QTest::newRow("full stop before hyphen") << QChar(u';') << u"A-B.C\r\n1-2.3"_s << QChar(u'.')
                                             << QStringList{u"A-B"_s, u"C"_s} << u"1-2 | 3"_s;
    QTest::newRow("hyphen before tab") << QChar(u';') << u"A\tB-C\r\n1\t2-3"_s << QChar(u'-')
                                       << QStringList{u"A\tB"_s, u"C"_s} << u"1\t2 | 3"_s;
}

void TstTextData::separatorDetection() {
    QFETCH(QChar, given);
    QFETCH(QString, text);
    QFETCH(QChar, erwartet);
    QFETCH(QStringList, header);
    QFETCH(QString, record);

    auto table = openText(text, given);
    QVERIFY(table);
    QCOMPARE(table->SepChar(), erwartet);
    QCOMPARE(table->HeaderList(), header);
    QCOMPARE(records(*table), QStringList{record});
}

// The rows expect CR, LF and CR LF each to end a line, even mixed in one text. Empty lines and
// blank-only lines are skipped, also before the header, and the header's leading blanks are
// dropped. A line of separators alone is a record of empty values.
void TstTextData::lineBreaksAndTrimming_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("records");

    QTest::newRow("CR LF") << u"A;B\r\n1;2\r\n3;4\r\n"_s << QStringList{u"1 | 2"_s, u"3 | 4"_s};
    QTest::newRow("LF") << u"A;B\n1;2\n3;4\n"_s << QStringList{u"1 | 2"_s, u"3 | 4"_s};
    QTest::newRow("CR") << u"A;B\r1;2\r3;4\r"_s << QStringList{u"1 | 2"_s, u"3 | 4"_s};
    QTest::newRow("mixed") << u"A;B\r\n1;2\n3;4\r5;6"_s
                           << QStringList{u"1 | 2"_s, u"3 | 4"_s, u"5 | 6"_s};
    QTest::newRow("no final line break") << u"A;B\r\n1;2"_s << QStringList{u"1 | 2"_s};
    QTest::newRow("header only") << u"A;B\r\n"_s << QStringList{};
    QTest::newRow("blank lines are no records")
        << u"A;B\r\n1;2\r\n\r\n \t\r\n3;4"_s << QStringList{u"1 | 2"_s, u"3 | 4"_s};
    QTest::newRow("a line of separators is a record")
        << u"A;B\r\n;\r\n3;4"_s << QStringList{u" | "_s, u"3 | 4"_s};
    QTest::newRow("CR before CR LF: the empty line between is left out")
        << u"A;B\r\r\n1;2"_s << QStringList{u"1 | 2"_s};
    QTest::newRow("LF CR: the empty line between is left out")
        << u"A;B\n\r1;2"_s << QStringList{u"1 | 2"_s};
    QTest::newRow("blank lines around the text")
        << u" \t\r\n\r\nA;B\r\n1;2\r\n\r\n \r\n\t"_s << QStringList{u"1 | 2"_s};
    QTest::newRow("leading blank of the header dropped")
        << u"  A;B\r\n1;2"_s << QStringList{u"1 | 2"_s};
}

void TstTextData::lineBreaksAndTrimming() {
    QFETCH(QString, text);
    QFETCH(QStringList, records);

    auto table = openText(text);
    QVERIFY(table);
    QCOMPARE(table->HeaderList(), (QStringList{u"A"_s, u"B"_s}));
    QCOMPARE(::records(*table), records);
}

// Header names lose one quote per side as in Unquote but keep their blanks. A blank before a quote
// keeps that quote, and a quoted separator stays part of the name.
void TstTextData::headerNames_data() {
    QTest::addColumn<QString>("header");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("double quotes")
        << u"\"Name\";\"Vorname\""_s << QStringList{u"Name"_s, u"Vorname"_s};
    QTest::newRow("apostrophes") << u"'Name';'Vorname'"_s << QStringList{u"Name"_s, u"Vorname"_s};
    QTest::newRow("mixed quotes") << u"\"Name';'Vorname'"_s << QStringList{u"Name"_s, u"Vorname"_s};
    QTest::newRow("one side only") << u"\"Name;Vorname'"_s << QStringList{u"Name"_s, u"Vorname"_s};
    QTest::newRow("blanks kept") << u"Name; Vorname ;Klasse"_s
                                 << QStringList{u"Name"_s, u" Vorname "_s, u"Klasse"_s};
    QTest::newRow("blank before the quote")
        << u"\"Name\"; \"Vorname\""_s << QStringList{u"Name"_s, u" \"Vorname"_s};
    QTest::newRow("quoted separator")
        << u"\"Nr;Lfd\";Name"_s << QStringList{u"Nr;Lfd"_s, u"Name"_s};
    QTest::newRow("empty names") << u"Name;;Klasse;"_s
                                 << QStringList{u"Name"_s, u""_s, u"Klasse"_s, u""_s};
}

void TstTextData::headerNames() {
    QFETCH(QString, header);
    QFETCH(QStringList, names);

    auto table = openText(header + u"\r\n"_s);
    QVERIFY(table);
    QCOMPARE(table->HeaderList(), names);
    QCOMPARE(table->FieldCount(), names.size());
}

// Values are unquoted first and then trimmed, so " "b" " keeps its quotes while "" b "" becomes b.
// Values beyond the header are ignored, and missing ones read as empty.
void TstTextData::recordValues_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("values");

    QTest::newRow("plain") << u"1;2;3"_s << u"1 | 2 | 3"_s;
    QTest::newRow("quoted separator") << u"\"x;y\";2;3"_s << u"x;y | 2 | 3"_s;
    QTest::newRow("blanks trimmed") << u"  a  ;\" b \";\t c"_s << u"a | b | c"_s;
    QTest::newRow("unquoted before trimmed") << u" \"b\" ;x;y"_s << u"\"b\" | x | y"_s;
    QTest::newRow("quote inside") << u"\"ab\"cd\";2;3"_s << u"ab\"cd | 2 | 3"_s;
    QTest::newRow("apostrophes") << u"'x';2;'y"_s << u"x | 2 | y"_s;
    QTest::newRow("extra values ignored") << u"1;2;3;4;5"_s << u"1 | 2 | 3"_s;
    QTest::newRow("missing values empty") << u"1"_s << u"1 |  | "_s;
    QTest::newRow("empty pieces") << u";;3"_s << u" |  | 3"_s;
    QTest::newRow("final separator") << u"1;2;"_s << u"1 | 2 | "_s;
    QTest::newRow("umlauts") << u"Äöü;ß;\"Straße\""_s << u"Äöü | ß | Straße"_s;
}

void TstTextData::recordValues() {
    QFETCH(QString, line);
    QFETCH(QString, values);

    // A fixed record follows the line under test, so the tested line must neither swallow nor
    // change the next one.
    auto table = openText(u"A;B;C\r\n"_s + line + u"\r\nende;ende;ende"_s);
    QVERIFY(table);
    QCOMPARE(table->FieldCount(), 3);
    QCOMPARE(records(*table), (QStringList{values, u"ende | ende | ende"_s}));
}

// The rows expect integers to be read only from a fully numeric piece, so 12abc and True give 0.
// Floats also take a decimal comma and an exponent. The boolean is true for any non-zero integer,
// so 2,5 with integer value 0 is false, and a quoted, padded 42 is read as 42.
void TstTextData::typedReads_data() {
    QTest::addColumn<QString>("piece");
    QTest::addColumn<qint32>("integer");
    QTest::addColumn<double>("number");
    QTest::addColumn<bool>("boolean");

    QTest::newRow("1") << u"1"_s << 1 << 1.0 << true;
    QTest::newRow("-1") << u"-1"_s << -1 << -1.0 << true;
    QTest::newRow("0") << u"0"_s << 0 << 0.0 << false;
    QTest::newRow("2") << u"2"_s << 2 << 2.0 << true;
    QTest::newRow("True") << u"True"_s << 0 << 0.0 << false;
    QTest::newRow("empty") << u""_s << 0 << 0.0 << false;
    QTest::newRow("text") << u"abc"_s << 0 << 0.0 << false;
    QTest::newRow("trailing text") << u"12abc"_s << 0 << 0.0 << false;
    QTest::newRow("decimal comma") << u"2,5"_s << 0 << 2.5 << false;
    QTest::newRow("exponent") << u"1e2"_s << 0 << 100.0 << false;
    QTest::newRow("negative fraction") << u"-0,75"_s << 0 << -0.75 << false;
    QTest::newRow("quoted with blanks") << u"\" 42 \""_s << 42 << 42.0 << true;
}

void TstTextData::typedReads() {
    QFETCH(QString, piece);
    QFETCH(qint32, integer);
    QFETCH(double, number);
    QFETCH(bool, boolean);

    auto table = openText(u"Wert;Rest\r\n"_s + piece + u";x"_s);
    QVERIFY(table);
    const TTextField *field = table->Fields(0);
    QCOMPARE(field->AsInteger(), integer);
    QCOMPARE(field->AsFloat(), number);
    QCOMPARE(field->AsBoolean(), boolean);
}

// The rows expect lookup to ignore letter case for ASCII letters only: ÄNDERUNG finds Änderung
// because Ä is unchanged, but änderung does not. Names are not trimmed or matched by prefix, and
// FieldByname and FindField must agree.
void TstTextData::fieldLookup_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("position");

    QTest::newRow("exact") << u"UFehlStd"_s << 1;
    QTest::newRow("lower first letter") << u"uFehlStd"_s << 1;
    QTest::newRow("capitals") << u"UFEHLSTD"_s << 1;
    QTest::newRow("umlaut exact") << u"Änderung"_s << 2;
    QTest::newRow("ASCII part folded") << u"ÄNDERUNG"_s << 2;
    QTest::newRow("umlaut not folded") << u"änderung"_s << -1;
    QTest::newRow("not trimmed") << u"Name "_s << -1;
    QTest::newRow("prefix") << u"Nam"_s << -1;
    QTest::newRow("unknown") << u"Fach"_s << -1;
}

void TstTextData::fieldLookup() {
    QFETCH(QString, name);
    QFETCH(int, position);

    auto table = openText(u"Name;UFehlStd;Änderung\r\n1;2;3"_s);
    QVERIFY(table);
    TTextField *erwartet = position < 0 ? nullptr : table->Fields(position);
    QCOMPARE(table->FieldByname(name), erwartet);
    QCOMPARE(table->FindField(name), erwartet);
}

void TstTextData::tryGetFieldValue() {
    auto table = openText(u"Name;Nr;Aktiv;Note\r\nMax;7;1;2,5"_s);
    QVERIFY(table);

    QString text;
    // On a missing field the default is stored in the out value and false is returned; an existing
    // field is found regardless of letter case.
    QVERIFY(table->TryGetFieldValue(u"name"_s, text, u"-"_s));
    QCOMPARE(text, u"Max"_s);
    QVERIFY(!table->TryGetFieldValue(u"Fach"_s, text, u"-"_s));
    QCOMPARE(text, u"-"_s);

    qint32 integer = 0;
    QVERIFY(table->TryGetFieldValue(u"NR"_s, integer, -5));
    QCOMPARE(integer, 7);
    QVERIFY(!table->TryGetFieldValue(u"Fach"_s, integer, -5));
    QCOMPARE(integer, -5);

    bool boolean = false;
    QVERIFY(table->TryGetFieldValue(u"aktiv"_s, boolean, false));
    QCOMPARE(boolean, true);
    QVERIFY(!table->TryGetFieldValue(u"Fach"_s, boolean, true));
    QCOMPARE(boolean, true);
    QVERIFY(!table->TryGetFieldValue(u"Fach"_s, boolean, false));
    QCOMPARE(boolean, false);

    double number = 0.0;
    QVERIFY(table->TryGetFieldValue(u"note"_s, number, 9.0));
    QCOMPARE(number, 2.5);
    QVERIFY(!table->TryGetFieldValue(u"Fach"_s, number, 9.0));
    QCOMPARE(number, 9.0);
}

void TstTextData::requireFields() {
    auto table = openText(u"Name;Vorname;UFehlStd\r\nA;B;1"_s);
    QVERIFY(table);

    // All required names exist when letter case is ignored, so no error is raised and the message
    // stays null.
    QCOMPARE(errorMessage([&] {
                 table->RequireFields({u"name"_s, u"VORNAME"_s, u"uFehlStd"_s});
             }),
             QString());

    // The message must name the table and each missing field. Present fields must not appear, so
    // Vorname is absent from it.
    const QString message = errorMessage([&] {
        table->RequireFields({u"Name"_s, u"Klasse"_s, u"Vorname"_s, u"Fach"_s});
    });
    QVERIFY2(!message.isNull(), "no EVeltarisError");
    QVERIFY2(message.contains(TableName), qPrintable(message));
    QVERIFY2(message.contains(u"Klasse"_s), qPrintable(message));
    QVERIFY2(message.contains(u"Fach"_s), qPrintable(message));
    QVERIFY2(!message.contains(u"Vorname"_s), qPrintable(message));
}

void TstTextData::aktuelleZeile() {
    auto table = openText(u"A;B;C\r\n\"Müller\";\"Ha\"ns\"; 3 \r\n'x';y;z"_s);
    QVERIFY(table);
    // The first record comes back without its double quotes, the inner one included, and the
    // blanks around 3 are kept. The apostrophes of the second record stay.
    QCOMPARE(table->AktuelleZeile(), u"Müller;Hans; 3 "_s);
    table->Next();
    QCOMPARE(table->AktuelleZeile(), u"'x';y;z"_s);
}

// The rows expect true when every name in the line occurs in the header, ignoring case and quotes,
// in any order and number. One unknown name makes it false.
void TstTextData::istKorrekterHeader_data() {
    QTest::addColumn<QChar>("sep");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("correct");

    const QString header = u"Name;Vorname;Klasse"_s;
    QTest::newRow("same") << QChar(u';') << header << header << true;
    QTest::newRow("other order, fewer") << QChar(u';') << header << u"Klasse;Name"_s << true;
    QTest::newRow("letter case") << QChar(u';') << header << u"name;KLASSE"_s << true;
    QTest::newRow("quoted") << QChar(u';') << header << u"\"Klasse\";\"Name\""_s << true;
    QTest::newRow("single name") << QChar(u';') << header << u"Vorname"_s << true;
    QTest::newRow("unknown name") << QChar(u';') << header << u"Name;Fach"_s << false;
    QTest::newRow("single unknown") << QChar(u';') << header << u"Fach"_s << false;
}

void TstTextData::istKorrekterHeader() {
    QFETCH(QChar, sep);
    QFETCH(QString, header);
    QFETCH(QString, line);
    QFETCH(bool, correct);

    auto table = openText(header + u"\r\n"_s, sep);
    QVERIFY(table);
    QCOMPARE(table->SepChar(), sep);
    QCOMPARE(table->IstKorrekterHeader(line), correct);
}

void TstTextData::appendHeader() {
    auto table = openText(u"Name;Vorname\r\nA;B"_s);
    QVERIFY(table);
    // Only the part after = is used, and a name already present is skipped regardless of case. So
    // name and the second neu add nothing, leaving Neu and Klasse added.
    table->AppendHeader({u"x=Neu"_s, u"y=name"_s, u"z=Klasse"_s, u"w=neu"_s});
    QCOMPARE(table->HeaderList(), (QStringList{u"Name"_s, u"Vorname"_s, u"Neu"_s, u"Klasse"_s}));
    // Appending leaves existing fields where they were, with their values; the new fields read as
    // empty.
    QCOMPARE(table->FieldByname(u"Name"_s), table->Fields(0));
    const TTextField *neu = table->FieldByname(u"neu"_s);
    QVERIFY(neu);
    QCOMPARE(neu->AsString(), QString());
    QCOMPARE(table->FieldByname(u"Vorname"_s)->AsString(), u"B"_s);
}

void TstTextData::rawRead() {
    auto table = openText(u"A;B;C;D\r\n\"x;y\";  b ;'c'\r\nende"_s);
    QVERIFY(table);
    // AsRaw returns the piece exactly as it stood in the line, quotes and blanks included, and
    // empty for a value the line lacks; AsString unquotes and trims.
    QCOMPARE(table->Fields(0)->AsRaw(), u"\"x;y\""_s);
    QCOMPARE(table->Fields(1)->AsRaw(), u"  b "_s);
    QCOMPARE(table->Fields(2)->AsRaw(), u"'c'"_s);
    QCOMPARE(table->Fields(3)->AsRaw(), QString());
    QCOMPARE(table->Fields(0)->AsString(), u"x;y"_s);
    QCOMPARE(table->Fields(1)->AsString(), u"b"_s);
    QCOMPARE(table->Fields(2)->AsString(), u"c"_s);
}

// The rows expect a raw value to be written unchanged unless it contains the table's separator and
// is not already in double quotes; then it is wrapped in them. Apostrophes do not count as quotes,
// so 'c;d' is wrapped.
void TstTextData::rawWrite_data() {
    QTest::addColumn<QChar>("sep");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("written");

    QTest::newRow("bare with separator") << QChar(u';') << u"x;y"_s << u"\"x;y\""_s;
    QTest::newRow("quoted with separator") << QChar(u';') << u"\"x;y\""_s << u"\"x;y\""_s;
    QTest::newRow("other separator") << QChar(u';') << u"x,y"_s << u"x,y"_s;
    QTest::newRow("comma table") << QChar(u',') << u"x,y"_s << u"\"x,y\""_s;
    QTest::newRow("blanks kept") << QChar(u';') << u"  b "_s << u"  b "_s;
    QTest::newRow("apostrophes kept") << QChar(u';') << u"'c'"_s << u"'c'"_s;
    QTest::newRow("apostrophes with separator") << QChar(u';') << u"'c;d'"_s << u"\"'c;d'\""_s;
    QTest::newRow("not quoted for text field") << QChar(u';') << u"abc"_s << u"abc"_s;
    QTest::newRow("empty") << QChar(u';') << u""_s << u""_s;
}

// The field held text on the record before, so only the raw path keeps the value bare.
void TstTextData::rawWrite() {
    QFETCH(QChar, sep);
    QFETCH(QString, raw);
    QFETCH(QString, written);

    TTextData table(path(u"out.txt"_s), sep, TTextData::ModeWrite, TTextEncoding::Utf8);
    table.setHeader(u"Nr"_s + sep + u"Wert"_s);
    table.Edit();
    table.Fields(1)->setAsString(u"vorher"_s);
    table.Post();
    table.Edit();
    table.Fields(0)->setAsInteger(1);
    table.Fields(1)->setAsRaw(raw);
    QCOMPARE(table.OutputString(), u"1"_s + sep + written);
}

// ---- encodings

void TstTextData::encodingRoundTrip_data() {
    encodingColumn("written");
    encodingColumn("readAs");
    QTest::addColumn<bool>("withBom");
    QTest::addColumn<bool>("inZip");

    // Sixteen rows in all: four for UTF-8, three each for the two UTF-16 encodings, two for ANSI,
    // which has no mark, and four conversions.
    for (TTextEncoding encoding : AllEncodings)
        for (bool inZip : {false, true})
            for (bool withBom : {true, false}) {
                if (encoding == TTextEncoding::Ansi && withBom)
                    continue;
                // Without its mark a UTF-16 file cannot be told from ANSI.
                if (!withBom && !inZip &&
                    (encoding == TTextEncoding::Utf16LE || encoding == TTextEncoding::Utf16BE))
                    continue;
                QTest::addRow("%s, %s, %s", qPrintable(EncodingName(encoding)),
                              inZip ? "ZIP" : "file", withBom ? "BOM" : "no BOM")
                    << encoding << encoding << withBom << inZip;
            }

    // A plain file is converted to the encoding it is read with.
    const std::pair<TTextEncoding, TTextEncoding> conversions[] = {
        {TTextEncoding::Utf16LE, TTextEncoding::Utf8},
        {TTextEncoding::Utf8, TTextEncoding::Ansi},
        {TTextEncoding::Utf16BE, TTextEncoding::Utf16LE},
        {TTextEncoding::Utf8, TTextEncoding::Utf16BE}};
    for (const auto &[written, readAs] : conversions)
        QTest::addRow("%s file read as %s", qPrintable(EncodingName(written)),
                      qPrintable(EncodingName(readAs)))
            << written << readAs << true << false;
}

void TstTextData::encodingRoundTrip() {
    QFETCH(TTextEncoding, written);
    QFETCH(TTextEncoding, readAs);
    QFETCH(bool, withBom);
    QFETCH(bool, inZip);

    const QString source = path(u"quelle.txt"_s);
    {
        TTextData table(source, u';', TTextData::ModeWrite, written);
        table.setHeader(u"Schüler;Straße"_s);
        table.Edit();
        table.Fields(0)->setAsString(u"ÄÖÜ äöü ß"_s);
        table.Fields(1)->setAsString(u"Große Öde 5 €"_s);
        table.Post();
        table.Close();
    }
    QByteArray bytes = readBytes(source);
    // Checks that the written file starts with the mark of its encoding; for ANSI the mark is
    // empty and the check always holds.
    QVERIFY(bytes.startsWith(bom(written)));
    if (!withBom)
        bytes.remove(0, bom(written).size());

    // The header and the record, which carry umlauts, ß and the euro sign, must come back
    // unchanged for every row.
    auto table = open(bytes, readAs, inZip);
    QVERIFY(table);
    QCOMPARE(table->HeaderList(), (QStringList{u"Schüler"_s, u"Straße"_s}));
    QCOMPARE(records(*table), QStringList{u"ÄÖÜ äöü ß | Große Öde 5 €"_s});
}

// ConvertFileEncoding returns the name of the encoding it found and rewrites the file in the
// target encoding, with a mark for Unicode targets. A file already in the target encoding is left
// byte for byte, so unmarked UTF-8 stays unmarked.
void TstTextData::convertFileEncoding_data() {
    QTest::addColumn<QByteArray>("before");
    encodingColumn("target");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QByteArray>("after");

    const QString text = u"Schüler;Straße\r\nÄö;ß\r\n"_s;
    const auto bytes = [&](TTextEncoding aEncoding, bool aWithBom = true) {
        return handEncoded(text, aEncoding, aWithBom);
    };
    using E = TTextEncoding;
    QTest::newRow("UTF-16LE into UTF-8")
        << bytes(E::Utf16LE) << E::Utf8 << u"UTF-16LE"_s << bytes(E::Utf8);
    QTest::newRow("UTF-16BE into UTF-16LE")
        << bytes(E::Utf16BE) << E::Utf16LE << u"UTF-16BE"_s << bytes(E::Utf16LE);
    QTest::newRow("UTF-8 into windows-1252")
        << bytes(E::Utf8) << E::Ansi << u"UTF-8"_s << bytes(E::Ansi);
    QTest::newRow("UTF-8 into UTF-16BE")
        << bytes(E::Utf8) << E::Utf16BE << u"UTF-8"_s << bytes(E::Utf16BE);
    QTest::newRow("UTF-8 stays") << bytes(E::Utf8) << E::Utf8 << u"UTF-8"_s << bytes(E::Utf8);
    QTest::newRow("UTF-16LE stays")
        << bytes(E::Utf16LE) << E::Utf16LE << u"UTF-16LE"_s << bytes(E::Utf16LE);
    QTest::newRow("windows-1252 stays")
        << bytes(E::Ansi) << E::Ansi << u"windows-1252"_s << bytes(E::Ansi);
    // Unmarked bytes are UTF-8 when they are valid UTF-8, else ANSI.
    QTest::newRow("UTF-8 without BOM stays")
        << bytes(E::Utf8, false) << E::Utf8 << u"UTF-8"_s << bytes(E::Utf8, false);
    QTest::newRow("windows-1252 into UTF-8")
        << bytes(E::Ansi) << E::Utf8 << u"windows-1252"_s << bytes(E::Utf8);
    QTest::newRow("UTF-8 without BOM into windows-1252")
        << bytes(E::Utf8, false) << E::Ansi << u"UTF-8"_s << bytes(E::Ansi);
}

void TstTextData::convertFileEncoding() {
    QFETCH(QByteArray, before);
    QFETCH(TTextEncoding, target);
    QFETCH(QString, found);
    QFETCH(QByteArray, after);

    const QString file = path(TableName);
    QVERIFY(writeBytes(file, before));
    QCOMPARE(ConvertFileEncoding(file, target), found);
    QCOMPARE(readBytes(file), after);
}

void TstTextData::zipTables() {
    guarded([&] {
        const QString archive = path(u"noten.zip"_s);
        {
            auto writer = TZipArchive::CreateForWriting(archive);
            // Both tables go into one archive. The second is given a full path, a comma separator
            // and UTF-16LE, and its value holds a comma, which quoting must protect.
            TTextData schueler(u"Schueler.txt"_s, u';', TTextData::ModeWrite, TTextEncoding::Utf8,
                               writer.get());
            schueler.setHeader(u"Name;Nr"_s);
            schueler.Edit();
            schueler.Fields(0)->setAsString(u"Jürgen"_s);
            schueler.Fields(1)->setAsInteger(3);
            schueler.Post();
            schueler.Close();

            TTextData kurse(path(u"Kurse.txt"_s), u',', TTextData::ModeWrite,
                            TTextEncoding::Utf16LE, writer.get());
            kurse.setHeader(u"Fach,Note"_s);
            kurse.Edit();
            kurse.Fields(0)->setAsString(u"Erdkunde, Kurs"_s);
            kurse.Fields(1)->setAsInteger(2);
            kurse.Post();
            kurse.Close();
            writer->Commit();
        }
        // Only the file name of a path counts, and nothing lands beside the archive.
        QVERIFY(!QFile::exists(path(u"Kurse.txt"_s)));

        FZip = TZipArchive::OpenForReading(archive);
        // Members appear in the order the tables were closed, under their plain file names.
        QCOMPARE(FZip->MemberCount(), 2);
        QCOMPARE(FZip->MemberName(0), u"Schueler.txt"_s);
        QCOMPARE(FZip->MemberName(1), u"Kurse.txt"_s);

        // Reading finds members regardless of letter case and directory part, as SCHUELER.TXT and
        // ordner/kURSE.txt show.
        TTextData schueler(u"SCHUELER.TXT"_s, u';', TTextData::ModeRead, TTextEncoding::Utf8,
                           FZip.get());
        QCOMPARE(schueler.HeaderList(), (QStringList{u"Name"_s, u"Nr"_s}));
        QCOMPARE(records(schueler), QStringList{u"Jürgen | 3"_s});

        TTextData kurse(u"ordner/kURSE.txt"_s, u',', TTextData::ModeRead, TTextEncoding::Utf16LE,
                        FZip.get());
        QCOMPARE(records(kurse), QStringList{u"Erdkunde, Kurs | 2"_s});
    });
}

QTEST_GUILESS_MAIN(TstTextData)
#include "tst_textdata.moc"
