#include "uDesignerFlaeche.h"

#include "uMaler.h"

#include <QDir>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr int GriffPixel = 7;
constexpr int PfeilId = 1;        // arrow-key moves in a row are one undo step
constexpr int ZiehIdBasis = 1000; // each mouse drag is one undo step of its own
constexpr double KantenFang = 1;  // mm around a band's bottom edge that grab it

QString Entwurfstext(const TElement &aElement) {
    if (aElement.Art != TElementArt::Aggregat)
        return aElement.Text;
    return aElement.Funktion == TAggregatFunktion::Anzahl
               ? QStringLiteral("Anzahl()")
               : QStringLiteral("Mittelwert(%1)").arg(aElement.Feld);
}

} // namespace

TDesignerFlaeche::TDesignerFlaeche(TDesignerDokument &aDokument, QWidget *aParent)
    : QWidget(aParent), FDokument(aDokument) {
    setObjectName(QStringLiteral("pbFlaeche"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAcceptDrops(true);
    connect(&FDokument, &TDesignerDokument::VorlageGeaendert, this,
            &TDesignerFlaeche::Neuberechnen);
    connect(&FDokument, &TDesignerDokument::AuswahlGeaendert, this,
            qOverload<>(&TDesignerFlaeche::update));
    Neuberechnen();
}

void TDesignerFlaeche::setZoom(int aProzent) {
    FZoom = std::clamp(aProzent, 50, 400);
    Neuberechnen();
}

double TDesignerFlaeche::PixelProMm() const {
    // Whole dots per inch, as the image the painter paints into has them.
    return std::round(FZoom / 100.0 * logicalDpiX()) / 25.4;
}

void TDesignerFlaeche::setRaster(bool aRaster) {
    FRaster = aRaster;
    update();
}

void TDesignerFlaeche::setWerkzeug(std::optional<TElement> aVorbild) {
    FWerkzeug = std::move(aVorbild);
    setCursor(FWerkzeug ? Qt::CrossCursor : Qt::ArrowCursor);
}

double TDesignerFlaeche::SeitenBreiteMm() const {
    return FDokument.Vorlage().Seite.GroesseMm().width();
}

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

QPointF TDesignerFlaeche::Mm(const QPointF &aPixel) const {
    return (aPixel - QPointF(Rand, Rand)) / PixelProMm();
}

QPointF TDesignerFlaeche::Pixel(const QPointF &aMm) const {
    return aMm * PixelProMm() + QPointF(Rand, Rand);
}

QRectF TDesignerFlaeche::PixelRechteck(const QRectF &aMm) const {
    return {Pixel(aMm.topLeft()), Pixel(aMm.bottomRight())};
}

QRectF TDesignerFlaeche::Kasten(const TBandLage &aLage, const TElement &aElement) const {
    return {FDokument.Vorlage().Seite.Raender.left() + aElement.X, aLage.Oben + aElement.Y,
            aElement.Breite, aElement.Hoehe};
}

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
    return QStringLiteral("%1: %2 mm, %3 mm")
        .arg(aBand)
        .arg(aMm.x(), 0, 'f', 1)
        .arg(aMm.y(), 0, 'f', 1);
}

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
QImage TDesignerFlaeche::Bild() const {
    if (!FBild.isNull())
        return FBild;
    const TVorlage &vorlage = FDokument.Vorlage();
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
            s.Umbruch = e.Umbruch;
            s.Linienstaerke = e.Linienstaerke;
            if (!e.Datei.isEmpty())
                s.Datei = QDir(vorlage.Ordner).filePath(e.Datei);
            seite.Elemente.append(s);
        }
    const QSize groesse = size() - QSize(2 * Rand, 2 * Rand);
    FBild = QImage(groesse.expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
    const int proMeter = qRound(PixelProMm() * 1000);
    FBild.setDotsPerMeterX(proMeter);
    FBild.setDotsPerMeterY(proMeter);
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
    klein.setPointSizeF(std::max(7.0, 8.0 * FZoom / 100));
    p.setFont(klein);
    const double links = vorlage.Seite.Raender.left();
    const double rechts = SeitenBreiteMm() - vorlage.Seite.Raender.right();
    for (const TBandLage &lage : Lagen()) {
        const QRectF streifen(Pixel({0, lage.Streifen}), Pixel({SeitenBreiteMm(), lage.Oben}));
        const bool aktuell = lage.Stelle == FDokument.AktuellesBand();
        p.fillRect(streifen, aktuell ? QColor(0xc9, 0xd6, 0xe8) : QColor(0xe6, 0xe8, 0xeb));
        p.setPen(QColor(0x33, 0x3a, 0x44));
        p.drawText(streifen.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   BandName(vorlage, lage.Stelle));
        const QRectF band(Pixel({0, lage.Oben}), Pixel({SeitenBreiteMm(), lage.Oben + lage.Hoehe}));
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
    p.drawLine(Pixel({links, 0}), Pixel({links, Mm(seite.bottomLeft()).y()}));
    p.drawLine(Pixel({rechts, 0}), Pixel({rechts, Mm(seite.bottomLeft()).y()}));

    p.drawImage(QPointF(Rand, Rand), Bild());

    // Empty texts and thin lines stay findable.
    p.setPen(QPen(QColor(0xa8, 0xb8, 0xcc), 1, Qt::DotLine));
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
        if (FDokument.Auswahl().size() == 1) {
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
    if (FDokument.Auswahl().size() != 1)
        return -1;
    const QList<QRectF> griffe =
        Griffe(PixelRechteck(ElementRechteck(FDokument.Auswahl().constFirst())));
    for (int i = 0; i < griffe.size(); ++i)
        if (griffe.at(i).adjusted(-2, -2, 2, 2).contains(aPixel))
            return i;
    return -1;
}

std::optional<TBandLage> TDesignerFlaeche::BandBei(const QPointF &aMm) const {
    for (const TBandLage &lage : Lagen())
        if (aMm.y() >= lage.Streifen && aMm.y() < lage.Oben + lage.Hoehe)
            return lage;
    return std::nullopt;
}

// A band's bottom edge, unless an item lies there: items win.
std::optional<TBandLage> TDesignerFlaeche::KanteBei(const QPointF &aMm) const {
    if (ElementBei(aMm))
        return std::nullopt;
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
    return FRaster ? std::round(aMm / FRasterMm) * FRasterMm : TDesignerDokument::Runden(aMm);
}

QPointF TDesignerFlaeche::ImBand(const TBandLage &aLage, const QPointF &aMm) const {
    return {aMm.x() - FDokument.Vorlage().Seite.Raender.left(), aMm.y() - aLage.Oben};
}

void TDesignerFlaeche::mousePressEvent(QMouseEvent *aEreignis) {
    if (aEreignis->button() != Qt::LeftButton)
        return;
    setFocus();
    const QPointF mm = Mm(aEreignis->position());
    FStart = FJetzt = mm;
    const auto lage = BandBei(mm);

    if (FWerkzeug) {
        if (lage) {
            const QPointF pos = ImBand(*lage, mm);
            TElement e = *FWerkzeug;
            e.X = Einrasten(pos.x());
            e.Y = Einrasten(pos.y());
            FDokument.Einfuegen(lage->Stelle, e);
        }
        setWerkzeug(std::nullopt);
        emit WerkzeugBenutzt();
        return;
    }

    ++FZiehId;
    FGriff = GriffBei(aEreignis->position());
    if (FGriff >= 0) {
        FZiehen = TZiehen::Groesse;
    } else if (const auto kante = KanteBei(mm)) {
        FZiehen = TZiehen::Bandhoehe;
        FZiehBand = *kante;
        FDokument.setAktuellesBand(kante->Stelle);
        return;
    } else if (const auto element = ElementBei(mm)) {
        QList<TElementStelle> auswahl = FDokument.Auswahl();
        if (aEreignis->modifiers() & Qt::ShiftModifier) {
            if (!auswahl.removeOne(*element))
                auswahl.append(*element);
            FDokument.setAuswahl(auswahl);
            FZiehen = TZiehen::Nichts;
            return;
        }
        if (!auswahl.contains(*element))
            FDokument.setAuswahl({*element});
        FZiehen = TZiehen::Bewegen;
    } else {
        if (lage)
            FDokument.setAktuellesBand(lage->Stelle);
        if (!(aEreignis->modifiers() & Qt::ShiftModifier))
            FDokument.setAuswahl({});
        FZiehen = TZiehen::Gummiband;
        return;
    }
    FUrsprung.clear();
    for (const TElementStelle &s : FDokument.Auswahl()) {
        const TElement *e = ElementAn(FDokument.Vorlage(), s);
        FUrsprung.append(QRectF(e->X, e->Y, e->Breite, e->Hoehe));
    }
}

void TDesignerFlaeche::mouseMoveEvent(QMouseEvent *aEreignis) {
    const QPointF mm = Mm(aEreignis->position());
    PositionMelden(mm);
    if (FZiehen == TZiehen::Nichts || !(aEreignis->buttons() & Qt::LeftButton)) {
        if (!FWerkzeug)
            setCursor(KanteBei(mm) ? Qt::SizeVerCursor : Qt::ArrowCursor);
        return;
    }
    ZiehenFortsetzen(mm);
}

void TDesignerFlaeche::ZiehenFortsetzen(const QPointF &aMm) {
    FJetzt = aMm;
    const QPointF d = aMm - FStart;
    const int id = ZiehIdBasis + FZiehId;
    switch (FZiehen) {
    case TZiehen::Nichts:
        return;
    case TZiehen::Gummiband:
        update();
        return;
    case TZiehen::Bandhoehe:
        FDokument.Aendern(
            QStringLiteral("Bandhöhe"),
            [&](TVorlage &v) {
                BandAn(v, FZiehBand.Stelle)->Hoehe =
                    std::max(1.0, Einrasten(FZiehBand.Hoehe + d.y()));
            },
            id);
        return;
    case TZiehen::Bewegen: {
        // The first item snaps to the grid; the others keep their distance to it.
        const QRectF &erstes = FUrsprung.constFirst();
        const double dx = Einrasten(erstes.x() + d.x()) - erstes.x();
        const double dy = Einrasten(erstes.y() + d.y()) - erstes.y();
        const QList<TElementStelle> auswahl = FDokument.Auswahl();
        FDokument.Aendern(
            QStringLiteral("Verschieben"),
            [&](TVorlage &v) {
                for (int i = 0; i < auswahl.size(); ++i) {
                    TElement *e = ElementAn(v, auswahl.at(i));
                    e->X = TDesignerDokument::Runden(FUrsprung.at(i).x() + dx);
                    e->Y = TDesignerDokument::Runden(FUrsprung.at(i).y() + dy);
                }
            },
            id);
        return;
    }
    case TZiehen::Groesse: {
        const QRectF alt = FUrsprung.constFirst();
        QRectF r = alt.normalized();
        // Handles 0..7 clockwise from the top left corner.
        if (FGriff == 0 || FGriff == 6 || FGriff == 7)
            r.setLeft(Einrasten(r.left() + d.x()));
        if (FGriff == 2 || FGriff == 3 || FGriff == 4)
            r.setRight(Einrasten(r.right() + d.x()));
        if (FGriff == 0 || FGriff == 1 || FGriff == 2)
            r.setTop(Einrasten(r.top() + d.y()));
        if (FGriff == 4 || FGriff == 5 || FGriff == 6)
            r.setBottom(Einrasten(r.bottom() + d.y()));
        r = r.normalized();
        const TElementStelle stelle = FDokument.Auswahl().constFirst();
        FDokument.Aendern(
            QStringLiteral("Größe ändern"),
            [&](TVorlage &v) {
                TElement *e = ElementAn(v, stelle);
                const bool linie = e->Art == TElementArt::Linie;
                // A line keeps its direction; boxes are at least the grid step.
                const double minimum = linie ? 0 : FRasterMm;
                const double breite = std::max(minimum, r.width());
                const double hoehe = std::max(minimum, r.height());
                e->X = TDesignerDokument::Runden(linie && alt.width() < 0 ? r.left() + breite
                                                                          : r.left());
                e->Y = TDesignerDokument::Runden(linie && alt.height() < 0 ? r.top() + hoehe
                                                                           : r.top());
                e->Breite = TDesignerDokument::Runden(alt.width() < 0 ? -breite : breite);
                e->Hoehe = TDesignerDokument::Runden(alt.height() < 0 ? -hoehe : hoehe);
            },
            id);
        return;
    }
    }
}

void TDesignerFlaeche::mouseReleaseEvent(QMouseEvent *aEreignis) {
    if (aEreignis->button() != Qt::LeftButton)
        return;
    if (FZiehen == TZiehen::Gummiband) {
        const QRectF gummi = QRectF(FStart, FJetzt).normalized();
        QList<TElementStelle> auswahl = aEreignis->modifiers() & Qt::ShiftModifier
                                            ? FDokument.Auswahl()
                                            : QList<TElementStelle>();
        if (gummi.width() > 0.5 || gummi.height() > 0.5)
            for (const TBandLage &lage : Lagen()) {
                const TBand *band = BandAn(FDokument.Vorlage(), lage.Stelle);
                for (int i = 0; i < band->Elemente.size(); ++i) {
                    const TElementStelle s{lage.Stelle, i};
                    if (Kasten(lage, band->Elemente.at(i)).normalized().intersects(gummi) &&
                        !auswahl.contains(s))
                        auswahl.append(s);
                }
            }
        FDokument.setAuswahl(auswahl);
    }
    FZiehen = TZiehen::Nichts;
    update();
}

void TDesignerFlaeche::keyPressEvent(QKeyEvent *aEreignis) {
    double dx = 0;
    double dy = 0;
    switch (aEreignis->key()) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    case Qt::Key_Escape:
        setWerkzeug(std::nullopt);
        emit WerkzeugBenutzt();
        return;
    default:
        QWidget::keyPressEvent(aEreignis);
        return;
    }
    if (FDokument.Auswahl().isEmpty())
        return;
    const double schritt = aEreignis->modifiers() & Qt::ControlModifier ? 0.1 : FRasterMm;
    if (aEreignis->modifiers() & Qt::ShiftModifier)
        FDokument.ElementeAendern(
            QStringLiteral("Größe ändern"),
            [&](TElement &e) {
                e.Breite = TDesignerDokument::Runden(std::max(0.1, e.Breite + dx * schritt));
                e.Hoehe = TDesignerDokument::Runden(std::max(0.0, e.Hoehe + dy * schritt));
            },
            PfeilId + 1);
    else
        FDokument.Verschieben(dx * schritt, dy * schritt, PfeilId);
}

void TDesignerFlaeche::PositionMelden(const QPointF &aMm) {
    const auto lage = BandBei(aMm);
    if (!lage) {
        emit MausPosition(QString());
        return;
    }
    const QPointF pos = ImBand(*lage, aMm);
    emit MausPosition(Positionstext(BandName(FDokument.Vorlage(), lage->Stelle),
                                    {pos.x(), std::max(0.0, pos.y())}));
}

void TDesignerFlaeche::dragEnterEvent(QDragEnterEvent *aEreignis) {
    if (aEreignis->mimeData()->hasFormat(FeldMime))
        aEreignis->acceptProposedAction();
}

void TDesignerFlaeche::dragMoveEvent(QDragMoveEvent *aEreignis) {
    const bool imBand = BandBei(Mm(aEreignis->position())).has_value();
    if (imBand && aEreignis->mimeData()->hasFormat(FeldMime))
        aEreignis->acceptProposedAction();
    else
        aEreignis->ignore();
}

void TDesignerFlaeche::dropEvent(QDropEvent *aEreignis) {
    const QPointF mm = Mm(aEreignis->position());
    const auto lage = BandBei(mm);
    const QString feld = QString::fromUtf8(aEreignis->mimeData()->data(FeldMime));
    if (!lage || feld.isEmpty())
        return;
    const QPointF pos = ImBand(*lage, mm);
    TElement e = NeuesElement(TElementArt::Feld, {Einrasten(pos.x()), Einrasten(pos.y())});
    e.Text = u'{' + feld + u'}';
    FDokument.Einfuegen(lage->Stelle, e);
    aEreignis->acceptProposedAction();
    setFocus();
}
