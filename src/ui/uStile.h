#pragma once

#include <QMap>
#include <QString>

// Window styles are Qt style sheets: one built in, the others "*.Style" files in the
// styles directory the program brings along.

// The name under which the built-in style is chosen and stored.
QString StandardStilName();
// The styles directory: "Styles" beside the program, or installed with it.
QString StilVerzeichnis();
// Style name (file name without extension) to the file's full path; empty when the
// directory is missing.
QMap<QString, QString> StileSuchen(const QString &aVerzeichnis);
void StandardStilAnwenden();
// Applies the style sheet of the file. When it cannot be read or is no valid style
// sheet, the look stays as it was and the result says why; empty when applied.
QString StilAnwenden(const QString &aDatei);
