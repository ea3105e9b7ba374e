#pragma once

// A folder in which saving fails in one of the ways a real machine fails: the folder is
// read-only, the file system is full or has room for only the start of the file, the
// final rename onto the previous file is refused, or the disk reports an I/O error while
// the file is written or synced. Each holds a previous file whose bytes a failed save must
// leave alone. Read-only and the I/O errors need no privileges; the others need root
// (mounting a small tmpfs, binding the previous file onto itself) and report a reason to
// skip otherwise. On Windows the rename fails as it does there most often: another program
// holds the previous file open.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

#include "uDateien.h"

#include <cerrno>
#include <climits>
#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

// Puts the writer's system calls back however a test ends.
struct TAufrufeZurueck {
    TSchreibAufrufe FVorher = SchreibAufrufe();
    ~TAufrufeZurueck() { SchreibAufrufe() = FVorher; }
};

enum class TSchreibfehler {
    NurLesen,
    Voll,
    KnappVoll,
    UmbenennenScheitert,
    SchreibenScheitert,
    SichernScheitert
};
Q_DECLARE_METATYPE(TSchreibfehler)

inline void SchreibfehlerZeilen() {
    QTest::addColumn<TSchreibfehler>("fehler");
    QTest::newRow("read-only folder") << TSchreibfehler::NurLesen;
    QTest::newRow("full file system") << TSchreibfehler::Voll;
    QTest::newRow("final rename fails") << TSchreibfehler::UmbenennenScheitert;
    QTest::newRow("write fails with an I/O error") << TSchreibfehler::SchreibenScheitert;
    QTest::newRow("sync fails with an I/O error") << TSchreibfehler::SichernScheitert;
}

// After SchreibfehlerZeilen(), for a test whose save writes more than 40 KB: the file
// system has room for the start of the file only, so the system takes a part of a write
// and refuses the rest.
inline void KnappVollZeile() {
    QTest::newRow("room for the start only") << TSchreibfehler::KnappVoll;
}

// In a test function fed by SchreibfehlerZeilen(): fetches "fehler" and declares aOrdner,
// a TFehlerOrdner holding the previous file aName with aInhalt; skips the test when this
// machine cannot make that failure.
#define FEHLERORDNER(aOrdner, aName, aInhalt)                                                      \
    QFETCH(TSchreibfehler, fehler);                                                                \
    TFehlerOrdner aOrdner(fehler);                                                                 \
    if (const QString grund = aOrdner.Vorbereiten(aName, aInhalt); !grund.isEmpty())               \
    QSKIP(qPrintable(grund))

class TFehlerOrdner {
public:
    // Room left by KnappVoll: ten pages.
    static constexpr qint64 KnappFrei = 40 * 1024;

    explicit TFehlerOrdner(TSchreibfehler aArt) : FArt(aArt), FAufrufe(SchreibAufrufe()) {}
    ~TFehlerOrdner() { Aufraeumen(); }
    TFehlerOrdner(const TFehlerOrdner &) = delete;
    TFehlerOrdner &operator=(const TFehlerOrdner &) = delete;

    // Writes the previous file aName with aInhalt and arms the failure. Returns why this
    // machine cannot arm it (the test skips), or an empty string.
    QString Vorbereiten(const QString &aName, const QByteArray &aInhalt) {
        FPfad = FBasis.filePath(aName);
        ImOrdner() = QFileInfo(FBasis.path()).canonicalFilePath();
        Original();
#ifdef Q_OS_WIN
        return WindowsVorbereiten(aInhalt);
#else
        const bool alsRoot = geteuid() == 0;
        const bool klein = FArt == TSchreibfehler::Voll || FArt == TSchreibfehler::KnappVoll;
        if (klein || (FArt == TSchreibfehler::NurLesen && alsRoot)) {
            if (!alsRoot)
                return QStringLiteral("a full file system needs root to mount a tmpfs");
            if (::mount("tmpfs", QFile::encodeName(FBasis.path()).constData(), "tmpfs", 0,
                        "size=1m") != 0)
                return QStringLiteral("this machine does not let the test mount a tmpfs");
            FGemountet = true;
        }
        if (!Schreiben(FPfad, aInhalt))
            return QStringLiteral("the previous file could not be written");
        switch (FArt) {
        case TSchreibfehler::NurLesen:
            // Root writes into any folder whatever its permissions; a read-only mount stops it.
            if (alsRoot)
                return ::mount(nullptr, QFile::encodeName(FBasis.path()).constData(), nullptr,
                               MS_REMOUNT | MS_RDONLY, nullptr) == 0
                           ? QString()
                           : QStringLiteral("the tmpfs could not be made read-only");
            QFile::setPermissions(FBasis.path(), QFile::ReadOwner | QFile::ExeOwner);
            return {};
        case TSchreibfehler::Voll:
            Fuellen(0);
            return {};
        case TSchreibfehler::KnappVoll:
            if (aInhalt.size() <= KnappFrei)
                return QStringLiteral("the previous file must be larger than the room left");
            Fuellen(KnappFrei);
            KurzGeschrieben() = false;
            SchreibAufrufe().Schreiben = SchreibenGezaehlt;
            return {};
        case TSchreibfehler::SchreibenScheitert:
        case TSchreibfehler::SichernScheitert:
            Einspritzen();
            return {};
        case TSchreibfehler::UmbenennenScheitert: {
            // Folder and file stay writable, so the new file is written in full; only
            // renaming it onto the previous file fails, as that is a mount point (EBUSY).
            const QByteArray pfad = QFile::encodeName(FPfad);
            if (!alsRoot ||
                ::mount(pfad.constData(), pfad.constData(), nullptr, MS_BIND, nullptr) != 0)
                return QStringLiteral("a file mount point needs root");
            FDateiGemountet = true;
            return {};
        }
        }
        return {};
#endif
    }

    QString Pfad() const {
        return FPfad;
    }
    // A part of the German reason the failed save must give.
    QString Grund() const {
        switch (FArt) {
        case TSchreibfehler::NurLesen:
            return QStringLiteral("darf nicht geschrieben");
        case TSchreibfehler::Voll:
        case TSchreibfehler::KnappVoll:
            return QStringLiteral("Der Datenträger ist voll.");
        case TSchreibfehler::UmbenennenScheitert:
#ifdef Q_OS_WIN
            return QStringLiteral("in einem anderen Programm geöffnet");
#else
            return QStringLiteral("an die Stelle der alten");
#endif
        case TSchreibfehler::SchreibenScheitert:
        case TSchreibfehler::SichernScheitert:
            return QStringLiteral("Ein-/Ausgabefehler");
        }
        return {};
    }
    // Whether the system took a part of a write into this folder (KnappVoll only): the
    // save met a short write, not only a refused one.
    static bool &KurzGeschrieben() {
        static bool kurz = false;
        return kurz;
    }
    QByteArray Inhalt() const {
        QFile datei(FPfad);
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    }
    // Files besides the previous one and the filler: what a failed save left behind.
    QStringList Reste() const {
        QStringList namen = QDir(FBasis.path()).entryList(QDir::Files | QDir::Hidden);
        namen.removeAll(QFileInfo(FPfad).fileName());
        namen.removeAll(QStringLiteral("Fueller"));
        return namen;
    }

private:
    static bool Schreiben(const QString &aPfad, const QByteArray &aInhalt) {
        QFile datei(aPfad);
        return datei.open(QIODevice::WriteOnly) && datei.write(aInhalt) == aInhalt.size();
    }

#ifndef Q_OS_WIN
    // Fills the file system up to aFrei bytes of room.
    void Fuellen(qint64 aFrei) const {
        QFile fueller(FBasis.filePath(QStringLiteral("Fueller")));
        if (!fueller.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'x');
        struct statvfs platz {};
        const auto frei = [&] {
            return ::statvfs(QFile::encodeName(FBasis.path()).constData(), &platz) == 0
                       ? qint64(platz.f_bavail) * qint64(platz.f_frsize)
                       : 0;
        };
        while (frei() > aFrei && fueller.write(block) == block.size()) {
        }
        while (aFrei == 0 && fueller.write("x", 1) == 1) {
        }
    }
#else
    QString WindowsVorbereiten(const QByteArray &aInhalt) {
        if (!Schreiben(FPfad, aInhalt))
            return QStringLiteral("the previous file could not be written");
        switch (FArt) {
        case TSchreibfehler::NurLesen:
            return QStringLiteral("Windows has no read-only folder short of an ACL, which Wine "
                                  "does not enforce");
        case TSchreibfehler::Voll:
        case TSchreibfehler::KnappVoll:
            return QStringLiteral("a full disk needs a small file system mounted, a Unix test");
        case TSchreibfehler::SchreibenScheitert:
        case TSchreibfehler::SichernScheitert:
            Einspritzen();
            return {};
        case TSchreibfehler::UmbenennenScheitert:
            // Open as a spreadsheet program holds a file: readable and writable by others,
            // but not to be replaced.
            FOffen = ::CreateFileW(WindowsPfad(FPfad).c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                   nullptr);
            return FOffen != INVALID_HANDLE_VALUE ? QString()
                                                  : QStringLiteral("the file could not be opened");
        }
        return {};
    }
#endif

    // The system calls as the program makes them, whatever a test put in their place.
    static const TSchreibAufrufe &Original() {
        static const TSchreibAufrufe original = SchreibAufrufe();
        return original;
    }

    // An I/O error in the folder's files at the write or at the sync.
    void Einspritzen() const {
        if (FArt == TSchreibfehler::SchreibenScheitert)
            SchreibAufrufe().Schreiben = [](int aHandle, const void *aDaten, size_t aLaenge) {
                return Trifft(aHandle) ? Eio<ssize_t>()
                                       : Original().Schreiben(aHandle, aDaten, aLaenge);
            };
        else
            SchreibAufrufe().DateiSichern = [](int aHandle) {
                return Trifft(aHandle) ? Eio<int>() : Original().DateiSichern(aHandle);
            };
    }

    // The folder whose files the injected failures hit; the program's other files (the
    // settings, a later save elsewhere) are written as usual.
    static QString &ImOrdner() {
        static QString ordner;
        return ordner;
    }
    // The path of an open file, as its folder's canonical path is written.
    static QString OffenerPfad(int aHandle) {
#ifdef Q_OS_WIN
        wchar_t pfad[32768];
        const DWORD n = ::GetFinalPathNameByHandleW(
            reinterpret_cast<HANDLE>(::_get_osfhandle(aHandle)), pfad, DWORD(std::size(pfad)),
            FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        QString text = QString::fromWCharArray(pfad, n > 0 && n < std::size(pfad) ? int(n) : 0);
        if (text.startsWith(QStringLiteral("\\\\?\\")))
            text = text.mid(4);
        return QDir::fromNativeSeparators(text);
#else
        char ziel[PATH_MAX];
        const QByteArray link = "/proc/self/fd/" + QByteArray::number(aHandle);
        const ssize_t n = ::readlink(link.constData(), ziel, sizeof ziel);
        return QFile::decodeName(QByteArray(ziel, n > 0 ? n : 0));
#endif
    }
    static bool Trifft(int aHandle) {
        const QString pfad = OffenerPfad(aHandle);
#ifdef Q_OS_WIN
        const Qt::CaseSensitivity gross = Qt::CaseInsensitive;
#else
        const Qt::CaseSensitivity gross = Qt::CaseSensitive;
#endif
        return pfad.compare(ImOrdner(), gross) == 0 || pfad.startsWith(ImOrdner() + u'/', gross);
    }
    template <typename T> static T Eio() {
        errno = EIO;
        return T(-1);
    }
    static ssize_t SchreibenGezaehlt(int aHandle, const void *aDaten, size_t aLaenge) {
        const ssize_t n = Original().Schreiben(aHandle, aDaten, aLaenge);
        if (n > 0 && size_t(n) < aLaenge && Trifft(aHandle))
            KurzGeschrieben() = true;
        return n;
    }

    void Aufraeumen() {
        SchreibAufrufe() = FAufrufe;
#ifdef Q_OS_WIN
        if (FOffen != INVALID_HANDLE_VALUE)
            ::CloseHandle(FOffen);
#else
        if (FDateiGemountet)
            ::umount2(QFile::encodeName(FPfad).constData(), MNT_DETACH);
        if (FArt == TSchreibfehler::NurLesen && !FGemountet)
            QFile::setPermissions(FBasis.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (FGemountet)
            ::umount2(QFile::encodeName(FBasis.path()).constData(), MNT_DETACH);
#endif
    }

    TSchreibfehler FArt;
    TSchreibAufrufe FAufrufe; // as before the failure was armed
    QTemporaryDir FBasis;
    QString FPfad;
    bool FGemountet = false;
    bool FDateiGemountet = false;
#ifdef Q_OS_WIN
    HANDLE FOffen = INVALID_HANDLE_VALUE; // the previous file, held open
#endif
};
