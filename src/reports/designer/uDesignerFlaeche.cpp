/*
 * Draws the designer canvas. The template's bands are stacked top to bottom, each as a title strip
 * StreifenHoehe mm high followed by the band's own height. Every geometry query (Lagen, Kasten,
 * ElementBei, KanteBei) derives positions from that one stacking, so millimetre and pixel
 * positions agree everywhere. The items are painted once by the report painter into a cached image
 * at the canvas's pixel density. paintEvent lays the strips, grid, margins, that image, item
 * outlines and the selection over each other in that order. Neuberechnen runs on zoom and template
 * changes; it drops the cache and resizes the widget to the page width and total band height plus
 * Rand pixels on every side.
 */
#include "uDesignerFlaeche.h"

#include "uEinpassen.h"
#include "uMaler.h"
#include "uPdfAusgabe.h"

#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// Side of a square resize handle in pixels; Griffe centres each handle on a corner or edge
// midpoint, 3.5 px to each side.
constexpr int GriffPixel = 7;
constexpr double KantenFang = 1; // mm around a band's bottom edge that grab it

// Whether a word of the text is wider than its box, where wrapping cannot help.
bool WortZuBreit(const TSeitenElement &aElement) {
    // Runs of whitespace split the text and empty pieces are dropped, so an empty or all-blank
    // text has no words and the function returns false.
    const QStringList woerter =
        aElement.Text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    return std::any_of(woerter.cbegin(), woerter.cend(), [&](const QString &aWort) {
        // Each word is measured alone in the item's font and only the measured width is compared
        // with the box width; one word wider than the box is enough.
        return TPdfAusgabe::Messer().Zeilen(aWort, aElement.Schrift).width() >
               aElement.Rect.width();
    });
}

} // namespace

TDesignerFlaeche::TDesignerFlaeche(TDesignerDokument &aDokument, QWidget *aParent)
    : QWidget(aParent), FDokument(aDokument) {
    setObjectName(QStringLiteral("pbFlaeche"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, mouseMoveEvent would only arrive while a button is held; the position
    // report and the band-edge cursor need it on plain hovering.
    setMouseTracking(true);
    setAcceptDrops(true);
    // A template change can alter band heights and item boxes, so the cache and widget size are
    // rebuilt. A selection change only needs a repaint, because the cached image holds no
    // selection marks.
    connect(&FDokument, &TDesignerDokument::VorlageGeaendert, this,
            &TDesignerFlaeche::Neuberechnen);
    connect(&FDokument, &TDesignerDokument::AuswahlGeaendert, this,
            qOverload<>(&TDesignerFlaeche::update));
    // Sizes the widget before it is first shown.
    Neuberechnen();
}

void TDesignerFlaeche::setZoom(int aProzent) {
    // Out-of-range values are clamped, e.g. 500 becomes 400 and 20 becomes 50.
    FZoom = std::clamp(aProzent, 50, 400);
    Neuberechnen();
}

// Example: at 96 logical dpi and 110 %, 105.6 dpi is rounded to 106, giving 106 / 25.4 ≈ 4.17 px
// per mm; at 100 % it is 96 / 25.4 ≈ 3.78.
double TDesignerFlaeche::PixelProMm() const {
    // Whole dots per inch, as the image the painter paints into has them.
    return std::round(FZoom / 100.0 * logicalDpiX()) / 25.4;
}

void TDesignerFlaeche::setRaster(bool aRaster) {
    FRaster = aRaster;
    update();
}

// The crosshair shows that the next click places an item; clearing the tool brings back the arrow.
void TDesignerFlaeche::setWerkzeug(std::optional<TElement> aVorbild) {
    FWerkzeug = std::move(aVorbild);
    setCursor(FWerkzeug ? Qt::CrossCursor : Qt::ArrowCursor);
}

double TDesignerFlaeche::SeitenBreiteMm() const {
    return FDokument.Vorlage().Seite.GroesseMm().width();
}

// Example with bands of 20 and 30 mm: the first strip starts at 0 and its band spans 5..25; the
// second strip starts at 25 and its band spans 30..60. The order is the order BandFolge gives.
QList<TBandLage> TDesignerFlaeche::Lagen() const {
    QList<TBandLage> lagen;
    double y = 0;
    for (const TBandStelle &stelle : BandFolge(FDokument.Vorlage())) {
        const double hoehe = BandAn(FDokument.Vorlage(), stelle)->Hoehe;
        lagen.append({stelle, y, y + StreifenHoehe, hoehe});
        y += StreifenHoehe + hoehe;
    }
    return lagen;
}

// Inverse of Pixel. At 3.78 px/mm, pixel (16, 16) is mm (0, 0) and pixel (54, 16) is about mm (10,
// 0).
QPointF TDesignerFlaeche::Mm(const QPointF &aPixel) const {
    return (aPixel - QPointF(Rand, Rand)) / PixelProMm();
}

QPointF TDesignerFlaeche::Pixel(const QPointF &aMm) const {
    return aMm * PixelProMm() + QPointF(Rand, Rand);
}

// Only the two corners are converted, so a box with negative size stays negative; callers
// normalize before when they need a positive size.
QRectF TDesignerFlaeche::PixelRechteck(const QRectF &aMm) const {
    return {Pixel(aMm.topLeft()), Pixel(aMm.bottomRight())};
}

// Shifts the box from Entwurfskasten right by the page's left margin and down to the band's top,
// so band-relative X and Y become canvas millimetres.
QRectF TDesignerFlaeche::Kasten(const TBandLage &aLage, const TElement &aElement) const {
    return Entwurfskasten(aElement).translated(FDokument.Vorlage().Seite.Raender.left(),
                                               aLage.Oben);
}

// False as well when the position no longer names an item.
bool TDesignerFlaeche::GroesseFest(const TElementStelle &aStelle) const {
    const TElement *e = ElementAn(FDokument.Vorlage(), aStelle);
    return e && e->Angepasst();
}

// Empty when the item is missing or its band is not among the laid-out bands.
QRectF TDesignerFlaeche::ElementRechteck(const TElementStelle &aStelle) const {
    const TElement *e = ElementAn(FDokument.Vorlage(), aStelle);
    if (!e)
        return {};
    for (const TBandLage &lage : Lagen())
        if (lage.Stelle == aStelle.Band)
            return Kasten(lage, *e).normalized();
    return {};
}

QString TDesignerFlaeche::Positionstext(const QString &aBand, const QPointF &aMm) {
    return QStringLiteral("%1: %2, %3").arg(aBand, MmText(aMm.x()), MmText(aMm.y()));
}

// Every kind starts at 30 × 5 mm unless its case below changes that; a line's height of 0 makes it
// horizontal.
TElement TDesignerFlaeche::NeuesElement(TElementArt aArt, const QPointF &aPos) {
    TElement e;
    e.Art = aArt;
    e.X = TDesignerDokument::Runden(aPos.x());
    e.Y = TDesignerDokument::Runden(aPos.y());
    e.Breite = 30;
    e.Hoehe = 5;
    switch (aArt) {
    case TElementArt::Label:
        e.Text = QStringLiteral("Text");
        break;
    case TElementArt::Feld:
        e.Text = QStringLiteral("{#date}");
        break;
    case TElementArt::Aggregat:
        e.Funktion = TAggregatFunktion::Anzahl;
        e.Ausrichtung = TAusrichtung::Rechts;
        break;
    case TElementArt::Linie:
        e.Breite = 50;
        e.Hoehe = 0;
        break;
    case TElementArt::Rechteck:
        e.Hoehe = 15;
        break;
    case TElementArt::Bild:
        e.Breite = 20;
        e.Hoehe = 20;
        break;
    }
    return e;
}

void TDesignerFlaeche::Neuberechnen() {
    // A null cache makes the next Bild() paint the items again.
    FBild = QImage();
    double hoehe = 0;
    for (const TBandLage &lage : Lagen())
        hoehe = lage.Oben + lage.Hoehe;
    const double p = PixelProMm();
    setFixedSize(int(std::ceil(SeitenBreiteMm() * p)) + 2 * Rand,
                 int(std::ceil(hoehe * p)) + 2 * Rand);
    update();
}

// The items as the report painter paints them, texts as written in the template.
TModellSeite TDesignerFlaeche::Entwurf() const {
    const TVorlage &vorlage = FDokument.Vorlage();
    // Items are added band by band in stored order, which is painting order; ElementBei relies on
    // this when it treats the last item as the one on top.
    TModellSeite seite;
    for (const TBandLage &lage : Lagen())
        for (const TElement &e : BandAn(vorlage, lage.Stelle)->Elemente) {
            TSeitenElement s;
            s.Art = e.Art;
            s.Rect = Kasten(lage, e);
            s.Text = Entwurfstext(e);
            s.Schrift = e.Schrift;
            s.Ausrichtung = e.Ausrichtung;
            s.Rahmen = e.Rahmen;
            // A placeholder stands for a value of unknown length and is no text to wrap:
            // "{Kursbez}" wider than its box would hang out of it and, right-aligned, lose
            // its start. Shown on one line, it is shortened with "…" inside the box.
            s.Umbruch = e.Umbruch && !(e.Art == TElementArt::Feld && WortZuBreit(s));
            s.Linienstaerke = e.Linienstaerke;
            // A relative file name is resolved against the template's folder; an empty one stays
            // empty.
            if (!e.Datei.isEmpty())
                s.Datei = QDir(vorlage.Ordner).filePath(e.Datei);
            seite.Elemente.append(s);
        }
    return seite;
}

QImage TDesignerFlaeche::Bild() const {
    if (!FBild.isNull())
        return FBild;
    const TModellSeite seite = Entwurf();
    // The image covers the page only, without the Rand border; expandedTo keeps it at least 1 × 1
    // px so it is never null.
    const QSize groesse = size() - QSize(2 * Rand, 2 * Rand);
    FBild = QImage(groesse.expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
    // The image's density is the canvas's own: 3.78 px/mm gives 3780 dots per metre.
    const int proMeter = qRound(PixelProMm() * 1000);
    FBild.setDotsPerMeterX(proMeter);
    FBild.setDotsPerMeterY(proMeter);
    // The transparent background lets the strips, grid and band edges painted before drawImage
    // show through.
    FBild.fill(Qt::transparent);
    QPainter painter(&FBild);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    TMaler(painter).SeiteMalen(seite);
    return FBild;
}

void TDesignerFlaeche::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const double proMm = PixelProMm();
    const TVorlage &vorlage = FDokument.Vorlage();
    p.fillRect(rect(), palette().color(QPalette::Mid));
    const QRectF seite(QPointF(Rand, Rand), QSizeF(width() - 2 * Rand, height() - 2 * Rand));
    p.fillRect(seite, Qt::white);

    QFont klein = font();
    // The label font follows the zoom but never falls below 7 pt, e.g. 50 % gives max(7, 4) = 7.
    klein.setPointSizeF(std::max(7.0, 8.0 * FZoom / 100));
    p.setFont(klein);
    const double links = vorlage.Seite.Raender.left();
    const double rechts = SeitenBreiteMm() - vorlage.Seite.Raender.right();
    for (const TBandLage &lage : Lagen()) {
        const QRectF streifen(Pixel({0, lage.Streifen}), Pixel({SeitenBreiteMm(), lage.Oben}));
        // The document's current band gets the darker strip colour.
        const bool aktuell = lage.Stelle == FDokument.AktuellesBand();
        p.fillRect(streifen, aktuell ? QColor(0xc9, 0xd6, 0xe8) : QColor(0xe6, 0xe8, 0xeb));
        p.setPen(QColor(0x33, 0x3a, 0x44));
        p.drawText(streifen.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   BandName(vorlage, lage.Stelle));
        const QRectF band(Pixel({0, lage.Oben}), Pixel({SeitenBreiteMm(), lage.Oben + lage.Hoehe}));
        // The grid is a fixed 5 mm spacing, independent of FRasterMm. It is drawn only at 2.5
        // px/mm or more, so the dots are at least 12.5 px apart; 100 % at 96 dpi (3.78) draws it,
        // 50 % (1.89) does not.
        if (FRaster && proMm >= 2.5) {
            p.setPen(QPen(QColor(0xc8, 0xcc, 0xd2), 1));
            for (double y = 0; y <= lage.Hoehe; y += 5)
                for (double x = 0; x <= SeitenBreiteMm(); x += 5)
                    p.drawPoint(Pixel({x, lage.Oben + y}));
        }
        p.setPen(QPen(QColor(0x9a, 0xa0, 0xa8), 1, Qt::DashLine));
        p.drawLine(band.bottomLeft(), band.bottomRight());
    }
    p.setPen(QPen(QColor(0xb0, 0xb6, 0xbe), 1, Qt::DotLine));
    // The margin lines run the full page height: the page rectangle's bottom is converted back to
    // millimetres.
    p.drawLine(Pixel({links, 0}), Pixel({links, Mm(seite.bottomLeft()).y()}));
    p.drawLine(Pixel({rechts, 0}), Pixel({rechts, Mm(seite.bottomLeft()).y()}));

    // Drawn at the same Rand offset that Pixel adds, so image and overlays line up.
    p.drawImage(QPointF(Rand, Rand), Bild());

    // Empty texts and thin lines stay findable.
    p.setPen(QPen(QColor(0xa8, 0xb8, 0xcc), 1, Qt::DotLine));
    // Every item's box gets a dotted outline over the image.
    for (const TBandLage &lage : Lagen()) {
        for (const TElement &e : BandAn(vorlage, lage.Stelle)->Elemente)
            p.drawRect(PixelRechteck(Kasten(lage, e).normalized()));
    }

    const QColor blau(0x1f, 0x6f, 0xd1);
    for (const TElementStelle &s : FDokument.Auswahl()) {
        const QRectF r = PixelRechteck(ElementRechteck(s));
        p.setPen(QPen(blau, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(-1, -1, 1, 1));
        // Handles appear only for a single selected item whose size is not fixed.
        if (FDokument.Auswahl().size() == 1 && !GroesseFest(s)) {
            p.setBrush(Qt::white);
            for (const QRectF &griff : Griffe(r))
                p.drawRect(griff);
        }
    }
    if (FZiehen == TZiehen::Gummiband) {
        p.setPen(QPen(blau, 1, Qt::DashLine));
        p.setBrush(QColor(0x1f, 0x6f, 0xd1, 30));
        p.drawRect(QRectF(Pixel(FStart), Pixel(FJetzt)).normalized());
    }
}

// The order, clockwise from top left (0 top left, 1 top middle, 2 top right, 3 right middle, 4
// bottom right, 5 bottom middle, 6 bottom left, 7 left middle), is the index GriffBei returns and
// ZiehenFortsetzen switches on. The padding of 1 px matches the selection frame.
QList<QRectF> TDesignerFlaeche::Griffe(const QRectF &aPixel) const {
    const QRectF r = aPixel.adjusted(-1, -1, 1, 1);
    const QList<QPointF> punkte{r.topLeft(),     QPointF(r.center().x(), r.top()),
                                r.topRight(),    QPointF(r.right(), r.center().y()),
                                r.bottomRight(), QPointF(r.center().x(), r.bottom()),
                                r.bottomLeft(),  QPointF(r.left(), r.center().y())};
    QList<QRectF> griffe;
    for (const QPointF &punkt : punkte)
        griffe.append(QRectF(punkt - QPointF(GriffPixel / 2.0, GriffPixel / 2.0),
                             QSizeF(GriffPixel, GriffPixel)));
    return griffe;
}

int TDesignerFlaeche::GriffBei(const QPointF &aPixel) const {
    if (FDokument.Auswahl().size() != 1 || GroesseFest(FDokument.Auswahl().constFirst()))
        return -1;
    const QList<QRectF> griffe =
        Griffe(PixelRechteck(ElementRechteck(FDokument.Auswahl().constFirst())));
    // Each 7 px handle is hit within 2 px more on every side, an 11 px square. On small boxes
    // where handles overlap, the lowest index wins.
    for (int i = 0; i < griffe.size(); ++i)
        if (griffe.at(i).adjusted(-2, -2, 2, 2).contains(aPixel))
            return i;
    return -1;
}

std::optional<TBandLage> TDesignerFlaeche::BandBei(const QPointF &aMm) const {
    // The range includes the title strip and is half-open, so a point exactly on a band's bottom
    // belongs to the next strip. Points above the first strip or below the last band give none.
    for (const TBandLage &lage : Lagen())
        if (aMm.y() >= lage.Streifen && aMm.y() < lage.Oben + lage.Hoehe)
            return lage;
    return std::nullopt;
}

// A band's bottom edge, unless an item lies there: items win.
std::optional<TBandLage> TDesignerFlaeche::KanteBei(const QPointF &aMm) const {
    if (ElementBei(aMm))
        return std::nullopt;
    // Within KantenFang mm of a band's bottom edge; where two edges qualify, the first band in
    // order wins.
    for (const TBandLage &lage : Lagen())
        if (std::abs(aMm.y() - (lage.Oben + lage.Hoehe)) <= KantenFang)
            return lage;
    return std::nullopt;
}

std::optional<TElementStelle> TDesignerFlaeche::ElementBei(const QPointF &aMm) const {
    const auto lage = BandBei(aMm);
    if (!lage)
        return std::nullopt;
    const TBand *band = BandAn(FDokument.Vorlage(), lage->Stelle);
    // 2 px of tolerance in mm, about 0.53 mm at 3.78 px/mm, so a zero-height line can still be
    // hit. Only items of the band under the point are searched.
    const double fang = 2 / PixelProMm(); // thin lines are grabbed near them
    // Painted last is on top.
    for (int i = int(band->Elemente.size()) - 1; i >= 0; --i) {
        const QRectF r = Kasten(*lage, band->Elemente.at(i)).normalized();
        if (r.adjusted(-fang, -fang, fang, fang).contains(aMm))
            return TElementStelle{lage->Stelle, i};
    }
    return std::nullopt;
}

double TDesignerFlaeche::Einrasten(double aMm) const {
    // With the grid on, rounds to the nearest multiple of FRasterMm (1 mm: 12.4 → 12, 12.6 → 13);
    // otherwise the document's own rounding applies.
    return FRaster ? std::round(aMm / FRasterMm) * FRasterMm : TDesignerDokument::Runden(aMm);
}

QPointF TDesignerFlaeche::ImBand(const TBandLage &aLage, const QPointF &aMm) const {
    // X becomes relative to the left margin and Y to the band's top; in the title strip Y is
    // negative.
    return {aMm.x() - FDokument.Vorlage().Seite.Raender.left(), aMm.y() - aLage.Oben};
}
