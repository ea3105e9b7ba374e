/*
 * Writes a report into a PDF file. It sets up the page from the template, lets the page breaker
 * lay out pages measured on the PDF device, paints each page and returns the layout. Output goes
 * through QSaveFile, so the target changes only on a successful commit. A failure to open, paint,
 * start a page or commit throws EVeltarisError naming the file.
 */
#include "uPdfAusgabe.h"

#include "uErrors.h"
#include "uMaler.h"
#include "uUmbruch.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {
[[noreturn]] void Fehler(const QString &aDatei) {
    throw EVeltarisError(
        QStringLiteral("PDF-Datei %1 konnte nicht geschrieben werden!").arg(aDatei));
}
} // namespace

TSeitenModell TPdfAusgabe::Schreiben(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                                     const QString &aDatei, const QDateTime &aJetzt) {
    QSaveFile datei(aDatei);
    if (!datei.open(QIODevice::WriteOnly))
        Fehler(aDatei);
    QPdfWriter pdf(&datei);
    pdf.setResolution(Aufloesung);
    pdf.setTitle(QFileInfo(aDatei).completeBaseName());
    pdf.setCreator(QStringLiteral("Veltaris"));
    // The page model holds paper coordinates, so the PDF page has no margins of its own.
    const TSeiteneinrichtung &seite = aVorlage.Seite;
    // A custom paper size is given in millimetres from the template.
    const QPageSize papier = seite.Papier == QPageSize::Custom
                                 ? QPageSize(seite.EigeneGroesse, QPageSize::Millimeter)
                                 : QPageSize(seite.Papier);
    pdf.setPageLayout(QPageLayout(papier,
                                  seite.Quer ? QPageLayout::Landscape : QPageLayout::Portrait,
                                  QMarginsF(), QPageLayout::Millimeter));

    // The layout is measured on this PDF writer, so text widths match what is later painted on it.
    const TGeraeteMesser messer(&pdf);
    TUmbruch umbruch(aVorlage, aPipeline, messer);
    umbruch.setJetzt(aJetzt);
    const TSeitenModell modell = umbruch.Umbrechen();

    QPainter painter;
    if (!painter.begin(&pdf))
        Fehler(aDatei);
    const TMaler maler(painter);
    for (qsizetype i = 0; i < modell.Seiten.size(); ++i) {
        // The writer starts with one page, so every page after the first needs newPage, and that
        // call can fail.
        if (i > 0 && !pdf.newPage())
            Fehler(aDatei);
        maler.SeiteMalen(modell.Seiten.at(i));
    }
    // Painting must end before commit. If either step fails, the uncommitted save file is
    // discarded when it goes out of scope.
    if (!painter.end() || !datei.commit())
        Fehler(aDatei);
    return modell;
}
