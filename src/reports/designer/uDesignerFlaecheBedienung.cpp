/*
 * Turns mouse, key and drop input on the canvas into selection changes and template edits through
 * the document. A left press picks the drag mode in this priority: armed tool, resize handle, band
 * edge, item, empty area. It also copies the template into FVorDemZiehen. Each move recomputes the
 * whole edit from the press point and that copy, not from the previous move, and sends it to
 * Aendern under the drag's id. Release completes a rubber-band selection and ends the drag, while
 * Escape writes the copy back under the same id.
 */
#include "uDesignerFlaeche.h"

#include "uEinpassen.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

// The canvas's mouse, keyboard and drop handling: selecting, dragging, tools and fields.

namespace {

constexpr int PfeilId = 1;        // arrow-key moves in a row are one undo step
// FZiehId grows on every press and starts at 0, so drag ids start at 1001 and never meet PfeilId
// or PfeilId + 1.
constexpr int ZiehIdBasis = 1000; // each mouse drag is one undo step of its own

} // namespace

void TDesignerFlaeche::mousePressEvent(QMouseEvent *aEreignis) {
    // Right clicks are left to contextMenuEvent.
    if (aEreignis->button() != Qt::LeftButton)
        return;
    // Focus lets arrow keys and Escape reach keyPressEvent after a click.
    setFocus();
    const QPointF mm = Mm(aEreignis->position());
    FStart = FJetzt = mm;
    const auto lage = BandBei(mm);

    // With a tool armed, the click places the item only inside a band. The tool is put away and
    // WerkzeugBenutzt is sent either way.
    if (FWerkzeug) {
        if (lage)
            Ablegen(*lage, mm, *FWerkzeug);
        setWerkzeug(std::nullopt);
        emit WerkzeugBenutzt();
        return;
    }

    // A new id on every press keeps consecutive drags from merging into one undo step.
    ++FZiehId;
    FVorDemZiehen = FDokument.Vorlage();
    // Handles are tested first, in pixels; they can stick out of the box and win over the edge and
    // item tests.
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
        // Shift-click toggles the item in the selection and starts no drag.
        if (aEreignis->modifiers() & Qt::ShiftModifier) {
            if (!auswahl.removeOne(*element))
                auswahl.append(*element);
            FDokument.setAuswahl(auswahl);
            FZiehen = TZiehen::Nichts;
            return;
        }
        // Pressing an already selected item keeps a multi-selection, so all of its items move
        // together.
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
    // FUrsprung runs parallel to Auswahl; ZiehenFortsetzen indexes both with the same i, and snaps
    // only the first entry.
    FUrsprung.clear();
    for (const TElementStelle &s : FDokument.Auswahl()) {
        const TElement *e = ElementAn(FDokument.Vorlage(), s);
        FUrsprung.append(QRectF(e->X, e->Y, e->Breite, e->Hoehe));
    }
}

void TDesignerFlaeche::mouseMoveEvent(QMouseEvent *aEreignis) {
    const QPointF mm = Mm(aEreignis->position());
    PositionMelden(mm);
    // Without a drag, or with the left button released outside the widget, only the hover cursor
    // changes. An armed tool keeps its crosshair.
    if (FZiehen == TZiehen::Nichts || !(aEreignis->buttons() & Qt::LeftButton)) {
        if (!FWerkzeug)
            setCursor(KanteBei(mm) ? Qt::SizeVerCursor : Qt::ArrowCursor);
        return;
    }
    ZiehenFortsetzen(mm);
}

void TDesignerFlaeche::ZiehenFortsetzen(const QPointF &aMm) {
    FJetzt = aMm;
    // d is the total offset since the press, not since the last move.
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
                // Example: a 20 mm band dragged down 3.4 mm with a 1 mm grid becomes 23 mm;
                // dragged up 25 mm it stops at the 1 mm minimum.
                BandAn(v, FZiehBand.Stelle)->Hoehe =
                    std::max(1.0, Einrasten(FZiehBand.Hoehe + d.y()));
            },
            id);
        return;
    case TZiehen::Bewegen: {
        // The first item snaps to the grid; the others keep their distance to it. Together
        // they stop at the band's top and left edge.
        const QRectF &erstes = FUrsprung.constFirst();
        const QList<TElementStelle> auswahl = FDokument.Auswahl();
        // Example: the first item at x 12.3 dragged 4.0 mm right with a 1 mm grid snaps to 16, so
        // every item moves 3.7 mm.
        const QPointF v = Versatz(FVorDemZiehen, auswahl,
                                  {Einrasten(erstes.x() + d.x()) - erstes.x(),
                                   Einrasten(erstes.y() + d.y()) - erstes.y()});
        FDokument.Aendern(
            QStringLiteral("Verschieben"),
            [&](TVorlage &aVorlage) {
                // Heights are reset from the copy on each step, as BandhoehenVonVorher explains.
                BandhoehenVonVorher(aVorlage, auswahl);
                for (int i = 0; i < auswahl.size(); ++i) {
                    TElement *e = ElementAn(aVorlage, auswahl.at(i));
                    e->X = TDesignerDokument::Runden(FUrsprung.at(i).x() + v.x());
                    e->Y = TDesignerDokument::Runden(FUrsprung.at(i).y() + v.y());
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
        // Normalizing after the edge moves lets an edge pulled past the opposite one flip the box.
        r = r.normalized();
        // Pulled past the band's top or left edge, the box ends there.
        r.setLeft(std::max(r.left(), std::min(0.0, r.right())));
        r.setTop(std::max(r.top(), std::min(0.0, r.bottom())));
        const TElementStelle stelle = FDokument.Auswahl().constFirst();
        FDokument.Aendern(
            QStringLiteral("Größe ändern"),
            [&](TVorlage &v) {
                BandhoehenVonVorher(v, {stelle});
                TElement *e = ElementAn(v, stelle);
                const bool linie = e->Art == TElementArt::Linie;
                // A line keeps its direction; boxes are at least the grid step.
                const double minimum = linie ? 0 : FRasterMm;
                const double breite = std::max(minimum, r.width());
                const double hoehe = std::max(minimum, r.height());
                // A line stored running left keeps that sign. Example: X 40, Breite -20 (20..40)
                // resized to 20..45 gives X 45, Breite -25.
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

// A band grown during a drag shrinks back when the items go back up: each step of the drag
// starts from the heights before it, and the document grows them again as far as needed.
void TDesignerFlaeche::BandhoehenVonVorher(TVorlage &aVorlage,
                                           const QList<TElementStelle> &aElemente) const {
    // A band missing from the copy keeps its current height.
    for (const TElementStelle &s : aElemente)
        if (const TBand *vorher = BandAn(FVorDemZiehen, s.Band))
            BandAn(aVorlage, s.Band)->Hoehe = vorher->Hoehe;
}

void TDesignerFlaeche::mouseReleaseEvent(QMouseEvent *aEreignis) {
    if (aEreignis->button() != Qt::LeftButton)
        return;
    if (FZiehen == TZiehen::Gummiband) {
        const QRectF gummi = QRectF(FStart, FJetzt).normalized();
        QList<TElementStelle> auswahl = aEreignis->modifiers() & Qt::ShiftModifier
                                            ? FDokument.Auswahl()
                                            : QList<TElementStelle>();
        // A rubber band under 0.5 mm both ways is a plain click: no items are added, so the
        // selection is the one the press left.
        if (gummi.width() > 0.5 || gummi.height() > 0.5)
            for (const TBandLage &lage : Lagen()) {
                const TBand *band = BandAn(FDokument.Vorlage(), lage.Stelle);
                for (int i = 0; i < band->Elemente.size(); ++i) {
                    const TElementStelle s{lage.Stelle, i};
                    // Any overlap selects, across all bands; items already selected are not added
                    // twice.
                    if (Kasten(lage, band->Elemente.at(i)).normalized().intersects(gummi) &&
                        !auswahl.contains(s))
                        auswahl.append(s);
                }
            }
        FDokument.setAuswahl(auswahl);
    }
    // Ends every kind of drag; the edits made during it stay in the template.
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
        Abbrechen();
        return;
    default:
        QWidget::keyPressEvent(aEreignis);
        return;
    }
    if (FDokument.Auswahl().isEmpty())
        return;
    // The step is 0.1 mm with Ctrl, else the grid step. With Shift, Right and Down grow the width
    // and height and Left and Up shrink them. Width stops at 0.1 mm and height at 0, fitted texts
    // are skipped, and PfeilId + 1 keeps resizes a separate undo step from moves.
    const double schritt = aEreignis->modifiers() & Qt::ControlModifier ? 0.1 : FRasterMm;
    if (aEreignis->modifiers() & Qt::ShiftModifier)
        FDokument.ElementeAendern(
            QStringLiteral("Größe ändern"),
            [&](TElement &e) {
                if (e.Angepasst())
                    return;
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
        // Outside every band the status text is cleared.
        emit MausPosition(QString());
        return;
    }
    const QPointF pos = ImBand(*lage, aMm);
    emit MausPosition(Positionstext(BandName(FDokument.Vorlage(), lage->Stelle),
                                    {pos.x(), std::max(0.0, pos.y())}));
}

void TDesignerFlaeche::dragEnterEvent(QDragEnterEvent *aEreignis) {
    // Entering accepts any field drag; dragMoveEvent then refuses points outside the bands.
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
    // The payload is read as a UTF-8 field name and wrapped in braces, e.g. Kursbez becomes
    // {Kursbez}; an empty name drops nothing.
    const QString feld = QString::fromUtf8(aEreignis->mimeData()->data(FeldMime));
    if (!lage || feld.isEmpty())
        return;
    TElement e = NeuesElement(TElementArt::Feld);
    e.Text = u'{' + feld + u'}';
    Ablegen(*lage, mm, e);
    aEreignis->acceptProposedAction();
    setFocus();
}

void TDesignerFlaeche::Ablegen(const TBandLage &aLage, const QPointF &aMm, TElement aElement) {
    const QPointF pos = ImBand(aLage, aMm);
    // The position is snapped in band coordinates, relative to the left margin and the band's top.
    aElement.X = Einrasten(pos.x());
    aElement.Y = Einrasten(pos.y());
    // Its stored box is then the one it shows, which is what has to fit into the band.
    if (aElement.Angepasst()) {
        const QRectF kasten = Entwurfskasten(aElement);
        aElement.Breite = kasten.width();
        aElement.Hoehe = kasten.height();
    }
    FDokument.Einfuegen(aLage.Stelle, aElement);
}

void TDesignerFlaeche::Abbrechen() {
    if (FZiehen == TZiehen::Nichts) {
        // With no drag, WerkzeugBenutzt is sent even when no tool was armed.
        setWerkzeug(std::nullopt);
        emit WerkzeugBenutzt();
        return;
    }
    // Back to the template the drag began with: merged into the drag's own step, the step
    // then changes nothing and leaves the undo stack.
    const TVorlage vorher = FVorDemZiehen;
    FDokument.Aendern(
        QStringLiteral("Abbrechen"), [&](TVorlage &v) { v = vorher; }, ZiehIdBasis + FZiehId);
    FZiehen = TZiehen::Nichts;
    update();
}

void TDesignerFlaeche::contextMenuEvent(QContextMenuEvent *aEreignis) {
    // A right click off every item shows no menu. On an unselected item, that item alone becomes
    // the selection; a selected one keeps the whole selection.
    const auto stelle = ElementBei(Mm(aEreignis->pos()));
    if (!stelle)
        return;
    if (!FDokument.Auswahl().contains(*stelle))
        FDokument.setAuswahl({*stelle});
    emit Kontextmenue(aEreignis->globalPos());
}
