/*
 * Maps each TTextEncoding to a converter name and a byte order mark, guesses the encoding from a
 * leading mark, and converts between bytes and text. Decoding strips the expected mark and
 * encoding prepends it. Ansi, and any value outside the switches, uses windows-1252 with no mark.
 */
#include "uEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const char *const AnsiCodePage = "windows-1252";

QStringConverter::Flags NoBomHandling() {
    // With ConvertInitialBom the decoder keeps a leading mark as U+FEFF instead of dropping it.
    // Since DecodeText strips only the expected mark, a second or mismatched one stays visible in
    // the text.
    return QStringConverter::Flag::ConvertInitialBom;
}

} // namespace

QString EncodingName(TTextEncoding aEncoding) {
    switch (aEncoding) {
    case TTextEncoding::Utf8:
        return QStringLiteral("UTF-8");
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
        break;
    }
    return {};
}

TTextEncoding DetectEncoding(const QByteArray &aData) {
    // The three marks differ in their first bytes, so the order does not matter. Data without a
    // mark, including empty data, counts as Ansi, so UTF-8 without a mark is read as windows-1252.
    for (auto encoding : {TTextEncoding::Utf8, TTextEncoding::Utf16LE, TTextEncoding::Utf16BE})
        if (aData.startsWith(ByteOrderMark(encoding)))
            return encoding;
    return TTextEncoding::Ansi;
}

QString DecodeText(const QByteArray &aData, TTextEncoding aEncoding) {
    const QByteArray bom = ByteOrderMark(aEncoding);
    // The mark is sliced off only when the data actually starts with it; otherwise the bytes are
    // decoded whole.
    const QByteArrayView body = !bom.isEmpty() && aData.startsWith(bom)
                                    ? QByteArrayView(aData).sliced(bom.size())
                                    : QByteArrayView(aData);
    switch (aEncoding) {
    case TTextEncoding::Utf8:
        return QStringDecoder(QStringConverter::Utf8, NoBomHandling()).decode(body);
    case TTextEncoding::Utf16LE:
        return QStringDecoder(QStringConverter::Utf16LE, NoBomHandling()).decode(body);
    case TTextEncoding::Utf16BE:
        return QStringDecoder(QStringConverter::Utf16BE, NoBomHandling()).decode(body);
    case TTextEncoding::Ansi:
        break;
    }
    return QStringDecoder(AnsiCodePage, NoBomHandling()).decode(body);
}

QByteArray EncodeText(const QString &aText, TTextEncoding aEncoding) {
    // The result starts with the mark, which is empty for Ansi, so DetectEncoding recognises the
    // Unicode outputs when they are read back.
    QByteArray result = ByteOrderMark(aEncoding);
    switch (aEncoding) {
    case TTextEncoding::Utf8:
        return result + aText.toUtf8();
    case TTextEncoding::Utf16LE:
        return result + QStringEncoder(QStringConverter::Utf16LE).encode(aText);
    case TTextEncoding::Utf16BE:
        return result + QStringEncoder(QStringConverter::Utf16BE).encode(aText);
    case TTextEncoding::Ansi:
        break;
    }
    return result + QStringEncoder(AnsiCodePage).encode(aText);
}
