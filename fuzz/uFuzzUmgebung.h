#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzz target needs: a Qt application object (fonts, locale), and a private
// folder to put the input into when the reader under test reads files.
namespace FuzzUmgebung {

void Einrichten();
// Writes the bytes to a file of this name in the private folder and returns its path.
QString AlsDatei(const QString &aName, const QByteArray &aDaten);
inline QByteArray Bytes(const uint8_t *aData, size_t aSize) {
    return QByteArray(reinterpret_cast<const char *>(aData), qsizetype(aSize));
}

} // namespace FuzzUmgebung
