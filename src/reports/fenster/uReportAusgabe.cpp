#include "uReportAusgabe.h"

#include "uDlgHelper.h"
#include "uDruckerAusgabe.h"
#include "uErrors.h"
#include "uLogfile.h"
#include "uMaler.h"
#include "uPdfAusgabe.h"
#include "uVorlageNamen.h"
#include "uVorschau.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>

namespace {

using VorlageNamen::Bildschirm;
using VorlageNamen::Drucker;

// A device the engine's list names.
bool Bekannt(const QString &aGeraet) {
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
                    const QString &aGeraet, const QString &aPdfDatei, QWidget *aOwner) {
    const QString geraet = WirksamesGeraet(aVorlage, aGeraet);
    for (const QString &hinweis : BildHinweise(aVorlage))
        ProtokollZeile(hinweis);
    if (geraet == Drucker) {
        TDruckerAusgabe::Drucken(aVorlage, aPipeline, aOwner);
        return;
    }
    if (geraet == Bildschirm) {
        TVorschau::Zeigen(aVorlage, aPipeline, aPdfDatei, aOwner);
        return;
    }
    // A fresh test or user profile may not have a documents folder yet.
    QDir().mkpath(QFileInfo(aPdfDatei).absolutePath());
    TPdfAusgabe::Schreiben(aVorlage, aPipeline, aPdfDatei);
    ProtokollZeile(
        QStringLiteral("Report als PDF gespeichert: %1").arg(QDir::toNativeSeparators(aPdfDatei)));
    // Tests open nothing on the desktop.
    if (!TDialogSeam::IsActive())
        QDesktopServices::openUrl(QUrl::fromLocalFile(aPdfDatei));
}
