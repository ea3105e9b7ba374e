#include "uPdfAblage.h"

#include "uDlgHelper.h"
#include "uLogfile.h"
#include "uPdfAusgabe.h"

#include <QDir>

void PdfSchreiben(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                  const QString &aDatei) {
    TPdfAusgabe::Schreiben(aVorlage, aPipeline, aDatei);
    ProtokollZeile(
        QStringLiteral("Report als PDF gespeichert: %1").arg(QDir::toNativeSeparators(aDatei)));
}

void PdfAblageZeigen(const QString &aDatei, const QString &aProblem) {
    ShowFileSaved(QStringLiteral("Der Report ist als PDF-Datei"), aDatei, aProblem);
}
