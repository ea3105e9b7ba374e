#include "frmMainForm.h"
#include "uAufruf.h"
#include "uBefehl.h"
#include "uEinzelinstanz.h"
#include "uHalde.h"
#include "fmxProtokoll.h"
#include "uLogfile.h"
#include "uRegional.h"
#include "uVeltarisApplication.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#ifdef Q_OS_WIN
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>
#endif

namespace {

// Help, version and mistakes need no window, so they are answered before one can open.
int Ausgeben(const QString &aText, std::FILE *aAusgabe, int aErgebnis) {
    std::fputs(aText.toLocal8Bit().constData(), aAusgabe);
    return aErgebnis;
}

// The arguments as given: Windows hands argv over in its ANSI code page, which cannot hold
// every file name, so there the wide command line is read.
QStringList Argumente(int argc, char *argv[]) {
    QStringList argumente;
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    int anzahl = 0;
    wchar_t **weit = ::CommandLineToArgvW(::GetCommandLineW(), &anzahl);
    for (int i = 1; weit != nullptr && i < anzahl; ++i)
        argumente << QString::fromWCharArray(weit[i]);
    ::LocalFree(weit);
#else
    for (int i = 1; i < argc; ++i)
        argumente << QString::fromLocal8Bit(argv[i]);
#endif
    return argumente;
}

} // namespace

int main(int argc, char *argv[]) {
    HaldeEinrichten();
    const TAufruf aufruf = TAufruf::Lesen(Argumente(argc, argv));
    if (!aufruf.Fehler.isEmpty())
        return Ausgeben(aufruf.Fehler + u'\n', stderr, 1);
    if (aufruf.Hilfe)
        return Ausgeben(TAufruf::Hilfetext(), stdout, 0);
    if (aufruf.Version)
        return Ausgeben(TAufruf::Versionstext(), stdout, 0);

    TVeltarisApplication app(argc, argv);
    const QString datei =
        aufruf.Datei.isEmpty() ? QString() : QFileInfo(aufruf.Datei).absoluteFilePath();
    // While Veltaris runs in this session, a start hands it the file, or without one
    // brings its window to the front, and ends.
    TEinzelinstanz instanz(EinzelinstanzName());
    if (instanz.AnLaufendeSenden(datei))
        return 0;

    // The program speaks German, so Qt's own dialogs (files, printing) do too.
    QTranslator qtTexte;
    if (qtTexte.load(QStringLiteral("qtbase_de"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexte);
    Regional(); // taken once from the system, before any table is read
    TfrmMain frmMain;
    frmMain.show();
    const auto oeffnen = [&frmMain](const QString &aDatei) {
        BefehlAusfuehren([&] { frmMain.DateiOeffnen(aDatei); });
    };
    QObject::connect(&instanz, &TEinzelinstanz::DateiErhalten, &frmMain, oeffnen);
    QObject::connect(&instanz, &TEinzelinstanz::NachVorne, &frmMain, &TfrmMain::NachVorneHolen);
    if (!instanz.Lauschen())
        ProtokollHinweis(QStringLiteral("Weitere Starts von Veltaris öffnen ein eigenes Fenster, "
                                      "statt ihre Datei diesem Fenster zu übergeben: ") +
                       instanz.Grund());
    if (!datei.isEmpty())
        QTimer::singleShot(0, &frmMain, [&] { oeffnen(datei); });
    return app.exec();
}
