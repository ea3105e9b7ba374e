// veltaris-cli: inspects, rewrites and generates grade archives without the window.

#include "uErrors.h"
#include "uKommandos.h"
#include "uRegional.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <exception>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    // Dates and the table separator follow the same regional settings as the window.
    Regional();

    QTextStream fehler(stderr);
    try {
        return KommandoAusfuehren(app.arguments().mid(1));
    } catch (const EAufrufFehler &e) {
        fehler << e.Message() << u"\n\n"_s << Aufruf();
    } catch (const EVeltarisError &e) {
        fehler << u"Fehler: "_s << e.Message() << u'\n';
    } catch (const ESilentAbort &) {
        fehler << u"Fehler: Eine Tabelle der Notendatei hat keine lesbare Kopfzeile "
                  "(kein Trennzeichen gefunden).\n"_s;
    } catch (const std::exception &e) {
        fehler << u"Unerwarteter Fehler: "_s << QString::fromLocal8Bit(e.what()) << u'\n';
    }
    return 1;
}
