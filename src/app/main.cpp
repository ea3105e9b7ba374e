#include "frmMainForm.h"
#include "uRegional.h"
#include "uVeltarisApplication.h"

#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char *argv[]) {
    TVeltarisApplication app(argc, argv);
    // The program speaks German, so Qt's own dialogs (files, printing) do too.
    QTranslator qtTexte;
    if (qtTexte.load(QStringLiteral("qtbase_de"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexte);
    Regional(); // taken once from the system, before any table is read
    TfrmMain frmMain;
    frmMain.show();
    return app.exec();
}
