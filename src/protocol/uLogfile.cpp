#include "uLogfile.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <streambuf>

namespace {

constexpr qsizetype BufferSize = 128;

// The device behind ProtocolFile(): it has no put area of its own, so every byte passes
// Put(), which delivers the waiting bytes on a line end and when the 128 bytes are full.
class TMemoDevice : public std::streambuf {
public:
    void Reset() { FCount = 0; }

protected:
    int_type overflow(int_type aChar) override {
        if (!traits_type::eq_int_type(aChar, traits_type::eof()))
            Put(traits_type::to_char_type(aChar));
        return traits_type::not_eof(aChar);
    }
    std::streamsize xsputn(const char *aBytes, std::streamsize aCount) override {
        for (std::streamsize i = 0; i < aCount; ++i)
            Put(aBytes[i]);
        return aCount;
    }
    int sync() override {
        Deliver();
        return 0;
    }

private:
    void Put(char aByte) {
        FBuffer[FCount++] = aByte;
        if (aByte == '\n' || FCount == BufferSize)
            Deliver();
    }
    void Deliver() {
        const qsizetype count = FCount;
        FCount = 0;
        if (count > 0)
            AppendToMemo(FBuffer, count);
    }

    char FBuffer[BufferSize] = {};
    qsizetype FCount = 0;
};

struct TDeviceState {
    TMemoDevice Device;
    QPointer<QPlainTextEdit> Memo;
    // The start of a UTF-8 character whose rest comes with the next delivery.
    QByteArray Carry;
};

TDeviceState &State() {
    static TDeviceState state;
    return state;
}

// Bytes at the end of aBytes that begin a UTF-8 character but do not complete it.
qsizetype IncompleteTail(const QByteArray &aBytes) {
    const qsizetype size = aBytes.size();
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(aBytes.at(size - back));
        if ((byte & 0xC0) == 0x80)
            continue; // continuation byte, look further back
        const qsizetype needed = (byte & 0xE0) == 0xC0   ? 2
                                 : (byte & 0xF0) == 0xE0 ? 3
                                 : (byte & 0xF8) == 0xF0 ? 4
                                                         : 1;
        return needed > back ? back : 0;
    }
    return 0;
}

// Keeps the view at the newest line when the user was looking at it.
class TScrollKeeper {
public:
    explicit TScrollKeeper(QPlainTextEdit *aMemo)
        : FBar(aMemo->verticalScrollBar()), FAtEnd(FBar->value() == FBar->maximum()) {}
    ~TScrollKeeper() {
        if (FAtEnd)
            FBar->setValue(FBar->maximum());
    }
    TScrollKeeper(const TScrollKeeper &) = delete;
    TScrollKeeper &operator=(const TScrollKeeper &) = delete;

private:
    QScrollBar *FBar;
    bool FAtEnd;
};

// Appends the chunk to the memo's last line; only the last line is touched.
void EmitChunk(const char *aChunk, qsizetype aLength, bool aLastInDelivery) {
    TDeviceState &state = State();
    if (aLength == 0 && state.Carry.isEmpty())
        return;
    QByteArray bytes = std::exchange(state.Carry, QByteArray());
    bytes.append(aChunk, aLength);
    if (aLastInDelivery) {
        const qsizetype tail = IncompleteTail(bytes);
        state.Carry = bytes.right(tail);
        bytes.chop(tail);
    }
    if (bytes.isEmpty() || !state.Memo)
        return;
    TScrollKeeper keeper(state.Memo);
    QTextCursor cursor(state.Memo->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString::fromUtf8(bytes));
}

// An empty document is a memo without lines until a line end makes it one empty line; the
// first block's user state remembers that (clearing the memo forgets it).
constexpr int EineLeereZeile = 1;

bool IstOhneZeilen(const QTextDocument &aDocument) {
    return aDocument.isEmpty() && aDocument.firstBlock().userState() != EineLeereZeile;
}

void AddEmptyLine() {
    TDeviceState &state = State();
    if (!state.Memo)
        return;
    QTextDocument *document = state.Memo->document();
    if (IstOhneZeilen(*document)) {
        document->firstBlock().setUserState(EineLeereZeile);
        return;
    }
    TScrollKeeper keeper(state.Memo);
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
}

} // namespace

std::ostream &ProtocolFile() {
    static std::ostream stream(&State().Device);
    return stream;
}

void ProtokollZeile(const QString &aText) {
    ProtocolFile() << aText << std::endl;
}

void SetProtocolMemo(QPlainTextEdit *aMemo) {
    State().Memo = aMemo;
    State().Carry.clear();
}

QPlainTextEdit *ProtocolMemo() {
    return State().Memo;
}

void AssignMemoDevice() {
    State().Device.Reset();
    State().Carry.clear();
    ProtocolFile().clear();
}

void AppendToMemo(const char *aBytes, qsizetype aCount) {
    qsizetype start = 0;
    qsizetype pending = 0;
    for (qsizetype i = 0; i < aCount; ++i) {
        const char byte = aBytes[i];
        if (byte != '\r' && byte != '\n') {
            ++pending;
            continue;
        }
        EmitChunk(aBytes + start, pending, false);
        start = i + 1;
        pending = 0;
        if (byte == '\n')
            AddEmptyLine();
    }
    EmitChunk(aBytes + start, pending, true);
}

QStringList MemoLines(const QPlainTextEdit &aMemo) {
    const QTextDocument &document = *aMemo.document();
    if (IstOhneZeilen(document))
        return {};
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines.append(block.text());
    return lines;
}

std::ostream &operator<<(std::ostream &aStream, const QString &aText) {
    const QByteArray utf8 = aText.toUtf8();
    return aStream.write(utf8.constData(), utf8.size());
}
