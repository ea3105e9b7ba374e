/*
 * Keeps the program's folders in function-local statics that start empty and are filled from the
 * platform's standard locations on first read, unless a setter has filled them first; a setter
 * called later changes every later read. Both stored folders end in '/', so file names are
 * appended directly.
 */
#include "uProgrammOrdner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString MitTrenner(const QString &aOrdner) {
    return aOrdner.endsWith(u'/') ? aOrdner : aOrdner + u'/';
}

// A function-local static is made on first call, so it does not depend on the order in which other
// files' globals are set up.
QString &Dokumente() {
    static QString ordner;
    return ordner;
}

QString &Einstellungen() {
    static QString ordner;
    return ordner;
}

const QString IniName = QStringLiteral("Veltaris.ini");

} // namespace

QString EigeneVorlagenOrdner() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/Formulare");
}

QString DokumentenOrdner() {
    // An empty value means not read yet; the standard location is looked up once and then kept.
    if (Dokumente().isEmpty()) {
        const QString ordner = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // Where the system names no documents folder, the home folder stands in.
        Dokumente() = MitTrenner(ordner.isEmpty() ? QDir::homePath() : ordner);
    }
    return Dokumente();
}

void SetDokumentenOrdner(const QString &aOrdner) {
    Dokumente() = MitTrenner(aOrdner);
}

QString SettingsFileName() {
    // Windows keeps settings in the roaming %APPDATA%, so they follow the teacher from one
    // school computer to the next; Qt's configuration folder there is the local one.
#ifdef Q_OS_WIN
    constexpr auto Ort = QStandardPaths::AppDataLocation;
#else
    constexpr auto Ort = QStandardPaths::AppConfigLocation;
#endif
    if (Einstellungen().isEmpty())
        Einstellungen() = MitTrenner(QStandardPaths::writableLocation(Ort));
    return Einstellungen() + IniName;
}

void SetEinstellungsOrdner(const QString &aOrdner) {
    Einstellungen() = MitTrenner(aOrdner);
}

QString AlteEinstellungenUebernehmen() {
    const QString neu = SettingsFileName();
    const QString alt = DokumentenOrdner() + IniName;
    // Nothing is done when the new file exists, so saved settings are never overwritten, or when
    // there is no old file; the empty result means nothing to report.
    if (QFileInfo::exists(neu) || !QFileInfo(alt).isFile())
        return {};
    // The folder is made first, as the copy does not create it; the old file is copied, not moved,
    // and stays where it was.
    if (!QDir().mkpath(QFileInfo(neu).absolutePath()) || !QFile::copy(alt, neu))
        return QStringLiteral("Die Einstellungen aus „%1“ konnten nicht nach „%2“ übernommen "
                              "werden.")
            .arg(QDir::toNativeSeparators(alt), QDir::toNativeSeparators(neu));
    return QStringLiteral("Einstellungen aus „%1“ übernommen; sie stehen jetzt in „%2“.")
        .arg(QDir::toNativeSeparators(alt), QDir::toNativeSeparators(neu));
}
