// Characters in text tables: how a line is split, unquoted and trimmed, which encoding a
// table's bytes are in, tables in every encoding, converted files, and tables in archives.

#include "TextDataFixture.h"
#include "uEncoding.h"
#include "uTestUmgebung.h"
#include "uTextData.h"
#include "uZipArchive.h"

#include <QFile>
#include <QTest>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

class TstTextDataZeichen : public TTestTextData {
    Q_OBJECT

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    // The environment is set up once for the whole class, while a fresh folder is made before and
    // removed after each test function, so files written by one test are gone before the next.
    void init() { OrdnerAnlegen(); }
    void cleanup() { OrdnerEntfernen(); }

    void splitLine_data();
    void splitLine();
    void unquote_data();
    void unquote();
    void trimBlanks_data();
    void trimBlanks();
    void detectEncoding_data();
    void detectEncoding();

    void encodedBytes_data();
    void encodedBytes();
    void ansiCodePage_data();
    void ansiCodePage();
    void encodingRoundTrip_data();
    void encodingRoundTrip();
    void convertFileEncoding_data();
    void convertFileEncoding();
    void zipTables();
};

namespace {

// Wraps QTest::addColumn for the enum; QTest needs TTextEncoding known to Qt's meta-type system
// before addColumn and QFETCH accept it.
void encodingColumn(const char *aName) {
    QTest::addColumn<TTextEncoding>(aName);
}

// The four encodings the round-trip rows run through, in the order their rows appear.
const TTextEncoding AllEncodings[] = {TTextEncoding::Utf8, TTextEncoding::Utf16LE,
                                      TTextEncoding::Utf16BE, TTextEncoding::Ansi};

} // namespace

// ---- free functions

void TstTextDataZeichen::splitLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("pieces");

    // Pieces keep their quotes, and only the chosen separator splits; the rows below trace when a
    // quote opens and closes a piece.
    QTest::newRow("plain") << u"a;b;c"_s << QStringList{u"a"_s, u"b"_s, u"c"_s};
    // An empty line yields no pieces, while a lone separator yields two empty ones.
    QTest::newRow("empty line gives nothing") << u""_s << QStringList{};
    QTest::newRow("empty pieces stay") << u"a;;b"_s << QStringList{u"a"_s, u""_s, u"b"_s};
    // A separator at the end adds one empty last piece.
    QTest::newRow("final separator") << u"a;b;"_s << QStringList{u"a"_s, u"b"_s, u""_s};
    QTest::newRow("only a separator") << u";"_s << QStringList{u""_s, u""_s};
    // A piece that starts with a quote runs to a quote followed by the separator or the line end,
    // so the separator inside stays in the piece.
    QTest::newRow("quoted separator") << u"\"a;b\";c"_s << QStringList{u"\"a;b\""_s, u"c"_s};
    QTest::newRow("quoted at the end") << u"a;\"b;c\""_s << QStringList{u"a"_s, u"\"b;c\""_s};
    QTest::newRow("quoted then final separator")
        << u"\"a;b\";"_s << QStringList{u"\"a;b\""_s, u""_s};
    // The quote after a is followed by b, not a separator, so it does not close; the piece ends at
    // the quote before ;d.
    QTest::newRow("quote inside a quoted piece")
        << u"\"a\"b;c\";d"_s << QStringList{u"\"a\"b;c\""_s, u"d"_s};
    // Here the quote after a is followed by the separator, so it closes, and the rest splits bare:
    // b" becomes its own piece.
    QTest::newRow("first closing quote wins")
        << u"\"a\";b\";c"_s << QStringList{u"\"a\""_s, u"b\""_s, u"c"_s};
    // Without a closing quote the line splits at every separator as if no quote were there.
    QTest::newRow("unclosed quote splits plainly") << u"\"a;b"_s << QStringList{u"\"a"_s, u"b"_s};
    // Quotes matter only at the start of a piece; inside a bare piece they are ordinary
    // characters.
    QTest::newRow("quote later in a bare piece")
        << u"a\"b;c\"d"_s << QStringList{u"a\"b"_s, u"c\"d"_s};
    QTest::newRow("empty quoted") << u"\"\";x"_s << QStringList{u"\"\""_s, u"x"_s};
    QTest::newRow("other separator kept") << u"a,b;c"_s << QStringList{u"a,b"_s, u"c"_s};
    QTest::newRow("quotes that never close")
        << u"\"a;\"b;\"c"_s << QStringList{u"\"a"_s, u"\"b"_s, u"\"c"_s};
    // The quote before b is followed by b, not a separator, so the first piece goes on past the
    // inner separator up to the quote before ;"c.
    QTest::newRow("a later quote closes the first")
        << u"\"a;\"b\";\"c"_s << QStringList{u"\"a;\"b\""_s, u"\"c"_s};
}

void TstTextDataZeichen::splitLine() {
    QFETCH(QString, line);
    QFETCH(QStringList, pieces);
    // Then every limit from 0 to the full count is tried; for example "a;b;c" with 2 gives {a, b},
    // so the rest is dropped and not joined into the last piece.
    QCOMPARE(SplitLine(line, u';'), pieces);
    // At most n pieces are the first n, however the line goes on.
    for (qsizetype n = 0; n <= pieces.size(); ++n)
        QCOMPARE(SplitLine(line, u';', n), pieces.mid(0, n));
}

void TstTextDataZeichen::unquote_data() {
    QTest::addColumn<QString>("piece");
    QTest::addColumn<QString>("erwartet");

    // Unquote removes at most one quote character from each end, and " or ' counts at either end
    // on its own, as the mixed and one-sided rows show.
    QTest::newRow("double quotes") << u"\"abc\""_s << u"abc"_s;
    QTest::newRow("apostrophes") << u"'abc'"_s << u"abc"_s;
    QTest::newRow("mixed") << u"\"abc'"_s << u"abc"_s;
    QTest::newRow("leading only") << u"\"abc"_s << u"abc"_s;
    QTest::newRow("trailing only") << u"abc'"_s << u"abc"_s;
    QTest::newRow("only one level") << u"\"\"abc\"\""_s << u"\"abc\""_s;
    QTest::newRow("inner quote kept") << u"\"a\"b\""_s << u"a\"b"_s;
    // A single quote is taken as the leading one, which leaves nothing.
    QTest::newRow("lone quote") << u"\""_s << u""_s;
    // Unquote does not trim: the leading blank keeps the front quote in place, while the trailing
    // one is still removed.
    QTest::newRow("blank before quote") << u" \"abc\""_s << u" \"abc"_s;
    QTest::newRow("bare") << u"abc"_s << u"abc"_s;
}

void TstTextDataZeichen::unquote() {
    QFETCH(QString, piece);
    QFETCH(QString, erwartet);
    QCOMPARE(Unquote(piece).toString(), erwartet);
}

void TstTextDataZeichen::trimBlanks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("erwartet");

    QTest::newRow("spaces") << u"  a b  "_s << u"a b"_s;
    // NUL, \x01 and \x1F count as blanks along with tab, CR and LF; the _s literal keeps the
    // trailing \0 because it takes the literal's full length.
    QTest::newRow("control characters") << u"\t\x01\r\na\x1F\n\0"_s << u"a"_s;
    // U+00A0 survives, so trimming does not follow QChar::isSpace, which counts that character as
    // space.
    QTest::newRow("no-break space stays") << u"\u00A0a\u00A0"_s << u"\u00A0a\u00A0"_s;
    // Nothing but blanks trims to an empty string.
    QTest::newRow("only blanks") << u" \t\r\n"_s << u""_s;
}

void TstTextDataZeichen::trimBlanks() {
    QFETCH(QString, text);
    QFETCH(QString, erwartet);
    QCOMPARE(TrimBlanks(text).toString(), erwartet);
}

void TstTextDataZeichen::detectEncoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    encodingColumn("erwartet");

    // Detection goes by the leading mark: EF BB BF, FF FE and FE FF choose the three Unicode
    // encodings.
    QTest::newRow("UTF-8 BOM") << QByteArrayLiteral("\xEF\xBB\xBF"
                                                    "a")
                               << TTextEncoding::Utf8;
    QTest::newRow("UTF-16LE BOM") << QByteArrayLiteral("\xFF\xFE"
                                                       "a\0")
                                  << TTextEncoding::Utf16LE;
    QTest::newRow("UTF-16BE BOM") << QByteArrayLiteral("\xFE\xFF\0"
                                                       "a")
                                  << TTextEncoding::Utf16BE;
    // "a;b" is valid UTF-8 yet gives ANSI, so DetectEncoding does not look at unmarked content,
    // unlike ConvertFileEncoding below.
    QTest::newRow("no BOM") << QByteArrayLiteral("a;b") << TTextEncoding::Ansi;
    // Two of the three UTF-8 mark bytes are not enough; empty input likewise falls back to ANSI.
    QTest::newRow("cut-off UTF-8 BOM") << QByteArrayLiteral("\xEF\xBB") << TTextEncoding::Ansi;
    QTest::newRow("empty") << QByteArray() << TTextEncoding::Ansi;
}

void TstTextDataZeichen::detectEncoding() {
    QFETCH(QByteArray, bytes);
    QFETCH(TTextEncoding, erwartet);
    // Comparing names makes a failing row print readable encoding names.
    QCOMPARE(EncodingName(DetectEncoding(bytes)), EncodingName(erwartet));
}

// ---- encodings

void TstTextDataZeichen::encodedBytes_data() {
    encodingColumn("encoding");
    QTest::addColumn<QByteArray>("erwartet");

    // The euro sign tells windows-1252 from Latin-1.
    const QString text = u"\"Nr\";\"Name\"\r\n1;\"Jörg ß€\"\r\n"_s;
    // The expected file carries the UTF-8 mark, quotes the header names and the text field but not
    // the integer 1, and ends every line, the last included, with CR LF.
    QTest::newRow("UTF-8") << TTextEncoding::Utf8
                           << QByteArrayLiteral("\xEF\xBB\xBF\"Nr\";\"Name\"\r\n1;\"J\xC3\xB6"
                                                "rg \xC3\x9F\xE2\x82\xAC\"\r\n");
    // The UTF-16 rows take their expected bytes from handEncoded over the same text the test
    // writes.
    QTest::newRow("UTF-16LE") << TTextEncoding::Utf16LE
                              << handEncoded(text, TTextEncoding::Utf16LE);
    QTest::newRow("UTF-16BE") << TTextEncoding::Utf16BE
                              << handEncoded(text, TTextEncoding::Utf16BE);
    // The ANSI file has no mark and one byte per character.
    QTest::newRow("windows-1252") << TTextEncoding::Ansi
                                  << QByteArrayLiteral("\"Nr\";\"Name\"\r\n1;\"J\xF6"
                                                       "rg \xDF\x80\"\r\n");
}

void TstTextDataZeichen::encodedBytes() {
    QFETCH(TTextEncoding, encoding);
    QFETCH(QByteArray, erwartet);

    const QString file = path(u"out.txt"_s);
    // Arguments are the file, the field separator, the mode and the encoding the bytes are written
    // in.
    TTextData table(file, u';', TTextData::ModeWrite, encoding);
    // The header gives the fields by position, so Fields(0) is Nr and Fields(1) is Name.
    table.setHeader(u"Nr;Name"_s);
    // Edit opens a record, the setters fill it and Post stores it; the bytes are read only after
    // Close, when the test expects the file to be complete.
    table.Edit();
    table.Fields(0)->setAsInteger(1);
    table.Fields(1)->setAsString(u"Jörg ß€"_s);
    table.Post();
    table.Close();
    QCOMPARE(readBytes(file), erwartet);
}

// windows-1252 byte by byte, as Windows itself reads it: each byte is one character and comes
// back as that byte; a character the code page lacks is found before a save.
void TstTextDataZeichen::ansiCodePage_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII") << QByteArray("Nr;Name") << u"Nr;Name"_s;
    QTest::newRow("Latin-1 letters") << QByteArray("J\xF6rg \xDF \xC4\xFF") << u"Jörg ß Äÿ"_s;
    QTest::newRow("euro, quotes, dashes")
        << QByteArray("\x80 \x84\x93 \x96\x97 \x8A\x9F") << u"€ „“ –— ŠŸ"_s;
    // The five bytes windows-1252 leaves undefined decode to the control code points of the same
    // value, so no byte is lost.
    QTest::newRow("the five bytes the code page leaves free")
        << QByteArray("\x81\x8D\x8F\x90\x9D") << u"\u0081\u008D\u008F\u0090\u009D"_s;
    // All 256 byte values; its text column is a null QString, so only the size and round-trip
    // checks apply to this row.
    QByteArray alle;
    for (int b = 0; b < 256; ++b)
        alle += char(b);
    QTest::newRow("every byte") << alle << QString();
}

void TstTextDataZeichen::ansiCodePage() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // Starts at -1 so the comparison with 0 shows that DecodeText wrote it.
    int fehler = -1;
    const QString gelesen = DecodeText(bytes, TTextEncoding::Ansi, &fehler);
    QCOMPARE(fehler, 0);
    // One character per byte, for every byte value in the last row.
    QCOMPARE(gelesen.size(), bytes.size());
    if (!text.isNull())
        QCOMPARE(gelesen, text);
    // NichtKodierbar gives -1 when every character fits the code page, else the index of the first
    // that does not.
    QCOMPARE(NichtKodierbar(gelesen, TTextEncoding::Ansi), qsizetype(-1));
    QCOMPARE(EncodeText(gelesen, TTextEncoding::Ansi), bytes);
    // Beyond the code page: a Latin Extended-A letter, and an emoji (two UTF-16 units).
    const QString fremd = gelesen + u"Ā😀"_s;
    // The first foreign character sits right after the decoded text, so its index equals
    // gelesen.size().
    QCOMPARE(NichtKodierbar(fremd, TTextEncoding::Ansi), gelesen.size());
    // Each character outside the code page becomes one 0x1A byte; the emoji, though two UTF-16
    // units, gives one byte, not two.
    QCOMPARE(EncodeText(fremd, TTextEncoding::Ansi), bytes + "\x1A\x1A");
}

void TstTextDataZeichen::encodingRoundTrip_data() {
    encodingColumn("written");
    encodingColumn("readAs");
    QTest::addColumn<bool>("withBom");
    QTest::addColumn<bool>("inZip");

    // Each encoding is tried in a plain file and in a ZIP, with and without its mark, less the
    // rows skipped below: 4 for UTF-8, 3 each for the UTF-16 pair and 2 for ANSI, 12 rows in all.
    for (TTextEncoding encoding : AllEncodings)
        for (bool inZip : {false, true})
            for (bool withBom : {true, false}) {
                // ANSI has no mark to keep or drop, so only its rows without one are made.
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
    // Conversion rows always keep the mark and use a plain file, and each reads with an encoding
    // other than the one written.
    for (const auto &[written, readAs] : conversions)
        QTest::addRow("%s file read as %s", qPrintable(EncodingName(written)),
                      qPrintable(EncodingName(readAs)))
            << written << readAs << true << false;
}

void TstTextDataZeichen::encodingRoundTrip() {
    QFETCH(TTextEncoding, written);
    QFETCH(TTextEncoding, readAs);
    QFETCH(bool, withBom);
    QFETCH(bool, inZip);

    const QString source = path(u"quelle.txt"_s);
    {
        // The table lives in its own scope, so it is gone before the file's bytes are read.
        TTextData table(source, u';', TTextData::ModeWrite, written);
        table.setHeader(u"Schüler;Straße"_s);
        table.Edit();
        table.Fields(0)->setAsString(u"ÄÖÜ äöü ß"_s);
        table.Fields(1)->setAsString(u"Große Öde 5 €"_s);
        table.Post();
        table.Close();
    }
    QByteArray bytes = readBytes(source);
    // Whatever was written starts with that encoding's mark, which the rows without one then cut
    // off.
    QVERIFY(bytes.startsWith(bom(written)));
    if (!withBom)
        bytes.remove(0, bom(written).size());

    // open builds a table over the bytes, as a plain file or as a ZIP member, read with readAs;
    // header and record must come back the same whatever the encoding.
    auto table = open(bytes, readAs, inZip);
    QVERIFY(table);
    QCOMPARE(table->HeaderList(), (QStringList{u"Schüler"_s, u"Straße"_s}));
    // records gives one string per record, its fields joined by " | ".
    QCOMPARE(records(*table), QStringList{u"ÄÖÜ äöü ß | Große Öde 5 €"_s});
}

void TstTextDataZeichen::convertFileEncoding_data() {
    QTest::addColumn<QByteArray>("before");
    encodingColumn("target");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QByteArray>("after");

    // Every row converts this text, so before and after differ only in encoding and mark.
    const QString text = u"Schüler;Straße\r\nÄö;ß\r\n"_s;
    // Encodes the text by hand, with the mark unless aWithBom is false.
    const auto bytes = [&](TTextEncoding aEncoding, bool aWithBom = true) {
        return handEncoded(text, aEncoding, aWithBom);
    };
    using E = TTextEncoding;
    // found is the name ConvertFileEncoding reports for what the file held; after is what the file
    // holds once converted.
    QTest::newRow("UTF-16LE into UTF-8")
        << bytes(E::Utf16LE) << E::Utf8 << u"UTF-16LE"_s << bytes(E::Utf8);
    QTest::newRow("UTF-16BE into UTF-16LE")
        << bytes(E::Utf16BE) << E::Utf16LE << u"UTF-16BE"_s << bytes(E::Utf16LE);
    QTest::newRow("UTF-8 into windows-1252")
        << bytes(E::Utf8) << E::Ansi << u"UTF-8"_s << bytes(E::Ansi);
    QTest::newRow("UTF-8 into UTF-16BE")
        << bytes(E::Utf8) << E::Utf16BE << u"UTF-8"_s << bytes(E::Utf16BE);
    // Converting to the encoding already present leaves the bytes as they were.
    QTest::newRow("UTF-8 stays") << bytes(E::Utf8) << E::Utf8 << u"UTF-8"_s << bytes(E::Utf8);
    QTest::newRow("UTF-16LE stays")
        << bytes(E::Utf16LE) << E::Utf16LE << u"UTF-16LE"_s << bytes(E::Utf16LE);
    QTest::newRow("windows-1252 stays")
        << bytes(E::Ansi) << E::Ansi << u"windows-1252"_s << bytes(E::Ansi);
    // Unmarked bytes are UTF-8 when they are valid UTF-8, else ANSI.
    QTest::newRow("UTF-8 without BOM stays")
        << bytes(E::Utf8, false) << E::Utf8 << u"UTF-8"_s << bytes(E::Utf8, false);
    // The ANSI bytes for ü and ß are not valid UTF-8, so the file is found as windows-1252.
    QTest::newRow("windows-1252 into UTF-8")
        << bytes(E::Ansi) << E::Utf8 << u"windows-1252"_s << bytes(E::Utf8);
    // Unmarked UTF-8 is recognised by its content and converted, unlike DetectEncoding, which gave
    // ANSI for unmarked "a;b".
    QTest::newRow("UTF-8 without BOM into windows-1252")
        << bytes(E::Utf8, false) << E::Ansi << u"UTF-8"_s << bytes(E::Ansi);
}

void TstTextDataZeichen::convertFileEncoding() {
    QFETCH(QByteArray, before);
    QFETCH(TTextEncoding, target);
    QFETCH(QString, found);
    QFETCH(QByteArray, after);

    const QString file = path(TableName);
    QVERIFY(writeBytes(file, before));
    // The file is converted in place; the return value names the encoding it was found in.
    QCOMPARE(ConvertFileEncoding(file, target), found);
    QCOMPARE(readBytes(file), after);
}

void TstTextDataZeichen::zipTables() {
    guarded([&] {
        const QString archive = path(u"noten.zip"_s);
        {
            // Tables handed writer.get() write their members into the archive rather than to the
            // named path.
            auto writer = TZipArchive::CreateForWriting(archive);
            TTextData schueler(u"Schueler.txt"_s, u';', TTextData::ModeWrite, TTextEncoding::Utf8,
                               writer.get());
            schueler.setHeader(u"Name;Nr"_s);
            schueler.Edit();
            schueler.Fields(0)->setAsString(u"Jürgen"_s);
            schueler.Fields(1)->setAsInteger(3);
            schueler.Post();
            schueler.Close();

            // A comma separator and a field holding a comma: the field must come back whole at the
            // end.
            TTextData kurse(path(u"Kurse.txt"_s), u',', TTextData::ModeWrite,
                            TTextEncoding::Utf16LE, writer.get());
            kurse.setHeader(u"Fach,Note"_s);
            kurse.Edit();
            kurse.Fields(0)->setAsString(u"Erdkunde, Kurs"_s);
            kurse.Fields(1)->setAsInteger(2);
            kurse.Post();
            kurse.Close();
            // Commit comes after both tables are closed, and the writer's scope ends before the
            // archive is opened for reading.
            writer->Commit();
        }
        // Only the file name of a path counts, and nothing lands beside the archive.
        QVERIFY(!QFile::exists(path(u"Kurse.txt"_s)));

        // FZip keeps the reader alive while the tables below read from it.
        FZip = TZipArchive::OpenForReading(archive);
        // Members appear in the order the tables were written.
        QCOMPARE(FZip->MemberCount(), 2);
        QCOMPARE(FZip->MemberName(0), u"Schueler.txt"_s);
        QCOMPARE(FZip->MemberName(1), u"Kurse.txt"_s);

        // Member lookup ignores case: SCHUELER.TXT finds Schueler.txt.
        TTextData schueler(u"SCHUELER.TXT"_s, u';', TTextData::ModeRead, TTextEncoding::Utf8,
                           FZip.get());
        QCOMPARE(schueler.HeaderList(), (QStringList{u"Name"_s, u"Nr"_s}));
        QCOMPARE(records(schueler), QStringList{u"Jürgen | 3"_s});

        // The folder part and the case are both ignored when the member is looked up.
        TTextData kurse(u"ordner/kURSE.txt"_s, u',', TTextData::ModeRead, TTextEncoding::Utf16LE,
                        FZip.get());
        QCOMPARE(records(kurse), QStringList{u"Erdkunde, Kurs | 2"_s});
    });
}

QTEST_GUILESS_MAIN(TstTextDataZeichen)
#include "tst_textdatazeichen.moc"
