#include "uDateien.h"

#include "uErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Shown(const QString &aPath) {
    return QDir::toNativeSeparators(aPath);
}

// The file system is asked first: Qt reports a read-only folder or file as a write error.
QString WriteFailureReason(const QSaveFile &aFile, const QString &aFilename) {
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

// Owner and group as before where the user may set them (the owner only as root), else
// the group alone.
void EigentuemerUebernehmen(int aHandle, const struct stat &aBisher) {
    if (::fchown(aHandle, aBisher.st_uid, aBisher.st_gid) == 0)
        return;
    // A group the user is no member of cannot be kept; the file then has the user's own.
    [[maybe_unused]] const int ergebnis = ::fchown(aHandle, uid_t(-1), aBisher.st_gid);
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

TAtomareDatei::TAtomareDatei(const QString &aFilename, const QString &aWhat)
    : FFilename(aFilename),
      FWhat(aWhat.isEmpty() ? QStringLiteral("Die Datei „%1“ kann nicht gespeichert werden.")
                                  .arg(Shown(aFilename))
                            : aWhat),
      FZiel(aFilename) {
    // What stands there now, through a link: a pipe or a device is no file to replace, and
    // the file's owner and group stay with the new content (its mode QSaveFile keeps).
    struct stat bisher {};
    const bool vorhanden = ::stat(QFile::encodeName(aFilename).constData(), &bisher) == 0;
    if (vorhanden && !S_ISREG(bisher.st_mode))
        throw EVeltarisError(
            QStringLiteral("%1 An ihrer Stelle steht keine gewöhnliche Datei.").arg(FWhat));
    if (!FZiel.open(QIODevice::WriteOnly))
        Scheitern();
    if (vorhanden)
        EigentuemerUebernehmen(FZiel.handle(), bisher);
}

TAtomareDatei::~TAtomareDatei() = default;

void TAtomareDatei::Festschreiben() {
    // QSaveFile does not notice a buffered write that fails only when it is flushed at
    // commit, and would then put an empty file in place of the previous one.
    if (!FZiel.flush() || FZiel.error() != QFileDevice::NoError || !FZiel.commit())
        Scheitern();
}

void TAtomareDatei::Scheitern() {
    throw EVeltarisError(QStringLiteral("%1 %2 Die bisherige Datei ist unverändert.")
                             .arg(FWhat, WriteFailureReason(FZiel, FFilename)));
}

void WriteFileAtomically(const QString &aFilename, const QByteArray &aData, const QString &aWhat) {
    TAtomareDatei datei(aFilename, aWhat);
    datei.Geraet()->write(aData); // a failed write is remembered and raised by Festschreiben
    datei.Festschreiben();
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
