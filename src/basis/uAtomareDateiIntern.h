#pragma once

#include <QString>

// What the system parts of TAtomareDatei share.

QString Shown(const QString &aPath);
// Why the system refused a write (an errno value), as a German sentence; aSonst for what is
// not listed.
QString Schreibgrund(int aFehler, const QString &aZiel, const QString &aSonst = {});
// Why a copy is not written where a link stands, and why nothing replaces what is no file.
QString LinkStattKopie();
QString KeineGewoehnlicheDatei();
