#pragma once

// Every file the program reads goes through here, and every file it writes through
// uAtomareDatei, which callers get with this header.
#include "uAtomareDatei.h"

#include <QByteArray>
#include <QString>
#include <functional>
#ifdef Q_OS_WIN
#include <string>
#endif

// Whole-file reading with German messages. Failures raise EVeltarisError.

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

// Why a file cannot be read, as a German sentence (the file itself is not named).
QString ReadFailureReason(const QString &aFilename);

// What tells one version of a file from another without reading it: a program that writes
// the file anew changes at least one of these. Not Vorhanden where no regular file is.
struct TDateiStand {
    bool Vorhanden = false;
    qint64 Groesse = 0;
    qint64 Geaendert = 0; // the modification time in nanoseconds
    quint64 Geraet = 0;
    quint64 Inode = 0;

    static TDateiStand Von(const QString &aDatei);
    bool operator==(const TDateiStand &) const = default;
};

// A folder the program brings along ("Formulare", "Styles"): beside the program in the
// build tree, in ../share/veltaris when installed; the first when neither exists.
QString MitgelieferterOrdner(const QString &aName);

// aText as part of a file name: characters no file system of Windows or Linux takes in a
// name ("/", ":", "?", controls …) become "-", and outer blanks go.
QString Dateinamenteil(const QString &aText);

#ifdef Q_OS_WIN
// The path as Windows' wide-character calls take it: backslashes, and for a long absolute
// path the "\\?\" form, to which the limit of 260 characters does not apply.
std::wstring WindowsPfad(const QString &aPfad);
#endif
