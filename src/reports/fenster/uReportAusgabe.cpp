/*
 * Sends a report to the screen, the printer or a PDF file. WirksamesGeraet settles the device.
 * ReportAusgeben logs each hint from BildHinweise and then hands off to TDruckerAusgabe, TVorschau
 * or the PDF helpers.
 */
#include "uReportAusgabe.h"

#include "uDruckerAusgabe.h"
#include "uEMailVersand.h"
#include "fmxProtokoll.h"
#include "uLogfile.h"
#include "uMaler.h"
#include "uPdfAblage.h"
#include "uVorlageNamen.h"
#include "uVorschau.h"

#include <algorithm>

namespace {

using VorlageNamen::Bildschirm;
using VorlageNamen::Drucker;

// A device the engine's list names.
bool Bekannt(const QString &aGeraet) {
    // A name missing from VorlageNamen::Geraete counts as unknown, so any other name falls back to
    // the template's device.
    return std::any_of(VorlageNamen::Geraete.begin(), VorlageNamen::Geraete.end(),
                       [&](const VorlageNamen::TGeraet &g) { return g.Name == aGeraet; });
}

} // namespace

QString WirksamesGeraet(const TVorlage &aVorlage, const QString &aGeraet) {
    if (Bekannt(aGeraet))
        return aGeraet;
    return Bekannt(aVorlage.Geraet) ? aVorlage.Geraet : Bildschirm.toString();
}

void ReportAusgeben(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                    const QString &aGeraet, const TPdfZiel &aPdf, QWidget *aOwner) {
    const QString geraet = WirksamesGeraet(aVorlage, aGeraet);
    for (const QString &hinweis : BildHinweise(aVorlage))
        ProtokollHinweis(hinweis);
    // The result of Drucken, false for a cancelled dialog, is not used: a cancelled print needs no
    // message.
    if (geraet == Drucker) {
        TDruckerAusgabe::Drucken(aVorlage, aPipeline, aOwner);
        return;
    }
    if (geraet == Bildschirm) {
        TVorschau::Zeigen(aVorlage, aPipeline, aPdf, aOwner);
        return;
    }
    // Anything left is the PDF device. NeueDatei picks a name that is not taken before anything is
    // written.
    const QString datei = aPdf.NeueDatei();
    PdfSchreiben(aVorlage, aPipeline, datei, aOwner);
    // If PdfSchreiben throws, neither the mail program nor the window is reached.
    if (aPdf.PerEMail)
        PerEMailVersenden(datei);
    else
        PdfAblageZeigen(datei);
}
