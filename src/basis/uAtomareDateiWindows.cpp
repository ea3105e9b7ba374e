// How TAtomareDatei works on Windows: a named temporary file beside the target, flushed to
// the disk, then moved over the target with write-through. Who may read the new file is
// the folder's ACL's to say, as for every file made there; the user's own folders are his
// alone. Windows moves no file that is open, and none over a file another program holds
// open: that is reported as such, and the previous file stays.

#include "uAtomareDatei.h"
#include "uAtomareDateiIntern.h"
#include "uDateien.h"
#include "uErrors.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace {

// The temporary file beside aZiel: its name is the target's own, kept as the user wrote it,
// and the random ASCII part of aName ("Kurs.velt.3kx9q1") after the aZielName bytes.
QString TemporaerPfad(const QString &aZiel, const QByteArray &aName, qsizetype aZielName) {
    return aZiel + QString::fromLatin1(aName.mid(aZielName));
}

ssize_t Schreiben(int aHandle, const void *aDaten, size_t aLaenge) {
    return ::_write(aHandle, aDaten, unsigned(qMin<size_t>(aLaenge, size_t(1) << 30)));
}

// The move writes through; there is no folder to sync.
int OrdnerSichern(int) {
    return 0;
}

int KeineAttribute(int, const char *) {
    return 0;
}

QString WindowsGrund(DWORD aFehler, const QString &aZiel) {
    switch (aFehler) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return QStringLiteral("Die Datei ist in einem anderen Programm geöffnet. Bitte schließen "
                              "Sie sie dort und versuchen Sie es noch einmal.");
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return Schreibgrund(ENOSPC, aZiel);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return Schreibgrund(ENOENT, aZiel);
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return Schreibgrund(EACCES, aZiel);
    case ERROR_FILENAME_EXCED_RANGE:
        return Schreibgrund(ENAMETOOLONG, aZiel);
    default:
        return QStringLiteral("Beim Schreiben trat ein unerwarteter Fehler auf "
                              "(Windows-Fehler %1).")
            .arg(aFehler);
    }
}

// Whether another program has the file open: it cannot then be opened for this one alone.
bool AnderswoOffen(const QString &aPfad) {
    const HANDLE datei = ::CreateFileW(WindowsPfad(aPfad).c_str(), GENERIC_READ, 0, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
    if (datei != INVALID_HANDLE_VALUE) {
        ::CloseHandle(datei);
        return false;
    }
    return ::GetLastError() == ERROR_SHARING_VIOLATION;
}

} // namespace

TSchreibAufrufe &SchreibAufrufe() {
    static TSchreibAufrufe aufrufe{Schreiben, ::_commit, OrdnerSichern, KeineAttribute, false};
    return aufrufe;
}

void TAtomareDatei::OrdnerOeffnen() {}

void TAtomareDatei::ZielPruefen(const TZugriff &aZugriff, struct stat &aBisher) {
    aBisher = {};
    const QFileInfo info(FZiel);
    FVorhanden = info.exists() || info.isSymLink() || info.isJunction();
    if (!FVorhanden)
        return;
    if (aZugriff.Art == TZugriff::TArt::KopieVon && (info.isSymLink() || info.isJunction()))
        Ablehnen(LinkStattKopie());
    if (!info.isFile())
        Ablehnen(KeineGewoehnlicheDatei());
    if (aZugriff.Art != TZugriff::TArt::KopieVon && !info.isWritable())
        Scheitern(QStringLiteral("Die Datei ist schreibgeschützt."));
}

void TAtomareDatei::RechteSetzen(const TZugriff &, const struct stat &) {}

int TAtomareDatei::TemporaerOeffnen() {
    return TemporaerBenennen([this](const char *aName) {
        return ::_wopen(WindowsPfad(TemporaerPfad(FZiel, aName, FName.size())).c_str(),
                        _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                        _S_IREAD | _S_IWRITE);
    });
}

void TAtomareDatei::Benennen() {
    ::_close(FHandle);
    FHandle = -1;
    if (!::MoveFileExW(WindowsPfad(TemporaerPfad(FZiel, FTemporaer, FName.size())).c_str(),
                       WindowsPfad(FZiel).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DWORD fehler = ::GetLastError();
        // Windows refuses to replace a file another program holds open as if it lacked the
        // right; the folder took the temporary file, so that is the likely reason.
        if (fehler == ERROR_ACCESS_DENIED && AnderswoOffen(FZiel))
            fehler = ERROR_SHARING_VIOLATION;
        Scheitern(WindowsGrund(fehler, FZiel));
    }
    FTemporaer.clear();
}

void TAtomareDatei::Aufraeumen() {
    if (FHandle >= 0)
        ::_close(FHandle);
    if (!FTemporaer.isEmpty())
        ::_wunlink(WindowsPfad(TemporaerPfad(FZiel, FTemporaer, FName.size())).c_str());
    FHandle = -1;
    FTemporaer.clear();
}
