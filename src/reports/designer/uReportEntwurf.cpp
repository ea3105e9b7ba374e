/*
 * Builds the starting template for a new report on a data source. It has a bold title and a rule
 * in the page header, a one-line detail band and a right-aligned page counter in the footer, all
 * sized from the page width between the margins. Bands of other kinds keep what TVorlage::Neu gave
 * them.
 */
#include "uReportEntwurf.h"

#include "uReportPipeline.h"

#include <QRectF>

namespace {

constexpr double Titelhoehe = 9;  // mm, 16 pt
constexpr double Kopfzeile = 6;   // mm, one row of column headings
constexpr double Detailzeile = 6; // mm, one row of fields

TElement Text(TElementArt aArt, const QString &aText, const QRectF &aKasten) {
    TElement e;
    e.Art = aArt;
    e.Text = aText;
    e.X = aKasten.x();
    e.Y = aKasten.y();
    e.Breite = aKasten.width();
    e.Hoehe = aKasten.height();
    return e;
}

TElement Linie(double aY, double aBreite) {
    TElement e;
    e.Art = TElementArt::Linie;
    e.Y = aY;
    e.Breite = aBreite;
    return e;
}

} // namespace

TVorlage ReportEntwurf(const QString &aPipeline) {
    TVorlage vorlage = TVorlage::Neu();
    vorlage.Pipeline = aPipeline;
    const QMarginsF &raender = vorlage.Seite.Raender;
    const double breite = vorlage.Seite.GroesseMm().width() - raender.left() - raender.right();
    for (TBand &band : vorlage.Baender) {
        switch (band.Art) {
        case TBandArt::Seitenkopf: {
            TElement titel = Text(TElementArt::Label, DatenquelleAnzeigename(aPipeline),
                                  {0, 0, breite, Titelhoehe});
            titel.Schrift.Groesse = 16;
            titel.Schrift.Fett = true;
            titel.AnTextAnpassen = true;
            // The rule lies 15 mm down, below the title and the heading row, and the band ends 1
            // mm below it at 16 mm.
            band.Elemente = {titel, Linie(Titelhoehe + Kopfzeile, breite)};
            band.Hoehe = Titelhoehe + Kopfzeile + 1;
            break;
        }
        case TBandArt::Detail:
            band.Hoehe = Detailzeile;
            break;
        case TBandArt::Seitenfuss: {
            TElement seite = Text(TElementArt::Feld, QStringLiteral("Seite {#page} von {#pages}"),
                                  {breite - 50, 2, 50, 5});
            seite.Ausrichtung = TAusrichtung::Rechts;
            band.Elemente = {seite};
            band.Hoehe = 9;
            break;
        }
        default:
            break;
        }
    }
    return vorlage;
}
