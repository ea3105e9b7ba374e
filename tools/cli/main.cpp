// veltaris-cli: inspects, rewrites and generates grade archives without the window.

#include "uErrors.h"
#include "uHalde.h"
#include "uKommandos.h"
#include "uRegional.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <exception>
#include <memory>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

int main(int argc, char *argv[]) {
    HaldeEinrichten();
#ifdef Q_OS_WIN
    // Qt writes UTF-8; a Windows console shows the umlauts right only when told so.
    ::SetConsoleOutputCP(CP_UTF8);
#endif
    // Printing needs fonts and a paint device, hence a GUI application, but no display.
    std::unique_ptr<QCoreApplication> app;
    QStringList argumente;
    for (int i = 1; i < argc; ++i)
        argumente.append(QString::fromLocal8Bit(argv[i]));
    if (BrauchtGrafik(argumente)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Dates and the table separator follow the same regional settings as the window.
    Regional();

    QTextStream fehler(stderr);
    try {
        return KommandoAusfuehren(app->arguments().mid(1));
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
