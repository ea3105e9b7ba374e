#pragma once

#include <QString>

// The folders the program works with, taken at start. Tests point the documents folder
// at a temporary one so the user's settings are never touched.

// The program's directory, with a trailing separator.
QString ProgrammVerzeichnis();
// The user's documents folder, with a trailing separator.
QString DokumentenOrdner();
void SetDokumentenOrdner(const QString &aOrdner);
// Documents folder + "Veltaris.ini".
QString SettingsFileName();
