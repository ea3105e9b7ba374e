/*
 * A scroll area that holds the designer canvas and draws two millimetre rulers in margins it
 * reserves above and left of the viewport. The top ruler ticks the page width once. The left ruler
 * ticks each band separately, restarting at 0 at every band's top, using the band layouts the
 * canvas reports. Both rulers line up with the canvas' current position in the viewport, so they
 * repaint when the canvas resizes (seen through an event filter) and whenever the content scrolls.
 */
#include "uDesignerAnsicht.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

// A ruler strip drawn entirely in paintEvent from the canvas' scale and offset; it keeps no tick
// state of its own.
class TDesignerLineal : public QWidget {
public:
    TDesignerLineal(Qt::Orientation aRichtung, TDesignerFlaeche &aFlaeche, QWidget *aParent)
        : QWidget(aParent), FRichtung(aRichtung), FFlaeche(aFlaeche) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        p.setPen(palette().color(QPalette::ButtonText));
        QFont schrift = font();
        schrift.setPointSizeF(7);
        p.setFont(schrift);
        // The canvas' offset in the viewport, which the ruler lines up with.
        const QPoint versatz = FFlaeche.pos();
        if (FRichtung == Qt::Horizontal) {
            Striche(p, versatz.x(), 0, FFlaeche.SeitenBreiteMm());
        } else {
            // Each band layout gives the canvas millimetre of the band's top (Oben) and its
            // height, so labels count from that band's top edge.
            for (const TBandLage &lage : FFlaeche.Lagen())
                Striche(p, versatz.y(), lage.Oben, lage.Hoehe);
        }
    }

private:
    // Ticks for aLaenge millimetres starting at canvas millimetre aStart, labelled from 0.
    void Striche(QPainter &aPainter, int aVersatz, double aStart, double aLaenge) {
        // Below 3 pixels per millimetre, single-millimetre ticks would crowd, so only multiples of
        // 5 are drawn.
        const double proMm = FFlaeche.PixelProMm();
        const int dicke = FRichtung == Qt::Horizontal ? height() : width();
        // Inclusive of the truncated length: a 210 mm page gets ticks for 0 through 210.
        for (int mm = 0; mm <= int(aLaenge); ++mm) {
            const bool zehn = mm % 10 == 0;
            const bool fuenf = mm % 5 == 0;
            if (!fuenf && proMm < 3)
                continue;
            // The canvas pixel of the millimetre plus the canvas' offset in the viewport, which
            // turns negative as the content scrolls.
            const double lage =
                aVersatz + (FRichtung == Qt::Horizontal ? FFlaeche.Pixel({aStart + mm, 0}).x()
                                                        : FFlaeche.Pixel({0, aStart + mm}).y());
            // With the 22 px ruler this gives 11 px at each 10 mm, 7 px at each 5 mm and 4 px for
            // the others.
            const int laenge = zehn ? dicke / 2 : fuenf ? dicke / 3 : dicke / 5;
            if (FRichtung == Qt::Horizontal) {
                aPainter.drawLine(QPointF(lage, dicke - laenge), QPointF(lage, dicke));
                // At coarse scales only every 20 mm is labelled, so the numbers do not overlap.
                if (zehn && (mm % 20 == 0 || proMm >= 3))
                    aPainter.drawText(QPointF(lage + 2, dicke / 2.0), QString::number(mm));
            } else {
                aPainter.drawLine(QPointF(dicke - laenge, lage), QPointF(dicke, lage));
                // The label sits just above its tick, so the one for 0 would fall into the band
                // above and is skipped.
                if (zehn && mm > 0)
                    aPainter.drawText(QPointF(1, lage - 1), QString::number(mm));
            }
        }
    }

    Qt::Orientation FRichtung;
    TDesignerFlaeche &FFlaeche;
};

TDesignerAnsicht::TDesignerAnsicht(TDesignerDokument &aDokument, QWidget *aParent)
    : QScrollArea(aParent), FDokument(aDokument), FFlaeche(new TDesignerFlaeche(aDokument)) {
    setObjectName(QStringLiteral("scFlaeche"));
    setWidget(FFlaeche);
    setBackgroundRole(QPalette::Mid);
    // The margins leave a LinealBreite strip above and left of the viewport; the rulers are
    // children of the scroll area, not of the viewport, so they stay put while the content
    // scrolls.
    setViewportMargins(LinealBreite, LinealBreite, 0, 0);
    FOben = new TDesignerLineal(Qt::Horizontal, *FFlaeche, this);
    FLinks = new TDesignerLineal(Qt::Vertical, *FFlaeche, this);
    // A zoom or a band's new height resizes the canvas; the rulers follow.
    FFlaeche->installEventFilter(this);
}

bool TDesignerAnsicht::eventFilter(QObject *aObjekt, QEvent *aEreignis) {
    if (aObjekt == FFlaeche && aEreignis->type() == QEvent::Resize) {
        FOben->update();
        FLinks->update();
    }
    return QScrollArea::eventFilter(aObjekt, aEreignis);
}

// The page width in pixels at 100 % is millimetres × logicalDpiX / 25.4, and the free width is the
// viewport minus the canvas' Rand on both sides. For example, a 210 mm page at 96 dpi is about
// 793.7 px; with 760 px free this gives floor(95.75) = 95.
int TDesignerAnsicht::SeitenbreitenZoom() const {
    const double breite = FFlaeche->SeitenBreiteMm() * FFlaeche->logicalDpiX() / 25.4;
    const int frei = viewport()->width() - 2 * TDesignerFlaeche::Rand;
    return int(std::floor(100.0 * frei / breite));
}

void TDesignerAnsicht::resizeEvent(QResizeEvent *aEreignis) {
    // The base class lays out the viewport first; the rulers then take the strips beside its new
    // geometry.
    QScrollArea::resizeEvent(aEreignis);
    const QRect v = viewport()->geometry();
    FOben->setGeometry(v.left(), v.top() - LinealBreite, v.width(), LinealBreite);
    FLinks->setGeometry(v.left() - LinealBreite, v.top(), LinealBreite, v.height());
}

void TDesignerAnsicht::mousePressEvent(QMouseEvent *aEreignis) {
    // The base handling runs first. Shift keeps the selection, so it can be extended.
    QScrollArea::mousePressEvent(aEreignis);
    if (aEreignis->button() == Qt::LeftButton && !(aEreignis->modifiers() & Qt::ShiftModifier))
        FDokument.setAuswahl({});
}

void TDesignerAnsicht::scrollContentsBy(int aDx, int aDy) {
    // Scrolling moves the canvas but not the rulers, so their ticks must be redrawn.
    QScrollArea::scrollContentsBy(aDx, aDy);
    FOben->update();
    FLinks->update();
}
