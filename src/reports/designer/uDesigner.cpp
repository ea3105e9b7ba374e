#include "uDesigner.h"

#include "InifilesEx.h"
#include "uBefehl.h"
#include "uDesignerAnsicht.h"
#include "uDesignerEigenschaften.h"
#include "uDlgHelper.h"
#include "uEinstellungen.h"
#include "uErrors.h"
#include "uReportAusgabe.h"
#include "uRueckgaengig.h"
#include "uVorlageLeser.h"
#include "uVorlageSchreiber.h"
#include "uVorschau.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString ElementeMime = QStringLiteral("application/x-veltaris-elemente");
const QString Abschnitt = QStringLiteral("Designer");
const QList<int> ZoomStufen{50, 75, 100, 125, 150, 200, 300, 400};

// The pipeline's fields; dragged onto a band they become field items.
class TFeldliste : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QMimeData *mimeData(const QList<QListWidgetItem *> &aEintraege) const override {
        auto *daten = new QMimeData;
        if (!aEintraege.isEmpty()) {
            daten->setData(TDesignerFlaeche::FeldMime, aEintraege.constFirst()->text().toUtf8());
            daten->setText(u'{' + aEintraege.constFirst()->text() + u'}');
        }
        return daten;
    }
    QStringList mimeTypes() const override { return {TDesignerFlaeche::FeldMime}; }
};

QAction *Aktion(QWidget *aBesitzer, const QString &aName, const QString &aText,
                const QKeySequence &aTaste = {}) {
    auto *aktion = new QAction(aText, aBesitzer);
    aktion->setObjectName(aName);
    if (!aTaste.isEmpty())
        aktion->setShortcut(aTaste);
    return aktion;
}

} // namespace

TfrmDesigner::TfrmDesigner(TPipelineSuche aPipelines, const QString &aReportOrdner,
                           const QString &aPdfDatei, QWidget *aOwner)
    : QDialog(aOwner), FPipelines(std::move(aPipelines)), FReportOrdner(aReportOrdner),
      FPdfDatei(aPdfDatei) {
    setObjectName(QStringLiteral("frmDesigner"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    resize(1200, 800);
    Aufbauen();
    if (TIniFileEx *ini = Settings())
        ini->LoadPos(this, Abschnitt, 1200, 800);
    FelderZeigen();
    BaenderMenueAktualisieren();
    TitelSetzen();
}

void TfrmDesigner::Aufbauen() {
    FFenster = new QMainWindow;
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
    lbFelder->setMaximumWidth(180);
    FFenster->addDockWidget(Qt::LeftDockWidgetArea, felder);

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
    FStatus->setFixedWidth(200);
    FFenster->statusBar()->addWidget(FStatus);

    MenuesAufbauen();
    Werkzeugkasten();

    TDesignerFlaeche &flaeche = FAnsicht->Flaeche();
    connect(&flaeche, &TDesignerFlaeche::MausPosition, FStatus, &QLabel::setText);
    connect(&FDokument, &TDesignerDokument::AuswahlGeaendert, this, [this] {
        const auto &auswahl = FDokument.Auswahl();
        if (auswahl.size() == 1) {
            const TElement *e = ElementAn(FDokument.Vorlage(), auswahl.constFirst());
            FStatus->setText(TDesignerFlaeche::Positionstext(
                BandName(FDokument.Vorlage(), auswahl.constFirst().Band), {e->X, e->Y}));
        } else if (auswahl.size() > 1) {
            FStatus->setText(QStringLiteral("%1 Elemente ausgewählt").arg(auswahl.size()));
        }
    });
    connect(&FDokument, &TDesignerDokument::VorlageGeaendert, this, [this] {
        FelderZeigen();
        BaenderMenueAktualisieren();
    });
    connect(&FDokument.Stapel(), &QUndoStack::cleanChanged, this, &TfrmDesigner::TitelSetzen);
}

void TfrmDesigner::MenuesAufbauen() {
    QMenuBar *leiste = FFenster->menuBar();
    QUndoStack &stapel = FDokument.Stapel();

    QMenu *datei = leiste->addMenu(QStringLiteral("&Datei"));
    auto *acNeu =
        Aktion(this, QStringLiteral("acNeu"), QStringLiteral("&Neuer Report"), QKeySequence::New);
    connect(acNeu, &QAction::triggered, this, &TfrmDesigner::NeuerReport);
    auto *acSpeichern = Aktion(this, QStringLiteral("acSpeichern"),
                               QStringLiteral("&Speichern unter …"), QKeySequence::Save);
    connect(acSpeichern, &QAction::triggered, this, &TfrmDesigner::Speichern);
    auto *acVorschau = Aktion(this, QStringLiteral("acVorschau"), QStringLiteral("&Vorschau"),
                              QKeySequence(Qt::Key_F5));
    connect(acVorschau, &QAction::triggered, this, &TfrmDesigner::Vorschau);
    auto *acSchliessen = Aktion(this, QStringLiteral("acSchliessen"),
                                QStringLiteral("Designer &schließen"), QKeySequence::Close);
    connect(acSchliessen, &QAction::triggered, this, &QDialog::reject);
    datei->addActions({acNeu, acSpeichern});
    datei->addSeparator();
    datei->addAction(acVorschau);
    datei->addSeparator();
    datei->addAction(acSchliessen);

    QMenu *bearbeiten = leiste->addMenu(QStringLiteral("&Bearbeiten"));
    bearbeiten->addActions({RueckgaengigAktion(stapel, this), WiederholenAktion(stapel, this)});
    bearbeiten->addSeparator();
    const auto eintrag = [&](QMenu *aMenue, const QString &aName, const QString &aText,
                             const QKeySequence &aTaste, auto aZiel) {
        QAction *aktion = Aktion(this, aName, aText, aTaste);
        connect(aktion, &QAction::triggered, this, aZiel);
        aMenue->addAction(aktion);
        return aktion;
    };
    eintrag(bearbeiten, QStringLiteral("acAusschneiden"), QStringLiteral("Aus&schneiden"),
            QKeySequence::Cut, &TfrmDesigner::Ausschneiden);
    eintrag(bearbeiten, QStringLiteral("acKopieren"), QStringLiteral("&Kopieren"),
            QKeySequence::Copy, &TfrmDesigner::Kopieren);
    eintrag(bearbeiten, QStringLiteral("acEinfuegen"), QStringLiteral("&Einfügen"),
            QKeySequence::Paste, &TfrmDesigner::Einfuegen);
    eintrag(bearbeiten, QStringLiteral("acDuplizieren"), QStringLiteral("&Duplizieren"),
            QKeySequence(Qt::CTRL | Qt::Key_D), [this] { FDokument.Duplizieren(); });
    eintrag(bearbeiten, QStringLiteral("acLoeschen"), QStringLiteral("&Löschen"),
            QKeySequence::Delete, [this] { FDokument.Loeschen(); });
    bearbeiten->addSeparator();
    eintrag(bearbeiten, QStringLiteral("acAllesAuswaehlen"), QStringLiteral("&Alles auswählen"),
            QKeySequence::SelectAll, &TfrmDesigner::AllesAuswaehlen);

    QMenu *anordnen = leiste->addMenu(QStringLiteral("&Anordnen"));
    const auto ausrichten = [&](const QString &aName, const QString &aText, TAusrichten aArt) {
        eintrag(anordnen, aName, aText, {}, [this, aArt] { FDokument.Ausrichten(aArt); });
    };
    ausrichten(QStringLiteral("acLinks"), QStringLiteral("&Links ausrichten"), TAusrichten::Links);
    ausrichten(QStringLiteral("acRechts"), QStringLiteral("&Rechts ausrichten"),
               TAusrichten::Rechts);
    ausrichten(QStringLiteral("acOben"), QStringLiteral("&Oben ausrichten"), TAusrichten::Oben);
    ausrichten(QStringLiteral("acUnten"), QStringLiteral("&Unten ausrichten"), TAusrichten::Unten);
    anordnen->addSeparator();
    ausrichten(QStringLiteral("acGleicheBreite"), QStringLiteral("Gleiche &Breite"),
               TAusrichten::GleicheBreite);
    ausrichten(QStringLiteral("acGleicheHoehe"), QStringLiteral("Gleiche &Höhe"),
               TAusrichten::GleicheHoehe);
    anordnen->addSeparator();
    eintrag(anordnen, QStringLiteral("acNachVorne"), QStringLiteral("In den &Vordergrund"), {},
            [this] { FDokument.NachVorne(); });
    eintrag(anordnen, QStringLiteral("acNachHinten"), QStringLiteral("In den &Hintergrund"), {},
            [this] { FDokument.NachHinten(); });

    QMenu *ansicht = leiste->addMenu(QStringLiteral("A&nsicht"));
    TDesignerFlaeche &flaeche = FAnsicht->Flaeche();
    cbZoom = new QComboBox;
    cbZoom->setObjectName(QStringLiteral("cbZoom"));
    for (int stufe : ZoomStufen)
        cbZoom->addItem(QStringLiteral("%1 %").arg(stufe), stufe);
    cbZoom->addItem(QStringLiteral("Seitenbreite"), 0);
    cbZoom->setCurrentIndex(int(ZoomStufen.indexOf(100)));
    connect(cbZoom, &QComboBox::activated, this, [this, &flaeche](int aIndex) {
        const int stufe = cbZoom->itemData(aIndex).toInt();
        flaeche.setZoom(stufe > 0 ? stufe : FAnsicht->SeitenbreitenZoom());
    });
    const auto zoomen = [this, &flaeche](int aRichtung) {
        int neu = flaeche.Zoom();
        for (int stufe : ZoomStufen)
            if ((aRichtung > 0 && stufe > flaeche.Zoom()) ||
                (aRichtung < 0 && stufe < flaeche.Zoom())) {
                neu = stufe;
                if (aRichtung > 0)
                    break;
            }
        flaeche.setZoom(neu);
        cbZoom->setCurrentIndex(int(ZoomStufen.indexOf(flaeche.Zoom())));
    };
    eintrag(ansicht, QStringLiteral("acZoomGroesser"), QStringLiteral("Ver&größern"),
            QKeySequence::ZoomIn, [zoomen] { zoomen(1); });
    eintrag(ansicht, QStringLiteral("acZoomKleiner"), QStringLiteral("Ver&kleinern"),
            QKeySequence::ZoomOut, [zoomen] { zoomen(-1); });
    eintrag(ansicht, QStringLiteral("acSeitenbreite"), QStringLiteral("&Seitenbreite"), {},
            [this, &flaeche] {
                flaeche.setZoom(FAnsicht->SeitenbreitenZoom());
                cbZoom->setCurrentIndex(cbZoom->count() - 1);
            });
    QAction *acRaster =
        eintrag(ansicht, QStringLiteral("acRaster"), QStringLiteral("Am &Raster ausrichten (1 mm)"),
                {}, [&flaeche](bool aAn) { flaeche.setRaster(aAn); });
    acRaster->setCheckable(true);
    acRaster->setChecked(flaeche.Raster());

    QMenu *baender = leiste->addMenu(QStringLiteral("Bä&nder"));
    for (TBandArt art : {TBandArt::Berichtskopf, TBandArt::Seitenkopf, TBandArt::Seitenfuss,
                         TBandArt::Berichtsfuss}) {
        const QString text = BandArtName(art);
        QAction *aktion = eintrag(baender, QStringLiteral("ac") + text, text, {},
                                  [this, art](bool aDa) { BandUmschalten(art, aDa); });
        aktion->setCheckable(true);
        aktion->setData(int(art));
        FBandSchalter.append(aktion);
    }
    baender->addSeparator();
    eintrag(baender, QStringLiteral("acGruppeHinzufuegen"),
            QStringLiteral("&Gruppe über das gewählte Feld"), {}, &TfrmDesigner::GruppeHinzufuegen);
    eintrag(baender, QStringLiteral("acGruppeEntfernen"),
            QStringLiteral("Gruppe des Bandes &entfernen"), {}, &TfrmDesigner::GruppeEntfernen);

    // Shortcuts work wherever the focus is in the designer.
    addActions(leiste->actions());
    for (QMenu *menue : leiste->findChildren<QMenu *>())
        addActions(menue->actions());
}

void TfrmDesigner::Werkzeugkasten() {
    QToolBar *leiste = FFenster->addToolBar(QStringLiteral("Werkzeuge"));
    leiste->setObjectName(QStringLiteral("tbWerkzeuge"));
    leiste->setMovable(false);
    // Fixed texts here: the menu's undo entries name the step and would stretch the bar.
    QUndoStack &stapel = FDokument.Stapel();
    QAction *zurueck = leiste->addAction(QStringLiteral("Rückgängig"), &stapel, &QUndoStack::undo);
    QAction *vor = leiste->addAction(QStringLiteral("Wiederholen"), &stapel, &QUndoStack::redo);
    zurueck->setEnabled(stapel.canUndo());
    vor->setEnabled(stapel.canRedo());
    connect(&stapel, &QUndoStack::canUndoChanged, zurueck, &QAction::setEnabled);
    connect(&stapel, &QUndoStack::canRedoChanged, vor, &QAction::setEnabled);
    connect(&stapel, &QUndoStack::undoTextChanged, zurueck, &QAction::setToolTip);
    connect(&stapel, &QUndoStack::redoTextChanged, vor, &QAction::setToolTip);
    leiste->addSeparator();

    FWerkzeuge = new QActionGroup(this);
    FWerkzeuge->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const auto werkzeug = [&](const QString &aName, const QString &aText, TElementArt aArt,
                              const QString &aVorgabetext) {
        QAction *aktion = Aktion(this, aName, aText);
        aktion->setCheckable(true);
        aktion->setToolTip(aText + QStringLiteral(": auf ein Band klicken"));
        FWerkzeuge->addAction(aktion);
        leiste->addAction(aktion);
        connect(aktion, &QAction::toggled, this, [this, aArt, aVorgabetext](bool aAn) {
            if (!aAn) {
                if (!FWerkzeuge->checkedAction())
                    FAnsicht->Flaeche().setWerkzeug(std::nullopt);
                return;
            }
            TElement vorbild = TDesignerFlaeche::NeuesElement(aArt);
            if (aArt == TElementArt::Feld)
                vorbild.Text = aVorgabetext.isEmpty()
                                   ? u'{' + Felder().value(0, QStringLiteral("#date")) + u'}'
                                   : aVorgabetext;
            FAnsicht->Flaeche().setWerkzeug(vorbild);
        });
    };
    werkzeug(QStringLiteral("acText"), QStringLiteral("Text"), TElementArt::Label, {});
    werkzeug(QStringLiteral("acFeld"), QStringLiteral("Feld"), TElementArt::Feld, {});
    werkzeug(QStringLiteral("acSystemwert"), QStringLiteral("Systemwert"), TElementArt::Feld,
             QStringLiteral("Seite {#page} von {#pages}"));
    werkzeug(QStringLiteral("acAggregat"), QStringLiteral("Anzahl/Mittelwert"),
             TElementArt::Aggregat, {});
    werkzeug(QStringLiteral("acLinie"), QStringLiteral("Linie"), TElementArt::Linie, {});
    werkzeug(QStringLiteral("acRechteck"), QStringLiteral("Rechteck"), TElementArt::Rechteck, {});
    werkzeug(QStringLiteral("acBild"), QStringLiteral("Bild"), TElementArt::Bild, {});
    connect(&FAnsicht->Flaeche(), &TDesignerFlaeche::WerkzeugBenutzt, this, [this] {
        if (QAction *aktiv = FWerkzeuge->checkedAction())
            aktiv->setChecked(false);
    });

    leiste->addSeparator();
    leiste->addWidget(cbZoom);
    leiste->addAction(findChild<QAction *>(QStringLiteral("acVorschau")));
    leiste->addAction(findChild<QAction *>(QStringLiteral("acSpeichern")));
}

QStringList TfrmDesigner::Felder() const {
    QStringList namen;
    if (const TReportPipeline *pipeline = FPipelines(FDokument.Vorlage().Pipeline))
        for (const TPipelineFeld &feld : pipeline->Felder())
            namen.append(feld.Name);
    return namen;
}

// Every edit reports a changed template; the list changes only with the pipeline.
void TfrmDesigner::FelderZeigen() {
    if (FFelderPipeline == FDokument.Vorlage().Pipeline)
        return;
    FFelderPipeline = FDokument.Vorlage().Pipeline;
    const QStringList felder = Felder();
    lbFelder->clear();
    lbFelder->addItems(felder);
    FEigenschaften->setFelder(felder);
}

void TfrmDesigner::BaenderMenueAktualisieren() {
    for (QAction *aktion : std::as_const(FBandSchalter)) {
        const QSignalBlocker sperre(aktion);
        aktion->setChecked(FDokument.Vorlage().Band(TBandArt(aktion->data().toInt())));
    }
}

void TfrmDesigner::TitelSetzen() {
    setWindowTitle(
        QStringLiteral("ReportBuilder – %1[*]").arg(QFileInfo(FDokument.Dateiname()).fileName()));
    setWindowModified(FDokument.Geaendert());
}

void TfrmDesigner::Laden(const QString &aDatei) {
    TVorlage vorlage;
    // A template that will not load leaves the designer open on an empty one.
    if (BefehlAusfuehren([&] { vorlage = TVorlageLeser::Laden(aDatei); }))
        FDokument.Laden(vorlage, aDatei);
    TitelSetzen();
}

void TfrmDesigner::NeuerReport() {
    if (FDokument.Geaendert() &&
        !AskYesNo(QStringLiteral("Der Report wurde geändert. Änderungen verwerfen?")))
        return;
    FDokument.Neu();
    TitelSetzen();
}

bool TfrmDesigner::Speichern() {
    const QString bisher = FDokument.Dateiname();
    QString vorschlag;
    if (QFileInfo(bisher).fileName() != TDesignerDokument::NeuerName && !QFileInfo::exists(bisher))
        vorschlag = QFileInfo(bisher).fileName();
    // The teacher's own folder, made on the first save; an installed program's folder is
    // not the teacher's to write.
    QDir().mkpath(FReportOrdner);
    if (!ExecuteSaveDialog(QStringLiteral("rtn"), ReportFilter, FReportOrdner,
                           QFileDialog::Options(), vorschlag, {FReportOrdner}))
        return false;
    TVorlage vorlage = FDokument.Vorlage();
    vorlage.Dokumentname = QFileInfo(vorschlag).fileName();
    try {
        TVorlageSchreiber::Speichern(vorlage, vorschlag);
    } catch (const EVeltarisError &e) {
        ShowError(e.Message());
        return false;
    }
    FDokument.Aendern(QStringLiteral("Dokumentname"),
                      [&](TVorlage &v) { v.Dokumentname = vorlage.Dokumentname; });
    FDokument.Gespeichert(vorschlag);
    TitelSetzen();
    return true;
}

void TfrmDesigner::Vorschau() {
    const TVorlage vorlage = FDokument.Vorlage();
    const TReportPipeline *pipeline = FPipelines(vorlage.Pipeline);
    if (!pipeline) {
        ShowError(UnbekannteDatenquelle(FDokument.Dateiname(), vorlage.Pipeline));
        return;
    }
    try {
        TVorschau::Zeigen(vorlage, *pipeline, FPdfDatei, this);
    } catch (const EVeltarisError &e) {
        ShowError(e.Message());
    }
}

void TfrmDesigner::Kopieren() {
    if (FDokument.Auswahl().isEmpty())
        return;
    auto *daten = new QMimeData;
    daten->setData(ElementeMime, FDokument.AuswahlAlsJson());
    QApplication::clipboard()->setMimeData(daten);
}

void TfrmDesigner::Ausschneiden() {
    Kopieren();
    FDokument.Loeschen();
}

void TfrmDesigner::Einfuegen() {
    const QMimeData *daten = QApplication::clipboard()->mimeData();
    if (daten && daten->hasFormat(ElementeMime))
        FDokument.EinfuegenAusJson(daten->data(ElementeMime), true);
}

void TfrmDesigner::AllesAuswaehlen() {
    QList<TElementStelle> alle;
    for (const TBandStelle &stelle : BandFolge(FDokument.Vorlage()))
        for (int i = 0; i < BandAn(FDokument.Vorlage(), stelle)->Elemente.size(); ++i)
            alle.append({stelle, i});
    FDokument.setAuswahl(alle);
}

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

void TfrmDesigner::GruppeHinzufuegen() {
    const QListWidgetItem *feld = lbFelder->currentItem();
    if (!feld) {
        ShowError(QStringLiteral("Bitte zuerst in der Liste „Felder“ das Feld wählen, nach dem "
                                 "gruppiert wird."));
        return;
    }
    FDokument.Aendern(QStringLiteral("Gruppe hinzufügen"), [&](TVorlage &v) {
        TBandGruppe gruppe;
        gruppe.Feld = feld->text();
        gruppe.Kopf = TBand{TBandArt::Gruppenkopf, TBand::StandardHoehe, {}, {}};
        gruppe.Fuss = TBand{TBandArt::Gruppenfuss, TBand::StandardHoehe, {}, {}};
        v.Gruppen.append(gruppe);
    });
}

void TfrmDesigner::GruppeEntfernen() {
    const TBandStelle band = FDokument.AktuellesBand();
    if (band.Gruppe < 0) {
        ShowError(QStringLiteral("Bitte zuerst ein Gruppenband anklicken."));
        return;
    }
    FDokument.Aendern(QStringLiteral("Gruppe entfernen"),
                      [&](TVorlage &v) { v.Gruppen.removeAt(band.Gruppe); });
}

void TfrmDesigner::done(int aErgebnis) {
    if (FDokument.Geaendert() &&
        AskYesNo(QStringLiteral("Der Report wurde geändert. Änderungen speichern?")) &&
        !Speichern())
        return; // the save was cancelled: the designer stays open
    if (TIniFileEx *ini = Settings())
        ini->SavePos(this, Abschnitt);
    QDialog::done(aErgebnis);
}

void TfrmDesigner::Zeigen(TfrmDesigner &aDesigner) {
    TBedienung<TfrmDesigner>::Zeigen(aDesigner);
}

void TfrmDesigner::setBediener(std::function<void(TfrmDesigner &)> aBediener) {
    TBedienung<TfrmDesigner>::Setzen(std::move(aBediener));
}
