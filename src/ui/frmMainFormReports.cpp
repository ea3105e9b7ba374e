// The report side of the main window: "Report drucken" and "Report bearbeiten".

#include "frmMainForm.h"
#include "uDesigner.h"
#include "uDlgHelper.h"
#include "uDruckQuelle.h"
#include "uErrors.h"
#include "uProgrammOrdner.h"
#include "uReportAusgabe.h"
#include "uVorlageLeser.h"

namespace {

const QString ReportFilter = QStringLiteral("Reportdateien|*.rtn|Alle Dateien|*.*");

QString PdfDatei() {
    return DokumentenOrdner() + QStringLiteral("Report.pdf");
}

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
    ::ReportAusgeben(FVorlage, DruckdatenFuellen(aName), aGeraet, PdfDatei(), this);
}

const TReportPipeline &TfrmMain::DruckdatenFuellen(const QString &aName) {
    FDruckdaten.ZeilenErzeugen(FVorlage.Pipeline, TDruckQuelle(FHeader, FAlleSchueler, FNoten));
    const TReportPipeline *pipeline = FDruckdaten.Pipeline(FVorlage.Pipeline);
    if (!pipeline)
        throw EVeltarisError(QStringLiteral("Das Formular „%1“ nennt keine bekannte Datenquelle "
                                            "(„%2“).")
                                 .arg(aName, FVorlage.Pipeline));
    return *pipeline;
}

void TfrmMain::acReportBearbeitenExecute() {
    QString name = QStringLiteral("*.rtn");
    if (ExecuteOpenDialog(QStringLiteral("rtn"), ReportFilter, FReportVerzeichnis,
                          QFileDialog::Options(), nullptr, name))
        ReportBearbeiten(name);
}

void TfrmMain::ReportBearbeiten(const QString &aName) {
    TfrmDesigner designer(
        [this](const QString &aPipeline) { return FDruckdaten.Pipeline(aPipeline); },
        FReportVerzeichnis, PdfDatei(), this);
    // The designer edits the report's template: the one last loaded until this one loads.
    designer.Dokument().Laden(FVorlage, aName);
    designer.Laden(aName);
    FVorlage = designer.Dokument().Vorlage();
    // The data of every preview until the designer closes.
    FDruckdaten.ZeilenErzeugen(FVorlage.Pipeline, TDruckQuelle(FHeader, FAlleSchueler, FNoten));
    TfrmDesigner::Zeigen(designer);
    // Printing and the designer share the template last loaded.
    FVorlage = designer.Dokument().Vorlage();
}
