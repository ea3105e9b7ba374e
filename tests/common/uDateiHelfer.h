#pragma once

// A file's bytes and mode as a test looks at them.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <sys/stat.h>

// Empty when the file cannot be read.
inline QByteArray DateiInhalt(const QString &aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The mode of what stands under the name (its type included), a link not followed; 0 when
// nothing does.
inline mode_t DateiModus(const QString &aPfad) {
    struct stat angaben {};
    return ::lstat(QFile::encodeName(aPfad).constData(), &angaben) == 0 ? angaben.st_mode : 0;
}

// The permission bits in octal as ls shows them ("600"), so a failed comparison reads well.
inline QString DateiRechte(const QString &aPfad) {
    return QString::number(DateiModus(aPfad) & 07777, 8);
}
