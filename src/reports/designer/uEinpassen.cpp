#include "uEinpassen.h"

#include "uDesignerDokument.h"

#include <QRectF>
#include <algorithm>
#include <cmath>

namespace {

// Where a span that starts at aAnfang and is aLaenge long must start to end within aPlatz:
// no later than it starts now, no earlier than 0, on a tenth of a millimetre.
double Anfang(double aAnfang, double aLaenge, double aPlatz) {
    const double spaetestens = std::floor((aPlatz - aLaenge) * 10 + 1e-6) / 10;
    return std::max(0.0, std::min(aAnfang, spaetestens));
}

} // namespace

void Einpassen(TVorlage &aVorlage, const TBandStelle &aBand, TElement &aElement) {
    TBand *band = BandAn(aVorlage, aBand);
    if (!band)
        return;
    // A line may run left or up from its point; its box is what has to fit.
    const QRectF kasten =
        QRectF(aElement.X, aElement.Y, aElement.Breite, aElement.Hoehe).normalized();
    const TSeiteneinrichtung &seite = aVorlage.Seite;
    const double breite = seite.GroesseMm().width() - seite.Raender.left() - seite.Raender.right();
    band->Hoehe = std::max(band->Hoehe, kasten.height());
    aElement.X = TDesignerDokument::Runden(
        aElement.X + Anfang(kasten.left(), kasten.width(), breite) - kasten.left());
    aElement.Y = TDesignerDokument::Runden(
        aElement.Y + Anfang(kasten.top(), kasten.height(), band->Hoehe) - kasten.top());
}
