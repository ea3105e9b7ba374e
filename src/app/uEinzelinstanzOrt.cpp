#include "uEinzelinstanzOrt.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
// after windows.h, which it needs
#include <sddl.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// aText with '_' for every character a socket or pipe name should not hold.
QString Sicher(QString aText) {
    for (QChar &c : aText)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'.' && c != u'_' && c != u'-')
            c = u'_';
    return aText;
}

#ifdef Q_OS_UNIX

// The display (or "konsole") in characters a file name takes as they are.
QString Anzeige() {
    QString anzeige = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (anzeige.isEmpty())
        anzeige = qEnvironmentVariable("DISPLAY");
    if (anzeige.isEmpty())
        anzeige = u"konsole"_s;
    return anzeige;
}

// The longest path a unix socket takes (sun_path with its closing NUL).
constexpr qsizetype LaengsterSocketPfad = sizeof(sockaddr_un::sun_path) - 1;

// $XDG_RUNTIME_DIR when it is private, else the program's own folder, created 0700. The own
// folder is returned even when it is not private: Lauschen then says why.
QString Ordner() {
    const QString laufzeit = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!laufzeit.isEmpty() && OrdnerMangel(laufzeit).isEmpty())
        return QDir::cleanPath(laufzeit);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return {};
    const QString eigener = cache + u"/veltaris"_s;
    QDir().mkpath(eigener);
    const QString ordner = eigener + u"/laufzeit"_s;
    // Made private at birth; an existing folder is checked, never changed.
    ::mkdir(QFile::encodeName(ordner).constData(), 0700);
    return ordner;
}

#endif

#ifdef Q_OS_WIN

// The user a process runs as, as the text of its SID; empty when the system does not tell.
QString NutzerVon(DWORD aProzess) {
    QString nutzer;
    const HANDLE prozess = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, aProzess);
    HANDLE marke = nullptr;
    if (prozess != nullptr && ::OpenProcessToken(prozess, TOKEN_QUERY, &marke)) {
        DWORD laenge = 0;
        ::GetTokenInformation(marke, TokenUser, nullptr, 0, &laenge);
        QByteArray angaben(qsizetype(laenge), Qt::Uninitialized);
        wchar_t *text = nullptr;
        if (laenge > 0 &&
            ::GetTokenInformation(marke, TokenUser, angaben.data(), laenge, &laenge) &&
            ::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER *>(angaben.data())->User.Sid,
                                     &text)) {
            nutzer = QString::fromWCharArray(text);
            ::LocalFree(text);
        }
        ::CloseHandle(marke);
    }
    if (prozess != nullptr)
        ::CloseHandle(prozess);
    return nutzer;
}

#endif

} // namespace

QString EinzelinstanzName() {
#ifdef Q_OS_UNIX
    const QString ordner = Ordner();
    if (ordner.isEmpty())
        return {};
    const QString anzeige = Anzeige();
    const QString pfad = ordner + u"/veltaris-"_s + Sicher(anzeige);
    if (QFile::encodeName(pfad).size() <= LaengsterSocketPfad)
        return pfad;
    // A long display name (a Wayland socket's path) still gets a name of its own.
    return ordner + u"/veltaris-"_s +
           QString::fromLatin1(QCryptographicHash::hash(anzeige.toUtf8(), QCryptographicHash::Sha1)
                                   .toHex()
                                   .left(12));
#else
    // Windows: a named pipe, restricted to the user by QLocalServer::UserAccessOption.
    return u"veltaris-"_s + Sicher(qEnvironmentVariable("USERNAME")) + u'-' +
           Sicher(qEnvironmentVariable("SESSIONNAME"));
#endif
}

QString OrdnerMangel(const QString &aOrdner) {
#ifdef Q_OS_UNIX
    const QString ordner = QDir::cleanPath(aOrdner); // a trailing slash would follow a link
    struct stat angaben {};
    if (::lstat(QFile::encodeName(ordner).constData(), &angaben) != 0)
        return u"Der Ordner „%1“ ist nicht vorhanden."_s.arg(ordner);
    if (S_ISLNK(angaben.st_mode))
        return u"„%1“ ist eine Verknüpfung, kein Ordner."_s.arg(ordner);
    if (!S_ISDIR(angaben.st_mode))
        return u"„%1“ ist kein Ordner."_s.arg(ordner);
    if (angaben.st_uid != ::getuid())
        return u"Der Ordner „%1“ gehört einem anderen Benutzer."_s.arg(ordner);
    if ((angaben.st_mode & 077) != 0)
        return u"Der Ordner „%1“ ist auch für andere Benutzer zugänglich."_s.arg(ordner);
#else
    Q_UNUSED(aOrdner);
#endif
    return {};
}

uint EigenerNutzer() {
#ifdef Q_OS_UNIX
    return ::getuid();
#else
    return 0; // Windows has no user numbers: this program's user counts as 0, any other as 1
#endif
}

std::optional<uint> Gegenstelle(qintptr aSocket) {
#if defined(Q_OS_LINUX)
    ucred wer{};
    socklen_t laenge = sizeof wer;
    if (::getsockopt(static_cast<int>(aSocket), SOL_SOCKET, SO_PEERCRED, &wer, &laenge) != 0)
        return std::nullopt;
    return wer.uid;
#elif defined(Q_OS_UNIX)
    uid_t nutzer = 0;
    gid_t gruppe = 0;
    if (::getpeereid(static_cast<int>(aSocket), &nutzer, &gruppe) != 0)
        return std::nullopt;
    return nutzer;
#elif defined(Q_OS_WIN)
    // The pipe knows both ends' processes; the other end is the one that is not this
    // process (or this process, talking to itself).
    const HANDLE pipe = reinterpret_cast<HANDLE>(aSocket);
    ULONG server = 0;
    ULONG client = 0;
    if (!::GetNamedPipeServerProcessId(pipe, &server) ||
        !::GetNamedPipeClientProcessId(pipe, &client))
        return std::nullopt;
    const DWORD selbst = ::GetCurrentProcessId();
    const QString andere = NutzerVon(server == selbst ? client : server);
    const QString eigene = NutzerVon(selbst);
    if (andere.isEmpty() || eigene.isEmpty())
        return std::nullopt;
    return andere == eigene ? EigenerNutzer() : EigenerNutzer() + 1;
#else
    Q_UNUSED(aSocket);
    return std::nullopt;
#endif
}
