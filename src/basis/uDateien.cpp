#include "uDateien.h"

#include "uErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Shown(const QString &aPath) {
    return QDir::toNativeSeparators(aPath);
}

std::function<void(const QString &)> &AfterOpenHook() {
    static std::function<void(const QString &)> hook;
    return hook;
}

bool SameTime(const timespec &a, const timespec &b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Empty when the read saw one state of the file, else what happened, as a German sentence.
QString ChangeWhileRead(int aHandle, const QString &aFilename, const struct stat &aBefore,
                        qsizetype aBytesRead, TReadCheck aCheck) {
    struct stat after {};
    if (::fstat(aHandle, &after) != 0 || after.st_size != aBefore.st_size ||
        !SameTime(after.st_mtim, aBefore.st_mtim) || aBytesRead != aBefore.st_size)
        return QStringLiteral("Sie wurde verändert, während sie gelesen wurde.");
    if (aCheck == TReadCheck::Unchanged)
        return {};
    struct stat now {};
    if (::stat(QFile::encodeName(aFilename).constData(), &now) != 0)
        return QStringLiteral("Sie wurde gelöscht, während sie gelesen wurde.");
    if (now.st_dev != aBefore.st_dev || now.st_ino != aBefore.st_ino)
        return QStringLiteral("Sie wurde ersetzt, während sie gelesen wurde.");
    return {};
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

void SetAfterOpenHook(std::function<void(const QString &)> aHook) {
    AfterOpenHook() = std::move(aHook);
}

QByteArray ReadWholeFile(const QString &aFilename, TReadCheck aCheck, qint64 aHoechstens) {
    QFile file(aFilename);
    QByteArray data;
    struct stat before {};
    // Opened without waiting, so a pipe or device named as a file cannot block the program;
    // only a regular file is read, and only after its size was checked.
    const int handle =
        ::open(QFile::encodeName(aFilename).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    bool opened = handle >= 0 && ::fstat(handle, &before) == 0;
    if (opened && !S_ISREG(before.st_mode)) {
        ::close(handle);
        throw EVeltarisError(QStringLiteral("Die Datei „%1“ kann nicht gelesen werden. Sie ist "
                                            "keine gewöhnliche Datei.")
                                 .arg(Shown(aFilename)));
    }
    if (opened && before.st_size > aHoechstens) {
        ::close(handle);
        throw EVeltarisError(QStringLiteral("Die Datei „%1“ kann nicht gelesen werden. Sie ist "
                                            "mit %2 MB größer als die %3 MB, die Veltaris liest.")
                                 .arg(Shown(aFilename))
                                 .arg(before.st_size / (1024 * 1024))
                                 .arg(aHoechstens / (1024 * 1024)));
    }
    if (handle >= 0 && !opened)
        ::close(handle);
    opened = opened && file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    if (opened) {
        if (AfterOpenHook())
            AfterOpenHook()(aFilename);
        data = file.readAll();
    }
    if (!opened || file.error() != QFileDevice::NoError)
        throw EVeltarisError(QStringLiteral("Die Datei „%1“ kann nicht gelesen werden. %2")
                                 .arg(Shown(aFilename), ReadFailureReason(aFilename)));
    const QString change = ChangeWhileRead(file.handle(), aFilename, before, data.size(), aCheck);
    if (!change.isEmpty())
        throw EVeltarisError(QStringLiteral("Die Datei „%1“ kann nicht gelesen werden. %2 Bitte "
                                            "versuchen Sie es noch einmal.")
                                 .arg(Shown(aFilename), change));
    return data;
}

TDateiStand TDateiStand::Von(const QString &aDatei) {
    struct stat info {};
    // A folder or a device in its place is no version of the file.
    if (::stat(QFile::encodeName(aDatei).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    return {true, qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + qint64(info.st_mtim.tv_nsec),
            quint64(info.st_dev), quint64(info.st_ino)};
}

QString MitgelieferterOrdner(const QString &aName) {
    const QDir programm(QCoreApplication::applicationDirPath());
    const QStringList orte{programm.filePath(aName),
                           programm.filePath(QStringLiteral("../share/veltaris/") + aName)};
    for (const QString &ort : orte)
        if (QFileInfo(ort).isDir())
            return QDir::cleanPath(ort);
    return orte.first();
}
