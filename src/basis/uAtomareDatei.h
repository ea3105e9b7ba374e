#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>
#include <sys/types.h>

// Writing a file so that it is never found half written. Failures raise EVeltarisError
// with a German message.

// Replaces the file's content in one step: the data goes to a temporary file in the same
// folder, which is written to its last byte, synced and only then put in the target's
// place, after which the folder is synced too. On failure the previous file is untouched
// and no temporary file is left. The message starts with aWhat ("Die Datei „…“ kann nicht
// gespeichert werden." when empty) and goes on with the reason.
void WriteFileAtomically(const QString &aFilename, const QByteArray &aData,
                         const QString &aWhat = {});

// The same for a file written piece by piece (a long PDF need not be held in memory): all
// goes to the temporary file, which replaces the target at Festschreiben and is dropped
// when the object goes away before. Where the system allows, the temporary file has no
// name until Festschreiben, so a killed program leaves nothing behind. The target keeps
// the previous file's mode, owner and group; a link is written through to its target.
// Failures raise EVeltarisError as above.
class TAtomareDatei {
public:
    explicit TAtomareDatei(const QString &aFilename, const QString &aWhat = {});
    ~TAtomareDatei();
    TAtomareDatei(const TAtomareDatei &) = delete;
    TAtomareDatei &operator=(const TAtomareDatei &) = delete;

    // Buffered: a write the system refuses shows at Festschreiben at the latest.
    QIODevice *Geraet();
    void Festschreiben();

private:
    class TGeraet;

    int TemporaerOeffnen();
    int TemporaerBenennen(const std::function<int(const char *)> &aAnlegen);
    void Benennen();
    void Verwerfen();
    [[noreturn]] void Scheitern(const QString &aGrund);

    QString FZiel;     // the file the name leads to, through any links
    QByteArray FName;  // its name in FOrdner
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
    // false: a named temporary file, as where the file system has no unnamed ones
    bool Unbenannt;
};
TSchreibAufrufe &SchreibAufrufe();

