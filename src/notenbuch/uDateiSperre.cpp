#include "uDateiSperre.h"

#include "uDateien.h"
#include "uRegional.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

#ifdef Q_OS_WIN
extern Q_CORE_EXPORT int qt_ntfs_permission_lookup;
#endif

namespace {

// The lock tells no one more than the grade file does: where that is the teacher's alone,
// so is the lock. (Windows: the folder's ACL decides; only the read-only mark is a mode.)
void RechteBegrenzen(const QString &aSperre, const QString &aDatei) {
    const QFileDevice::Permissions eigene =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    const QFileDevice::Permissions sperre = QFile::permissions(aSperre);
    const QFileDevice::Permissions erlaubt = sperre & (QFile::permissions(aDatei) | eigene);
    if (QFileInfo::exists(aDatei) && erlaubt != sperre)
        QFile::setPermissions(aSperre, erlaubt);
}

// Who owns the file: Windows names the owner only when Qt is asked to read the file's
// security data.
QString Besitzer(const QFileInfo &aInfo) {
#ifdef Q_OS_WIN
    ++qt_ntfs_permission_lookup;
    const QString besitzer = QFileInfo(aInfo.filePath()).owner();
    --qt_ntfs_permission_lookup;
    return besitzer;
#else
    return aInfo.owner();
#endif
}

// Qt takes over a lock whose program has ended only where it may write the lock file; one
// another user left (readable, not writable) goes here, where the folder allows: when its
// program on this computer has ended, or it was not renewed for Verfall, and no process
// still holds it.
bool VerlassenEntfernen(const QLockFile &aSperre) {
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(aSperre.fileName());
    qint64 pid = 0;
    QString rechner, anwendung;
    const bool beendet = aSperre.getLockInfo(&pid, &rechner, &anwendung) &&
                         rechner == QSysInfo::machineHostName() && ::kill(pid_t(pid), 0) != 0 &&
                         errno == ESRCH;
    const bool veraltet =
        QFileInfo(aSperre.fileName()).lastModified().msecsTo(QDateTime::currentDateTime()) >
        TDateiSperre::Verfall;
    if (!beendet && !veraltet)
        return false;
    const int handle = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (handle < 0)
        return false;
    struct flock frage {};
    frage.l_type = F_WRLCK;
    frage.l_whence = SEEK_SET;
    const bool frei = ::flock(handle, LOCK_EX | LOCK_NB) == 0 &&
                      ::fcntl(handle, F_GETLK, &frage) == 0 && frage.l_type == F_UNLCK;
    const bool entfernt = frei && ::unlink(name.constData()) == 0;
    ::close(handle);
    return entfernt;
#else
    // Windows keeps a held lock open against deletion; Qt removes one nobody holds.
    Q_UNUSED(aSperre);
    return false;
#endif
}

// Marks the lock as alive now: the modification time, which other programs judge by.
void Beruehren(const QString &aSperre) {
#ifdef Q_OS_UNIX
    ::utimensat(AT_FDCWD, QFile::encodeName(aSperre).constData(), nullptr, 0);
#else
    // Changing the time needs no right on the content, so the holder's sharing allows it.
    const HANDLE datei = ::CreateFileW(WindowsPfad(aSperre).c_str(), FILE_WRITE_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    if (datei == INVALID_HANDLE_VALUE)
        return;
    FILETIME jetzt;
    ::GetSystemTimeAsFileTime(&jetzt);
    ::SetFileTime(datei, nullptr, nullptr, &jetzt);
    ::CloseHandle(datei);
#endif
}

} // namespace

TDateiSperre::TDateiSperre(QObject *aParent) : QObject(aParent) {
    FUhr.setInterval(Erneuerung);
    connect(&FUhr, &QTimer::timeout, this, &TDateiSperre::Erneuern);
}

QString TDateiSperre::SperrName(const QString &aDatei) {
    const QFileInfo info(aDatei);
    return info.absolutePath() + u"/."_s + info.fileName() + u".lock"_s;
}

TDateiSperre::TErgebnis TDateiSperre::Sperren(const QString &aDatei) {
    FUhr.stop();
    FSperre.reset();
    FDatei = QFileInfo(aDatei).absoluteFilePath();
    FInhaber = {};
    auto sperre = std::make_unique<QLockFile>(SperrName(FDatei));
    sperre->setStaleLockTime(Verfall);
    if (sperre->tryLock(0) || (sperre->error() == QLockFile::LockFailedError &&
                               VerlassenEntfernen(*sperre) && sperre->tryLock(0))) {
        RechteBegrenzen(sperre->fileName(), FDatei);
        FSperre = std::move(sperre);
        FUhr.start();
        return TErgebnis::Gesperrt;
    }
    if (sperre->error() != QLockFile::LockFailedError)
        return TErgebnis::Ohne;
    const QFileInfo info(sperre->fileName());
    qint64 pid = 0;
    QString anwendung;
    sperre->getLockInfo(&pid, &FInhaber.Rechner, &anwendung);
    FInhaber.Benutzer = Besitzer(info);
    // Renewing changes the modification time, not the time the lock was made.
    FInhaber.Seit = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
    return TErgebnis::Belegt;
}

// Only a lock that is still this program's: one taken over meanwhile is another's.
void TDateiSperre::Erneuern() {
    qint64 pid = 0;
    QString rechner, anwendung;
    if (FSperre && FSperre->getLockInfo(&pid, &rechner, &anwendung) &&
        pid == QCoreApplication::applicationPid() && rechner == QSysInfo::machineHostName())
        Beruehren(FSperre->fileName());
}

QString BelegtMeldung(const QString &aDatei, const TDateiSperre::TInhaber &aInhaber) {
    QStringList wer;
    if (!aInhaber.Benutzer.isEmpty())
        wer << u"von %1"_s.arg(aInhaber.Benutzer);
    if (!aInhaber.Rechner.isEmpty())
        wer << u"auf %1"_s.arg(aInhaber.Rechner);
    if (aInhaber.Seit.isValid())
        wer << u"seit %1"_s.arg(Regional().FormatDateTime(aInhaber.Seit));
    const QString name = QFileInfo(aDatei).fileName();
    return wer.isEmpty() ? u"„%1“ ist bereits geöffnet."_s.arg(name)
                         : u"„%1“ ist bereits geöffnet (%2)."_s.arg(name, wer.join(u' '));
}
