// Reading text tables: a missing or blank table, the header and its separator, line breaks,
// records and the fields of the current record.

#include "TextDataFixture.h"
#include "uErrors.h"
#include "uTestUmgebung.h"
#include "uTextData.h"
#include "uZipArchive.h"

#include <QFile>
#include <QTest>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

// Qt Test runs initTestCase once, then calls init before and cleanup after every test function and
// every data row, so each row starts from the same state.
class TstTextDataLesen : public TTestTextData {
    Q_OBJECT

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    // Pairs with cleanup below, so whatever init sets up is undone once per data row.
    void init() { OrdnerAnlegen(); }
    void cleanup() { OrdnerEntfernen(); }

    // By Qt Test convention each _data function builds the rows that the test function of the same
    // name then reads with QFETCH.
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
};

namespace {

// The message of the EVeltarisError the call raises; a null string if it raises none.
QString errorMessage(const std::function<void()> &aCall) {
    // Only the call inside the lambda is checked, so a test can wrap exactly the statement that is
    // expected to raise.
    try {
        aCall();
    } catch (const EVeltarisError &e) {
        // An error raised with a null message becomes an empty, non-null string, so callers can
        // still tell "raised with no text" from "raised nothing".
        return e.Message().isNull() ? u""_s : e.Message();
    } catch (const std::exception &e) {
        // Any other std::exception also gives a non-null text, so a "raised nothing" check passes
        // and the later contains-checks fail with the exception text in the output.
        return u"other exception: "_s + QString::fromLocal8Bit(e.what());
    }
    // The null string means the call returned normally; exceptions not derived from std::exception
    // are not caught here.
    return {};
}

} // namespace

void TstTextDataLesen::missingTableIsEmpty_data() {
    QTest::addColumn<bool>("inZip");
    // The same expectations are checked for a table read from a plain file and for one read from
    // an archive member.
    QTest::newRow("file") << false;
    QTest::newRow("ZIP member") << true;
}

void TstTextDataLesen::missingTableIsEmpty() {
    QFETCH(bool, inZip);

    guarded([&] {
        std::unique_ptr<TTextData> table;
        if (inZip) {
            const QString archive = path(u"noten.zip"_s);
            auto writer = TZipArchive::CreateForWriting(archive);
            // The archive holds just one member with another name, so the lookup of TableName
            // inside it finds nothing.
            writer->AddMember(u"Andere.txt"_s, QByteArrayLiteral("A;B\r\n1;2\r\n"));
            writer->Commit();
            // FZip keeps the reader alive for as long as the table, which gets only the raw
            // pointer.
            FZip = TZipArchive::OpenForReading(archive);
            table = std::make_unique<TTextData>(TableName, u';', TTextData::ModeRead,
                                                TTextEncoding::Utf8, FZip.get());
        } else {
            // path(TableName) is never created in this row, so the table opens a file that does
            // not exist.
            table = std::make_unique<TTextData>(path(TableName), u';', TTextData::ModeRead,
                                                TTextEncoding::Utf8);
        }
        // A missing table is expected to read as empty instead of raising: no records, already at
        // Eof, no fields, and a name lookup gives null.
        QCOMPARE(table->RecordCount(), 0);
        QVERIFY(table->Eof());
        QCOMPARE(table->FieldCount(), 0);
        QVERIFY(!table->FieldByname(u"A"_s));
        // First on an empty table must leave it at Eof.
        table->First();
        QVERIFY(table->Eof());
        // Opening for reading must not create the missing file as a side effect.
        QVERIFY(!QFile::exists(path(TableName)));
    });
}

void TstTextDataLesen::blankTableRaises_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("inZip");

    // Each of the three contents is added once for a file and once for an archive, which gives six
    // rows prefixed "file:" or "ZIP:".
    for (bool inZip : {false, true}) {
        const char *where = inZip ? "ZIP" : "file";
        QTest::addRow("%s: empty", where) << QByteArray() << inZip;
        QTest::addRow("%s: blanks and line breaks", where)
            << QByteArrayLiteral(" \t\r\n \r\n\n") << inZip;
        QTest::addRow("%s: BOM and blanks", where)
            << QByteArrayLiteral("\xEF\xBB\xBF  \r\n\t") << inZip;
    }
}

void TstTextDataLesen::blankTableRaises() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, inZip);

    // A table whose content is empty or only blanks is expected to raise EVeltarisError, unlike a
    // missing table, which reads as empty.
    const QString message =
        errorMessage([&] { makeTable(bytes, TTextEncoding::Utf8, inZip, u';'); });
    QVERIFY2(!message.isNull(), "no EVeltarisError");
    // The message must contain the table name.
    QVERIFY2(message.contains(TableName), qPrintable(message));
}

void TstTextDataLesen::headerWithoutSeparatorAborts_data() {
    QTest::addColumn<QString>("text");
    // The separator is detected from the header alone, so separators in the records do not help,
    // and a blank is not a separator candidate.
    QTest::newRow("single name") << u"Name"_s;
    QTest::newRow("single name, records with separator") << u"Name\r\n1;2\r\n"_s;
    QTest::newRow("blank is no separator") << u"Name Vorname\r\n"_s;
}

void TstTextDataLesen::headerWithoutSeparatorAborts() {
    QFETCH(QString, text);
    // This case is expected to raise ESilentAbort, not an error with a message.
    QVERIFY_THROWS_EXCEPTION(ESilentAbort, makeTable(handEncoded(text, TTextEncoding::Utf8),
                                                     TTextEncoding::Utf8, false, u';'));
}

void TstTextDataLesen::separatorDetection_data() {
    QTest::addColumn<QChar>("given");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("erwartet");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QString>("record");

    // given is the separator passed to the constructor and erwartet is the one the table must
    // settle on; the data show records rendered as their values joined by " | ".
    QTest::newRow("given one found") << QChar(u';') << u"A;B\r\n1;2"_s << QChar(u';')
                                     << QStringList{u"A"_s, u"B"_s} << u"1 | 2"_s;
    // A given separator that appears in the header wins even when it is none of the candidates
    // ('#') or when a candidate also appears (row with '|' and ',').
    QTest::newRow("given one outside the candidates")
        << QChar(u'#') << u"A#B\r\n1#2"_s << QChar(u'#') << QStringList{u"A"_s, u"B"_s}
        << u"1 | 2"_s;
    QTest::newRow("given one before the candidates")
        << QChar(u'|') << u"A,B|C\r\n1,2|3"_s << QChar(u'|') << QStringList{u"A,B"_s, u"C"_s}
        << u"1,2 | 3"_s;
    // When the given separator is absent, the rows fix the candidate order comma, semicolon, bar,
    // full stop, hyphen, tab.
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
    // Worked example: with tab given and "A;B,C" as header, tab is absent and comma ranks above
    // semicolon, so the names are "A;B" and "C" and the record is "1;2 | 3".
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

void TstTextDataLesen::separatorDetection() {
    QFETCH(QChar, given);
    QFETCH(QString, text);
    QFETCH(QChar, erwartet);
    QFETCH(QStringList, header);
    QFETCH(QString, record);

    // openText may return null, so QVERIFY guards every dereference below.
    auto table = openText(text, given);
    QVERIFY(table);
    QCOMPARE(table->SepChar(), erwartet);
    QCOMPARE(table->HeaderList(), header);
    QCOMPARE(records(*table), QStringList{record});
}

void TstTextDataLesen::lineBreaksAndTrimming_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("records");

    // CR LF, a lone LF and a lone CR each end a line, even when they are mixed in one text.
    QTest::newRow("CR LF") << u"A;B\r\n1;2\r\n3;4\r\n"_s << QStringList{u"1 | 2"_s, u"3 | 4"_s};
    QTest::newRow("LF") << u"A;B\n1;2\n3;4\n"_s << QStringList{u"1 | 2"_s, u"3 | 4"_s};
    QTest::newRow("CR") << u"A;B\r1;2\r3;4\r"_s << QStringList{u"1 | 2"_s, u"3 | 4"_s};
    QTest::newRow("mixed") << u"A;B\r\n1;2\n3;4\r5;6"_s
                           << QStringList{u"1 | 2"_s, u"3 | 4"_s, u"5 | 6"_s};
    QTest::newRow("no final line break") << u"A;B\r\n1;2"_s << QStringList{u"1 | 2"_s};
    // A header with nothing after it gives zero records, not an error.
    QTest::newRow("header only") << u"A;B\r\n"_s << QStringList{};
    QTest::newRow("blank lines are no records")
        << u"A;B\r\n1;2\r\n\r\n \t\r\n3;4"_s << QStringList{u"1 | 2"_s, u"3 | 4"_s};
    // A line made only of separators is not blank, so it is a record with two empty values.
    QTest::newRow("a line of separators is a record")
        << u"A;B\r\n;\r\n3;4"_s << QStringList{u" | "_s, u"3 | 4"_s};
    // The pair CR followed by CR LF would leave an empty line between the breaks, and that line is
    // dropped like any blank line.
    QTest::newRow("CR before CR LF: the empty line between is left out")
        << u"A;B\r\r\n1;2"_s << QStringList{u"1 | 2"_s};
    QTest::newRow("LF CR: the empty line between is left out")
        << u"A;B\n\r1;2"_s << QStringList{u"1 | 2"_s};
    // Blank lines before the header are skipped, so the first non-blank line is the header; blank
    // lines at the end add no record.
    QTest::newRow("blank lines around the text")
        << u" \t\r\n\r\nA;B\r\n1;2\r\n\r\n \r\n\t"_s << QStringList{u"1 | 2"_s};
    // Leading blanks of the header line are dropped, so the first name is "A" and not "  A".
    QTest::newRow("leading blank of the header dropped")
        << u"  A;B\r\n1;2"_s << QStringList{u"1 | 2"_s};
}

void TstTextDataLesen::lineBreaksAndTrimming() {
    QFETCH(QString, text);
    QFETCH(QStringList, records);

    auto table = openText(text);
    QVERIFY(table);
    QCOMPARE(table->HeaderList(), (QStringList{u"A"_s, u"B"_s}));
    // The global records function has to be qualified because the local QStringList named records
    // hides it.
    QCOMPARE(::records(*table), records);
}

void TstTextDataLesen::headerNames_data() {
    QTest::addColumn<QString>("header");
    QTest::addColumn<QStringList>("names");

    // Header names lose one quote character, of either kind, at each edge on its own, so
    // mismatched or one-sided quotes are stripped too.
    QTest::newRow("double quotes")
        << u"\"Name\";\"Vorname\""_s << QStringList{u"Name"_s, u"Vorname"_s};
    QTest::newRow("apostrophes") << u"'Name';'Vorname'"_s << QStringList{u"Name"_s, u"Vorname"_s};
    QTest::newRow("mixed quotes") << u"\"Name';'Vorname'"_s << QStringList{u"Name"_s, u"Vorname"_s};
    QTest::newRow("one side only") << u"\"Name;Vorname'"_s << QStringList{u"Name"_s, u"Vorname"_s};
    // Unlike record values, header names are not trimmed.
    QTest::newRow("blanks kept") << u"Name; Vorname ;Klasse"_s
                                 << QStringList{u"Name"_s, u" Vorname "_s, u"Klasse"_s};
    // A quote is stripped only when it is the first or last character, so a blank before it keeps
    // the opening quote.
    QTest::newRow("blank before the quote")
        << u"\"Name\"; \"Vorname\""_s << QStringList{u"Name"_s, u" \"Vorname"_s};
    // A separator inside quotes stays part of the name.
    QTest::newRow("quoted separator")
        << u"\"Nr;Lfd\";Name"_s << QStringList{u"Nr;Lfd"_s, u"Name"_s};
    // Empty pieces, including the one after a final separator, are names too, so FieldCount is 4
    // here.
    QTest::newRow("empty names") << u"Name;;Klasse;"_s
                                 << QStringList{u"Name"_s, u""_s, u"Klasse"_s, u""_s};
}

void TstTextDataLesen::headerNames() {
    QFETCH(QString, header);
    QFETCH(QStringList, names);

    // The header is followed by a line break and no records, so only the header parsing is tested.
    auto table = openText(header + u"\r\n"_s);
    QVERIFY(table);
    QCOMPARE(table->HeaderList(), names);
    // FieldCount must equal the number of names, empty names included.
    QCOMPARE(table->FieldCount(), names.size());
}

void TstTextDataLesen::recordValues_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("values");

    // The rows show a piece losing its edge quotes first and then its blanks: " b " in quotes
    // gives "b", while " \"b\" " keeps its quotes because its first character is a blank.
    QTest::newRow("plain") << u"1;2;3"_s << u"1 | 2 | 3"_s;
    QTest::newRow("quoted separator") << u"\"x;y\";2;3"_s << u"x;y | 2 | 3"_s;
    QTest::newRow("blanks trimmed") << u"  a  ;\" b \";\t c"_s << u"a | b | c"_s;
    QTest::newRow("unquoted before trimmed") << u" \"b\" ;x;y"_s << u"\"b\" | x | y"_s;
    // Only the quotes at the edges are removed; a quote inside the value stays.
    QTest::newRow("quote inside") << u"\"ab\"cd\";2;3"_s << u"ab\"cd | 2 | 3"_s;
    QTest::newRow("apostrophes") << u"'x';2;'y"_s << u"x | 2 | y"_s;
    // Values beyond the header's fields are ignored; fields with no value read as empty.
    QTest::newRow("extra values ignored") << u"1;2;3;4;5"_s << u"1 | 2 | 3"_s;
    QTest::newRow("missing values empty") << u"1"_s << u"1 |  | "_s;
    QTest::newRow("empty pieces") << u";;3"_s << u" |  | 3"_s;
    QTest::newRow("final separator") << u"1;2;"_s << u"1 | 2 | "_s;
    QTest::newRow("umlauts") << u"Äöü;ß;\"Straße\""_s << u"Äöü | ß | Straße"_s;
}

void TstTextDataLesen::recordValues() {
    QFETCH(QString, line);
    QFETCH(QString, values);

    // The record after the one under test must still come out as "ende | ende | ende", which shows
    // the row under test did not change how the next line is split.
    auto table = openText(u"A;B;C\r\n"_s + line + u"\r\nende;ende;ende"_s);
    QVERIFY(table);
    QCOMPARE(table->FieldCount(), 3);
    QCOMPARE(records(*table), (QStringList{values, u"ende | ende | ende"_s}));
}

void TstTextDataLesen::typedReads_data() {
    QTest::addColumn<QString>("piece");
    QTest::addColumn<qint32>("integer");
    QTest::addColumn<double>("number");
    QTest::addColumn<bool>("boolean");

    // In every row AsBoolean is true exactly when AsInteger is non-zero, so "True" and "2,5" read
    // as false.
    QTest::newRow("1") << u"1"_s << 1 << 1.0 << true;
    QTest::newRow("-1") << u"-1"_s << -1 << -1.0 << true;
    QTest::newRow("0") << u"0"_s << 0 << 0.0 << false;
    QTest::newRow("2") << u"2"_s << 2 << 2.0 << true;
    QTest::newRow("True") << u"True"_s << 0 << 0.0 << false;
    QTest::newRow("empty") << u""_s << 0 << 0.0 << false;
    QTest::newRow("text") << u"abc"_s << 0 << 0.0 << false;
    // AsInteger wants the whole trimmed piece to be a whole number: trailing text, an inner blank
    // or a decimal comma give 0.
    QTest::newRow("trailing text") << u"12abc"_s << 0 << 0.0 << false;
    // AsFloat accepts a decimal comma and an exponent, so "2,5" is 2.5 and "1e2" is 100.
    QTest::newRow("decimal comma") << u"2,5"_s << 0 << 2.5 << false;
    QTest::newRow("exponent") << u"1e2"_s << 0 << 100.0 << false;
    QTest::newRow("negative fraction") << u"-0,75"_s << 0 << -0.75 << false;
    QTest::newRow("quoted with blanks") << u"\" 42 \""_s << 42 << 42.0 << true;
    QTest::newRow("leading zero") << u"05"_s << 5 << 5.0 << true;
    QTest::newRow("plus sign") << u"+7"_s << 7 << 7.0 << true;
    QTest::newRow("nine digits") << u"123456789"_s << 123456789 << 123456789.0 << true;
    QTest::newRow("largest int") << u"2147483647"_s << 2147483647 << 2147483647.0 << true;
    // 2147483648 is one past the qint32 range, so AsInteger gives 0 while AsFloat still reads it.
    QTest::newRow("beyond int") << u"2147483648"_s << 0 << 2147483648.0 << false;
    QTest::newRow("digits then blank") << u"1 2"_s << 0 << 0.0 << false;
}

void TstTextDataLesen::typedReads() {
    QFETCH(QString, piece);
    QFETCH(qint32, integer);
    QFETCH(double, number);
    QFETCH(bool, boolean);

    // The trailing ";x" keeps the line non-blank when piece is empty, so that row still gives a
    // record to read.
    auto table = openText(u"Wert;Rest\r\n"_s + piece + u";x"_s);
    QVERIFY(table);
    const TTextField *field = table->Fields(0);
    QCOMPARE(field->AsInteger(), integer);
    QCOMPARE(field->AsFloat(), number);
    QCOMPARE(field->AsBoolean(), boolean);
}

void TstTextDataLesen::fieldLookup_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("position");

    // Lookup ignores letter case only for ASCII letters: "ÄNDERUNG" matches because Ä is written
    // the same in both, while "änderung" differs in its first letter and does not match.
    QTest::newRow("exact") << u"UFehlStd"_s << 1;
    QTest::newRow("lower first letter") << u"uFehlStd"_s << 1;
    QTest::newRow("capitals") << u"UFEHLSTD"_s << 1;
    QTest::newRow("umlaut exact") << u"Änderung"_s << 2;
    QTest::newRow("ASCII part folded") << u"ÄNDERUNG"_s << 2;
    QTest::newRow("umlaut not folded") << u"änderung"_s << -1;
    // Names must match in full: no trimming and no prefix match.
    QTest::newRow("not trimmed") << u"Name "_s << -1;
    QTest::newRow("prefix") << u"Nam"_s << -1;
    QTest::newRow("unknown") << u"Fach"_s << -1;
}

void TstTextDataLesen::fieldLookup() {
    QFETCH(QString, name);
    QFETCH(int, position);

    auto table = openText(u"Name;UFehlStd;Änderung\r\n1;2;3"_s);
    QVERIFY(table);
    // The expected pointer is the field object at that position, or null when the name must not be
    // found.
    TTextField *erwartet = position < 0 ? nullptr : table->Fields(position);
    // FieldByname and FindField are expected to agree in every row.
    QCOMPARE(table->FieldByname(name), erwartet);
    QCOMPARE(table->FindField(name), erwartet);
}

void TstTextDataLesen::tryGetFieldValue() {
    auto table = openText(u"Name;Nr;Aktiv;Note\r\nMax;7;1;2,5"_s);
    QVERIFY(table);

    QString text;
    // Each overload returns true and stores the field's value when the name is found (ignoring
    // case), and otherwise returns false and stores the given default.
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
    // With boolean already true, a default of true cannot show whether the default was written;
    // the next call with false proves that it is.
    QVERIFY(!table->TryGetFieldValue(u"Fach"_s, boolean, true));
    QCOMPARE(boolean, true);
    QVERIFY(!table->TryGetFieldValue(u"Fach"_s, boolean, false));
    QCOMPARE(boolean, false);

    double number = 0.0;
    // "2,5" is read through the decimal comma, giving 2.5.
    QVERIFY(table->TryGetFieldValue(u"note"_s, number, 9.0));
    QCOMPARE(number, 2.5);
    QVERIFY(!table->TryGetFieldValue(u"Fach"_s, number, 9.0));
    QCOMPARE(number, 9.0);
}

void TstTextDataLesen::requireFields() {
    auto table = openText(u"Name;Vorname;UFehlStd\r\nA;B;1"_s);
    QVERIFY(table);

    // All three names exist when letter case is ignored, so no error is raised and the message is
    // null.
    QCOMPARE(errorMessage([&] {
                 table->RequireFields({u"name"_s, u"VORNAME"_s, u"uFehlStd"_s});
             }),
             QString());

    // Two names are missing: one error is expected that names the table and both missing fields,
    // but not the ones that exist, such as Vorname.
    const QString message = errorMessage([&] {
        table->RequireFields({u"Name"_s, u"Klasse"_s, u"Vorname"_s, u"Fach"_s});
    });
    QVERIFY2(!message.isNull(), "no EVeltarisError");
    QVERIFY2(message.contains(TableName), qPrintable(message));
    QVERIFY2(message.contains(u"Klasse"_s), qPrintable(message));
    QVERIFY2(message.contains(u"Fach"_s), qPrintable(message));
    QVERIFY2(!message.contains(u"Vorname"_s), qPrintable(message));
}

void TstTextDataLesen::aktuelleZeile() {
    auto table = openText(u"A;B;C\r\n\"Müller\";\"Ha\"ns\"; 3 \r\n'x';y;z"_s);
    QVERIFY(table);
    // The expected line of the first record has its double quotes removed but keeps the blanks
    // around 3.
    QCOMPARE(table->AktuelleZeile(), u"Müller;Hans; 3 "_s);
    table->Next();
    // After Next, the second record's line keeps its apostrophes as written.
    QCOMPARE(table->AktuelleZeile(), u"'x';y;z"_s);
}

void TstTextDataLesen::istKorrekterHeader_data() {
    QTest::addColumn<QChar>("sep");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("correct");

    // A line counts as a correct header when every name in it is one of the table's header names,
    // in any order, as a subset, ignoring case and edge quotes; one unknown name makes it false.
    const QString header = u"Name;Vorname;Klasse"_s;
    QTest::newRow("same") << QChar(u';') << header << header << true;
    QTest::newRow("other order, fewer") << QChar(u';') << header << u"Klasse;Name"_s << true;
    QTest::newRow("letter case") << QChar(u';') << header << u"name;KLASSE"_s << true;
    QTest::newRow("quoted") << QChar(u';') << header << u"\"Klasse\";\"Name\""_s << true;
    QTest::newRow("single name") << QChar(u';') << header << u"Vorname"_s << true;
    QTest::newRow("unknown name") << QChar(u';') << header << u"Name;Fach"_s << false;
    QTest::newRow("single unknown") << QChar(u';') << header << u"Fach"_s << false;
}

void TstTextDataLesen::istKorrekterHeader() {
    QFETCH(QChar, sep);
    QFETCH(QString, header);
    QFETCH(QString, line);
    QFETCH(bool, correct);

    auto table = openText(header + u"\r\n"_s, sep);
    QVERIFY(table);
    // The separator is checked first because the line is split with it.
    QCOMPARE(table->SepChar(), sep);
    QCOMPARE(table->IstKorrekterHeader(line), correct);
}

void TstTextDataLesen::appendHeader() {
    auto table = openText(u"Name;Vorname\r\nA;B"_s);
    QVERIFY(table);
    // Each entry adds the name after '=' unless a header name already equals it ignoring case:
    // "name" matches Name, and "neu" matches the Neu just added.
    table->AppendHeader({u"x=Neu"_s, u"y=name"_s, u"z=Klasse"_s, u"w=neu"_s});
    QCOMPARE(table->HeaderList(), (QStringList{u"Name"_s, u"Vorname"_s, u"Neu"_s, u"Klasse"_s}));
    // The fields that were there keep their field objects and positions.
    QCOMPARE(table->FieldByname(u"Name"_s), table->Fields(0));
    const TTextField *neu = table->FieldByname(u"neu"_s);
    QVERIFY(neu);
    // An added field reads as an empty string on the current record, while the existing values
    // stay.
    QCOMPARE(neu->AsString(), QString());
    QCOMPARE(table->FieldByname(u"Vorname"_s)->AsString(), u"B"_s);
}

void TstTextDataLesen::rawRead() {
    // The record has three pieces for four fields, so the last field has no piece.
    auto table = openText(u"A;B;C;D\r\n\"x;y\";  b ;'c'\r\nende"_s);
    QVERIFY(table);
    // AsRaw gives the piece exactly as written, quotes and blanks included; a field without a
    // piece gives a null string.
    QCOMPARE(table->Fields(0)->AsRaw(), u"\"x;y\""_s);
    QCOMPARE(table->Fields(1)->AsRaw(), u"  b "_s);
    QCOMPARE(table->Fields(2)->AsRaw(), u"'c'"_s);
    QCOMPARE(table->Fields(3)->AsRaw(), QString());
    // AsString on the same pieces strips the edge quotes and trims, which shows what AsRaw leaves
    // out.
    QCOMPARE(table->Fields(0)->AsString(), u"x;y"_s);
    QCOMPARE(table->Fields(1)->AsString(), u"b"_s);
    QCOMPARE(table->Fields(2)->AsString(), u"c"_s);
}

// QTEST_GUILESS_MAIN creates a QCoreApplication-based main without a GUI; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstTextDataLesen)
#include "tst_textdatalesen.moc"
