/*
 * Reads a whole file in one go, but only a regular file within a size limit, and rejects the
 * result if the file changed while it was read. It opens a raw handle, records the file's state
 * from that handle, and hands the handle to a QFile. A shared hook runs between opening and
 * reading. Afterwards the state is taken again and compared, by handle and, if asked, by name. The
 * rest are path helpers: the native form for messages, the Windows long form, a text made fit for
 * a file name, and the program's bundled folders.
 */
#include "uDateien.h"

#include "uErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString Shown(const QString &aPath) {
    return QDir::toNativeSeparators(aPath);
}

// A function-local static, so the hook exists on first use; it stays empty until SetAfterOpenHook
// sets it, and an empty hook is skipped.
std::function<void(const QString &)> &AfterOpenHook() {
    static std::function<void(const QString &)> hook;
    return hook;
}

#ifdef Q_OS_WIN
// Windows counts in 100 ns since 1601; the volume and file index name a file as device and
// inode do.
TDateiStand StandVon(HANDLE aHandle) {
    BY_HANDLE_FILE_INFORMATION info{};
    // Pipes, consoles, failed opens and folders all give a default TDateiStand, which
    // ReadWholeFile treats as no regular file.
    if (aHandle == INVALID_HANDLE_VALUE || ::GetFileType(aHandle) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandle(aHandle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return {};
    // Joins two 32-bit halves: high 1 and low 5 give 4294967301.
    const auto zahl = [](DWORD aHoch, DWORD aTief) {
        return (quint64(aHoch) << 32) | quint64(aTief);
    };
    return {true, qint64(zahl(info.nFileSizeHigh, info.nFileSizeLow)),
            qint64(zahl(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime)) *
                100,
            quint64(info.dwVolumeSerialNumber), zahl(info.nFileIndexHigh, info.nFileIndexLow)};
}

int LesendOeffnen(const QString &aPfad) {
    return ::_wopen(WindowsPfad(aPfad).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

TDateiStand StandVonHandle(int aHandle) {
    return StandVon(reinterpret_cast<HANDLE>(::_get_osfhandle(aHandle)));
}
#else
// The time is in nanoseconds: 2 s and 500 ns give 2000000500; it is only compared for equality.
TDateiStand StandAus(const struct stat &aInfo) {
    if (!S_ISREG(aInfo.st_mode))
        return {};
    return {true, qint64(aInfo.st_size),
            qint64(aInfo.st_mtim.tv_sec) * 1000000000 + qint64(aInfo.st_mtim.tv_nsec),
            quint64(aInfo.st_dev), quint64(aInfo.st_ino)};
}

// Opened without waiting, so a pipe or device named as a file cannot block the program.
int LesendOeffnen(const QString &aPfad) {
    return ::open(QFile::encodeName(aPfad).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

TDateiStand StandVonHandle(int aHandle) {
    struct stat info {};
    return ::fstat(aHandle, &info) == 0 ? StandAus(info) : TDateiStand();
}
#endif

// Empty when the read saw one state of the file, else what happened, as a German sentence.
QString ChangeWhileRead(int aHandle, const QString &aFilename, const TDateiStand &aBefore,
                        qsizetype aBytesRead, TReadCheck aCheck) {
    // Taken from the same handle, so it describes the file that was read. If a 100-byte file grows
    // to 120 during the read, readAll returns 120, which is not 100, and the read is rejected.
    const TDateiStand after = StandVonHandle(aHandle);
    if (!after.Vorhanden || after.Groesse != aBefore.Groesse ||
        after.Geaendert != aBefore.Geaendert || aBytesRead != aBefore.Groesse)
        return QStringLiteral("Sie wurde verändert, während sie gelesen wurde.");
    if (aCheck == TReadCheck::Unchanged)
        return {};
    // By name, a rename over the file leaves the handle's file untouched, but the name now leads
    // to another device and inode.
    const TDateiStand now = TDateiStand::Von(aFilename);
    if (!now.Vorhanden)
        return QStringLiteral("Sie wurde gelöscht, während sie gelesen wurde.");
    if (now.Geraet != aBefore.Geraet || now.Inode != aBefore.Inode)
        return QStringLiteral("Sie wurde ersetzt, während sie gelesen wurde.");
    return {};
}

} // namespace

// The reason is found by path at the time of the failure, so it describes the file as it stands
// now.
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
    // Only a regular file is read, and only after its size was checked.
    const int handle = LesendOeffnen(aFilename);
    const bool opened = handle >= 0;
    // The state comes from the open handle, not from the name, so it belongs to the file actually
    // read.
    const TDateiStand before = opened ? StandVonHandle(handle) : TDateiStand();
    // The raw handle is closed by hand because the QFile does not own it yet.
    if (opened && !before.Vorhanden) {
        ::close(handle);
        throw EVeltarisError(QStringLiteral("Die Datei „%1“ kann nicht gelesen werden. Sie ist "
                                            "keine gewöhnliche Datei.")
                                 .arg(Shown(aFilename)));
    }
    // The MB figures use integer division: a 150.7 MB file against a 100 MB limit reads "150" and
    // "100".
    if (opened && before.Groesse > aHoechstens) {
        ::close(handle);
        throw EVeltarisError(QStringLiteral("Die Datei „%1“ kann nicht gelesen werden. Sie ist "
                                            "mit %2 MB größer als die %3 MB, die Veltaris liest.")
                                 .arg(Shown(aFilename))
                                 .arg(before.Groesse / (1024 * 1024))
                                 .arg(aHoechstens / (1024 * 1024)));
    }
    // With AutoCloseHandle, the QFile closes the handle from here on.
    const bool offen =
        opened && file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    if (offen) {
        if (AfterOpenHook())
            AfterOpenHook()(aFilename);
        data = file.readAll();
    }
    if (!offen || file.error() != QFileDevice::NoError)
        throw EVeltarisError(QStringLiteral("Die Datei „%1“ kann nicht gelesen werden. %2")
                                 .arg(Shown(aFilename), ReadFailureReason(aFilename)));
    // The handle is still open here, so the after-state is read from the same file.
    const QString change = ChangeWhileRead(file.handle(), aFilename, before, data.size(), aCheck);
    if (!change.isEmpty())
        throw EVeltarisError(QStringLiteral("Die Datei „%1“ kann nicht gelesen werden. %2 Bitte "
                                            "versuchen Sie es noch einmal.")
                                 .arg(Shown(aFilename), change));
    return data;
}

TDateiStand TDateiStand::Von(const QString &aDatei) {
#ifdef Q_OS_WIN
    // FILE_READ_ATTRIBUTES with full sharing does not block other programs.
    // FILE_FLAG_BACKUP_SEMANTICS lets folders open, which StandVon then rejects.
    const HANDLE handle =
        ::CreateFileW(WindowsPfad(aDatei).c_str(), FILE_READ_ATTRIBUTES,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    const TDateiStand stand = StandVon(handle);
    if (handle != INVALID_HANDLE_VALUE)
        ::CloseHandle(handle);
    return stand;
#else
    struct stat info {};
    // stat follows links, so the state is that of the link's target.
    return ::stat(QFile::encodeName(aDatei).constData(), &info) == 0 ? StandAus(info)
                                                                     : TDateiStand();
#endif
}

#ifdef Q_OS_WIN
std::wstring WindowsPfad(const QString &aPfad) {
    QString pfad = QDir::toNativeSeparators(QDir::cleanPath(aPfad));
    // Below this length even a folder's name is safe without the long form.
    constexpr qsizetype Grenze = MAX_PATH - 12;
    const QString lang = QStringLiteral("\\\\?\\");
    // With MAX_PATH at 260, the long form starts at 248 characters. "\\server\share\…" becomes
    // "\\?\UNC\server\share\…" and "C:\…" becomes "\\?\C:\…". Relative paths are left as they are.
    // cleanPath runs first because the long form takes "." and ".." literally.
    if (pfad.size() >= Grenze && !pfad.startsWith(lang)) {
        if (pfad.startsWith(QStringLiteral("\\\\")))
            pfad = lang + QStringLiteral("UNC\\") + pfad.mid(2);
        else if (pfad.size() >= 3 && pfad.at(1) == u':' && pfad.at(2) == u'\\')
            pfad = lang + pfad;
    }
    return pfad.toStdWString();
}
#endif

QString Dateinamenteil(const QString &aText) {
    QString teil = aText.trimmed();
    // Reserved and control characters become '-': " a/b: " is trimmed, then gives "a-b-".
    for (QChar &c : teil)
        if (QStringView(u"/\\:*?\"<>|").contains(c) || c.category() == QChar::Other_Control)
            c = u'-';
    return teil;
}

QString MitgelieferterOrdner(const QString &aName) {
    const QDir programm(QCoreApplication::applicationDirPath());
    const QStringList orte{programm.filePath(aName),
                           programm.filePath(QStringLiteral("../share/veltaris/") + aName)};
    for (const QString &ort : orte)
        if (QFileInfo(ort).isDir())
            return QDir::cleanPath(ort);
    // Where neither folder exists, the path beside the program is returned uncleaned, so callers
    // get a path that may not exist.
    return orte.first();
}
