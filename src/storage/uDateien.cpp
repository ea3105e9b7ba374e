/*
 * Reads whole files and writes them atomically, turning failures into EVeltarisError with German
 * messages. The reason for a failed read comes from ReadFailureReason, which inspects the path
 * afterwards. The reason for a failed write comes from WriteFailureReason, which checks the folder
 * and the file before falling back to QSaveFile's error code.
 */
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

// The file system is asked first: Qt reports a read-only folder or file as a write error.
QString WriteFailureReason(const QSaveFile &aFile, const QString &aFilename) {
    // The folder is taken from the absolute path, so a relative name is checked against the
    // working directory.
    const QFileInfo file(aFilename);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("Der Ordner „%1“ ist nicht vorhanden.").arg(Shown(folder.filePath()));
    if (!folder.isWritable())
        return QStringLiteral("Im Ordner „%1“ darf nicht geschrieben werden.")
            .arg(Shown(folder.filePath()));
    if (file.exists() && !file.isWritable())
        return QStringLiteral("Die Datei ist schreibgeschützt.");
    switch (aFile.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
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
    // Checks run from the most specific cause downwards; a file that looks readable gets the
    // generic sentence.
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
    // When open fails, error() is already set and the check below throws. An empty file returns an
    // empty array without error.
    if (file.open(QIODevice::ReadOnly))
        data = file.readAll();
    // This check runs even after a successful open, so a failing readAll also throws instead of
    // returning partial data.
    if (file.error() != QFileDevice::NoError)
        throw EVeltarisError(QStringLiteral("Die Datei „%1“ kann nicht gelesen werden. %2")
                                 .arg(Shown(aFilename), ReadFailureReason(aFilename)));
    return data;
}

void WriteFileAtomically(const QString &aFilename, const QByteArray &aData, const QString &aWhat) {
    QSaveFile target(aFilename);
    // Unbuffered: a buffered write that fails only when flushed at commit is not noticed by
    // QSaveFile, which would then put an empty file in place of the previous one.
    const bool written = target.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                         target.write(aData) == aData.size() && target.commit();
    if (!written) {
        // A non-empty aWhat replaces the whole default first sentence, so it should name the file
        // itself.
        const QString what = aWhat.isEmpty()
                                 ? QStringLiteral("Die Datei „%1“ kann nicht gespeichert werden.")
                                       .arg(Shown(aFilename))
                                 : aWhat;
        throw EVeltarisError(QStringLiteral("%1 %2 Die bisherige Datei ist unverändert.")
                                 .arg(what, WriteFailureReason(target, aFilename)));
    }
}
