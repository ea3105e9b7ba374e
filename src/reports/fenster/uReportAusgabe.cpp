#include "uReportAusgabe.h"

#include "uDlgHelper.h"
#include "uDruckerAusgabe.h"
#include "uErrors.h"
#include "uLogfile.h"
#include "uMaler.h"
#include "uPdfAusgabe.h"
#include "uVorschau.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString Screen = QStringLiteral("Screen");
const QString Printer = QStringLiteral("Printer");
const QString Pdf = QStringLiteral("PDF");

bool Bekannt(const QString &aGeraet) {
    return aGeraet == Screen || aGeraet == Printer || aGeraet == Pdf;
}

} // namespace

QString WirksamesGeraet(const TVorlage &aVorlage, const QString &aGeraet) {
    if (Bekannt(aGeraet))
        return aGeraet;
    return Bekannt(aVorlage.Geraet) ? aVorlage.Geraet : Screen;
}

void ReportAusgeben(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                    const QString &aGeraet, const QString &aPdfDatei, QWidget *aOwner) {
    const QString geraet = WirksamesGeraet(aVorlage, aGeraet);
    for (const QString &hinweis : BildHinweise(aVorlage))
        ProtokollZeile(hinweis);
    if (geraet == Printer) {
        TDruckerAusgabe::Drucken(aVorlage, aPipeline, aOwner);
        return;
    }
    if (geraet == Screen) {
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
