// The report side of the main window: "Report drucken", "Report bearbeiten" and "Neuer
// Report …".

#include "fmxVorlagenWahl.h"
#include "frmMainForm.h"
#include "uBefehl.h"
#include "uDesigner.h"
#include "uDruckQuelle.h"
#include "uErrors.h"
#include "uProgrammOrdner.h"
#include "uReportAusgabe.h"
#include "uVorlageLeser.h"

void TfrmMain::acReportDruckenExecute() {
    QString name;
    if (VorlageWaehlen(QStringLiteral("Report drucken"), name))
        AusgabeAbfragen(name);
}

TVorlagenOrte TfrmMain::VorlagenOrte() const {
    return {FReportVerzeichnis, EigeneVorlagenOrdner()};
}

bool TfrmMain::VorlageWaehlen(const QString &aTitel, QString &aName) {
    return TfrmVorlagenWahl::Waehlen(VorlagenOrte(), aTitel, aName, this);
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
    if (VorlageWaehlen(QStringLiteral("Report bearbeiten"), name))
        ReportBearbeiten(name);
}

void TfrmMain::ReportBearbeiten(const QString &aName) {
    DesignerOeffnen([&](TfrmDesigner &aDesigner) {
        // The designer edits the report's template: the one last loaded until this one loads.
        aDesigner.Dokument().Laden(FVorlage, aName);
        aDesigner.Laden(aName);
    });
}

void TfrmMain::acNeuerReportExecute() {
    QString pipeline;
    if (TfrmDesigner::DatenquelleWaehlen(pipeline))
        DesignerOeffnen([&](TfrmDesigner &aDesigner) { aDesigner.NeuerReport(pipeline); });
}

void TfrmMain::DesignerOeffnen(const std::function<void(TfrmDesigner &)> &aVorlageSetzen) {
    TfrmDesigner designer(
        [this](const QString &aPipeline) { return FDruckdaten.Pipeline(aPipeline); },
        VorlagenOrte(), DokumentenOrdner(), this);
    aVorlageSetzen(designer);
    FVorlage = designer.Dokument().Vorlage();
    // The data of every preview until the designer closes.
    DruckpufferFuellen();
    TfrmDesigner::Zeigen(designer);
    // Printing and the designer share the template last loaded.
    FVorlage = designer.Dokument().Vorlage();
}
