#pragma once

#include <QString>
#include <QStringList>

// What the program was started with: "veltaris [DATEI.velt]", "--help", "--version".
struct TAufruf {
    bool Hilfe = false;
    bool Version = false;
    QString Datei;  // the grade file to open after the start; empty for none
    QString Fehler; // a German message for a command line that cannot be followed

    // aArgumente without the program's own name.
    static TAufruf Lesen(const QStringList &aArgumente);
    static QString Hilfetext();
    static QString Versionstext();
};
