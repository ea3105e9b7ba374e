#pragma once

#include <QString>

// The folders the program works with, taken at start. Tests point them at temporary ones
// so the user's files are never touched.

// Where the teacher's own templates are saved (~/.local/share/Veltaris/Formulare,
// %APPDATA%\Veltaris\Formulare on Windows).
QString EigeneVorlagenOrdner();
// The user's documents folder, with a trailing separator; reports are written there.
QString DokumentenOrdner();
void SetDokumentenOrdner(const QString &aOrdner);
// "Veltaris.ini" in the per-user configuration folder (~/.config/Veltaris on Linux,
// %APPDATA%\Veltaris on Windows); the folder is made when the settings are first written.
QString SettingsFileName();
void SetEinstellungsOrdner(const QString &aOrdner);
// Takes over a "Veltaris.ini" from the documents folder, where earlier versions kept it,
// when there is none in the configuration folder yet. Returns a protocol line, or nothing.
QString AlteEinstellungenUebernehmen();
