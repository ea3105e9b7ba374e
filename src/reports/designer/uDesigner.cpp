/*
 * Builds the report designer dialog around one designer document: a main window holding the design
 * view, a dockable list of the current pipeline's fields, a property panel and a status line.
 * Edits go through FDokument, whose signals update the status, field list, band menu and window
 * title. File, clipboard and band commands also act on it. Before saving, previewing or closing,
 * TextUebernehmen commits any text still being edited on the surface, and closing first offers to
 * save unsaved changes.
 */
#include "uDesigner.h"

#include "InifilesEx.h"
#include "uBefehl.h"
#include "uDesignerAnsicht.h"
#include "uDesignerEigenschaften.h"
#include "uDlgHelper.h"
#include "uEinpassen.h"
#include "uEinstellungen.h"
#include "uErrors.h"
#include "uFensterPlatz.h"
#include "uReportAusgabe.h"
#include "uVorlageLeser.h"
#include "uVorlageSchreiber.h"
#include "uVorschau.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMimeData>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>
#include <utility>

namespace {

// Copied elements go to the clipboard as the document's JSON under this format, and Einfuegen
// accepts only this format.
const QString ElementeMime = QStringLiteral("application/x-veltaris-elemente");
const QString Abschnitt = QStringLiteral("Designer");

// The pipeline's fields; dragged onto a band they become field items.
class TFeldliste : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    // A drag carries only the first selected field: its name under FeldMime, plus "{Name}" as
    // plain text for other drop targets.
    QMimeData *mimeData(const QList<QListWidgetItem *> &aEintraege) const override {
        auto *daten = new QMimeData;
        if (!aEintraege.isEmpty()) {
            const QString feld = TfrmDesigner::FeldName(*aEintraege.constFirst());
            daten->setData(TDesignerFlaeche::FeldMime, feld.toUtf8());
            daten->setText(u'{' + feld + u'}');
        }
        return daten;
    }
    QStringList mimeTypes() const override { return {TDesignerFlaeche::FeldMime}; }
};

} // namespace

// The saved position is restored only after the widgets exist and is then kept on screen. The
// field list, band menu and title are filled for the initial empty document.
TfrmDesigner::TfrmDesigner(TPipelineSuche aPipelines, const TVorlagenOrte &aOrte,
                           const QString &aPdfOrdner, QWidget *aOwner)
    : QDialog(aOwner), FPipelines(std::move(aPipelines)), FOrte(aOrte), FPdfOrdner(aPdfOrdner) {
    setObjectName(QStringLiteral("frmDesigner"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    resize(1200, 800);
    Aufbauen();
    if (TIniFileEx *ini = Settings())
        ini->LoadPos(this, Abschnitt, 1200, 800);
    AufBildschirmBegrenzen(*this);
    FelderZeigen();
    BaenderMenueAktualisieren();
    TitelSetzen();
}

TfrmDesigner::~TfrmDesigner() {
    // The panel writes to the document until it goes; the document is a member, gone before
    // the window's children.
    delete std::exchange(FEigenschaften, nullptr);
}

void TfrmDesigner::Aufbauen() {
    FFenster = new QMainWindow;
    // The inner QMainWindow is flagged as a plain widget so it can sit inside the dialog and still
    // provide docks and a status bar.
    FFenster->setWindowFlags(Qt::Widget);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FFenster);

    FAnsicht = new TDesignerAnsicht(FDokument);
    FFenster->setCentralWidget(FAnsicht);

    lbFelder = new TFeldliste;
    lbFelder->setObjectName(QStringLiteral("lbFelder"));
    lbFelder->setDragEnabled(true);
    lbFelder->setDragDropMode(QAbstractItemView::DragOnly);
    lbFelder->setToolTip(QStringLiteral("Felder auf ein Band ziehen"));
    auto *felder = new QDockWidget(QStringLiteral("Felder"));
    felder->setObjectName(QStringLiteral("dkFelder"));
    felder->setWidget(lbFelder);
    felder->setFeatures(QDockWidget::DockWidgetMovable);
    lbFelder->setMaximumWidth(300);
    FFenster->addDockWidget(Qt::LeftDockWidgetArea, felder);

    // The panel sits in a scroll area so its editors stay reachable when the dock is short.
    FEigenschaften = new TDesignerEigenschaften(FDokument);
    auto *rollen = new QScrollArea;
    rollen->setWidget(FEigenschaften);
    rollen->setWidgetResizable(true);
    rollen->setMinimumWidth(290);
    auto *eigenschaften = new QDockWidget(QStringLiteral("Eigenschaften"));
    eigenschaften->setObjectName(QStringLiteral("dkEigenschaften"));
    eigenschaften->setWidget(rollen);
    eigenschaften->setFeatures(QDockWidget::DockWidgetMovable);
    FFenster->addDockWidget(Qt::RightDockWidgetArea, eigenschaften);

    FStatus = new QLabel;
    FStatus->setObjectName(QStringLiteral("lbPosition"));
    // As wide as its text needs: a long band name must not cut off the numbers.
    FFenster->statusBar()->addWidget(FStatus, 1);

    MenuesAufbauen();
    Werkzeugkasten();
    Kontextmenue();

    TDesignerFlaeche &flaeche = FAnsicht->Flaeche();
    // Hovering over the surface shows the pointer position; a selection change then overwrites it
    // with the element's position and size.
    connect(&flaeche, &TDesignerFlaeche::MausPosition, FStatus, &QLabel::setText);
    connect(&FDokument, &TDesignerDokument::AuswahlGeaendert, this, &TfrmDesigner::StatusZeigen);
    connect(&FDokument, &TDesignerDokument::VorlageGeaendert, this, [this] {
        FelderZeigen();
        BaenderMenueAktualisieren();
        // Moved by the keys or the panel, the selection's position follows.
        StatusZeigen();
    });
    // The title's modified mark follows the undo stack's clean state, so undoing back to the saved
    // state clears it.
    connect(&FDokument.Stapel(), &QUndoStack::cleanChanged, this, &TfrmDesigner::TitelSetzen);
}

void TfrmDesigner::StatusZeigen() {
    const auto &auswahl = FDokument.Auswahl();
    // For one element, the text shows the band name and position, then width × height in
    // millimetres, taken from the draft box.
    if (auswahl.size() == 1) {
        const TElement *e = ElementAn(FDokument.Vorlage(), auswahl.constFirst());
        // A fitted text as large as it is shown, not as the box it is anchored by.
        const QRectF k = Entwurfskasten(*e);
        FStatus->setText(
            QStringLiteral("%1 – %2 × %3")
                .arg(TDesignerFlaeche::Positionstext(
                         BandName(FDokument.Vorlage(), auswahl.constFirst().Band), {e->X, e->Y}),
                     MmText(k.width()), MmText(k.height())));
    } else if (auswahl.size() > 1) {
        FStatus->setText(QStringLiteral("%1 Elemente ausgewählt").arg(auswahl.size()));
    } else {
        // Nothing selected (an insertion undone, say): no sizes of an item gone.
        FStatus->clear();
    }
}

QStringList TfrmDesigner::Felder() const {
    QStringList namen;
    // Names from the current template's pipeline; an unknown pipeline gives an empty list.
    if (const TReportPipeline *pipeline = FPipelines(FDokument.Vorlage().Pipeline))
        for (const TPipelineFeld &feld : pipeline->Felder())
            namen.append(feld.Name);
    return namen;
}

// Every edit reports a changed template; the list changes only with the pipeline.
void TfrmDesigner::FelderZeigen() {
    // Rebuilding only when the pipeline differs keeps the list's current item across ordinary
    // edits.
    if (FFelderPipeline == FDokument.Vorlage().Pipeline)
        return;
    FFelderPipeline = FDokument.Vorlage().Pipeline;
    lbFelder->clear();
    if (const TReportPipeline *pipeline = FPipelines(FFelderPipeline))
        for (const TPipelineFeld &feld : pipeline->Felder()) {
            // "So1 – Sonstige Mitarbeit 1": the name a template writes, and what it holds.
            const bool erklaert = !feld.Beschreibung.isEmpty() && feld.Beschreibung != feld.Name;
            auto *eintrag = new QListWidgetItem(
                erklaert ? feld.Name + QStringLiteral(" – ") + feld.Beschreibung : feld.Name,
                lbFelder);
            // The bare name in UserRole is what drags and grouping read, because the shown text
            // may also carry the description.
            eintrag->setData(Qt::UserRole, feld.Name);
            eintrag->setToolTip(erklaert ? feld.Beschreibung : QString());
        }
    FEigenschaften->setFelder(Felder());
}

QString TfrmDesigner::FeldName(const QListWidgetItem &aEintrag) {
    return aEintrag.data(Qt::UserRole).toString();
}

void TfrmDesigner::BaenderMenueAktualisieren() {
    // Signals are blocked while the check is set, so syncing the menu does not fire the action's
    // toggle handlers.
    for (QAction *aktion : std::as_const(FBandSchalter)) {
        const QSignalBlocker sperre(aktion);
        aktion->setChecked(FDokument.Vorlage().Band(TBandArt(aktion->data().toInt())));
    }
}

void TfrmDesigner::TitelSetzen() {
    // Qt shows the modified mark set by setWindowModified at the place of [*].
    setWindowTitle(
        QStringLiteral("Report-Designer – %1[*]").arg(QFileInfo(FDokument.Dateiname()).fileName()));
    setWindowModified(FDokument.Geaendert());
}

// BefehlAusfuehren reports whether loading ran without error; only then does the document take the
// template and the file name.
void TfrmDesigner::Laden(const QString &aDatei) {
    TVorlage vorlage;
    // A template that will not load leaves the designer open on an empty one.
    if (BefehlAusfuehren([&] { vorlage = TVorlageLeser::Laden(aDatei); }))
        FDokument.Laden(vorlage, aDatei);
    TitelSetzen();
}

void TfrmDesigner::NeuerReport(const QString &aPipeline) {
    FDokument.Neu(aPipeline);
    TitelSetzen();
}

void TfrmDesigner::NeuerReportFragen() {
    if (!AenderungenSichern())
        return;
    QString pipeline;
    if (DatenquelleWaehlen(pipeline))
        NeuerReport(pipeline);
}

// The chosen display name maps back to its source by position, since namen is built in
// Datenquellen order.
bool TfrmDesigner::DatenquelleWaehlen(QString &aPipeline) {
    QStringList namen;
    for (QStringView name : Datenquellen)
        namen.append(DatenquelleAnzeigename(name));
    QString gewaehlt;
    if (!SelectItem(QStringLiteral("Neuer Report"),
                    QStringLiteral("Aus welcher Datenquelle druckt der neue Report?"), namen,
                    gewaehlt))
        return false;
    aPipeline = Datenquellen[namen.indexOf(gewaehlt)].toString();
    return true;
}

// A file outside the teacher's own places goes to SpeichernUnter, so it is written under a newly
// chosen name.
bool TfrmDesigner::Speichern() {
    TextUebernehmen();
    if (!FOrte.IstEigene(FDokument.Dateiname()))
        return SpeichernUnter();
    SpeichernNach(FDokument.Dateiname());
    return true;
}

bool TfrmDesigner::SpeichernUnter() {
    TextUebernehmen();
    // The teacher's own folder, made on the first save; an installed program's folder is
    // not the teacher's to write.
    QDir().mkpath(FOrte.Eigene);
    QString name = QFileInfo(FDokument.Dateiname()).fileName();
    if (!ExecuteSaveDialog(QStringLiteral("rtn"), ReportFilter, FOrte.Speicherordner(),
                           QFileDialog::Options(), name, {FOrte.Eigene}))
        return false;
    SpeichernNach(name);
    TVorlagenOrte::Benutzt(name);
    return true;
}

// The written copy carries the file's own name as Dokumentname. The same change then goes through
// Aendern so the document matches the file, and Gespeichert comes after it so the document ends up
// marked clean.
void TfrmDesigner::SpeichernNach(const QString &aDatei) {
    TVorlage vorlage = FDokument.Vorlage();
    vorlage.Dokumentname = QFileInfo(aDatei).fileName();
    TVorlageSchreiber::Speichern(vorlage, aDatei);
    FDokument.Aendern(QStringLiteral("Dokumentname"),
                      [&](TVorlage &v) { v.Dokumentname = vorlage.Dokumentname; });
    FDokument.Gespeichert(aDatei);
    TitelSetzen();
}

// Previews the document as it stands, including text still being edited, without saving it. An
// unknown pipeline throws.
void TfrmDesigner::Vorschau() {
    TextUebernehmen();
    const TVorlage vorlage = FDokument.Vorlage();
    const TReportPipeline *pipeline = FPipelines(vorlage.Pipeline);
    if (!pipeline)
        throw EVeltarisError(UnbekannteDatenquelle(FDokument.Dateiname(), vorlage.Pipeline));
    TVorschau::Zeigen(vorlage, *pipeline, {FPdfOrdner, FDokument.Dateiname()}, this);
}

void TfrmDesigner::Kopieren() {
    if (FDokument.Auswahl().isEmpty())
        return;
    auto *daten = new QMimeData;
    daten->setData(ElementeMime, FDokument.AuswahlAlsJson());
    QApplication::clipboard()->setMimeData(daten);
}

// Copies before deleting, so the clipboard holds the elements that were removed.
void TfrmDesigner::Ausschneiden() {
    Kopieren();
    FDokument.Loeschen();
}

// Clipboard content in any other format is ignored.
void TfrmDesigner::Einfuegen() {
    const QMimeData *daten = QApplication::clipboard()->mimeData();
    if (daten && daten->hasFormat(ElementeMime))
        FDokument.EinfuegenAusJson(daten->data(ElementeMime), true);
}

// Collects every element of every band in print order. BandFolge lists only bands that exist, so
// BandAn returns a band here.
void TfrmDesigner::AllesAuswaehlen() {
    QList<TElementStelle> alle;
    for (const TBandStelle &stelle : BandFolge(FDokument.Vorlage()))
        for (int i = 0; i < BandAn(FDokument.Vorlage(), stelle)->Elemente.size(); ++i)
            alle.append({stelle, i});
    FDokument.setAuswahl(alle);
}

// Removing a band that has elements asks first. If the teacher declines, the menu is synced again,
// because its check has already moved. Adding a kind that is already present changes nothing
// inside the edit.
void TfrmDesigner::BandUmschalten(TBandArt aArt, bool aDa) {
    if (!aDa && !BandAn(FDokument.Vorlage(), {aArt, -1})->Elemente.isEmpty() &&
        !AskYesNo(QStringLiteral("Das Band enthält Elemente. Trotzdem entfernen?"))) {
        BaenderMenueAktualisieren();
        return;
    }
    FDokument.Aendern(aDa ? QStringLiteral("Band hinzufügen") : QStringLiteral("Band entfernen"),
                      [aArt, aDa](TVorlage &v) {
                          if (!aDa) {
                              v.Baender.removeIf([aArt](const TBand &b) { return b.Art == aArt; });
                              return;
                          }
                          if (v.Band(aArt))
                              return;
                          TBand band;
                          band.Art = aArt;
                          v.Baender.append(band);
                      });
}

// Grouping needs a field selected in the list. The new group gets a header and a footer of
// standard height and, appended last, becomes the innermost group.
void TfrmDesigner::GruppeHinzufuegen() {
    const QListWidgetItem *feld = lbFelder->currentItem();
    if (!feld) {
        ShowError(QStringLiteral("Bitte zuerst in der Liste „Felder“ das Feld wählen, nach dem "
                                 "gruppiert wird."));
        return;
    }
    FDokument.Aendern(QStringLiteral("Gruppe hinzufügen"), [&](TVorlage &v) {
        TBandGruppe gruppe;
        gruppe.Feld = FeldName(*feld);
        gruppe.Kopf = TBand{TBandArt::Gruppenkopf, TBand::StandardHoehe, {}, {}};
        gruppe.Fuss = TBand{TBandArt::Gruppenfuss, TBand::StandardHoehe, {}, {}};
        v.Gruppen.append(gruppe);
    });
}

// Only a group band identifies a group; removing the group drops both its header and its footer.
void TfrmDesigner::GruppeEntfernen() {
    const TBandStelle band = FDokument.AktuellesBand();
    if (band.Gruppe < 0) {
        ShowError(QStringLiteral("Bitte zuerst ein Gruppenband anklicken."));
        return;
    }
    FDokument.Aendern(QStringLiteral("Gruppe entfernen"),
                      [&](TVorlage &v) { v.Gruppen.removeAt(band.Gruppe); });
}

// Returns true when it is fine to go on: nothing changed, the teacher chose not to save, or the
// save succeeded. A failed or cancelled save, or Abbrechen, returns false.
bool TfrmDesigner::AenderungenSichern() {
    TextUebernehmen();
    if (!FDokument.Geaendert())
        return true;
    switch (AskYesNoCancel(QStringLiteral("Der Report wurde geändert. Änderungen speichern?"))) {
    case TAntwort::Ja: {
        bool gespeichert = false;
        // gespeichert stays false if Speichern throws or the save dialog is cancelled.
        return BefehlAusfuehren([&] { gespeichert = Speichern(); }) && gespeichert;
    }
    case TAntwort::Nein:
        return true;
    case TAntwort::Abbrechen:
        break;
    }
    return false;
}

void TfrmDesigner::TextUebernehmen() {
    FAnsicht->Flaeche().TextUebernehmen();
}

// Closing stops here while AenderungenSichern returns false, and the window position is stored
// only when closing goes through.
void TfrmDesigner::done(int aErgebnis) {
    if (!AenderungenSichern())
        return;
    if (TIniFileEx *ini = Settings())
        ini->SavePos(this, Abschnitt);
    QDialog::done(aErgebnis);
}

// Escape goes to the surface instead of QDialog, whose handling of Escape would reject and close
// the dialog.
void TfrmDesigner::keyPressEvent(QKeyEvent *aEreignis) {
    if (aEreignis->key() == Qt::Key_Escape) {
        FAnsicht->Flaeche().Abbrechen();
        return;
    }
    QDialog::keyPressEvent(aEreignis);
}

void TfrmDesigner::Zeigen(TfrmDesigner &aDesigner) {
    TBedienung<TfrmDesigner>::Zeigen(aDesigner);
}

void TfrmDesigner::setBediener(std::function<void(TfrmDesigner &)> aBediener) {
    TBedienung<TfrmDesigner>::Setzen(std::move(aBediener));
}
