#include "uPdfAblage.h"

#include "uDlgHelper.h"
#include "uLogfile.h"
#include "uPdfAusgabe.h"

#include <QDir>
#include <QFileInfo>

void PdfSchreiben(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                  const QString &aDatei) {
    TPdfAusgabe::Schreiben(aVorlage, aPipeline, aDatei);
    ProtokollZeile(
        QStringLiteral("Report als PDF gespeichert: %1").arg(QDir::toNativeSeparators(aDatei)));
}

void PdfAblageZeigen(const QString &aDatei, const QString &aProblem) {
    const QFileInfo datei(aDatei);
    const QString ablage =
        QStringLiteral("Der Report ist als PDF-Datei gespeichert:\n%1\n\n"
                       "im Ordner:\n%2")
            .arg(datei.fileName(), QDir::toNativeSeparators(datei.absolutePath()));
    ShowFolderMessage(aProblem.isEmpty() ? ablage : aProblem + QStringLiteral("\n\n") + ablage,
                      datei.absolutePath(), !aProblem.isEmpty());
}
