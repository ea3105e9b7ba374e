#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <functional>

// Whole-file reading and writing with German messages. Failures raise EVeltarisError.

// What a read must see to count as whole.
enum class TReadCheck {
    // The bytes of the open file did not change while they were read.
    Unchanged,
    // ... and afterwards the same file still stands under its name (not deleted or
    // replaced): what is read is going to be saved back there.
    UnchangedAndInPlace,
};

// Larger than any file the program reads (an archive, settings, a template, an image).
inline constexpr qint64 GroessteDatei = qint64(256) * 1024 * 1024;

// The file's whole content. A file changed while it is read, one that is no regular file
// (a pipe, a device) and one larger than aHoechstens raise EVeltarisError.
QByteArray ReadWholeFile(const QString &aFilename, TReadCheck aCheck = TReadCheck::Unchanged,
                         qint64 aHoechstens = GroessteDatei);

// For failure-injection tests: runs between opening a file and reading it.
void SetAfterOpenHook(std::function<void(const QString &)> aHook);

// Replaces the file's content in one step: the data goes to a temporary file in the same
// folder, which is flushed and renamed over the target. On failure the previous file is
// untouched. The message starts with aWhat ("Die Datei „…“ kann nicht gespeichert werden."
// when empty) and goes on with the reason.
void WriteFileAtomically(const QString &aFilename, const QByteArray &aData,
                         const QString &aWhat = {});

// The same for a file written piece by piece (a long PDF need not be held in memory): all
// goes to the temporary file, which replaces the target at Festschreiben and is dropped
// when the object goes away before. Failures raise EVeltarisError as above.
class TAtomareDatei {
public:
    explicit TAtomareDatei(const QString &aFilename, const QString &aWhat = {});
    ~TAtomareDatei();
    TAtomareDatei(const TAtomareDatei &) = delete;
    TAtomareDatei &operator=(const TAtomareDatei &) = delete;

    QIODevice *Geraet() { return &FZiel; }
    void Festschreiben();

private:
    [[noreturn]] void Scheitern();

    QString FFilename;
    QString FWhat;
    QSaveFile FZiel;
};

// Why a file cannot be read, as a German sentence (the file itself is not named).
QString ReadFailureReason(const QString &aFilename);

// A folder the program brings along ("Formulare", "Styles"): beside the program in the
// build tree, in ../share/veltaris when installed; the first when neither exists.
QString MitgelieferterOrdner(const QString &aName);
