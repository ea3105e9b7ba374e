// Any bytes as one delimited table. The first byte picks the encoding, the second the
// separator the reader expects; the rest is the file.
#include "uErrors.h"
#include "uFuzzUmgebung.h"
#include "uTextData.h"

#include <iterator>

// With n entries in SeparatorCandidates, the second byte b picks entry b % (n - 1), so the last
// entry is never chosen as the separator.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FuzzUmgebung::Einrichten();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *aData, size_t aSize) {
    // Both selector bytes must be present, so inputs of one byte or none are skipped without
    // reading anything.
    if (aSize < 2)
        return 0;
    constexpr TTextEncoding Kodierungen[] = {TTextEncoding::Utf8, TTextEncoding::Utf16LE,
                                             TTextEncoding::Utf16BE, TTextEncoding::Ansi};
    // The first byte chooses modulo four: for example byte 6 gives 6 % 4 = 2, which is Utf16BE.
    const TTextEncoding kodierung = Kodierungen[aData[0] % std::size(Kodierungen)];
    const auto &kandidaten = TTextData::SeparatorCandidates;
    const QChar trenner(kandidaten[aData[1] % (std::size(kandidaten) - 1)]);
    const QString datei = FuzzUmgebung::AlsDatei(QStringLiteral("Tabelle.txt"),
                                                 FuzzUmgebung::Bytes(aData + 2, aSize - 2));
    // Every field goes through all four conversions, so each parser sees every field's text.
    // EVeltarisError and ESilentAbort count as a rejected file; any other exception or crash is a
    // finding.
    try {
        TTextData tabelle(datei, trenner, TTextData::ModeRead, kodierung);
        for (tabelle.First(); !tabelle.Eof(); tabelle.Next()) {
            for (int i = 0; i < tabelle.FieldCount(); ++i) {
                const TTextField *feld = tabelle.Fields(i);
                (void)feld->AsString();
                (void)feld->AsInteger();
                (void)feld->AsFloat();
                (void)feld->AsBoolean();
            }
            (void)tabelle.AktuelleZeile();
        }
        // Close stays inside the try, so a failure while closing is handled like one while
        // reading.
        tabelle.Close();
    } catch (const EVeltarisError &) {
    } catch (const ESilentAbort &) {
    }
    return 0;
}
