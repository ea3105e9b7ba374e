#include "uDruckerAusgabe.h"

#include "uErrors.h"
#include "uMaler.h"
#include "uReportFortschritt.h"
#include "uUmbruch.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// aSchritt on the report's layout, with a progress window in front of aOwner.
template <typename TSchritt>
auto Gesetzt(const TVorlage &aVorlage, const TReportPipeline &aPipeline, const TTextMesser &aMesser,
             QWidget *aOwner, TSchritt aSchritt) {
    TReportFortschritt fortschritt(aOwner);
    TUmbruch umbruch(aVorlage, aPipeline, aMesser);
    umbruch.setAbbruch(fortschritt.Frage());
    return aSchritt(umbruch);
}

std::function<bool(QPrinter &)> &Dialog() {
    static std::function<bool(QPrinter &)> dialog;
    return dialog;
}

bool Fragen(QPrinter &aPrinter, qsizetype aSeiten, QWidget *aOwner) {
    if (Dialog())
        return Dialog()(aPrinter);
    QPrintDialog dialog(&aPrinter, aOwner);
    dialog.setWindowTitle(QStringLiteral("Report drucken"));
    dialog.setMinMax(1, int(aSeiten));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

void TDruckerAusgabe::Einrichten(const TVorlage &aVorlage, QPrinter &aPrinter) {
    const TSeiteneinrichtung &seite = aVorlage.Seite;
    const QPageSize papier = seite.Papier == QPageSize::Custom
                                 ? QPageSize(seite.EigeneGroesse, QPageSize::Millimeter)
                                 : QPageSize(seite.Papier);
    aPrinter.setDocName(aVorlage.Dokumentname.isEmpty() ? QStringLiteral("Report")
                                                        : aVorlage.Dokumentname);
    // The page model holds paper coordinates: the painter's origin is the paper corner.
    aPrinter.setFullPage(true);
    aPrinter.setPageLayout(QPageLayout(papier,
                                       seite.Quer ? QPageLayout::Landscape : QPageLayout::Portrait,
                                       QMarginsF(), QPageLayout::Millimeter));
}

bool TDruckerAusgabe::Drucken(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                              QWidget *aOwner) {
    QPrinter printer(QPrinter::HighResolution);
    Einrichten(aVorlage, printer);
    // A first layout gives the page count for the dialog's page range.
    const TGeraeteMesser vorMesser(&printer);
    const int vorher = Gesetzt(aVorlage, aPipeline, vorMesser, aOwner,
                               [](const TUmbruch &aUmbruch) { return aUmbruch.Seitenzahl(); });
    if (!Fragen(printer, vorher, aOwner))
        return false;

    // The dialog may have chosen another printer with other metrics.
    const TGeraeteMesser messer(&printer);
    const TSeitenModell modell =
        Gesetzt(aVorlage, aPipeline, messer, aOwner,
                [](const TUmbruch &aUmbruch) { return aUmbruch.Umbrechen(); });
    qsizetype von = 0;
    qsizetype bis = modell.Seiten.size() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        von = printer.fromPage() - 1;
        bis = qMin<qsizetype>(bis, printer.toPage() - 1);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        throw EVeltarisError(printer.printerName().isEmpty()
                                 ? QStringLiteral("Es ist kein Drucker eingerichtet!")
                                 : QStringLiteral("Der Drucker %1 konnte nicht gestartet werden!")
                                       .arg(printer.printerName()));
    // Painted pages belong to the print system: Qt cannot take back a job once begun, so
    // the report can be stopped only while it is laid out.
    const TMaler maler(painter);
    for (qsizetype i = von; i <= bis; ++i) {
        if (i > von)
            printer.newPage();
        maler.SeiteMalen(modell.Seiten.at(i));
    }
    painter.end();
    return true;
}

void TDruckerAusgabe::setDialog(std::function<bool(QPrinter &)> aDialog) {
    Dialog() = std::move(aDialog);
}
