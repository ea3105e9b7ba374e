#include "uVeltarisApplication.h"

#include "uBefehl.h"

#include <QIcon>

TVeltarisApplication::TVeltarisApplication(int &argc, char **argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Veltaris"));
    setApplicationDisplayName(QStringLiteral("Veltaris"));
    setApplicationVersion(QStringLiteral(VELTARIS_VERSION));
    // The desktop matches the windows to the menu entry and its icon.
    setDesktopFileName(QStringLiteral("veltaris"));
    QIcon symbol;
    for (const char *groesse : {"48", "256"})
        symbol.addFile(QStringLiteral(":/symbol/veltaris-%1.png").arg(QLatin1StringView(groesse)));
    setWindowIcon(symbol);
}

// The last net for a command whose window does not catch its own failures.
bool TVeltarisApplication::notify(QObject *aReceiver, QEvent *aEvent) {
    bool erledigt = false;
    BefehlAusfuehren([&] { erledigt = QApplication::notify(aReceiver, aEvent); });
    return erledigt;
}
