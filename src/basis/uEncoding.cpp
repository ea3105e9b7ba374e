#include "uEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <optional>

namespace {

const char *const AnsiCodePage = "windows-1252";
constexpr char16_t Bytezeichen = 0xDC00;

// windows-1252 from a table of its own: Qt has it from ICU, which its Windows builds lack.
// Bytes 0x80..0x9F; the five the code page leaves free stand for the C1 controls, as in
// Windows and ICU. The rest is Latin-1.
constexpr char16_t Ansi80bis9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
// What a character the code page lacks is written as (SUB), as by ICU.
constexpr char AnsiErsatz = 0x1A;

QString AnsiLesen(QByteArrayView aData) {
    QString text(aData.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < aData.size(); ++i) {
        const uchar c = uchar(aData[i]);
        text[i] = QChar(c >= 0x80 && c < 0xA0 ? Ansi80bis9F[c - 0x80] : char16_t(c));
    }
    return text;
}

std::optional<char> AnsiByte(char16_t aZeichen) {
    if (aZeichen < 0x80 || (aZeichen >= 0xA0 && aZeichen <= 0xFF))
        return char(aZeichen);
    const auto *stelle = std::find(std::begin(Ansi80bis9F), std::end(Ansi80bis9F), aZeichen);
    if (stelle == std::end(Ansi80bis9F))
        return std::nullopt;
    return char(0x80 + (stelle - std::begin(Ansi80bis9F)));
}

// Writes aText to aAus; a character outside the code page (a surrogate pair as one) becomes
// AnsiErsatz.
char *AnsiAnhaengen(char *aAus, QStringView aText) {
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const std::optional<char> byte = AnsiByte(aText[i].unicode());
        *aAus++ = byte.value_or(AnsiErsatz);
        if (!byte && aText[i].isHighSurrogate() && i + 1 < aText.size() &&
            aText[i + 1].isLowSurrogate())
            ++i;
    }
    return aAus;
}

// Qt's own converter for the encoding; none for the ANSI code page, which has its own table.
std::optional<QStringConverter::Encoding> Converter(TTextEncoding aEncoding) {
    switch (MitMarke(aEncoding)) {
    case TTextEncoding::Utf8:
        return QStringConverter::Utf8;
    case TTextEncoding::Utf16LE:
        return QStringConverter::Utf16LE;
    case TTextEncoding::Utf16BE:
        return QStringConverter::Utf16BE;
    default:
        break;
    }
    return std::nullopt;
}

// In these the bytes U+DC80.. stand for are written back as they were read.
bool Achtbittig(TTextEncoding aEncoding) {
    return !Converter(aEncoding) || *Converter(aEncoding) == QStringConverter::Utf8;
}

// The length of the UTF-8 sequence at aData[i]; 0 when the bytes there are no UTF-8.
int Utf8Laenge(QByteArrayView aData, qsizetype i) {
    const auto byte = [&](qsizetype k) { return k < aData.size() ? uchar(aData[k]) : uchar(0); };
    const auto folgt = [&](qsizetype k, uchar aVon = 0x80, uchar aBis = 0xBF) {
        return byte(k) >= aVon && byte(k) <= aBis;
    };
    const uchar c = byte(i);
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return folgt(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        const uchar von = c == 0xE0 ? 0xA0 : 0x80;
        const uchar bis = c == 0xED ? 0x9F : 0xBF; // no surrogates
        return folgt(i + 1, von, bis) && folgt(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const uchar von = c == 0xF0 ? 0x90 : 0x80;
        const uchar bis = c == 0xF4 ? 0x8F : 0xBF;
        return folgt(i + 1, von, bis) && folgt(i + 2) && folgt(i + 3) ? 4 : 0;
    }
    return 0;
}

// UTF-8 where every byte that is no UTF-8 becomes U+DC00 + byte.
QString Utf8MitBytezeichen(QByteArrayView aData, int &aFehler) {
    // Not QString::fromUtf8: it drops a U+FEFF at the start of each run after a stray byte.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString text;
    text.reserve(aData.size());
    qsizetype lauf = 0; // start of the run of good bytes not yet taken
    for (qsizetype i = 0; i < aData.size();) {
        const int laenge = Utf8Laenge(aData, i);
        if (laenge > 0) {
            i += laenge;
            continue;
        }
        text += utf8.decode(aData.sliced(lauf, i - lauf));
        text += QChar(char16_t(Bytezeichen + uchar(aData[i])));
        ++aFehler;
        lauf = ++i;
    }
    text += utf8.decode(aData.sliced(lauf));
    return text;
}

// UTF-16 or UTF-32 written without a mark shows as NUL bytes in a fixed pattern: German
// text is nearly all below U+0100.
std::optional<TKodierungsBefund> NulMuster(QByteArrayView aData) {
    const qsizetype n = std::min<qsizetype>(aData.size(), 4096) & ~qsizetype(3);
    if (n == 0)
        return std::nullopt;
    qsizetype nul[4] = {};
    for (qsizetype i = 0; i < n; ++i)
        if (aData[i] == 0)
            ++nul[i % 4];
    const qsizetype viertel = n / 4;
    const auto meist = [&](qsizetype aAnzahl, qsizetype aVon) { return aAnzahl * 10 >= aVon * 9; };
    const auto selten = [&](qsizetype aAnzahl, qsizetype aVon) { return aAnzahl * 10 <= aVon; };
    if (meist(nul[1] + nul[2] + nul[3], 3 * viertel) && selten(nul[0], viertel))
        return TKodierungsBefund{TTextEncoding::Ansi, true, QStringLiteral("UTF-32LE")};
    if (meist(nul[0] + nul[1] + nul[2], 3 * viertel) && selten(nul[3], viertel))
        return TKodierungsBefund{TTextEncoding::Ansi, true, QStringLiteral("UTF-32BE")};
    const qsizetype ungerade = nul[1] + nul[3];
    const qsizetype gerade = nul[0] + nul[2];
    if (ungerade * 2 > n / 2 && selten(gerade, n / 2))
        return TKodierungsBefund{TTextEncoding::Utf16LEOhneBom, true, {}};
    if (gerade * 2 > n / 2 && selten(ungerade, n / 2))
        return TKodierungsBefund{TTextEncoding::Utf16BEOhneBom, true, {}};
    return std::nullopt;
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
    case TTextEncoding::Utf16LEOhneBom:
        return QStringLiteral("UTF-16LE ohne BOM");
    case TTextEncoding::Utf16BEOhneBom:
        return QStringLiteral("UTF-16BE ohne BOM");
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
    default:
        break;
    }
    return {};
}

TTextEncoding OhneMarke(TTextEncoding aEncoding) {
    switch (aEncoding) {
    case TTextEncoding::Utf8:
        return TTextEncoding::Utf8OhneBom;
    case TTextEncoding::Utf16LE:
        return TTextEncoding::Utf16LEOhneBom;
    case TTextEncoding::Utf16BE:
        return TTextEncoding::Utf16BEOhneBom;
    default:
        return aEncoding;
    }
}

TTextEncoding MitMarke(TTextEncoding aEncoding) {
    switch (aEncoding) {
    case TTextEncoding::Utf8OhneBom:
        return TTextEncoding::Utf8;
    case TTextEncoding::Utf16LEOhneBom:
        return TTextEncoding::Utf16LE;
    case TTextEncoding::Utf16BEOhneBom:
        return TTextEncoding::Utf16BE;
    default:
        return aEncoding;
    }
}

TTextEncoding DetectEncoding(QByteArrayView aData) {
    for (auto encoding : {TTextEncoding::Utf8, TTextEncoding::Utf16LE, TTextEncoding::Utf16BE})
        if (aData.startsWith(ByteOrderMark(encoding)))
            return encoding;
    return TTextEncoding::Ansi;
}

TKodierungsBefund KodierungErkennen(QByteArrayView aData) {
    if (aData.startsWith(QByteArrayView("\xFF\xFE\x00\x00", 4)))
        return {TTextEncoding::Ansi, true, QStringLiteral("UTF-32LE")};
    if (aData.startsWith(QByteArrayView("\x00\x00\xFE\xFF", 4)))
        return {TTextEncoding::Ansi, true, QStringLiteral("UTF-32BE")};
    if (const TTextEncoding markiert = DetectEncoding(aData); markiert != TTextEncoding::Ansi)
        return {markiert, true, {}};
    if (const auto muster = NulMuster(aData))
        return *muster;
    qsizetype folgen = 0, fremde = 0;
    for (qsizetype i = 0; i < aData.size();) {
        if (uchar(aData[i]) < 0x80) {
            ++i;
            continue;
        }
        const int laenge = Utf8Laenge(aData, i);
        if (laenge > 0)
            ++folgen;
        else
            ++fremde;
        i += std::max(laenge, 1);
    }
    if (folgen == 0 && fremde == 0)
        return {TTextEncoding::Ansi, false, {}};
    return {folgen > fremde ? TTextEncoding::Utf8OhneBom : TTextEncoding::Ansi, true, {}};
}

QString DecodeText(QByteArrayView aData, TTextEncoding aEncoding, int *aFehler) {
    const QByteArray bom = ByteOrderMark(MitMarke(aEncoding));
    const QByteArrayView body = aData.startsWith(bom) ? aData.sliced(bom.size()) : aData;
    // The mark was dealt with above; a second one is taken off below. Stateless: the data is
    // whole, so a sequence cut off at its end is an error, not held back and lost.
    const auto flags =
        QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless;
    const auto known = Converter(aEncoding);
    if (!known) {
        if (aFehler)
            *aFehler = 0; // every byte is a character of the code page
        return AnsiLesen(body);
    }
    QStringDecoder decoder(*known, flags);
    // Half a UTF-16 code unit at the end, which Qt drops or shows without an error, is U+FFFD.
    const bool halbeEinheit = *known != QStringConverter::Utf8 && body.size() % 2 != 0;
    QString text = decoder.decode(halbeEinheit ? body.chopped(1) : body);
    if (halbeEinheit)
        text += QChar::ReplacementCharacter;
    int fehler = 0;
    if (decoder.hasError() || halbeEinheit) {
        if (known == QStringConverter::Utf8)
            text = Utf8MitBytezeichen(body, fehler);
        else
            fehler = int(text.count(QChar::ReplacementCharacter));
    }
    qsizetype marken = 0;
    while (marken < text.size() && text[marken] == QChar::ByteOrderMark)
        ++marken;
    text.remove(0, marken);
    if (aFehler)
        *aFehler = fehler;
    return text;
}

qsizetype NichtKodierbar(QStringView aText, TTextEncoding aEncoding) {
    if (aEncoding != TTextEncoding::Ansi)
        return -1; // the Unicode encodings write every character
    for (qsizetype i = 0; i < aText.size(); ++i)
        if (!IstBytezeichen(aText[i]) && !AnsiByte(aText[i].unicode()))
            return i; // kept bytes are written back as they are
    return -1;
}

QByteArray EncodeText(const QString &aText, TTextEncoding aEncoding) {
    return EncodeLines({aText}, {}, aEncoding);
}

QByteArray EncodeLines(const QStringList &aLines, QStringView aLineEnd, TTextEncoding aEncoding) {
    const auto known = Converter(aEncoding);
    QStringEncoder qtEncoder(known.value_or(QStringConverter::Utf8));
    qsizetype chars = 0;
    for (const QString &line : aLines)
        chars += line.size() + aLineEnd.size();
    // The code page writes one byte for each UTF-16 unit at most.
    const qsizetype platz = known ? qtEncoder.requiredSpace(chars) : chars;
    const auto anhaengen = [&](char *aAus, QStringView aText) {
        return known ? qtEncoder.appendToBuffer(aAus, aText) : AnsiAnhaengen(aAus, aText);
    };
    const QByteArray bom = ByteOrderMark(aEncoding);
    QByteArray result(bom.size() + platz, Qt::Uninitialized);
    char *out = std::copy(bom.begin(), bom.end(), result.data());
    const bool bytezeichen = Achtbittig(aEncoding);
    for (const QString &line : aLines) {
        qsizetype lauf = 0;
        for (qsizetype i = 0; bytezeichen && i < line.size(); ++i)
            if (IstBytezeichen(line[i]) && (i == 0 || !line[i - 1].isHighSurrogate())) {
                out = anhaengen(out, QStringView(line).sliced(lauf, i - lauf));
                *out++ = char(line[i].unicode() - Bytezeichen);
                lauf = i + 1;
            }
        out = anhaengen(out, QStringView(line).sliced(lauf));
        out = anhaengen(out, aLineEnd);
    }
    result.truncate(out - result.constData());
    return result;
}
