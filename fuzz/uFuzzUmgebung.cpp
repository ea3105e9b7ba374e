/*
 * Gives every fuzz target a Qt application without a display and one temporary folder per process.
 * AlsDatei writes each input into that folder under the name given and returns its path.
 */
#include "uFuzzUmgebung.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>

namespace FuzzUmgebung {

namespace {

QTemporaryDir &Ordner() {
    // The function-local static creates the folder on the first call. QTemporaryDir removes it
    // when the process ends.
    static QTemporaryDir ordner;
    return ordner;
}

} // namespace

void Einrichten() {
    // This must be set before the QGuiApplication below is constructed, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // These are static because QGuiApplication keeps referring to argc and argv for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    if (!Ordner().isValid())
        std::abort();
}

QString AlsDatei(const QString &aName, const QByteArray &aDaten) {
    const QString pfad = Ordner().filePath(aName);
    QFile datei(pfad);
    // Truncate matters because the same name is reused on every run: a shorter input must not
    // leave the previous input's tail behind.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        datei.write(aDaten) != aDaten.size())
        std::abort(); // the fuzzer's own folder must work, or every run means nothing
    return pfad;
}

} // namespace FuzzUmgebung
