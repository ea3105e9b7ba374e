#include "uEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <optional>

namespace {

const char *const AnsiCodePage = "windows-1252";

// Qt's own converter for the encoding; none for the ANSI code page, which is looked up
// by name.
std::optional<QStringConverter::Encoding> Converter(TTextEncoding aEncoding) {
    switch (aEncoding) {
    case TTextEncoding::Utf8:
    case TTextEncoding::Utf8OhneBom:
        return QStringConverter::Utf8;
    case TTextEncoding::Utf16LE:
        return QStringConverter::Utf16LE;
    case TTextEncoding::Utf16BE:
        return QStringConverter::Utf16BE;
    case TTextEncoding::Ansi:
        break;
    }
    return std::nullopt;
}

QStringEncoder Encoder(TTextEncoding aEncoding) {
    const auto known = Converter(aEncoding);
    return known ? QStringEncoder(*known) : QStringEncoder(AnsiCodePage);
}

} // namespace

QString EncodingName(TTextEncoding aEncoding) {
    switch (aEncoding) {
    case TTextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TTextEncoding::Utf8OhneBom:
        return QStringLiteral("UTF-8 ohne BOM");
    case TTextEncoding::Utf16LE:
        return QStringLiteral("UTF-16LE");
    case TTextEncoding::Utf16BE:
        return QStringLiteral("UTF-16BE");
    case TTextEncoding::Ansi:
        break;
    }
    return QString::fromLatin1(AnsiCodePage);
}

QByteArray ByteOrderMark(TTextEncoding aEncoding) {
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

TTextEncoding DetectEncoding(const QByteArray &aData) {
    for (auto encoding : {TTextEncoding::Utf8, TTextEncoding::Utf16LE, TTextEncoding::Utf16BE})
        if (aData.startsWith(ByteOrderMark(encoding)))
            return encoding;
    return TTextEncoding::Ansi;
}

QString TabellenText(const QByteArray &aData, TTextEncoding aArchiv, TTextEncoding &aGefunden,
                     bool &aFehler) {
    aGefunden = DetectEncoding(aData);
    const bool utf16 = aArchiv == TTextEncoding::Utf16LE || aArchiv == TTextEncoding::Utf16BE;
    if (aGefunden == TTextEncoding::Ansi && utf16)
        aGefunden = aArchiv;
    if (aGefunden != TTextEncoding::Ansi)
        return DecodeText(aData, aGefunden, &aFehler);
    // Unmarked: UTF-8 when it decodes without error, else ANSI.
    QString text = DecodeText(aData, TTextEncoding::Utf8OhneBom, &aFehler);
    if (!aFehler) {
        aGefunden = TTextEncoding::Utf8OhneBom;
        return text;
    }
    text.clear();
    return DecodeText(aData, TTextEncoding::Ansi, &aFehler);
}

QString DecodeText(const QByteArray &aData, TTextEncoding aEncoding, bool *aFehler) {
    const QByteArray bom = ByteOrderMark(aEncoding);
    const QByteArrayView body = !bom.isEmpty() && aData.startsWith(bom)
                                    ? QByteArrayView(aData).sliced(bom.size())
                                    : QByteArrayView(aData);
    // The mark was dealt with above; a second one is text.
    const auto flags = QStringConverter::Flag::ConvertInitialBom;
    const auto known = Converter(aEncoding);
    QStringDecoder decoder =
        known ? QStringDecoder(*known, flags) : QStringDecoder(AnsiCodePage, flags);
    QString text = decoder.decode(body);
    if (aFehler)
        *aFehler = decoder.hasError();
    return text;
}

qsizetype NichtKodierbar(QStringView aText, TTextEncoding aEncoding) {
    if (aEncoding != TTextEncoding::Ansi)
        return -1; // the Unicode encodings write every character
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const char16_t c = aText[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
            continue; // ASCII and Latin-1 letters are in the code page as they are
        QStringEncoder encoder(AnsiCodePage);
        const qsizetype laenge = QChar::isHighSurrogate(c) && i + 1 < aText.size() ? 2 : 1;
        [[maybe_unused]] const QByteArray bytes = encoder.encode(aText.sliced(i, laenge));
        if (encoder.hasError())
            return i;
    }
    return -1;
}

QByteArray EncodeText(const QString &aText, TTextEncoding aEncoding) {
    return EncodeLines({aText}, {}, aEncoding);
}

QByteArray EncodeLines(const QStringList &aLines, QStringView aLineEnd, TTextEncoding aEncoding) {
    QStringEncoder encoder = Encoder(aEncoding);
    qsizetype chars = 0;
    for (const QString &line : aLines)
        chars += line.size() + aLineEnd.size();
    const QByteArray bom = ByteOrderMark(aEncoding);
    QByteArray result(bom.size() + encoder.requiredSpace(chars), Qt::Uninitialized);
    char *out = std::copy(bom.begin(), bom.end(), result.data());
    for (const QString &line : aLines) {
        out = encoder.appendToBuffer(out, line);
        out = encoder.appendToBuffer(out, aLineEnd);
    }
    result.truncate(out - result.constData());
    return result;
}
