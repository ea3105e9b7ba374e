/*
 * Writes the data through QSaveFile, which replaces the target only on commit; a failed open, a
 * short write or a failed commit throws EVeltarisError with Qt's error text.
 */
#include "uAtomicFile.h"

#include "uErrors.h"

#include <QDir>
#include <QSaveFile>

void WriteFileAtomically(const QString &aFilename, const QByteArray &aData) {
    QSaveFile target(aFilename);
    const bool written =
        target.open(QIODevice::WriteOnly) && target.write(aData) == aData.size() && target.commit();
    if (!written)
        throw EVeltarisError(QStringLiteral("Die Datei „%1“ kann nicht gespeichert werden (%2). "
                                            "Die bisherige Datei ist unverändert.")
                                 .arg(QDir::toNativeSeparators(aFilename), target.errorString()));
}
