#include "uAtomareDatei.h"

#include "uAtomareDateiIntern.h"
#include "uErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>

QString Shown(const QString &aPath) {
    return QDir::toNativeSeparators(aPath);
}

QString Schreibgrund(int aFehler, const QString &aZiel, const QString &aSonst) {
    const QString ordner = Shown(QFileInfo(aZiel).absolutePath());
    switch (aFehler) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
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

QString LinkStattKopie() {
    return QStringLiteral("An ihrer Stelle steht ein Verweis (Link) auf eine andere Datei; er "
                          "wird weder verfolgt noch ersetzt. Bitte entfernen Sie ihn.");
}

QString KeineGewoehnlicheDatei() {
    return QStringLiteral("An ihrer Stelle steht keine gewöhnliche Datei.");
}

namespace {

// The file a name leads to: the program writes through a link, not over it.
QString DurchLinks(const QString &aFilename) {
    const QFileInfo info(aFilename);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    const QString ziel = info.canonicalFilePath(); // empty where the link leads nowhere
    return ziel.isEmpty() ? info.symLinkTarget() : ziel;
}

QString &Personendaten() {
    static QString quelle;
    return quelle;
}
} // namespace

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
    OrdnerOeffnen();
    FHandle = TemporaerOeffnen();
    if (FHandle < 0)
        Scheitern(Schreibgrund(errno, FZiel));
    RechteSetzen(aZugriff, bisher);
    FGeraet = std::make_unique<TGeraet>(FHandle);
}

TAtomareDatei::~TAtomareDatei() {
    Verwerfen();
}

QIODevice *TAtomareDatei::Geraet() {
    return FGeraet.get();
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
    Aufraeumen();
}

void TAtomareDatei::Ablehnen(const QString &aGrund) {
    throw EVeltarisError(QStringLiteral("%1 %2").arg(FWhat, aGrund));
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
