/*
 * Checks how the protocol stream turns written bytes into memo lines. Before each test a new
 * QPlainTextEdit is created, AssignMemoDevice is called and SetProtocolMemo points the stream at
 * that memo; after each test the memo is detached and then destroyed. Data rows push byte chunks
 * through ProtocolFile() and compare the memo's lines. They cover line ends, the 128-byte wait
 * before text reaches the memo, UTF-8 characters cut by that limit, and a memo that is absent,
 * destroyed or already holds text.
 */
#include "uLogfile.h"
#include "uTestUmgebung.h"

#include <QPlainTextEdit>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Gives raw UTF-8 bytes, so rows feed multi-byte characters to write() as a byte stream carries
// them.
QByteArray Utf8(const QString &aText) {
    return aText.toUtf8();
}

} // namespace

class TstLogfile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { TestumgebungEinrichten(); }
    void init() {
        // A fresh memo per test keeps the lines of one test out of the next.
        FMemo = std::make_unique<QPlainTextEdit>();
        AssignMemoDevice();
        SetProtocolMemo(FMemo.get());
    }
    void cleanup() {
        // Detaching comes before the reset, so the stream lets go of this memo while it still
        // exists.
        SetProtocolMemo(nullptr);
        FMemo.reset();
    }

    // Each write goes to ProtocolFile() as it is, without a flush of its own.
    void lineRules_data() {
        QTest::addColumn<QByteArrayList>("ausgaben");
        QTest::addColumn<QStringList>("zeilen");

        const QString a127(127, u'a');
        const QString a126(126, u'a');
        // A final line end leaves an empty last entry, so "abc\n" reads as {"abc", ""}.
        QTest::newRow("abc and a line end")
            << QByteArrayList{"abc\n"} << QStringList{u"abc"_s, u""_s};
        QTest::newRow("CR LF ends a line once")
            << QByteArrayList{"abc\r\n"} << QStringList{u"abc"_s, u""_s};
        // On an empty memo one "\n" yields a single empty line, not two entries.
        QTest::newRow("empty line on an empty memo") << QByteArrayList{"\n"} << QStringList{u""_s};
        QTest::newRow("two empty lines on an empty memo")
            << QByteArrayList{"\n", "\n"} << QStringList{u""_s, u""_s};
        QTest::newRow("nothing written") << QByteArrayList{} << QStringList{};
        // The lone empty line from "\n" is taken over by the next text, giving {"abc", ""} rather
        // than {"", "abc", ""}.
        QTest::newRow("first empty line is filled")
            << QByteArrayList{"\n", "abc\n"} << QStringList{u"abc"_s, u""_s};
        QTest::newRow("empty line between two lines stays")
            << QByteArrayList{"eins\n", "\n", "zwei\n"}
            << QStringList{u"eins"_s, u""_s, u"zwei"_s, u""_s};
        // A CR not followed by LF is dropped, so "a\rb" joins to "ab".
        QTest::newRow("lone CR continues the line")
            << QByteArrayList{"a\rb\n"} << QStringList{u"ab"_s, u""_s};
        QTest::newRow("two lines in one write")
            << QByteArrayList{"eins\nzwei\n"} << QStringList{u"eins"_s, u"zwei"_s, u""_s};
        QTest::newRow("pieces join on one line")
            << QByteArrayList{"ab", "c", "\n"} << QStringList{u"abc"_s, u""_s};
        QTest::newRow("300 characters are one line") << QByteArrayList{QByteArray(300, 'x') + "\n"}
                                                     << QStringList{QString(300, u'x'), u""_s};
        QTest::newRow("umlauts on a line") << QByteArrayList{Utf8(u"Schüler: Weiß, Björn\n"_s)}
                                           << QStringList{u"Schüler: Weiß, Björn"_s, u""_s};
        // 127 ASCII bytes plus the first of the two bytes of ä fill 128 bytes, so ä is cut between
        // two deliveries yet must arrive whole.
        QTest::newRow("ä split by the full buffer")
            << QByteArrayList{Utf8(a127 + u"äöü\n"_s)} << QStringList{a127 + u"äöü"_s, u""_s};
        // € takes three bytes, so 127 + 1 = 128 cuts it after its first byte.
        QTest::newRow("€ split after its first byte")
            << QByteArrayList{Utf8(a127 + u"€ß\n"_s)} << QStringList{a127 + u"€ß"_s, u""_s};
        // 126 + 2 = 128 cuts € after its second byte.
        QTest::newRow("€ split after its second byte")
            << QByteArrayList{Utf8(a126 + u"€ß\n"_s)} << QStringList{a126 + u"€ß"_s, u""_s};
        // The emoji takes four bytes, so 126 + 2 = 128 cuts it in the middle.
        QTest::newRow("four-byte character split")
            << QByteArrayList{Utf8(a126 + u"😀Ä\n"_s)} << QStringList{a126 + u"😀Ä"_s, u""_s};
        // One leading byte before 2-byte ß puts every multiple of 128 inside a ß: 1 + 2·63 = 127
        // bytes come before the 64th ß, and the same holds at 256 and 384.
        QTest::newRow("umlauts at every boundary of a long line")
            << QByteArrayList{Utf8(u"a"_s + QString(200, u'ß') + u'\n')}
            << QStringList{u"a"_s + QString(200, u'ß'), u""_s};
    }
    void lineRules() {
        QFETCH(QByteArrayList, ausgaben);
        QFETCH(QStringList, zeilen);
        // Each chunk is its own write() call, so the rows also check joining across calls.
        for (const QByteArray &ausgabe : ausgaben)
            ProtocolFile().write(ausgabe.constData(), ausgabe.size());
        QCOMPARE(MemoLines(*FMemo), zeilen);
        QVERIFY(ProtocolFile().good());
    }

    // Text without a line end waits until a flush or until 128 bytes are waiting.
    void textWaitsForLineEndOrFullBuffer_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("vorFlush");

        QTest::newRow("short text waits") << u"abc"_s << QString();
        QTest::newRow("127 bytes wait") << QString(127, u'x') << QString();
        QTest::newRow("128 bytes arrive") << QString(128, u'x') << QString(128, u'x');
        // Of 200 bytes the first 128 arrive and the other 72 wait for the flush.
        QTest::newRow("the rest after 128 waits") << QString(200, u'x') << QString(128, u'x');
        // 127 x plus the two bytes of ä make 129; only the 127 x may show before the flush, and
        // the first ä byte waits with its second.
        QTest::newRow("half an ä waits with the rest")
            << QString(127, u'x') + u"ä"_s << QString(127, u'x');
    }
    void textWaitsForLineEndOrFullBuffer() {
        QFETCH(QString, text);
        QFETCH(QString, vorFlush);
        ProtocolFile() << text;
        QCOMPARE(FMemo->toPlainText(), vorFlush);
        ProtocolFile().flush();
        QCOMPARE(FMemo->toPlainText(), text);
    }

    // The stream takes QString, int, C strings, double and std::endl as an output stream does;
    // ProtokollZeile ends its text with a line end, which leaves the trailing empty entry.
    void writersUseOrdinaryStreamOutput() {
        ProtocolFile() << u"Die Datei enthält "_s << 3 << " Schülerdatensätze in " << 2.5
                       << " Kursen." << std::endl;
        ProtokollZeile(u"Gewählter Programmstil: Nacht"_s);
        QCOMPARE(MemoLines(*FMemo),
                 (QStringList{u"Die Datei enthält 3 Schülerdatensätze in 2.5 Kursen."_s,
                              u"Gewählter Programmstil: Nacht"_s, QString()}));
    }

    void textWithoutMemoIsDiscarded() {
        // Text written while no memo is set is lost; it does not wait for the next memo.
        SetProtocolMemo(nullptr);
        ProtokollZeile(u"verloren"_s);
        SetProtocolMemo(FMemo.get());
        ProtokollZeile(u"da"_s);
        QCOMPARE(MemoLines(*FMemo), (QStringList{u"da"_s, u""_s}));
    }

    void destroyedMemoIsNotWrittenTo() {
        // The memo is destroyed without SetProtocolMemo(nullptr); the test expects ProtocolMemo()
        // to become null and the stream to stay good.
        FMemo.reset();
        ProtokollZeile(u"ins Leere"_s);
        QVERIFY(ProtocolFile().good());
        QCOMPARE(ProtocolMemo(), nullptr);
    }

    void assignDropsWaitingText() {
        // "halb" has no line end, so it is still waiting when AssignMemoDevice runs, and it must
        // not show up afterwards.
        ProtocolFile() << "halb";
        AssignMemoDevice();
        ProtokollZeile(u"neu"_s);
        QCOMPARE(MemoLines(*FMemo), (QStringList{u"neu"_s, u""_s}));
    }

    void appendKeepsEarlierLines() {
        // AppendToMemo continues the memo's last line instead of starting a new one, so
        // "bearbeitet" and "weiter" join; the size leaves out the array's terminating NUL.
        FMemo->setPlainText(u"vom Benutzer\nbearbeitet"_s);
        const char bytes[] = "weiter\nneu";
        AppendToMemo(bytes, qsizetype(sizeof bytes - 1));
        QCOMPARE(MemoLines(*FMemo),
                 (QStringList{u"vom Benutzer"_s, u"bearbeitetweiter"_s, u"neu"_s}));
    }

private:
    std::unique_ptr<QPlainTextEdit> FMemo;
};

QTEST_MAIN(TstLogfile)
#include "tst_logfile.moc"
