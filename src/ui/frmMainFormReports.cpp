// The report side of the main window: "Report drucken".

#include "frmMainForm.h"
#include "uDlgHelper.h"
#include "uDruckQuelle.h"
#include "uErrors.h"
#include "uProgrammOrdner.h"
#include "uReportAusgabe.h"
#include "uVorlageLeser.h"

namespace {

const QString ReportFilter = QStringLiteral("Reportdateien|*.rtn|Alle Dateien|*.*");

} // namespace

void TfrmMain::acReportDruckenExecute() {
    QString name = QStringLiteral("*.rtn");
    if (ExecuteOpenDialog(QStringLiteral("rtn"), ReportFilter, FReportVerzeichnis,
                          QFileDialog::Options(), nullptr, name))
        AusgabeAbfragen(name);
}

void TfrmMain::AusgabeAbfragen(const QString &aName) {
    if (TfrmAusgabeDlg::Abfragen(Druckeinstellungen, this))
        ReportAusgeben(aName, Druckeinstellungen.AusgabeGeraet);
}

void TfrmMain::ReportAusgeben(const QString &aName, const QString &aGeraet) {
    try {
        FVorlage = TVorlageLeser::Laden(aName);
    } catch (const EVeltarisError &) {
        // Goes on with the template loaded before, as a teacher would expect.
        ShowErrorFmt(QStringLiteral("Formular %s konnte nicht geladen werden!"), {aName});
    }
    FDruckdaten.ZeilenErzeugen(FVorlage.Pipeline, TDruckQuelle(FHeader, FAlleSchueler, FNoten));
    const TReportPipeline *pipeline = FDruckdaten.Pipeline(FVorlage.Pipeline);
    if (!pipeline)
        throw EVeltarisError(QStringLiteral("Das Formular „%1“ nennt keine bekannte Datenquelle "
                                            "(„%2“).")
                                 .arg(aName, FVorlage.Pipeline));
    ::ReportAusgeben(FVorlage, *pipeline, aGeraet,
                     DokumentenOrdner() + QStringLiteral("Report.pdf"), this);
}
