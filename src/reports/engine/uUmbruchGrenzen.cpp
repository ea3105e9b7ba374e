/*
 * Checks a template's band sizes against the room on the page and raises EVeltarisError with a
 * German message that names the band and the measure in mm. VorlagePruefen runs before pagination
 * and returns the room between page header and page footer. GewachsenPruefen then uses that room
 * as the limit for each grown band. SeitenzahlPruefen caps the page count. Every comparison allows
 * Toleranz, so heights that add up exactly to the room pass.
 */
#include "uUmbruchGrenzen.h"

#include "uErrors.h"

#include <QLocale>
#include <algorithm>

using UmbruchGrenzen::Toleranz;

namespace {

// "Das Band „Gruppenkopf Kurs“"
QString BandName(const TBand &aBand, const QString &aFeld = QString()) {
    const QString name = BandArtName(aBand.Art);
    // The group's field is appended to the band kind, so bands of different groups can be told
    // apart.
    return QStringLiteral("Das Band „%1“").arg(aFeld.isEmpty() ? name : name + u' ' + aFeld);
}

QString Platzmangel(double aPlatz) {
    // When header and footer leave negative room, the message shows 0.
    return QStringLiteral("zwischen Seitenkopf und Seitenfuß ist nur %1 Platz.")
        .arg(MmText(std::max(aPlatz, 0.0)));
}

void WachsendeZaehlen(const TBand &aBand, const QString &aFeld = QString()) {
    const auto wachsend = std::count_if(aBand.Elemente.cbegin(), aBand.Elemente.cend(),
                                        [](const TElement &e) { return e.IstText() && e.Wachsen; });
    // Only texts that can grow count here; texts fitted to their text are not limited.
    if (wachsend > UmbruchGrenzen::MeisteWachsendeTexte)
        throw EVeltarisError(QStringLiteral("%1 hat %2 wachsende Texte; erlaubt sind höchstens "
                                            "%3, denn jeder wird für jeden Datensatz neu "
                                            "gemessen.")
                                 .arg(BandName(aBand, aFeld))
                                 .arg(wachsend)
                                 .arg(UmbruchGrenzen::MeisteWachsendeTexte));
}

} // namespace

double VorlagePruefen(const TVorlage &aVorlage) {
    const TSeiteneinrichtung &s = aVorlage.Seite;
    const double papier = s.GroesseMm().height();
    // For example, A4 portrait, 297 mm high, with margins 20 and 15 leaves 262 mm. A page header
    // of 15 and a page footer of 10 then reduce the room to 237.
    double platz = papier - s.Raender.top() - s.Raender.bottom();
    if (platz <= Toleranz)
        throw EVeltarisError(
            QStringLiteral("Auf der Seite bleibt kein Platz: Das Papier ist %1 hoch, die Ränder "
                           "oben und unten sind %2 und %3.")
                .arg(MmText(papier), MmText(s.Raender.top()), MmText(s.Raender.bottom())));
    // Only the first band of each kind counts, since TVorlage::Band returns the first match.
    for (TBandArt art : {TBandArt::Seitenkopf, TBandArt::Seitenfuss})
        if (const TBand *band = aVorlage.Band(art))
            platz -= band->Hoehe;
    const auto pruefen = [platz](const QString &aWas, double aHoehe) {
        if (aHoehe > platz + Toleranz)
            throw EVeltarisError(
                QStringLiteral("%1 %2 hoch; %3").arg(aWas, MmText(aHoehe), Platzmangel(platz)));
    };
    for (const TBand &band : aVorlage.Baender) {
        WachsendeZaehlen(band);
        // Page header and footer are already subtracted from the room, so only the other bands are
        // compared with it.
        if (band.Art != TBandArt::Seitenkopf && band.Art != TBandArt::Seitenfuss)
            pruefen(BandName(band) + QStringLiteral(" ist"), band.Hoehe);
    }
    double wiederholt = 0;
    for (const TBandGruppe &gruppe : aVorlage.Gruppen) {
        for (const std::optional<TBand> *band : {&gruppe.Kopf, &gruppe.Fuss})
            if (*band) {
                WachsendeZaehlen(**band, gruppe.Feld);
                pruefen(BandName(**band, gruppe.Feld) + QStringLiteral(" ist"), (*band)->Hoehe);
            }
        // Repeated headers of all levels can stand together at the top of one page, so their
        // heights add up, and a detail band must still fit below them.
        if (gruppe.KopfWiederholen && gruppe.Kopf)
            wiederholt += gruppe.Kopf->Hoehe;
    }
    if (wiederholt > 0) {
        const TBand *detail = aVorlage.Band(TBandArt::Detail);
        pruefen(QStringLiteral("Die auf jeder Seite wiederholten Gruppenköpfe sind mit dem "
                               "Detailband zusammen"),
                wiederholt + (detail ? detail->Hoehe : 0));
    }
    return platz;
}

void GewachsenPruefen(const TBand &aBand, const QString &aText, int aRecord, double aHoehe,
                      double aPlatz) {
    if (aHoehe <= aPlatz + Toleranz)
        return;
    const QString wo =
        aRecord < 0 ? QString() : QStringLiteral(" beim %1. Datensatz").arg(aRecord + 1);
    throw EVeltarisError(QStringLiteral("%1 wächst mit dem Text „%2“%3 auf %4; %5")
                             .arg(BandName(aBand), aText, wo, MmText(aHoehe), Platzmangel(aPlatz)));
}

void SeitenzahlPruefen(int aSeiten) {
    // Exactly MeisteSeiten pages is still allowed.
    if (aSeiten <= UmbruchGrenzen::MeisteSeiten)
        return;
    throw EVeltarisError(
        QStringLiteral("Der Report würde mehr als %1 Seiten lang; so viele druckt Veltaris "
                       "nicht. Bitte die Vorlage und die Druckbedingungen prüfen.")
            .arg(
                QLocale(QLocale::German, QLocale::Germany).toString(UmbruchGrenzen::MeisteSeiten)));
}
