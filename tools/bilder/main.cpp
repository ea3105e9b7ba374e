// veltaris-bilder: the main window with a grade file, as a PNG for the README. It runs the
// real window offscreen, with settings and copies in a folder of its own.

#include "frmMainForm.h"
#include "uProgrammOrdner.h"
#include "uRegional.h"
#include "uWiederherstellung.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char *argv[]) {
    if (argc != 3) {
        std::fputs("Aufruf: veltaris-bilder NOTENDATEI AUSGABE.png\n", stderr);
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltaris"));
    const QTemporaryDir ordner;
    SetDokumentenOrdner(ordner.path());
    SetEinstellungsOrdner(ordner.path());
    TWiederherstellung::setStandardOrdner(ordner.filePath(QStringLiteral("Kopien")));
    Regional();

    TfrmMain fenster;
    fenster.show();
    // After the show, which places the window as the settings say.
    fenster.resize(1120, 720);
    fenster.NotendateiLaden(QString::fromLocal8Bit(argv[1]));
    QApplication::processEvents();
    const bool gespeichert = fenster.grab().save(QString::fromLocal8Bit(argv[2]));
    return gespeichert ? 0 : 1;
}
