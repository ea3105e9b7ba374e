// Any bytes as one line of a table, up to a megabyte long: the split must give back the line
// when its pieces are joined again, and must stay linear (a quadratic split runs into the
// fuzzer's timeout on long lines). The first byte picks the separator.
#include "uFuzzUmgebung.h"
#include "uTextData.h"

#include <cstdlib>
#include <iterator>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FuzzUmgebung::Einrichten();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *aData, size_t aSize) {
    if (aSize < 1)
        return 0;
    const auto &kandidaten = TTextData::SeparatorCandidates;
    const QChar trenner(kandidaten[aData[0] % (std::size(kandidaten) - 1)]);
    const QString zeile =
        QString::fromLatin1(reinterpret_cast<const char *>(aData + 1), qsizetype(aSize - 1));
    if (SplitLine(zeile, trenner).join(trenner) != zeile)
        std::abort();
    // A limited split gives the same first pieces.
    const QStringList alle = SplitLine(zeile, trenner);
    const QStringList drei = SplitLine(zeile, trenner, 3);
    if (drei != alle.mid(0, 3))
        std::abort();
    return 0;
}
