#pragma once

#include <QByteArray>
#include <QString>

// Whole-file reading and writing with German messages. Failures raise EVeltarisError.

// The file's whole content.
QByteArray ReadWholeFile(const QString &aFilename);

// Replaces the file's content in one step: the data goes to a temporary file in the same
// folder, which is flushed and renamed over the target. On failure the previous file is
// untouched. The message starts with aWhat ("Die Datei „…“ kann nicht gespeichert werden."
// when empty) and goes on with the reason.
void WriteFileAtomically(const QString &aFilename, const QByteArray &aData,
                         const QString &aWhat = {});

// Why a file cannot be read, as a German sentence (the file itself is not named).
QString ReadFailureReason(const QString &aFilename);
