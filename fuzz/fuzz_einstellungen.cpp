// Any bytes as the settings file "Veltaris.ini": every section the program uses is read
// with each of the readers, then one value is written and must read back as written.
#include "InifilesEx.h"
#include "uFuzzUmgebung.h"

#include <cstdlib>

// Runs once, before the first input.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    FuzzUmgebung::Einrichten();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *aData, size_t aSize) {
    // The input is written as a file of that name so TIniFileEx parses it the same way as the real
    // settings file.
    const QString datei =
        FuzzUmgebung::AlsDatei(QStringLiteral("Veltaris.ini"), FuzzUmgebung::Bytes(aData, aSize));
    TIniFileEx ini(datei);
    const QStringList sektionen = {QStringLiteral("Mainwindow"), QStringLiteral("NOTENEINGABE"),
                                   QStringLiteral("System"),     QStringLiteral("FARBEN"),
                                   QStringLiteral("Protokoll"),  QStringLiteral("MRULISTE"),
                                   QStringLiteral("Designer")};
    for (const QString &sektion : sektionen) {
        (void)ini.SectionExists(sektion);
        (void)ini.ReadSectionValues(sektion);
        (void)ini.ReadSectionValuesOnly(sektion);
        // Every key goes through all typed readers, so a value that makes no sense for one type is
        // still converted by each of them.
        for (const QString &schluessel : ini.ReadSection(sektion)) {
            (void)ini.ReadString(sektion, schluessel, QString());
            (void)ini.ReadInteger(sektion, schluessel, 0);
            (void)ini.ReadBool(sektion, schluessel, false);
            (void)ini.ReadFloat(sektion, schluessel, 0);
            (void)ini.ReadColor(sektion, schluessel, 0);
        }
    }
    // The '=' and the brackets are the characters that mark keys and sections, so the round trip
    // checks that they survive inside a value.
    const QString wert = QStringLiteral("Wert=mit [Klammer]");
    ini.WriteString(QStringLiteral("System"), QStringLiteral("Fuzz"), wert);
    // Aborting makes the fuzzer keep this input as a failure.
    if (ini.ReadString(QStringLiteral("System"), QStringLiteral("Fuzz"), QString()) != wert)
        std::abort();
    return 0;
}
