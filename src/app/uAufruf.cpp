/*
 * Turns the arguments into a TAufruf holding the help or version flags, at most one file name, or
 * a German error message. The help and version texts are fixed strings.
 */
#include "uAufruf.h"

TAufruf TAufruf::Lesen(const QStringList &aArgumente) {
    TAufruf aufruf;
    bool nurDateien = false; // after "--" every argument is a file name
    for (const QString &argument : aArgumente) {
        if (!nurDateien && argument == u"--") {
            nurDateien = true;
        } else if (!nurDateien && (argument == u"-h" || argument == u"--help")) {
            aufruf.Hilfe = true;
        } else if (!nurDateien && (argument == u"-v" || argument == u"--version")) {
            aufruf.Version = true;
        } else if (!nurDateien && argument.startsWith(u'-') && argument.size() > 1) {
            aufruf.Fehler = QStringLiteral("Die Option „%1“ gibt es nicht. Hilfe: veltaris --help")
                                .arg(argument);
            // Lesen stops at the first unknown option. Flags set before it stay set, but main
            // checks Fehler first.
            return aufruf;
        } else if (!aufruf.Datei.isEmpty()) {
            aufruf.Fehler = QStringLiteral("Bitte nur eine Notendatei nennen.");
            return aufruf;
        } else {
            // An empty argument leaves Datei empty, so a later name is still accepted.
            aufruf.Datei = argument;
        }
    }
    return aufruf;
}

QString TAufruf::Hilfetext() {
    return QStringLiteral(
        "Aufruf: veltaris [DATEI.velt]\n"
        "Startet Veltaris, das Notenbuch für Lehrkräfte. Eine genannte Notendatei wird nach\n"
        "dem Start geladen; läuft Veltaris schon, lädt das offene Fenster sie.\n"
        "\n"
        "Optionen:\n"
        "  -h, --help     zeigt diese Hilfe\n"
        "  -v, --version  zeigt die Version\n");
}

QString TAufruf::Versionstext() {
    // VELTARIS_VERSION has to expand to a string literal, since QStringLiteral is applied to it.
    return QStringLiteral("Veltaris %1\n").arg(QStringLiteral(VELTARIS_VERSION));
}
