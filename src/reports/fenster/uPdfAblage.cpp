/*
 * Two helpers around a report's PDF file: one writes it under a progress window and notes the path
 * in the protocol, the other shows where it lies.
 */
#include "uPdfAblage.h"

#include "uDlgHelper.h"
#include "uLogfile.h"
#include "uPdfAusgabe.h"
#include "uReportFortschritt.h"

#include <QDir>

void PdfSchreiben(const TVorlage &aVorlage, const TReportPipeline &aPipeline, const QString &aDatei,
                  QWidget *aOwner) {
    // The window lives to the end of this function, so the question given to Schreiben stays valid
    // while it writes.
    TReportFortschritt fortschritt(aOwner);
    TPdfAusgabe::Schreiben(aVorlage, aPipeline, aDatei, QDateTime::currentDateTime(),
                           fortschritt.Frage());
    ProtokollZeile(
        QStringLiteral("Report als PDF gespeichert: %1").arg(QDir::toNativeSeparators(aDatei)));
}

void PdfAblageZeigen(const QString &aDatei, const QString &aProblem) {
    ShowFileSaved(QStringLiteral("Der Report ist als PDF-Datei"), aDatei, aProblem);
}
