#include "uPdfAusgabe.h"

#include "uDateien.h"
#include "uErrors.h"
#include "uMaler.h"
#include "uUmbruch.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace {
QString Meldung(const QString &aDatei) {
    return QStringLiteral("PDF-Datei %1 konnte nicht geschrieben werden!").arg(aDatei);
}

[[noreturn]] void Fehler(const QString &aDatei) {
    throw EVeltarisError(Meldung(aDatei));
}
} // namespace

QImage TPdfAusgabe::Messgeraet() {
    QImage geraet(1, 1, QImage::Format_RGB32);
    const int proMeter = qRound(Aufloesung / 0.0254);
    geraet.setDotsPerMeterX(proMeter);
    geraet.setDotsPerMeterY(proMeter);
    return geraet;
}

TSeitenModell TPdfAusgabe::Schreiben(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                                     const QString &aDatei, const QDateTime &aJetzt) {
    // The whole document is made in memory and then replaces the file in one step.
    QBuffer datei;
    datei.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&datei);
    pdf.setResolution(Aufloesung);
    pdf.setTitle(QFileInfo(aDatei).completeBaseName());
    pdf.setCreator(QStringLiteral("Veltaris"));
    // The page model holds paper coordinates, so the PDF page has no margins of its own.
    const TSeiteneinrichtung &seite = aVorlage.Seite;
    const QPageSize papier = seite.Papier == QPageSize::Custom
                                 ? QPageSize(seite.EigeneGroesse, QPageSize::Millimeter)
                                 : QPageSize(seite.Papier);
    pdf.setPageLayout(QPageLayout(papier,
                                  seite.Quer ? QPageLayout::Landscape : QPageLayout::Portrait,
                                  QMarginsF(), QPageLayout::Millimeter));

    const TGeraeteMesser messer(&pdf);
    TUmbruch umbruch(aVorlage, aPipeline, messer);
    umbruch.setJetzt(aJetzt);
    const TSeitenModell modell = umbruch.Umbrechen();

    QPainter painter;
    if (!painter.begin(&pdf))
        Fehler(aDatei);
    const TMaler maler(painter);
    for (qsizetype i = 0; i < modell.Seiten.size(); ++i) {
        if (i > 0 && !pdf.newPage())
            Fehler(aDatei);
        maler.SeiteMalen(modell.Seiten.at(i));
    }
    if (!painter.end())
        Fehler(aDatei);
    WriteFileAtomically(aDatei, datei.data(), Meldung(aDatei));
    return modell;
}
