#include "uDateien.h"

#include "uErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString Shown(const QString &aPath) {
    return QDir::toNativeSeparators(aPath);
}

QString WriteFailureReason(const QSaveFile &aFile, const QString &aFilename) {
    const QFileInfo folder(QFileInfo(aFilename).absolutePath());
    switch (aFile.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        if (!folder.isDir())
            return QStringLiteral("Der Ordner „%1“ ist nicht vorhanden.")
                .arg(Shown(folder.filePath()));
        if (!folder.isWritable())
            return QStringLiteral("Im Ordner „%1“ darf nicht geschrieben werden.")
                .arg(Shown(folder.filePath()));
        return QStringLiteral("Die Datei kann dort nicht angelegt werden.");
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        return QStringLiteral("Beim Schreiben trat ein Fehler auf; ist der Datenträger voll?");
    case QFileDevice::RenameError:
        return QStringLiteral("Die neue Datei konnte nicht an die Stelle der alten treten.");
    default:
        return QStringLiteral("Beim Schreiben trat ein unbekannter Fehler auf.");
    }
}

} // namespace

QString ReadFailureReason(const QString &aFilename) {
    const QFileInfo info(aFilename);
    if (!info.exists())
        return QStringLiteral("Die Datei ist nicht vorhanden.");
    if (info.isDir())
        return QStringLiteral("Das ist ein Ordner, keine Datei.");
    if (!info.isReadable())
        return QStringLiteral("Die Berechtigung zum Lesen fehlt.");
    return QStringLiteral("Beim Lesen trat ein Fehler auf.");
}

QByteArray ReadWholeFile(const QString &aFilename) {
    QFile file(aFilename);
    QByteArray data;
    if (file.open(QIODevice::ReadOnly))
        data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EVeltarisError(QStringLiteral("Die Datei „%1“ kann nicht gelesen werden. %2")
                                 .arg(Shown(aFilename), ReadFailureReason(aFilename)));
    return data;
}

void WriteFileAtomically(const QString &aFilename, const QByteArray &aData) {
    QSaveFile target(aFilename);
    const bool written =
        target.open(QIODevice::WriteOnly) && target.write(aData) == aData.size() && target.commit();
    if (!written)
        throw EVeltarisError(QStringLiteral("Die Datei „%1“ kann nicht gespeichert werden. %2 "
                                            "Die bisherige Datei ist unverändert.")
                                 .arg(Shown(aFilename), WriteFailureReason(target, aFilename)));
}
