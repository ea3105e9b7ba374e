#include "uAtomareDatei.h"

#include "uErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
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

QString Shown(const QString &aPath) {
    return QDir::toNativeSeparators(aPath);
}

// Why the system refused a write, as a German sentence; aSonst for what is not listed.
QString Schreibgrund(int aFehler, const QString &aZiel, const QString &aSonst = {}) {
    const QString ordner = Shown(QFileInfo(aZiel).absolutePath());
    switch (aFehler) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Der Datenträger ist voll.");
    case EIO:
        return QStringLiteral("Der Datenträger meldet einen Ein-/Ausgabefehler; womöglich ist er "
                              "beschädigt oder wurde entfernt.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Der Ordner „%1“ ist nicht vorhanden.").arg(ordner);
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("Im Ordner „%1“ darf nicht geschrieben werden.").arg(ordner);
    case ENAMETOOLONG:
        return QStringLiteral("Der Dateiname ist zu lang.");
    default:
        return !aSonst.isEmpty() ? aSonst
                                 : QStringLiteral("Beim Schreiben trat ein unerwarteter Fehler "
                                                  "auf (Fehlernummer %1).")
                                       .arg(aFehler);
    }
}

// The file a name leads to: the program writes through a link, not over it.
QString DurchLinks(const QString &aFilename) {
    const QFileInfo info(aFilename);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    const QString ziel = info.canonicalFilePath(); // empty where the link leads nowhere
    return ziel.isEmpty() ? info.symLinkTarget() : ziel;
}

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

QString &Personendaten() {
    static QString quelle;
    return quelle;
}
} // namespace

TSchreibAufrufe &SchreibAufrufe() {
    static TSchreibAufrufe aufrufe{::write, ::fdatasync, ::fsync, AttributeKopieren, true};
    return aufrufe;
}

void setPersonendatenQuelle(const QString &aDatei) {
    Personendaten() = aDatei;
}

TZugriff ZugriffWiePersonendaten() {
    return TZugriff::HoechstensWie(Personendaten());
}

// Collects small writes (a PDF comes in pieces of a few bytes) and hands them to the system
// in large ones, each to its last byte. After a refused write it takes nothing more.
class TAtomareDatei::TGeraet : public QIODevice {
public:
    explicit TGeraet(int aHandle) : FHandle(aHandle) {
        FPuffer.reserve(Puffergroesse);
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    // Writes what is held; false when the system refused, its errno then in Fehler().
    bool Leeren() {
        if (!AllesSchreiben(FPuffer.constData(), FPuffer.size()))
            return false;
        FPuffer.resize(0);
        return true;
    }
    int Fehler() const { return FFehler; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *aDaten, qint64 aLaenge) override {
        if (FPuffer.size() + aLaenge > Puffergroesse && !Leeren())
            return -1;
        if (aLaenge >= Puffergroesse)
            return AllesSchreiben(aDaten, aLaenge) ? aLaenge : -1;
        FPuffer.append(aDaten, aLaenge);
        return aLaenge;
    }

private:
    static constexpr qsizetype Puffergroesse = 256 * 1024;

    // The system may take less than it was given (a disk filling up, a signal): the rest
    // goes again until all is written or it reports why not.
    bool AllesSchreiben(const char *aDaten, qint64 aLaenge) {
        while (aLaenge > 0 && FFehler == 0) {
            const ssize_t n = SchreibAufrufe().Schreiben(FHandle, aDaten, size_t(aLaenge));
            if (n > 0) {
                aDaten += n;
                aLaenge -= n;
            } else if (n == 0 || errno != EINTR) {
                FFehler = n == 0 ? EIO : errno;
            }
        }
        return FFehler == 0;
    }

    int FHandle;
    QByteArray FPuffer;
    int FFehler = 0;
};

TAtomareDatei::TAtomareDatei(const QString &aFilename, const QString &aWhat,
                             const TZugriff &aZugriff)
    : FZiel(aZugriff.Art == TZugriff::TArt::KopieVon ? QFileInfo(aFilename).absoluteFilePath()
                                                     : DurchLinks(aFilename)),
      FName(QFile::encodeName(QFileInfo(FZiel).fileName())),
      FWhat(aWhat.isEmpty() ? QStringLiteral("Die Datei „%1“ kann nicht gespeichert werden.")
                                  .arg(Shown(aFilename))
                            : aWhat) {
    struct stat bisher {};
    ZielPruefen(aZugriff, bisher);
    FOrdner = ::open(QFile::encodeName(QFileInfo(FZiel).absolutePath()).constData(),
                     O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (FOrdner < 0)
        Scheitern(Schreibgrund(errno, FZiel));
    FHandle = TemporaerOeffnen();
    if (FHandle < 0)
        Scheitern(Schreibgrund(errno, FZiel));
    RechteSetzen(aZugriff, bisher);
    FGeraet = std::make_unique<TGeraet>(FHandle);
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
    const auto ablehnen = [this](const QString &aGrund) {
        throw EVeltarisError(QStringLiteral("%1 %2").arg(FWhat, aGrund));
    };
    if (kopie && S_ISLNK(aBisher.st_mode))
        ablehnen(QStringLiteral("An ihrer Stelle steht ein Verweis (Link) auf eine andere "
                                "Datei; er wird weder verfolgt noch ersetzt. Bitte entfernen Sie "
                                "ihn."));
    if (kopie && aBisher.st_uid != ::geteuid())
        ablehnen(QStringLiteral("An ihrer Stelle steht eine Datei, die einem anderen Benutzer "
                                "gehört; sie wird nicht ersetzt."));
    if (!S_ISREG(aBisher.st_mode))
        ablehnen(QStringLiteral("An ihrer Stelle steht keine gewöhnliche Datei."));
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

TAtomareDatei::~TAtomareDatei() {
    Verwerfen();
}

QIODevice *TAtomareDatei::Geraet() {
    return FGeraet.get();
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

// A free name beside the target ("Kurs.velt.3kx9q1"), taken by aAnlegen, which fails with
// EEXIST where the name is in use.
int TAtomareDatei::TemporaerBenennen(const std::function<int(const char *)> &aAnlegen) {
    for (int versuch = 0; versuch < 100; ++versuch) {
        const QByteArray name =
            FName + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int ergebnis = aAnlegen(name.constData());
        if (ergebnis >= 0)
            FTemporaer = name;
        if (ergebnis >= 0 || errno != EEXIST)
            return ergebnis;
    }
    return -1;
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

void TAtomareDatei::Festschreiben() {
    if (!FGeraet->Leeren())
        Scheitern(Schreibgrund(FGeraet->Fehler(), FZiel));
    if (SchreibAufrufe().DateiSichern(FHandle) != 0)
        Scheitern(Schreibgrund(errno, FZiel));
    Benennen();
    // The rename is done; a folder that cannot be synced may lose it in a crash, so the
    // save does not count as done, though the previous content is gone.
    const bool gesichert = SchreibAufrufe().OrdnerSichern(FOrdner) == 0;
    const int fehler = errno;
    Verwerfen();
    if (!gesichert)
        throw EVeltarisError(QStringLiteral("%1 %2 Die neue Fassung steht bereits an ihrer "
                                            "Stelle, ist aber womöglich nicht dauerhaft "
                                            "gesichert.")
                                 .arg(FWhat, Schreibgrund(fehler, FZiel)));
}

void TAtomareDatei::Verwerfen() {
    FGeraet.reset();
    if (FHandle >= 0)
        ::close(FHandle);
    if (!FTemporaer.isEmpty())
        ::unlinkat(FOrdner, FTemporaer.constData(), 0);
    if (FOrdner >= 0)
        ::close(FOrdner);
    FHandle = FOrdner = -1;
    FTemporaer.clear();
}

void TAtomareDatei::Scheitern(const QString &aGrund) {
    Verwerfen();
    throw EVeltarisError(
        QStringLiteral("%1 %2 Die bisherige Datei ist unverändert.").arg(FWhat, aGrund));
}

void WriteFileAtomically(const QString &aFilename, const QByteArray &aData, const QString &aWhat,
                         const TZugriff &aZugriff) {
    TAtomareDatei datei(aFilename, aWhat, aZugriff);
    datei.Geraet()->write(aData); // a refused write is kept and raised by Festschreiben
    datei.Festschreiben();
}
