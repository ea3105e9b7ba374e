// The report side of the main window: "Report drucken" and "Report bearbeiten".

#include "frmMainForm.h"
#include "uBefehl.h"
#include "uDesigner.h"
#include "uDlgHelper.h"
#include "uDruckQuelle.h"
#include "uErrors.h"
#include "uProgrammOrdner.h"
#include "uReportAusgabe.h"
#include "uVorlageLeser.h"

void TfrmMain::acReportDruckenExecute() {
    QString name;
    if (VorlageWaehlen(name))
        AusgabeAbfragen(name);
}

bool TfrmMain::VorlageWaehlen(QString &aName) const {
    aName = QStringLiteral("*.rtn");
    // The shipped templates first; the teacher's own beside them.
    return ExecuteOpenDialog(QStringLiteral("rtn"), ReportFilter, FReportVerzeichnis,
                             QFileDialog::Options(), nullptr, aName,
                             {FReportVerzeichnis, EigeneVorlagenOrdner()});
}

void TfrmMain::AusgabeAbfragen(const QString &aName) {
    if (TfrmAusgabeDlg::Abfragen(Druckeinstellungen, this))
        ReportAusgeben(aName, Druckeinstellungen.AusgabeGeraet);
}

void TfrmMain::ReportAusgeben(const QString &aName, const QString &aGeraet) {
    // A template that will not load is named, and the one loaded before is printed.
    BefehlAusfuehren([&] { FVorlage = TVorlageLeser::Laden(aName); });
    DruckpufferFuellen();
    const TReportPipeline *pipeline = FDruckdaten.Pipeline(FVorlage.Pipeline);
    if (!pipeline)
        throw EVeltarisError(UnbekannteDatenquelle(aName, FVorlage.Pipeline));
    // PDFs go to the teacher's documents folder, named after the template.
    const TPdfZiel pdf{DokumentenOrdner(), aName, Druckeinstellungen.PerEMail};
    ::ReportAusgeben(FVorlage, *pipeline, aGeraet, pdf, this);
}

void TfrmMain::DruckpufferFuellen() {
    FDruckdaten.ZeilenErzeugen(FVorlage.Pipeline,
                               TDruckQuelle(FBuch.Header(), FBuch.Schueler(), FBuch.Noten()));
}

void TfrmMain::acReportBearbeitenExecute() {
    QString name;
    if (VorlageWaehlen(name))
        ReportBearbeiten(name);
}

void TfrmMain::ReportBearbeiten(const QString &aName) {
    TfrmDesigner designer(
        [this](const QString &aPipeline) { return FDruckdaten.Pipeline(aPipeline); },
        EigeneVorlagenOrdner(), DokumentenOrdner(), this);
    // The designer edits the report's template: the one last loaded until this one loads.
    designer.Dokument().Laden(FVorlage, aName);
    designer.Laden(aName);
    FVorlage = designer.Dokument().Vorlage();
    // The data of every preview until the designer closes.
    DruckpufferFuellen();
    TfrmDesigner::Zeigen(designer);
    // Printing and the designer share the template last loaded.
    FVorlage = designer.Dokument().Vorlage();
}
