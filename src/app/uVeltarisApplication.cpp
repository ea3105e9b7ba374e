#include "uVeltarisApplication.h"

#include "uDlgHelper.h"
#include "uErrors.h"

TVeltarisApplication::TVeltarisApplication(int &argc, char **argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Veltaris"));
    setApplicationDisplayName(QStringLiteral("Veltaris"));
    setApplicationVersion(QStringLiteral(VELTARIS_VERSION));
}

bool TVeltarisApplication::notify(QObject *aReceiver, QEvent *aEvent) {
    try {
        return QApplication::notify(aReceiver, aEvent);
    } catch (const ESilentAbort &) {
        // a table without a separator ends the command without a word
    } catch (const EVeltarisError &e) {
        ShowError(e.Message());
    } catch (const std::exception &e) {
        ShowError(QString::fromLocal8Bit(e.what()));
    }
    return false;
}
