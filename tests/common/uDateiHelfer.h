#pragma once

// A file's bytes and mode as a test looks at them.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <sys/stat.h>
#ifdef Q_OS_WIN
#include <io.h>
#endif

// Tests of Unix file modes: on Windows the ACL of the user's folders decides who may read.
#ifdef Q_OS_WIN
#define NUR_MIT_DATEIRECHTEN()                                                                     \
    QSKIP("Windows files have no Unix modes: the ACL of the user's folders decides who reads")
#else
#define NUR_MIT_DATEIRECHTEN()
#endif

// A device where a file is expected; reading it gives nothing, or never ends.
inline QString GeraetStattDatei(bool aEndlos) {
#ifdef Q_OS_WIN
    Q_UNUSED(aEndlos);
    return QStringLiteral("\\\\.\\NUL");
#else
    return aEndlos ? QStringLiteral("/dev/zero") : QStringLiteral("/dev/null");
#endif
}

// Empty when the file cannot be read.
inline QByteArray DateiInhalt(const QString &aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The mode of what stands under the name (its type included), a link not followed; 0 when
// nothing does.
inline mode_t DateiModus(const QString &aPfad) {
#ifdef Q_OS_WIN
    // Windows has no links of this kind to not follow.
    struct _stat64 angaben {};
    return ::_wstat64(reinterpret_cast<const wchar_t *>(aPfad.utf16()), &angaben) == 0
               ? mode_t(angaben.st_mode)
               : 0;
#else
    struct stat angaben {};
    return ::lstat(QFile::encodeName(aPfad).constData(), &angaben) == 0 ? angaben.st_mode : 0;
#endif
}

// The permission bits in octal as ls shows them ("600"), so a failed comparison reads well.
inline QString DateiRechte(const QString &aPfad) {
    return QString::number(DateiModus(aPfad) & 07777, 8);
}
