// The course view's statistics panel: shown and hidden, kept up with every edit and undo,
// and a bar's pupils selected in the grid.

#include "frmMainForm.h"
#include "uKursStatistikPanel.h"
#include "uNotenGrid.h"
#include "uZensuren.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QSplitter>
#include <algorithm>

// Runs once while the window is set up. The panel becomes the splitter's third pane (index 2),
// beside the grid at index 1, and starts visible only if the menu action is already checked.
void TfrmMain::StatistikAnlegen() {
    FKursStatistik = new TKursStatistikPanel;
    Splitter1->addWidget(FKursStatistik);
    // With a stretch factor of 0 the panel keeps its width when the window is resized; the other
    // panes take the change.
    Splitter1->setStretchFactor(2, 0);
    FKursStatistik->setVisible(acKursstatistik->isChecked());
    Splitter1->setCollapsible(2, false);
    connect(acKursstatistik, &QAction::toggled, this, [this](bool aAn) {
        FKursStatistik->setVisible(aAn);
        // A panel shown for the first time takes its room from the grid.
        if (QList<int> breiten = Splitter1->sizes(); aAn && breiten.value(2) == 0) {
            const int breite = FKursStatistik->sizeHint().width();
            // Example: sizes {200, 900, 0} with a hint width of 280 become {200, 620, 280}. The
            // max keeps a grid narrower than the hint from going negative.
            breiten[1] = std::max(0, breiten[1] - breite);
            breiten[2] = breite;
            Splitter1->setSizes(breiten);
        }
        KursStatistikAktualisieren();
    });
    // Every edit, undo and redo moves the stack index, so the figures are recomputed after each
    // one.
    connect(&FBuch.Stapel(), &QUndoStack::indexChanged, this,
            &TfrmMain::KursStatistikAktualisieren);
    connect(FKursStatistik, &TKursStatistikPanel::NoteGewaehlt, this,
            &TfrmMain::SchuelerMitNoteAuswaehlen);
}

void TfrmMain::KursStatistikAktualisieren() {
    // A hidden panel is not recomputed; the toggled handler refreshes it as soon as it is shown.
    if (!acKursstatistik->isChecked())
        return;
    QList<const TFach *> faecher;
    for (int zeile = 0; zeile < FKursZeilen.Anzahl(); ++zeile)
        faecher.append(FKursZeilen.Fach(zeile));
    FKursStatistik->Zeigen(TKursStatistik::Berechnen(faecher, FEingabe.Einzelwerte));
}

// Selects every grid row whose final grade is worth aPunkte points and replaces the previous
// selection. Rows without a course choice are skipped.
void TfrmMain::SchuelerMitNoteAuswaehlen(int aPunkte) {
    QItemSelectionModel *auswahl = NotenGrid1->selectionModel();
    QItemSelection zeilen;
    for (int zeile = 0; zeile < FKursZeilen.Anzahl(); ++zeile) {
        const TFach *fach = FKursZeilen.Fach(zeile);
        if (fach && Notenpunkte(fach->Note()) == aPunkte)
            zeilen.select(FKursModell->index(zeile, 0),
                          FKursModell->index(zeile, FKursModell->columnCount() - 1));
    }
    // ClearAndSelect empties the selection even when no row matches, so clicking an empty bar
    // deselects everything.
    auswahl->select(zeilen, QItemSelectionModel::ClearAndSelect);
    if (!zeilen.isEmpty())
        auswahl->setCurrentIndex(zeilen.first().topLeft(), QItemSelectionModel::NoUpdate);
    NotenGrid1->setFocus();
}
