#include "uVeltarisApplication.h"

#include "uBefehl.h"

TVeltarisApplication::TVeltarisApplication(int &argc, char **argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Veltaris"));
    setApplicationDisplayName(QStringLiteral("Veltaris"));
    setApplicationVersion(QStringLiteral(VELTARIS_VERSION));
}

// The last net for a command whose window does not catch its own failures.
bool TVeltarisApplication::notify(QObject *aReceiver, QEvent *aEvent) {
    bool erledigt = false;
    BefehlAusfuehren([&] { erledigt = QApplication::notify(aReceiver, aEvent); });
    return erledigt;
}
