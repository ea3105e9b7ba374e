/*
 * Hands a written PDF to the desktop's mail program by starting xdg-email with --attach and the
 * file's absolute path, without waiting for it. Every way of not reaching a mail program ends in
 * KeinEMailProgramm: xdg-email not found, the process failing to start, or an abnormal or non-zero
 * exit. The QProcess deletes itself from its own signals.
 */
#include "uEMailVersand.h"

#include "uPdfAblage.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Reuses the window that shows where the PDF lies; the problem text comes first and turns it into
// a warning.
void KeinEMailProgramm(const QString &aDatei) {
    PdfAblageZeigen(aDatei,
                    QStringLiteral("Es ist kein E-Mail-Programm eingerichtet, das den Report "
                                   "als Anhang übernehmen kann. Bitte hängen Sie die Datei "
                                   "selbst an eine E-Mail an."));
}

} // namespace

void PerEMailVersenden(const QString &aDatei) {
    // findExecutable searches the PATH and gives an empty string when nothing is found.
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (programm.isEmpty()) {
        KeinEMailProgramm(aDatei);
        return;
    }
    // The application owns it until it ends; it ends itself.
    auto *prozess = new QProcess(QCoreApplication::instance());
    prozess->setObjectName(QStringLiteral("xdgEmail"));
    // xdg-email's error output goes to this application's stderr, and its normal output is
    // discarded.
    prozess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    prozess->setStandardOutputFile(QProcess::nullDevice());
    // With prozess as the context object, the connection goes away with the process; deleteLater
    // lets the signal finish before the object is destroyed.
    QObject::connect(prozess, &QProcess::finished, prozess,
                     [prozess, aDatei](int aCode, QProcess::ExitStatus aArt) {
                         prozess->deleteLater();
                         // Quitting ends a process still waiting for its mail program.
                         if (QCoreApplication::closingDown())
                             return;
                         if (aArt != QProcess::NormalExit || aCode != 0)
                             KeinEMailProgramm(aDatei);
                     });
    QObject::connect(prozess, &QProcess::errorOccurred, prozess,
                     [prozess, aDatei](QProcess::ProcessError aFehler) {
                         // Qt emits no finished after FailedToStart, so this branch must delete
                         // and warn itself; other errors are followed by finished, which handles
                         // them there.
                         if (aFehler != QProcess::FailedToStart)
                             return;
                         prozess->deleteLater();
                         KeinEMailProgramm(aDatei);
                     });
    prozess->start(programm, {QStringLiteral("--attach"), QFileInfo(aDatei).absoluteFilePath()});
}
