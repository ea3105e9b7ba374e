// Any bytes through the encoding detector and the codecs. A table read and saved unchanged
// must keep every byte, so what is decoded must encode to the same bytes again; and the
// detector must say what the bytes show.
#include "uEncoding.h"
#include "uFuzzUmgebung.h"

#include <algorithm>
#include <cstdlib>

namespace {

void Pruefen(bool aGilt) {
    if (!aGilt)
        std::abort();
}

bool IstUtf16(TTextEncoding aKodierung) {
    const TTextEncoding mit = MitMarke(aKodierung);
    return mit == TTextEncoding::Utf16LE || mit == TTextEncoding::Utf16BE;
}

// Decoded in aKodierung (a kind without mark) and encoded again, with and without the mark.
void RundreisePruefen(const QByteArray &aDaten, TTextEncoding aKodierung) {
    const TTextEncoding mitMarke = MitMarke(aKodierung);
    const QByteArray marke = ByteOrderMark(mitMarke);
    int fehler = -1;
    const QString text = DecodeText(aDaten, aKodierung, &fehler);
    Pruefen(fehler >= 0 && NichtKodierbar(text, aKodierung) == -1);
    // The writer encodes line by line; that must equal encoding the text at once.
    Pruefen(EncodeLines(text.split(u'\n'), u"\n", aKodierung) ==
            EncodeText(text + u'\n', aKodierung));
    if (!marke.isEmpty()) {
        if (aDaten.startsWith(marke))
            return; // a leading mark is not part of the text
        Pruefen(DecodeText(marke + aDaten, mitMarke) == text);
    }
    if (aKodierung == TTextEncoding::Ansi)
        Pruefen(fehler == 0); // Qt maps every byte, the five undefined ones to C1 controls
    if (IstUtf16(aKodierung) && fehler > 0)
        return; // shown as U+FFFD; only UTF-8 keeps such bytes
    Pruefen(EncodeText(text, aKodierung) == aDaten);
    Pruefen(EncodeText(text, mitMarke) == marke + aDaten);
}

// The characters of more than one UTF-8 byte in a text; a pair of surrogates is one.
qsizetype Mehrbytezeichen(const QString &aText) {
    return std::count_if(aText.begin(), aText.end(),
                         [](QChar c) { return c.unicode() >= 0x80 && !c.isLowSurrogate(); });
}

void BefundPruefen(const QByteArray &aDaten) {
    const TKodierungsBefund befund = KodierungErkennen(aDaten);
    if (!befund.Unlesbar.isEmpty()) {
        Pruefen(befund.Gezeigt &&
                (befund.Unlesbar == u"UTF-32LE" || befund.Unlesbar == u"UTF-32BE"));
        return;
    }
    (void)DecodeText(aDaten, befund.Kodierung);
    const bool ascii =
        std::all_of(aDaten.begin(), aDaten.end(), [](char c) { return uchar(c) < 0x80; });
    if (!befund.Gezeigt)
        Pruefen(ascii && befund.Kodierung == TTextEncoding::Ansi);
    if (ascii && !aDaten.contains('\0'))
        Pruefen(!befund.Gezeigt);
    const TTextEncoding markiert = DetectEncoding(aDaten);
    if (markiert != TTextEncoding::Ansi) {
        Pruefen(befund.Kodierung == markiert);
        return;
    }
    Pruefen(OhneMarke(befund.Kodierung) == befund.Kodierung); // no mark, no kind with one
    if (befund.Gezeigt && !IstUtf16(befund.Kodierung)) {
        // UTF-8 when its sequences outnumber the bytes that are none.
        int fehler = 0;
        const QString text = DecodeText(aDaten, TTextEncoding::Utf8OhneBom, &fehler);
        const bool utf8 = Mehrbytezeichen(text) > fehler;
        Pruefen(befund.Kodierung == (utf8 ? TTextEncoding::Utf8OhneBom : TTextEncoding::Ansi));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FuzzUmgebung::Einrichten();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *aData, size_t aSize) {
    const QByteArray daten = FuzzUmgebung::Bytes(aData, aSize);
    BefundPruefen(daten);
    for (TTextEncoding kodierung : {TTextEncoding::Utf8OhneBom, TTextEncoding::Utf16LEOhneBom,
                                    TTextEncoding::Utf16BEOhneBom, TTextEncoding::Ansi})
        RundreisePruefen(daten, kodierung);
    return 0;
}
