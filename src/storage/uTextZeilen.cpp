#include "uTextData.h"

#include "uDateien.h"
#include "uEncoding.h"

// A table's lines split into values, and a table file's encoding put right.

namespace {

bool IsQuoteChar(QChar c) {
    return c == u'"' || c == u'\'';
}

} // namespace

void SplitLine(QStringView aLine, QChar aSep, qsizetype aHoechstens,
               std::vector<QStringView> &aStuecke) {
    aStuecke.clear();
    const qsizetype n = aLine.size();
    if (n == 0)
        return;
    // The first closing quote (one followed by the separator or the line end) at or after
    // where the last search began; pieces begin further on each time, so no character is
    // looked at twice however many quotes stay open.
    qsizetype schluss = -1;
    const auto schlussAb = [&](qsizetype aAb) {
        if (schluss >= aAb)
            return schluss;
        schluss = n;
        for (qsizetype j = aAb; j < n; ++j)
            if (aLine[j] == u'"' && (j + 1 == n || aLine[j + 1] == aSep)) {
                schluss = j;
                break;
            }
        return schluss;
    };
    const auto anzahl = [&] { return qsizetype(aStuecke.size()); };
    qsizetype i = 0;
    while (anzahl() < aHoechstens) {
        const qsizetype start = i;
        qsizetype end = -1;
        if (aLine[i] == u'"' && schlussAb(i + 1) < n)
            end = schluss + 1;
        if (end < 0) {
            end = aLine.indexOf(aSep, i);
            if (end < 0)
                end = n;
        }
        aStuecke.push_back(aLine.sliced(start, end - start));
        if (end >= n)
            break;
        i = end + 1;  // past the separator
        if (i == n) { // a final separator ends with an empty value
            if (anzahl() < aHoechstens)
                aStuecke.push_back(QStringView());
            break;
        }
    }
}

QStringList SplitLine(QStringView aLine, QChar aSep, qsizetype aHoechstens) {
    std::vector<QStringView> stuecke;
    SplitLine(aLine, aSep, aHoechstens, stuecke);
    QStringList pieces;
    pieces.reserve(qsizetype(stuecke.size()));
    for (QStringView stueck : stuecke)
        pieces.append(stueck.toString());
    return pieces;
}

QStringView Unquote(QStringView aPiece) {
    if (!aPiece.isEmpty() && IsQuoteChar(aPiece.front()))
        aPiece = aPiece.sliced(1);
    if (!aPiece.isEmpty() && IsQuoteChar(aPiece.back()))
        aPiece.chop(1);
    return aPiece;
}

QStringView TrimBlanksStart(QStringView aText) {
    qsizetype begin = 0;
    while (begin < aText.size() && aText[begin] <= u' ')
        ++begin;
    return aText.sliced(begin);
}

QStringView TrimBlanksEnd(QStringView aText) {
    qsizetype end = aText.size();
    while (end > 0 && aText[end - 1] <= u' ')
        --end;
    return aText.first(end);
}

QStringView TrimBlanks(QStringView aText) {
    return TrimBlanksEnd(TrimBlanksStart(aText));
}

qsizetype RestNach(QStringView aLine, QChar aSep, qsizetype aAnzahl) {
    std::vector<QStringView> stuecke;
    SplitLine(aLine, aSep, aAnzahl, stuecke);
    if (aAnzahl <= 0 || qsizetype(stuecke.size()) < aAnzahl || !stuecke.back().data())
        return aLine.size();
    return stuecke.back().data() + stuecke.back().size() - aLine.data();
}

QString ConvertFileEncoding(const QString &aFilename, TTextEncoding aEncoding) {
    const QByteArray bytes = ReadWholeFile(aFilename);
    // Unmarked bytes that are valid UTF-8 are UTF-8: taking them for ANSI would garble
    // the file when it is rewritten. Whether it has a mark is no reason to rewrite it.
    const TTextEncoding found = MitMarke(KodierungErkennen(bytes).Kodierung);
    if (EncodingName(found) != EncodingName(MitMarke(aEncoding)))
        WriteFileAtomically(aFilename, EncodeText(DecodeText(bytes, found), aEncoding));
    return EncodingName(found);
}
