#include "uProgrammOrdner.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

QString MitTrenner(const QString &aOrdner) {
    return aOrdner.endsWith(u'/') ? aOrdner : aOrdner + u'/';
}

QString &Dokumente() {
    static QString ordner;
    return ordner;
}

} // namespace

QString ProgrammVerzeichnis() {
    return MitTrenner(QCoreApplication::applicationDirPath());
}

QString DokumentenOrdner() {
    if (Dokumente().isEmpty()) {
        const QString ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // Without a documents folder the settings stay in the home folder.
        Dokumente() = MitTrenner(ordner.isEmpty() ? QDir::homePath() : ordner);
    }
    return Dokumente();
}

void SetDokumentenOrdner(const QString &aOrdner) {
    Dokumente() = MitTrenner(aOrdner);
}

QString SettingsFileName() {
    return DokumentenOrdner() + QStringLiteral("Veltaris.ini");
}
