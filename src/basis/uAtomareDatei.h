#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <sys/types.h>

// Writing a file so that it is never found half written. Failures raise EVeltarisError
// with a German message.

// Who may read a file the program writes. Grade files hold personal data, so nothing the
// program writes about pupils is more readable than the file it comes from.
struct TZugriff {
    enum class TArt {
        // A replaced file keeps its mode, owner, group, ACL and extended attributes, and a
        // link is written through to its target. A new file gets the umask's mode, but no
        // one may read it whom Quelle (where named) hides from.
        WieBisher,
        // Readable and writable by the user alone, new or replaced: settings, recovery
        // copies.
        NurBesitzer,
        // A copy of Quelle (a backup) with its mode, owner, group, ACL and extended
        // attributes. A link or another user's file in its place is refused, never
        // followed or replaced.
        KopieVon,
    };
    TArt Art = TArt::WieBisher;
    QString Quelle;

    static TZugriff HoechstensWie(const QString &aQuelle) { return {TArt::WieBisher, aQuelle}; }
    static TZugriff NurBesitzer() { return {TArt::NurBesitzer, {}}; }
    static TZugriff KopieVon(const QString &aOriginal) { return {TArt::KopieVon, aOriginal}; }
};

// The grade file that exports and reports are made from, named when one is opened or saved
// under a new name; empty while none is. Their new files take ZugriffWiePersonendaten().
void setPersonendatenQuelle(const QString &aDatei);
TZugriff ZugriffWiePersonendaten();

// Replaces the file's content in one step: the data goes to a temporary file in the same
// folder, which is written to its last byte, synced and only then put in the target's
// place, after which the folder is synced too. On failure the previous file is untouched
// and no temporary file is left. The message starts with aWhat ("Die Datei „…“ kann nicht
// gespeichert werden." when empty) and goes on with the reason.
void WriteFileAtomically(const QString &aFilename, const QByteArray &aData,
                         const QString &aWhat = {}, const TZugriff &aZugriff = {});

// The same for a file written piece by piece (a long PDF need not be held in memory): all
// goes to the temporary file, which replaces the target at Festschreiben and is dropped
// when the object goes away before. Where the system allows, the temporary file has no
// name until Festschreiben, so a killed program leaves nothing behind. Who may read it
// follows aZugriff. Failures raise EVeltarisError as above.
class TAtomareDatei {
public:
    explicit TAtomareDatei(const QString &aFilename, const QString &aWhat = {},
                           const TZugriff &aZugriff = {});
    ~TAtomareDatei();
    TAtomareDatei(const TAtomareDatei &) = delete;
    TAtomareDatei &operator=(const TAtomareDatei &) = delete;

    // Buffered: a write the system refuses shows at Festschreiben at the latest.
    QIODevice *Geraet();
    void Festschreiben();

private:
    class TGeraet;

    // The system's part (uAtomareDateiPosix.cpp, uAtomareDateiWindows.cpp).
    void OrdnerOeffnen();
    void ZielPruefen(const TZugriff &aZugriff, struct stat &aBisher);
    void RechteSetzen(const TZugriff &aZugriff, const struct stat &aBisher);
    int TemporaerOeffnen();
    int TemporaerBenennen(const std::function<int(const char *)> &aAnlegen);
    void Benennen();
    // Closes what is open and removes the temporary file, if any.
    void Aufraeumen();
    void Verwerfen();
    // Nothing was begun: what stands there is not to be replaced.
    [[noreturn]] void Ablehnen(const QString &aGrund);
    [[noreturn]] void Scheitern(const QString &aGrund);

    QString FZiel;    // the file the name leads to, through any links
    QByteArray FName; // its name in FOrdner
    QString FWhat;
    bool FVorhanden = false;
    bool FUnbenannt = false; // FHandle has no name in the folder yet
    int FOrdner = -1;
    int FHandle = -1;
    QByteArray FTemporaer; // the temporary name while there is one
    std::unique_ptr<TGeraet> FGeraet;
};

// For failure-injection tests: the system calls through which TAtomareDatei writes and
// syncs. A test swaps one for a failing one and puts the original back afterwards.
struct TSchreibAufrufe {
    ssize_t (*Schreiben)(int aHandle, const void *aDaten, size_t aLaenge);
    int (*DateiSichern)(int aHandle);  // the file's content, before it takes the name
    int (*OrdnerSichern)(int aHandle); // the folder, once the name is in place
    // The ACL and extended attributes of the file aQuelle onto the open file; 0 or -1
    // with errno.
    int (*AttributeUebernehmen)(int aHandle, const char *aQuelle);
    // false: a named temporary file, as where the file system has no unnamed ones
    bool Unbenannt;
};
TSchreibAufrufe &SchreibAufrufe();
