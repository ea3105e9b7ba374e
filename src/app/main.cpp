#include "frmMainForm.h"
#include "uRegional.h"
#include "uVeltarisApplication.h"

int main(int argc, char *argv[]) {
    TVeltarisApplication app(argc, argv);
    Regional(); // taken once from the system, before any table is read
    TfrmMain frmMain;
    frmMain.show();
    return app.exec();
}
