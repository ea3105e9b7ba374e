// How TAtomareDatei works on POSIX systems: an unnamed temporary file where the system has
// one, renames within a folder opened once, fsync of file and folder, mode, owner, group,
// ACL and extended attributes carried over.

#include "uAtomareDatei.h"
#include "uAtomareDateiIntern.h"
#include "uErrors.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef VELTARIS_ACL
#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/xattr.h>
#endif

namespace {

// Owner and group as before where the user may set them (the owner only as root), else
// the group alone.
void EigentuemerUebernehmen(int aHandle, const struct stat &aBisher) {
    if (::fchown(aHandle, aBisher.st_uid, aBisher.st_gid) == 0)
        return;
    // A group the user is no member of cannot be kept; the file then has the user's own.
    [[maybe_unused]] const int ergebnis = ::fchown(aHandle, uid_t(-1), aBisher.st_gid);
}

// The ACL, where it says more than the mode, and the user's own extended attributes (a
// file manager's tags, a sync tool's marks). Labels of the system's security modules are
// the system's to set.
int AttributeKopieren(int aHandle, const char *aQuelle) {
#ifdef VELTARIS_ACL
    if (acl_t acl = ::acl_get_file(aQuelle, ACL_TYPE_ACCESS)) {
        const int ergebnis = ::acl_equiv_mode(acl, nullptr) == 0 ? 0 : ::acl_set_fd(aHandle, acl);
        ::acl_free(acl);
        if (ergebnis != 0)
            return -1;
    } else if (errno != ENOTSUP) {
        return -1;
    }
    const ssize_t laenge = ::listxattr(aQuelle, nullptr, 0);
    if (laenge <= 0)
        return laenge == 0 || errno == ENOTSUP ? 0 : -1;
    QByteArray namen(laenge, '\0');
    if (::listxattr(aQuelle, namen.data(), size_t(namen.size())) != laenge)
        return -1;
    for (const QByteArray &name : namen.split('\0')) {
        if (!name.startsWith("user."))
            continue;
        const ssize_t groesse = ::getxattr(aQuelle, name.constData(), nullptr, 0);
        QByteArray wert(qMax<ssize_t>(groesse, 0), '\0');
        if (groesse < 0 ||
            ::getxattr(aQuelle, name.constData(), wert.data(), size_t(wert.size())) != groesse ||
            ::fsetxattr(aHandle, name.constData(), wert.constData(), size_t(wert.size()), 0) != 0)
            return -1;
    }
#else
    Q_UNUSED(aHandle);
    Q_UNUSED(aQuelle);
#endif
    return 0;
}

} // namespace

TSchreibAufrufe &SchreibAufrufe() {
    static TSchreibAufrufe aufrufe{::write, ::fdatasync, ::fsync, AttributeKopieren, true};
    return aufrufe;
}

void TAtomareDatei::OrdnerOeffnen() {
    FOrdner = ::open(QFile::encodeName(QFileInfo(FZiel).absolutePath()).constData(),
                     O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (FOrdner < 0)
        Scheitern(Schreibgrund(errno, FZiel));
}

// What stands under the name now. A pipe or a device is no file to replace, and a file the
// user made read-only is not replaced behind his back. A copy replaces neither a link
// (which may lead into another user's folder) nor another user's file.
void TAtomareDatei::ZielPruefen(const TZugriff &aZugriff, struct stat &aBisher) {
    const QByteArray ziel = QFile::encodeName(FZiel);
    FVorhanden = ::lstat(ziel.constData(), &aBisher) == 0;
    if (!FVorhanden)
        return;
    const bool kopie = aZugriff.Art == TZugriff::TArt::KopieVon;
    if (kopie && S_ISLNK(aBisher.st_mode))
        Ablehnen(LinkStattKopie());
    if (kopie && aBisher.st_uid != ::geteuid())
        Ablehnen(QStringLiteral("An ihrer Stelle steht eine Datei, die einem anderen Benutzer "
                                "gehört; sie wird nicht ersetzt."));
    if (!S_ISREG(aBisher.st_mode))
        Ablehnen(KeineGewoehnlicheDatei());
    if (!kopie && ::access(ziel.constData(), W_OK) != 0)
        Scheitern(errno == EACCES ? QStringLiteral("Die Datei ist schreibgeschützt.")
                                  : Schreibgrund(errno, FZiel));
}

// Who may read the new file, set before it has content.
void TAtomareDatei::RechteSetzen(const TZugriff &aZugriff, const struct stat &aBisher) {
    const QByteArray quelle = QFile::encodeName(aZugriff.Quelle);
    const auto setzen = [this](mode_t aModus) {
        if (::fchmod(FHandle, aModus) != 0)
            Scheitern(Schreibgrund(errno, FZiel));
    };
    const auto uebertragen = [&](const struct stat &aVon, const QByteArray &aDatei) {
        EigentuemerUebernehmen(FHandle, aVon);
        setzen(aVon.st_mode & 07777);
        if (SchreibAufrufe().AttributeUebernehmen(FHandle, aDatei.constData()) != 0)
            Scheitern(QStringLiteral("Die Zugriffsrechte (ACL) oder erweiterten Attribute der "
                                     "bisherigen Datei lassen sich nicht auf die neue übertragen "
                                     "(Fehlernummer %1).")
                          .arg(errno));
    };
    struct stat von {};
    switch (aZugriff.Art) {
    case TZugriff::TArt::NurBesitzer:
        setzen(S_IRUSR | S_IWUSR);
        break;
    case TZugriff::TArt::KopieVon:
        if (::stat(quelle.constData(), &von) != 0)
            Scheitern(Schreibgrund(errno, aZugriff.Quelle));
        uebertragen(von, quelle);
        break;
    case TZugriff::TArt::WieBisher:
        if (FVorhanden) {
            uebertragen(aBisher, QFile::encodeName(FZiel));
        } else if (!quelle.isEmpty() && ::stat(quelle.constData(), &von) == 0) {
            // The umask's mode (or the folder's default ACL), without what the source hides.
            struct stat neu {};
            if (::fstat(FHandle, &neu) != 0)
                Scheitern(Schreibgrund(errno, FZiel));
            const mode_t erlaubt = von.st_mode | S_IRUSR | S_IWUSR;
            if ((neu.st_mode & ~erlaubt & 0777) != 0)
                setzen(neu.st_mode & erlaubt & 0777);
        }
        break;
    }
}

int TAtomareDatei::TemporaerOeffnen() {
#ifdef O_TMPFILE
    // Unnamed, so a program killed while writing leaves nothing; it is named through
    // /proc at Festschreiben. Not every file system has such files.
    if (SchreibAufrufe().Unbenannt && ::access("/proc/self/fd", X_OK) == 0) {
        const int handle = ::openat(FOrdner, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        FUnbenannt = handle >= 0;
        if (FUnbenannt || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
            return handle;
    }
#endif
    return TemporaerBenennen([this](const char *aName) {
        return ::openat(FOrdner, aName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    });
}

// Puts the written file in the target's place: an unnamed one takes the target's name at
// once where none stands there, else a temporary name that is renamed over the target.
void TAtomareDatei::Benennen() {
    if (FUnbenannt) {
        const QByteArray handle = "/proc/self/fd/" + QByteArray::number(FHandle);
        const auto verknuepfen = [&](const char *aName) {
            return ::linkat(AT_FDCWD, handle.constData(), FOrdner, aName, AT_SYMLINK_FOLLOW);
        };
        if (!FVorhanden && verknuepfen(FName.constData()) == 0)
            return;
        if (TemporaerBenennen(verknuepfen) != 0)
            Scheitern(Schreibgrund(errno, FZiel));
    }
    if (::renameat(FOrdner, FTemporaer.constData(), FOrdner, FName.constData()) != 0)
        Scheitern(Schreibgrund(
            errno, FZiel,
            QStringLiteral("Die neue Datei konnte nicht an die Stelle der alten treten.")));
    FTemporaer.clear();
}

void TAtomareDatei::Aufraeumen() {
    if (FHandle >= 0)
        ::close(FHandle);
    if (!FTemporaer.isEmpty())
        ::unlinkat(FOrdner, FTemporaer.constData(), 0);
    if (FOrdner >= 0)
        ::close(FOrdner);
    FHandle = FOrdner = -1;
    FTemporaer.clear();
}
