// Any bytes as a ".velt" grade archive, loaded as "Datei laden" loads it.
#include "uErrors.h"
#include "uFuzzUmgebung.h"
#include "uNoten.h"
#include "uSchueler.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FuzzUmgebung::Einrichten();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *aData, size_t aSize) {
    const QString datei =
        FuzzUmgebung::AlsDatei(QStringLiteral("Fuzz.velt"), FuzzUmgebung::Bytes(aData, aSize));
    TSchuelerListe schueler;
    TSortedNotenListe noten;
    TNotenHeader header;
    try {
        NotenLoadFromFile(datei, schueler, noten, header);
    } catch (const EVeltarisError &) {
    } catch (const ESilentAbort &) {
    }
    return 0;
}
