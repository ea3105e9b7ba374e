// Writing text tables: the bytes of a written table, numbers as text, values that must be
// quoted to read back, a table never closed, and raw values.

#include "TextDataFixture.h"
#include "uTestUmgebung.h"
#include "uTextData.h"
#include "uZipArchive.h"

#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

// Each test row writes to a fresh out.txt or noten.zip under path(), which init and cleanup
// prepare and remove around it.
class TstTextDataSchreiben : public TTestTextData {
    Q_OBJECT

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    void init() { OrdnerAnlegen(); }
    void cleanup() { OrdnerEntfernen(); }

    void writtenTable_data();
    void writtenTable();
    void floatText_data();
    void floatText();
    void valueRoundTrip_data();
    void valueRoundTrip();
    void unclosedTableIsWritten_data();
    void unclosedTableIsWritten();
    void rawWrite_data();
    void rawWrite();
};

void TstTextDataSchreiben::writtenTable_data() {
    QTest::addColumn<bool>("quote");
    QTest::addColumn<QString>("erwartet");

    // With quoting on, header names and values set as text are quoted, an empty string becomes "",
    // while integers, booleans and floats stay bare; a float uses a decimal comma, as in 2,5.
    QTest::newRow("quoted") << true
                            << u"\"Name\";\"Nr\";\"Aktiv\";\"Note\";\"Bemerkung\"\r\n"
                               "\"Müller\";7;1;2,5;\r\n"
                               "\"\";\"7a\";0;-0,25;\" 'x \"\r\n"
                               "\"Öz\";\"8\";;3;\r\n"_s;
    // With quoting off, text goes out as it is, including the leading and trailing blanks of " 'x
    // ".
    QTest::newRow("bare") << false
                          << u"Name;Nr;Aktiv;Note;Bemerkung\r\n"
                             "Müller;7;1;2,5;\r\n"
                             ";7a;0;-0,25; 'x \r\n"
                             "Öz;8;;3;\r\n"_s;
}

// Covers text, numbers, booleans, unset fields and a number in a field that held text.
void TstTextDataSchreiben::writtenTable() {
    QFETCH(bool, quote);
    QFETCH(QString, erwartet);

    const QString file = path(u"out.txt"_s);
    {
        // The table sits in its own scope so it is gone before the file is read back.
        TTextData table(file, u';', TTextData::ModeWrite, TTextEncoding::Utf8);
        // This is set before setHeader, because the quoted row expects the header names quoted as
        // well.
        table.setQuoteStrings(quote);
        table.setHeader(u"Name;Nr;Aktiv;Note;Bemerkung"_s);
        TTextField *name = table.FieldByname(u"Name"_s);
        TTextField *nr = table.FieldByname(u"Nr"_s);
        TTextField *aktiv = table.FieldByname(u"Aktiv"_s);
        TTextField *note = table.FieldByname(u"Note"_s);
        TTextField *bemerkung = table.FieldByname(u"Bemerkung"_s);
        QVERIFY(name && nr && aktiv && note && bemerkung);

        // Each Edit starts a record, the setters fill its fields, and Post writes the line.
        table.Edit();
        name->setAsString(u"Müller"_s);
        nr->setAsInteger(7);
        aktiv->setAsBoolean(true);
        note->setAsFloat(2.5);
        table.Post();

        table.Edit();
        name->setAsString(QString());
        nr->setAsString(u"7a"_s);
        aktiv->setAsBoolean(false);
        note->setAsFloat(-0.25);
        bemerkung->setAsString(u" 'x "_s);
        table.Post();

        table.Edit();
        name->setAsString(u"Öz"_s);
        nr->setAsInteger(8);
        note->setAsFloat(3.0);
        table.Post();
        table.Close();
    }
    // The expected text is encoded by hand as UTF-8, so the umlauts are compared byte by byte.
    QCOMPARE(readBytes(file), handEncoded(erwartet, TTextEncoding::Utf8));
}

void TstTextDataSchreiben::floatText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("erwartet");

    // A float is written with a decimal comma and at most 15 significant digits, with no trailing
    // zeros and no comma for whole values.
    QTest::newRow("decimal comma") << 2.5 << u"2,5"_s;
    QTest::newRow("integral") << 3.0 << u"3"_s;
    QTest::newRow("negative") << -0.75 << u"-0,75"_s;
    // 1/3 gives fifteen 3s after the comma, and 2/3 rounds its fifteenth digit up to 7.
    QTest::newRow("one third") << 1.0 / 3.0 << u"0,333333333333333"_s;
    QTest::newRow("two thirds rounded") << 2.0 / 3.0 << u"0,666666666666667"_s;
    // 0.1 + 0.2 is stored slightly above 0.3, and rounding to 15 significant digits gives exactly
    // "0,3".
    QTest::newRow("binary noise hidden") << 0.1 + 0.2 << u"0,3"_s;
    // 123456789.123456 has exactly 15 significant digits, so none of them is lost.
    QTest::newRow("fifteen digits") << 123456789.123456 << u"123456789,123456"_s;
}

void TstTextDataSchreiben::floatText() {
    QFETCH(double, value);
    QFETCH(QString, erwartet);

    TTextData table(path(u"out.txt"_s), u';', TTextData::ModeWrite, TTextEncoding::Utf8);
    table.setHeader(u"Wert;Nr"_s);
    table.Edit();
    table.Fields(0)->setAsFloat(value);
    table.Fields(1)->setAsInteger(1);
    // OutputString shows the line being built before any Post, so nothing has to be written to
    // disk; the ";1" suffix shows where the float text ends.
    QCOMPARE(table.OutputString(), erwartet + u";1"_s);
}

void TstTextDataSchreiben::valueRoundTrip_data() {
    QTest::addColumn<bool>("quote");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");

    // Quoting wraps the value in double quotes without doubling the quotes inside it; on reading,
    // only the edge quotes are removed and the result is trimmed, so the blanks around Müller are
    // lost.
    QTest::newRow("blanks inside the quotes")
        << true << u"  Müller  "_s << u"\"  Müller  \""_s << u"Müller"_s;
    QTest::newRow("quote inside") << true << u"Er sagt \"ja\" laut"_s
                                  << u"\"Er sagt \"ja\" laut\""_s << u"Er sagt \"ja\" laut"_s;
    QTest::newRow("value in quotes")
        << true << u"\"Zitat\""_s << u"\"\"Zitat\"\""_s << u"\"Zitat\""_s;
    QTest::newRow("separator inside") << true << u"a;b"_s << u"\"a;b\""_s << u"a;b"_s;
    // A quoted value keeps its apostrophes when read back, because only the outer double quotes
    // are stripped; written bare, the apostrophe is at the edge and is removed.
    QTest::newRow("apostrophe quoted") << true << u"'Hans"_s << u"\"'Hans\""_s << u"'Hans"_s;
    QTest::newRow("apostrophes quoted") << true << u"'Hans'"_s << u"\"'Hans'\""_s << u"'Hans'"_s;
    QTest::newRow("apostrophe bare") << false << u"'Hans"_s << u"'Hans"_s << u"Hans"_s;
    QTest::newRow("blanks bare") << false << u"  Müller  "_s << u"  Müller  "_s << u"Müller"_s;
}

void TstTextDataSchreiben::valueRoundTrip() {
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
        // The written form is checked before Post, and the read-back form after the file has been
        // reopened.
        QCOMPARE(table.OutputString(), u"1;"_s + written + u";2"_s);
        table.Post();
        table.Close();
    }
    auto table = open(readBytes(file), TTextEncoding::Utf8, false);
    QVERIFY(table);
    QCOMPARE(records(*table), QStringList{u"1 | "_s + read + u" | 2"_s});
}

void TstTextDataSchreiben::unclosedTableIsWritten_data() {
    QTest::addColumn<bool>("inZip");
    QTest::newRow("file") << false;
    QTest::newRow("ZIP") << true;
}

void TstTextDataSchreiben::unclosedTableIsWritten() {
    QFETCH(bool, inZip);

    // No Close is called: the table's destructor has to write the record, and the expected bytes
    // show quoting of text is on by default.
    guarded([&] {
        const QString archive = path(u"noten.zip"_s);
        const QString file = path(TableName);
        std::unique_ptr<TZipArchive> writer =
            inZip ? TZipArchive::CreateForWriting(archive) : nullptr;
        {
            // writer is null in the file case; in the archive case the expected content is read
            // back from a member named TableName.
            TTextData table(file, u';', TTextData::ModeWrite, TTextEncoding::Utf8, writer.get());
            table.setHeader(u"A;B"_s);
            table.Edit();
            table.Fields(0)->setAsString(u"x"_s);
            table.Fields(1)->setAsInteger(1);
            table.Post();
        }
        QByteArray bytes;
        if (inZip) {
            // Commit follows the scope in which the table was destroyed, so the member the table
            // wrote is in the archive.
            writer->Commit();
            auto reader = TZipArchive::OpenForReading(archive);
            const int member = reader->FindMember(TableName);
            // A negative index means the member was not found.
            QVERIFY(member >= 0);
            bytes = reader->ReadMember(member);
        } else {
            bytes = readBytes(file);
        }
        QCOMPARE(bytes, handEncoded(u"\"A\";\"B\"\r\n\"x\";1\r\n"_s, TTextEncoding::Utf8));
    });
}

void TstTextDataSchreiben::rawWrite_data() {
    QTest::addColumn<QChar>("sep");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("written");

    // setAsRaw keeps the value unchanged unless it contains the table's separator and is not
    // already in double quotes; then it is wrapped in them.
    QTest::newRow("bare with separator") << QChar(u';') << u"x;y"_s << u"\"x;y\""_s;
    QTest::newRow("quoted with separator") << QChar(u';') << u"\"x;y\""_s << u"\"x;y\""_s;
    QTest::newRow("other separator") << QChar(u';') << u"x,y"_s << u"x,y"_s;
    // The same "x,y" is quoted in a comma table and left bare in a semicolon table, so the check
    // depends on the table's separator.
    QTest::newRow("comma table") << QChar(u',') << u"x,y"_s << u"\"x,y\""_s;
    QTest::newRow("blanks kept") << QChar(u';') << u"  b "_s << u"  b "_s;
    QTest::newRow("apostrophes kept") << QChar(u';') << u"'c'"_s << u"'c'"_s;
    // Apostrophes do not count as quoting, so a value in apostrophes that contains the separator
    // is wrapped in double quotes.
    QTest::newRow("apostrophes with separator") << QChar(u';') << u"'c;d'"_s << u"\"'c;d'\""_s;
    QTest::newRow("not quoted for text field") << QChar(u';') << u"abc"_s << u"abc"_s;
    QTest::newRow("empty") << QChar(u';') << u""_s << u""_s;
}

// The field held text on the record before, so only the raw path keeps the value bare.
void TstTextDataSchreiben::rawWrite() {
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
    // The line is read before Post, so the result of setAsRaw is checked without writing to disk.
    QCOMPARE(table.OutputString(), u"1"_s + sep + written);
}

// Same test main as the reading tests; the moc include builds the Q_OBJECT code of this file.
QTEST_GUILESS_MAIN(TstTextDataSchreiben)
#include "tst_textdataschreiben.moc"
