/*
 * Keeps items inside their band. Einpassen shifts new items as one group into the band and the
 * page margins. ImBandHalten pushes items of changed bands off negative coordinates and grows each
 * band below them, while Versatz clamps a move. All of them measure through Entwurfskasten, so a
 * text fitted to itself is measured as print measures it, and all round positions through
 * TDesignerDokument::Runden.
 */
#include "uEinpassen.h"

#include "uDesignerDokument.h"
#include "uPdfAusgabe.h"
#include "uVorlageNamen.h"

#include <algorithm>
#include <cmath>

namespace {

// Where a span that starts at aAnfang and is aLaenge long must start to end within aPlatz:
// no later than it starts now, no earlier than 0, on a tenth of a millimetre.
double Anfang(double aAnfang, double aLaenge, double aPlatz) {
    // The 1e-6 keeps an exact tenth from flooring one lower through float error. A space of 180
    // and a length of 50.03 give 129.9; a group wider than the space gets a negative limit, which
    // is clamped to 0.
    const double spaetestens = std::floor((aPlatz - aLaenge) * 10 + 1e-6) / 10;
    return std::max(0.0, std::min(aAnfang, spaetestens));
}

// Up to the next tenth: a band a hair lower than its item would cut it off.
double Aufgerundet(double aMm) {
    // 12.31 becomes 12.4, while the 1e-6 keeps 12.3 itself from rounding up to 12.4.
    return std::ceil(aMm * 10 - 1e-6) / 10;
}

} // namespace

QString Entwurfstext(const TElement &aElement) {
    if (aElement.Art != TElementArt::Aggregat)
        return aElement.Text;
    // Only the mean names its field in the brackets; every other function shows empty ones.
    const QString feld = aElement.Funktion == TAggregatFunktion::Mittel ? aElement.Feld : QString();
    return VorlageNamen::TextVon(VorlageNamen::Funktionen, aElement.Funktion) + u'(' + feld + u')';
}

QRectF Entwurfskasten(const TElement &aElement) {
    if (aElement.Angepasst())
        return AngepassterKasten(aElement, Entwurfstext(aElement), TPdfAusgabe::Messer());
    return {aElement.X, aElement.Y, aElement.Breite, aElement.Hoehe};
}

void Einpassen(TVorlage &aVorlage, const TBandStelle &aBand, QList<TElement> &aElemente) {
    TBand *band = BandAn(aVorlage, aBand);
    if (!band || aElemente.isEmpty())
        return;
    // A default QRectF is null, and a union with a null rect yields the other rect, so the box
    // starts as the first item's box.
    QRectF kasten;
    for (const TElement &e : std::as_const(aElemente))
        kasten |= Entwurfskasten(e).normalized();
    const TSeiteneinrichtung &seite = aVorlage.Seite;
    const double breite = seite.GroesseMm().width() - seite.Raender.left() - seite.Raender.right();
    // The band grows to the group's height first, so the vertical fit below only moves the group
    // up and never past the band's top.
    band->Hoehe = std::max(band->Hoehe, kasten.height());
    const double dx = Anfang(kasten.left(), kasten.width(), breite) - kasten.left();
    const double dy = Anfang(kasten.top(), kasten.height(), band->Hoehe) - kasten.top();
    for (TElement &e : aElemente) {
        e.X = TDesignerDokument::Runden(e.X + dx);
        e.Y = TDesignerDokument::Runden(e.Y + dy);
    }
}

void Einpassen(TVorlage &aVorlage, const TBandStelle &aBand, TElement &aElement) {
    QList<TElement> elemente{aElement};
    Einpassen(aVorlage, aBand, elemente);
    aElement = elemente.constFirst();
}

void ImBandHalten(TVorlage &aVorlage, const TVorlage &aVorher) {
    for (const TBandStelle &stelle : BandFolge(aVorlage)) {
        TBand *band = BandAn(aVorlage, stelle);
        const TBand *vorher = BandAn(aVorher, stelle);
        if (vorher && *vorher == *band)
            continue;
        for (TElement &e : band->Elemente) {
            QRectF kasten = Entwurfskasten(e).normalized();
            const double dx = std::max(0.0, -kasten.left());
            const double dy = std::max(0.0, -kasten.top());
            e.X = TDesignerDokument::Runden(e.X + dx);
            e.Y = TDesignerDokument::Runden(e.Y + dy);
            kasten.translate(dx, dy);
            if (kasten.bottom() > band->Hoehe + 1e-6)
                band->Hoehe = Aufgerundet(kasten.bottom());
        }
    }
}

QPointF Versatz(const TVorlage &aVorlage, const QList<TElementStelle> &aElemente,
                QPointF aVersatz) {
    for (const TElementStelle &stelle : aElemente)
        if (const TElement *e = ElementAn(aVorlage, stelle)) {
            const QRectF kasten = Entwurfskasten(*e).normalized();
            // An item 3 mm from the left with a requested move of -5 allows only -3; positive
            // parts pass unchanged.
            aVersatz.rx() = std::max(aVersatz.x(), std::min(0.0, -kasten.left()));
            aVersatz.ry() = std::max(aVersatz.y(), std::min(0.0, -kasten.top()));
        }
    return aVersatz;
}
