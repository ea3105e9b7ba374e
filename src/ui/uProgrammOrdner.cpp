#include "uProgrammOrdner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString MitTrenner(const QString &aOrdner) {
    return aOrdner.endsWith(u'/') ? aOrdner : aOrdner + u'/';
}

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

QString ProgrammVerzeichnis() {
    return MitTrenner(QCoreApplication::applicationDirPath());
}

QString EigeneVorlagenOrdner() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/Formulare");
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
    if (Einstellungen().isEmpty())
        Einstellungen() =
            MitTrenner(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    return Einstellungen() + IniName;
}

void SetEinstellungsOrdner(const QString &aOrdner) {
    Einstellungen() = MitTrenner(aOrdner);
}

QString AlteEinstellungenUebernehmen() {
    const QString neu = SettingsFileName();
    const QString alt = DokumentenOrdner() + IniName;
    if (QFileInfo::exists(neu) || !QFileInfo(alt).isFile())
        return {};
    if (!QDir().mkpath(QFileInfo(neu).absolutePath()) || !QFile::copy(alt, neu))
        return QStringLiteral("Die Einstellungen aus „%1“ konnten nicht nach „%2“ übernommen "
                              "werden.")
            .arg(QDir::toNativeSeparators(alt), QDir::toNativeSeparators(neu));
    return QStringLiteral("Einstellungen aus „%1“ übernommen; sie stehen jetzt in „%2“.")
        .arg(QDir::toNativeSeparators(alt), QDir::toNativeSeparators(neu));
}
