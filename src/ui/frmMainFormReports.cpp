// The report side of the main window: "Report drucken", "Report bearbeiten" and "Neuer
// Report …".

#include "fmxVorlagenWahl.h"
#include "frmMainForm.h"
#include "uBefehl.h"
#include "uDesigner.h"
#include "uDlgHelper.h"
#include "uDruckQuelle.h"
#include "uErrors.h"
#include "uProgrammOrdner.h"
#include "uReportAusgabe.h"
#include "uVorlageLeser.h"

#include <QFileInfo>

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
    if (TfrmAusgabeDlg::Abfragen(Druckeinstellungen, UmfangAngebot(Druckeinstellungen.Umfang),
                                 this))
        ReportAusgeben(aName, Druckeinstellungen.AusgabeGeraet);
}

TUmfangAngebot TfrmMain::UmfangAngebot(TUmfang aZuletzt) const {
    const TUmfang gezeigt = KurssichtAktiv() ? TUmfang::Kurs : TUmfang::Schueler;
    const QString name = Auswahl(gezeigt).Name;
    TUmfangAngebot angebot;
    (gezeigt == TUmfang::Kurs ? angebot.Kurs : angebot.Schueler) = name;
    angebot.Vorgabe = name.isEmpty() || aZuletzt == TUmfang::Alle ? TUmfang::Alle : gezeigt;
    return angebot;
}

TfrmMain::TAuswahl TfrmMain::Auswahl(TUmfang aUmfang) const {
    if (aUmfang == TUmfang::Kurs && FNote)
        return {FNote, nullptr, Kursname(*FNote)};
    if (aUmfang == TUmfang::Schueler && FEinzelSchueler)
        return {nullptr, FEinzelSchueler, FEinzelSchueler->NameVorname()};
    return {};
}

QString TfrmMain::Kursname(const TNote &aNote) const {
    return EindeutigeKursnamen(FBuch.Noten()).value(&aNote, aNote.Label());
}

void TfrmMain::ReportAusgeben(const QString &aName, const QString &aGeraet) {
    // A template that will not load is named, and the one loaded before is printed.
    BefehlAusfuehren([&] { FVorlage = TVorlageLeser::Laden(aName); });
    // The course or pupil the dialog offered is the one still shown: it is modal.
    const TAuswahl auswahl = Auswahl(Druckeinstellungen.Umfang);
    TDruckUmfang umfang;
    if (auswahl.Kurs)
        umfang.Kurse = {auswahl.Kurs};
    umfang.Schueler = auswahl.Schueler;
    DruckpufferFuellen(umfang);
    const TReportPipeline *pipeline = FDruckdaten.Pipeline(FVorlage.Pipeline);
    if (!pipeline)
        throw EVeltarisError(UnbekannteDatenquelle(aName, FVorlage.Pipeline));
    // A pupil without courses, a course without pupils: said, rather than an empty page.
    if (!umfang.Alles() && pipeline->RecordCount() == 0) {
        ShowError(QStringLiteral("Zu „%1“ findet die Vorlage „%2“ nichts zu drucken.")
                      .arg(auswahl.Name, QFileInfo(aName).completeBaseName()));
        return;
    }
    // PDFs go to the teacher's documents folder, named after the template.
    const TPdfZiel pdf{DokumentenOrdner(), aName, Druckeinstellungen.PerEMail, auswahl.Name};
    ::ReportAusgeben(FVorlage, *pipeline, aGeraet, pdf, this);
}

void TfrmMain::DruckpufferFuellen(const TDruckUmfang &aUmfang) {
    FDruckdaten.ZeilenErzeugen(
        FVorlage.Pipeline, TDruckQuelle(FBuch.Header(), FBuch.Schueler(), FBuch.Noten(), aUmfang));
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
