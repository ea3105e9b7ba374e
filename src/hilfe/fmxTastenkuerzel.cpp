/*
 * Lists the main window's commands and their keys in two columns under bold menu rows, rebuilt by
 * Aktualisieren from what Tastenkuerzel reports for that window. The button only emits
 * GittertastenGewuenscht, so whoever connects it decides what is shown.
 */
#include "fmxTastenkuerzel.h"

#include "uTastenkuerzel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrmTastenkuerzel::TfrmTastenkuerzel(QMainWindow &aFenster)
    : THilfeFenster(u"Tastenkuerzel"_s, {520, 560}, &aFenster), FFenster(aFenster) {
    setObjectName(u"frmTastenkuerzel"_s);
    setWindowTitle(u"Tastenkürzel"_s);

    tvTasten = new QTreeWidget;
    tvTasten->setObjectName(u"tvTasten"_s);
    tvTasten->setColumnCount(2);
    tvTasten->setHeaderLabels({u"Befehl"_s, u"Tasten"_s});
    tvTasten->setRootIsDecorated(false);
    tvTasten->setSelectionMode(QAbstractItemView::NoSelection);
    // The command column takes the spare width and the keys column fits its text; the last
    // section's stretch is turned off so it does not widen the keys column instead.
    tvTasten->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    tvTasten->header()->setStretchLastSection(false);
    tvTasten->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);

    auto *hinweis = new QLabel(u"Tasten, die beim Eingeben im Notengitter gelten, stehen im "
                               u"Handbuch."_s);
    hinweis->setWordWrap(true);
    btnGitter = new QPushButton(u"Tasten im Notengitter"_s);
    btnGitter->setObjectName(u"btnGitter"_s);
    connect(btnGitter, &QPushButton::clicked, this, &TfrmTastenkuerzel::GittertastenGewuenscht);
    auto *unten = new QHBoxLayout;
    unten->addWidget(hinweis, 1);
    unten->addWidget(btnGitter);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tvTasten, 1);
    layout->addLayout(unten);
}

void TfrmTastenkuerzel::Aktualisieren() {
    // Cleared first so that showing the window again does not add the list twice.
    tvTasten->clear();
    QTreeWidgetItem *gruppe = nullptr;
    for (const TTastenkuerzel &kuerzel : Tastenkuerzel(FFenster)) {
        // A new menu row starts whenever the menu differs from the previous entry's, so the
        // entries of one menu must come together: Datei, Datei, Bearbeiten, Datei gives three
        // rows.
        if (!gruppe || gruppe->text(0) != kuerzel.Menue) {
            gruppe = new QTreeWidgetItem(tvTasten, {kuerzel.Menue});
            // The menu name spans both columns.
            gruppe->setFirstColumnSpanned(true);
            QFont fett = gruppe->font(0);
            fett.setBold(true);
            gruppe->setFont(0, fett);
        }
        new QTreeWidgetItem(gruppe, {kuerzel.Befehl, kuerzel.Tasten});
    }
    tvTasten->expandAll();
}
