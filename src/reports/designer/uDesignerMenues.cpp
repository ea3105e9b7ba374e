/*
 * Builds the designer's menu bar, toolbar and item context menu, routing every command through
 * Verbinden so that an in-place text edit is taken over before the command runs. MenuesAufbauen
 * fills the five menus. Werkzeugkasten reuses the zoom box made by AnsichtMenue and the preview
 * and save actions found by object name. Kontextmenue finds the edit and order actions the same
 * way, so both must run after MenuesAufbauen. Tool buttons form one group, and the checked one
 * arms the canvas through WerkzeugWaehlen.
 */
#include "uBefehl.h"
#include "uDesigner.h"
#include "uDesignerAnsicht.h"
#include "uDlgHelper.h"
#include "uRueckgaengig.h"
#include "uVorlageNamen.h"

#include <QActionGroup>
#include <QComboBox>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// Zoom steps in percent, in ascending order; Zoomen relies on that order, and the zoom box lists
// them with the percentage as item data.
const QList<int> ZoomStufen{50, 75, 100, 125, 150, 200, 300, 400};

// The object name is what findChild later finds the action by; an empty key sequence leaves it
// without a shortcut.
QAction *Aktion(QWidget *aBesitzer, const QString &aName, const QString &aText,
                const QKeySequence &aTaste = {}) {
    auto *aktion = new QAction(aText, aBesitzer);
    aktion->setObjectName(aName);
    if (!aTaste.isEmpty())
        aktion->setShortcut(aTaste);
    return aktion;
}

} // namespace

void TfrmDesigner::MenuesAufbauen() {
    QMenuBar *leiste = FFenster->menuBar();
    DateiMenue(leiste->addMenu(QStringLiteral("&Datei")));
    BearbeitenMenue(leiste->addMenu(QStringLiteral("&Bearbeiten")));
    AnordnenMenue(leiste->addMenu(QStringLiteral("&Anordnen")));
    AnsichtMenue(leiste->addMenu(QStringLiteral("A&nsicht")));
    BaenderMenue(leiste->addMenu(QStringLiteral("Bä&nder")));
    // Shortcuts work wherever the focus is in the designer.
    addActions(leiste->actions());
    // leiste->actions() holds only the menus themselves, so the entries are reached through every
    // QMenu child of the bar.
    for (QMenu *menue : leiste->findChildren<QMenu *>())
        addActions(menue->actions());
}

// Every command passes through here: TextUebernehmen runs first, so the command acts on a template
// that already holds any text still being typed on the canvas.
void TfrmDesigner::Verbinden(QAction *aAktion, std::function<void()> aBefehl) {
    BefehlVerbinden(aAktion, [this, befehl = std::move(aBefehl)] {
        TextUebernehmen();
        befehl();
    });
}

QAction *TfrmDesigner::Eintrag(QMenu *aMenue, const QString &aName, const QString &aText,
                               const QKeySequence &aTaste, std::function<void()> aBefehl) {
    QAction *aktion = Aktion(this, aName, aText, aTaste);
    Verbinden(aktion, std::move(aBefehl));
    aMenue->addAction(aktion);
    return aktion;
}

// The command gets the state after the click, read from the action when triggered fires, which is
// after the check has toggled.
QAction *TfrmDesigner::Schalter(QMenu *aMenue, const QString &aName, const QString &aText,
                                std::function<void(bool)> aBefehl) {
    QAction *aktion = Aktion(this, aName, aText);
    aktion->setCheckable(true);
    Verbinden(aktion, [aktion, befehl = std::move(aBefehl)] { befehl(aktion->isChecked()); });
    aMenue->addAction(aktion);
    return aktion;
}

void TfrmDesigner::DateiMenue(QMenu *aMenue) {
    Eintrag(aMenue, QStringLiteral("acNeu"), QStringLiteral("&Neuer Report …"), QKeySequence::New,
            [this] { NeuerReportFragen(); });
    Eintrag(aMenue, QStringLiteral("acSpeichern"), QStringLiteral("&Speichern"), QKeySequence::Save,
            [this] { Speichern(); });
    Eintrag(aMenue, QStringLiteral("acSpeichernUnter"), QStringLiteral("Speichern &unter …"),
            QKeySequence::SaveAs, [this] { SpeichernUnter(); });
    aMenue->addSeparator();
    Eintrag(aMenue, QStringLiteral("acVorschau"), QStringLiteral("&Vorschau"),
            QKeySequence(Qt::Key_F5), [this] { Vorschau(); });
    aMenue->addSeparator();
    Eintrag(aMenue, QStringLiteral("acSchliessen"), QStringLiteral("Designer &schließen"),
            QKeySequence(Qt::CTRL | Qt::Key_W), [this] { reject(); });
}

void TfrmDesigner::BearbeitenMenue(QMenu *aMenue) {
    // The lambdas below hold the stack by reference, so they rely on FDokument outliving these
    // actions.
    QUndoStack &stapel = FDokument.Stapel();
    QAction *zurueck = RueckgaengigAktion(stapel, this);
    QAction *vor = WiederholenAktion(stapel, this);
    // An open editor's text first becomes the step that undo takes back.
    for (QAction *aktion : {zurueck, vor})
        disconnect(aktion, &QAction::triggered, &stapel, nullptr);
    Verbinden(zurueck, [&stapel] { stapel.undo(); });
    Verbinden(vor, [&stapel] { stapel.redo(); });
    aMenue->addActions({zurueck, vor});
    aMenue->addSeparator();
    Eintrag(aMenue, QStringLiteral("acAusschneiden"), QStringLiteral("Aus&schneiden"),
            QKeySequence::Cut, [this] { Ausschneiden(); });
    Eintrag(aMenue, QStringLiteral("acKopieren"), QStringLiteral("&Kopieren"), QKeySequence::Copy,
            [this] { Kopieren(); });
    Eintrag(aMenue, QStringLiteral("acEinfuegen"), QStringLiteral("&Einfügen"), QKeySequence::Paste,
            [this] { Einfuegen(); });
    Eintrag(aMenue, QStringLiteral("acDuplizieren"), QStringLiteral("&Duplizieren"),
            QKeySequence(Qt::CTRL | Qt::Key_D), [this] { FDokument.Duplizieren(); });
    Eintrag(aMenue, QStringLiteral("acLoeschen"), QStringLiteral("&Löschen"), QKeySequence::Delete,
            [this] { FDokument.Loeschen(); });
    aMenue->addSeparator();
    Eintrag(aMenue, QStringLiteral("acAllesAuswaehlen"), QStringLiteral("&Alles auswählen"),
            QKeySequence::SelectAll, [this] { AllesAuswaehlen(); });
}

void TfrmDesigner::AnordnenMenue(QMenu *aMenue) {
    const auto ausrichten = [&](const QString &aName, const QString &aText, TAusrichten aArt) {
        Eintrag(aMenue, aName, aText, {}, [this, aArt] { FDokument.Ausrichten(aArt); });
    };
    ausrichten(QStringLiteral("acLinks"), QStringLiteral("&Links ausrichten"), TAusrichten::Links);
    ausrichten(QStringLiteral("acRechts"), QStringLiteral("&Rechts ausrichten"),
               TAusrichten::Rechts);
    ausrichten(QStringLiteral("acOben"), QStringLiteral("&Oben ausrichten"), TAusrichten::Oben);
    ausrichten(QStringLiteral("acUnten"), QStringLiteral("&Unten ausrichten"), TAusrichten::Unten);
    aMenue->addSeparator();
    ausrichten(QStringLiteral("acGleicheBreite"), QStringLiteral("Gleiche &Breite"),
               TAusrichten::GleicheBreite);
    ausrichten(QStringLiteral("acGleicheHoehe"), QStringLiteral("Gleiche &Höhe"),
               TAusrichten::GleicheHoehe);
    aMenue->addSeparator();
    Eintrag(aMenue, QStringLiteral("acNachVorne"), QStringLiteral("In den &Vordergrund"), {},
            [this] { FDokument.NachVorne(); });
    Eintrag(aMenue, QStringLiteral("acNachHinten"), QStringLiteral("In den &Hintergrund"), {},
            [this] { FDokument.NachHinten(); });
}

void TfrmDesigner::AnsichtMenue(QMenu *aMenue) {
    // The box gets no parent here; Werkzeugkasten puts it on the toolbar, and Zoomen and
    // Seitenbreite set its index, so it must exist before either of them runs.
    cbZoom = new QComboBox;
    cbZoom->setObjectName(QStringLiteral("cbZoom"));
    for (int stufe : ZoomStufen)
        cbZoom->addItem(QStringLiteral("%1 %").arg(stufe), stufe);
    // The last item carries 0, which the activated handler reads as "fit the page width" and
    // Seitenbreite selects by position, so it must stay last.
    cbZoom->addItem(QStringLiteral("Seitenbreite"), 0);
    cbZoom->setCurrentIndex(int(ZoomStufen.indexOf(100)));
    // activated fires only for a user's choice, not for setCurrentIndex from Zoomen or
    // Seitenbreite, so box and canvas cannot feed back into each other.
    connect(cbZoom, &QComboBox::activated, this, [this](int aIndex) {
        const int stufe = cbZoom->itemData(aIndex).toInt();
        FAnsicht->Flaeche().setZoom(stufe > 0 ? stufe : FAnsicht->SeitenbreitenZoom());
    });
    Eintrag(aMenue, QStringLiteral("acZoomGroesser"), QStringLiteral("Ver&größern"),
            QKeySequence::ZoomIn, [this] { Zoomen(1); });
    Eintrag(aMenue, QStringLiteral("acZoomKleiner"), QStringLiteral("Ver&kleinern"),
            QKeySequence::ZoomOut, [this] { Zoomen(-1); });
    Eintrag(aMenue, QStringLiteral("acSeitenbreite"), QStringLiteral("&Seitenbreite"), {},
            [this] { Seitenbreite(); });
    TDesignerFlaeche &flaeche = FAnsicht->Flaeche();
    QAction *acRaster =
        Schalter(aMenue, QStringLiteral("acRaster"), QStringLiteral("Am &Raster ausrichten (1 mm)"),
                 [&flaeche](bool aAn) { flaeche.setRaster(aAn); });
    // setChecked emits no triggered, so this only shows the canvas's state and does not call
    // setRaster again.
    acRaster->setChecked(flaeche.Raster());
}

// To the next zoom step up (aRichtung > 0) or down.
void TfrmDesigner::Zoomen(int aRichtung) {
    TDesignerFlaeche &flaeche = FAnsicht->Flaeche();
    int neu = flaeche.Zoom();
    // Because the steps ascend, going up stops at the first step above the current zoom, while
    // going down keeps overwriting and ends on the last step below it. From 125, up gives 150 and
    // down gives 100. At 400 going up, or at 50 going down, no step qualifies and the zoom stays.
    for (int stufe : ZoomStufen)
        if ((aRichtung > 0 && stufe > flaeche.Zoom()) ||
            (aRichtung < 0 && stufe < flaeche.Zoom())) {
            neu = stufe;
            if (aRichtung > 0)
                break;
        }
    flaeche.setZoom(neu);
    // A zoom that is not one of the steps, kept when no step qualified, gives index -1, which
    // leaves the box showing no item.
    cbZoom->setCurrentIndex(int(ZoomStufen.indexOf(flaeche.Zoom())));
}

void TfrmDesigner::Seitenbreite() {
    FAnsicht->Flaeche().setZoom(FAnsicht->SeitenbreitenZoom());
    cbZoom->setCurrentIndex(cbZoom->count() - 1);
}

void TfrmDesigner::BaenderMenue(QMenu *aMenue) {
    // The detail band is always there.
    for (const VorlageNamen::TEintrag<TBandArt> &eintrag : VorlageNamen::BandArten) {
        const TBandArt art = eintrag.Wert;
        if (art == TBandArt::Detail)
            continue;
        // Each switch is named "ac" plus the band kind's display name and carries the kind as int
        // data. It is kept in FBandSchalter, and its command gets the checked state as aDa.
        const QString text = BandArtName(art);
        QAction *aktion = Schalter(aMenue, QStringLiteral("ac") + text, text,
                                   [this, art](bool aDa) { BandUmschalten(art, aDa); });
        aktion->setData(int(art));
        FBandSchalter.append(aktion);
    }
    aMenue->addSeparator();
    Eintrag(aMenue, QStringLiteral("acGruppeHinzufuegen"),
            QStringLiteral("&Gruppe über das gewählte Feld"), {}, [this] { GruppeHinzufuegen(); });
    Eintrag(aMenue, QStringLiteral("acGruppeEntfernen"),
            QStringLiteral("Gruppe des Bandes &entfernen"), {}, [this] { GruppeEntfernen(); });
}

void TfrmDesigner::Werkzeugkasten() {
    QToolBar *leiste = FFenster->addToolBar(QStringLiteral("Werkzeuge"));
    leiste->setObjectName(QStringLiteral("tbWerkzeuge"));
    leiste->setMovable(false);
    // Fixed texts here: the menu's undo entries name the step and would stretch the bar.
    QUndoStack &stapel = FDokument.Stapel();
    // These are separate actions from the menu's undo and redo, so their enabled state and tooltip
    // are wired to the stack by hand below.
    QAction *zurueck = leiste->addAction(QStringLiteral("Rückgängig"));
    QAction *vor = leiste->addAction(QStringLiteral("Wiederholen"));
    Verbinden(zurueck, [&stapel] { stapel.undo(); });
    Verbinden(vor, [&stapel] { stapel.redo(); });
    // The stack's signals report only changes, so the current state is set once here; without this
    // the buttons would start enabled whatever the stack holds.
    zurueck->setEnabled(stapel.canUndo());
    vor->setEnabled(stapel.canRedo());
    connect(&stapel, &QUndoStack::canUndoChanged, zurueck, &QAction::setEnabled);
    connect(&stapel, &QUndoStack::canRedoChanged, vor, &QAction::setEnabled);
    connect(&stapel, &QUndoStack::undoTextChanged, zurueck, &QAction::setToolTip);
    connect(&stapel, &QUndoStack::redoTextChanged, vor, &QAction::setToolTip);
    leiste->addSeparator();

    FWerkzeuge = new QActionGroup(this);
    // At most one tool is checked, and clicking the checked one unchecks it, which WerkzeugWaehlen
    // reads as disarming the canvas.
    FWerkzeuge->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    // Each tool is named as the item kind it makes, but for the page numbers' field.
    const auto werkzeug = [&](const QString &aName, TElementArt aArt,
                              const QString &aText = QString(),
                              const QString &aVorgabetext = QString()) {
        // An empty aText takes the item kind's name. aVorgabetext matters only for fields, where
        // it replaces asking for one.
        const QString text = aText.isEmpty() ? ElementArtName(aArt) : aText;
        QAction *aktion = Aktion(this, aName, text);
        aktion->setCheckable(true);
        aktion->setToolTip(text + QStringLiteral(": auf ein Band klicken"));
        FWerkzeuge->addAction(aktion);
        leiste->addAction(aktion);
        // Captured by copy, so each tool's command keeps its own action, kind and preset text
        // after this lambda returns.
        Verbinden(aktion, [=, this] { WerkzeugWaehlen(aktion, aArt, aVorgabetext); });
    };
    werkzeug(QStringLiteral("acText"), TElementArt::Label);
    werkzeug(QStringLiteral("acFeld"), TElementArt::Feld);
    werkzeug(QStringLiteral("acSystemwert"), TElementArt::Feld, QStringLiteral("Systemwert"),
             QStringLiteral("Seite {#page} von {#pages}"));
    werkzeug(QStringLiteral("acAggregat"), TElementArt::Aggregat);
    werkzeug(QStringLiteral("acLinie"), TElementArt::Linie);
    werkzeug(QStringLiteral("acRechteck"), TElementArt::Rechteck);
    werkzeug(QStringLiteral("acBild"), TElementArt::Bild);
    connect(&FAnsicht->Flaeche(), &TDesignerFlaeche::WerkzeugBenutzt, this, [this] {
        // Releases the pressed button once the canvas reports its tool used. setChecked emits no
        // triggered, so WerkzeugWaehlen is not called for this.
        if (QAction *aktiv = FWerkzeuge->checkedAction())
            aktiv->setChecked(false);
    });

    leiste->addSeparator();
    leiste->addWidget(cbZoom);
    // Found by object name among the dialog's children, which needs DateiMenue to have run;
    // otherwise findChild gives nullptr.
    leiste->addAction(findChild<QAction *>(QStringLiteral("acVorschau")));
    leiste->addAction(findChild<QAction *>(QStringLiteral("acSpeichern")));
}

// A tool picked arms the canvas with its item; the last one put down disarms it.
void TfrmDesigner::WerkzeugWaehlen(QAction *aAktion, TElementArt aArt,
                                   const QString &aVorgabetext) {
    // A click that unchecked the armed tool disarms the canvas, unless another tool of the group
    // is still checked.
    if (!aAktion->isChecked()) {
        if (!FWerkzeuge->checkedAction())
            FAnsicht->Flaeche().setWerkzeug(std::nullopt);
        return;
    }
    TElement vorbild = TDesignerFlaeche::NeuesElement(aArt);
    // A text typed in grows with it; fields keep the box their values are laid out in.
    vorbild.AnTextAnpassen = aArt == TElementArt::Label;
    // A preset text, as the system value tool has, fills the field directly. Any other field asks
    // NeuesFeld and wraps the answer in braces, so Note becomes {Note}.
    if (aArt == TElementArt::Feld && !aVorgabetext.isEmpty()) {
        vorbild.Text = aVorgabetext;
    } else if (aArt == TElementArt::Feld) {
        const std::optional<QString> feld = NeuesFeld();
        if (!feld) {
            aAktion->setChecked(false);
            FAnsicht->Flaeche().setWerkzeug(std::nullopt);
            return;
        }
        vorbild.Text = u'{' + *feld + u'}';
    }
    FAnsicht->Flaeche().setWerkzeug(vorbild);
}

std::optional<QString> TfrmDesigner::NeuesFeld() {
    // When a field is selected in lbFelder it is taken without a dialog; value(0) yields nullptr
    // for an empty selection.
    if (const QListWidgetItem *gewaehlt = lbFelder->selectedItems().value(0))
        return FeldName(*gewaehlt);
    const QStringList felder = Felder();
    // A template on a source this program lacks has no fields to offer: the date then.
    if (felder.isEmpty())
        return QStringLiteral("#date");
    QString feld;
    if (!SelectItem(QStringLiteral("Datenfeld"),
                    QStringLiteral("Welches Feld soll das neue Datenfeld zeigen?"), felder, feld))
        return std::nullopt;
    return feld;
}

void TfrmDesigner::Kontextmenue() {
    FKontextmenue = new QMenu(this);
    FKontextmenue->setObjectName(QStringLiteral("mnElement"));
    const auto eintrag = [this](const char *aName) {
        // Shares the menu actions themselves, so shortcuts, enabled state and the TextUebernehmen
        // step match the menus; the actions must already exist when this runs.
        FKontextmenue->addAction(findChild<QAction *>(QString::fromLatin1(aName)));
    };
    for (const char *name :
         {"acAusschneiden", "acKopieren", "acEinfuegen", "acDuplizieren", "acLoeschen"})
        eintrag(name);
    FKontextmenue->addSeparator();
    eintrag("acNachVorne");
    eintrag("acNachHinten");
    connect(&FAnsicht->Flaeche(), &TDesignerFlaeche::Kontextmenue, FKontextmenue,
            [this](const QPoint &aOrt) { FKontextmenue->popup(aOrt); });
}
