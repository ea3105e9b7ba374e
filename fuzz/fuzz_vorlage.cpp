// Any bytes as a report template (".rtn"). A template that reads must write out and read
// back as the same template, or saving it in the designer would change it.
#include "uErrors.h"
#include "uFuzzUmgebung.h"
#include "uVorlageLeser.h"
#include "uVorlageSchreiber.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FuzzUmgebung::Einrichten();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *aData, size_t aSize) {
    TVorlage vorlage;
    try {
        vorlage = TVorlageLeser::AusJson(FuzzUmgebung::Bytes(aData, aSize));
    } catch (const EVeltarisError &) {
        return 0;
    }
    const QByteArray geschrieben = TVorlageSchreiber::AlsJson(vorlage);
    const TVorlage gelesen = TVorlageLeser::AusJson(geschrieben);
    if (gelesen != vorlage) {
        fprintf(stderr, "Written:\n%s\nRead back and written:\n%s\n", geschrieben.constData(),
                TVorlageSchreiber::AlsJson(gelesen).constData());
        std::abort();
    }
    return 0;
}
