/*
 * Writes a report to a PDF file, and supplies the text measurer that lets preview and designer
 * match it. Schreiben lays out pages through TUmbruch using the PDF writer's own metrics. One
 * TMaler paints each page as soon as the pagination hands it over. A failed begin, new page or end
 * raises the file's error. The atomic file is committed only after painting has ended.
 */
#include "uPdfAusgabe.h"

#include "uDateien.h"
#include "uErrors.h"
#include "uMaler.h"
#include "uUmbruch.h"

#include <QFileInfo>
#include <QImage>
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

const TTextMesser &TPdfAusgabe::Messer() {
    // Made once: a 1×1 image whose dots per metre match Aufloesung, so 1200 dpi / 0.0254 gives
    // 47244.09, rounded to 47244.
    static QImage geraet = [] {
        QImage bild(1, 1, QImage::Format_RGB32);
        const int proMeter = qRound(Aufloesung / 0.0254);
        bild.setDotsPerMeterX(proMeter);
        bild.setDotsPerMeterY(proMeter);
        return bild;
    }();
    static const TGeraeteMesser messer(&geraet);
    return messer;
}

int TPdfAusgabe::Schreiben(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                           const QString &aDatei, const QDateTime &aJetzt,
                           const TAbbruchFrage &aFrage) {
    // Each page is painted and written as soon as it is laid out; the file replaces the
    // previous one only when complete.
    TAtomareDatei datei(aDatei, Meldung(aDatei), ZugriffWiePersonendaten());
    QPdfWriter pdf(datei.Geraet());
    pdf.setResolution(Aufloesung);
    pdf.setTitle(QFileInfo(aDatei).completeBaseName());
    pdf.setCreator(QStringLiteral("Veltaris"));
    // The page model holds paper coordinates, so the PDF page has no margins of its own.
    const TSeiteneinrichtung &seite = aVorlage.Seite;
    // A custom paper size comes from the template's own millimetres; any other takes the standard
    // size.
    const QPageSize papier = seite.Papier == QPageSize::Custom
                                 ? QPageSize(seite.EigeneGroesse, QPageSize::Millimeter)
                                 : QPageSize(seite.Papier);
    pdf.setPageLayout(QPageLayout(papier,
                                  seite.Quer ? QPageLayout::Landscape : QPageLayout::Portrait,
                                  QMarginsF(), QPageLayout::Millimeter));

    const TGeraeteMesser messer(&pdf);
    TUmbruch umbruch(aVorlage, aPipeline, messer);
    umbruch.setJetzt(aJetzt);
    umbruch.setAbbruch(aFrage);
    QPainter painter;
    if (!painter.begin(&pdf))
        Fehler(aDatei);
    const TMaler maler(painter);
    // begin() already opened the first page, so newPage is called only before each later one;
    // otherwise the PDF would open with an empty page.
    bool erste = true;
    const int seiten = umbruch.Umbrechen([&](const TModellSeite &aSeite) {
        if (!erste && !pdf.newPage())
            Fehler(aDatei);
        erste = false;
        maler.SeiteMalen(aSeite);
    });
    if (!painter.end())
        Fehler(aDatei);
    datei.Festschreiben();
    return seiten;
}
