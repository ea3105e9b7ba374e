#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file's content in one step: the data goes to a temporary file in the same
// folder, which is flushed and renamed over the target. On failure the previous file is
// untouched and EVeltarisError says why.
void WriteFileAtomically(const QString &aFilename, const QByteArray &aData);
