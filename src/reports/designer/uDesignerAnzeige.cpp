/*
 * A two-column table of value/output pairs with buttons to add and remove rows. Anzeige reads the
 * rows into a map and setAnzeige rebuilds the rows from a map. Every cell edit emits Geaendert
 * through itemChanged. Refilling, adding an empty row and the removal itself run with the table's
 * signals blocked; a removal then emits Geaendert once. Because the entries live in a QMap, a
 * refill shows the rows sorted by value, and two rows with the same value keep only the later one.
 */
#include "uDesignerAnzeige.h"

#include "uBefehl.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

TDesignerAnzeige::TDesignerAnzeige(const QString &aName, const QString &aBeschriftung,
                                   const QString &aHinweis, QWidget *aParent)
    : QWidget(aParent) {
    twAnzeige = new QTableWidget(0, 2);
    twAnzeige->setObjectName(aName);
    // Column 0 holds the field value (the map key), column 1 what is printed for it.
    twAnzeige->setHorizontalHeaderLabels({u"Wert"_s, u"Ausgabe"_s});
    twAnzeige->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    twAnzeige->verticalHeader()->hide();
    twAnzeige->setSelectionBehavior(QAbstractItemView::SelectRows);
    twAnzeige->setMinimumHeight(100);
    twAnzeige->setToolTip(aHinweis);
    // Connected signal to signal, so each single cell edit reports at once.
    connect(twAnzeige, &QTableWidget::itemChanged, this, &TDesignerAnzeige::Geaendert);

    auto *btAnzeigeNeu = new QPushButton(u"Hinzufügen"_s);
    btAnzeigeNeu->setObjectName(u"btAnzeigeNeu"_s);
    auto *btAnzeigeWeg = new QPushButton(u"Entfernen"_s);
    btAnzeigeWeg->setObjectName(u"btAnzeigeWeg"_s);
    BefehlVerbinden(btAnzeigeNeu, this, &TDesignerAnzeige::ZeileNeu);
    BefehlVerbinden(btAnzeigeWeg, this, &TDesignerAnzeige::ZeileWeg);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(btAnzeigeNeu);
    knoepfe->addWidget(btAnzeigeWeg);
    knoepfe->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(aBeschriftung));
    layout->addWidget(twAnzeige);
    layout->addLayout(knoepfe);
}

QMap<QString, QString> TDesignerAnzeige::Anzeige() const {
    // Empty cells may have no item yet, hence the null checks. QMap::insert replaces an existing
    // key, so the rows ("True","ja") and ("True","wahr") give {"True": "wahr"}.
    QMap<QString, QString> anzeige;
    for (int zeile = 0; zeile < twAnzeige->rowCount(); ++zeile) {
        const QTableWidgetItem *wert = twAnzeige->item(zeile, 0);
        const QTableWidgetItem *ausgabe = twAnzeige->item(zeile, 1);
        const QString w = wert ? wert->text() : QString();
        const QString a = ausgabe ? ausgabe->text() : QString();
        // A row just added and not yet filled in is no entry; an empty value may be one.
        if (!w.isEmpty() || !a.isEmpty())
            anzeige.insert(w, a);
    }
    return anzeige;
}

void TDesignerAnzeige::setAnzeige(const QMap<QString, QString> &aAnzeige) {
    // Without the blocker, filling the cells would report itself as an edit.
    const QSignalBlocker blocker(twAnzeige);
    // All rows are dropped and rebuilt in key order.
    twAnzeige->setRowCount(0);
    for (auto it = aAnzeige.cbegin(); it != aAnzeige.cend(); ++it) {
        const int zeile = twAnzeige->rowCount();
        twAnzeige->insertRow(zeile);
        twAnzeige->setItem(zeile, 0, new QTableWidgetItem(it.key()));
        twAnzeige->setItem(zeile, 1, new QTableWidgetItem(it.value()));
    }
}

void TDesignerAnzeige::ZeileNeu() {
    const int zeile = twAnzeige->rowCount();
    {
        // The blank row is not an entry yet, so adding it reports nothing; the first text typed
        // into it does, through itemChanged.
        const QSignalBlocker blocker(twAnzeige);
        twAnzeige->insertRow(zeile);
        twAnzeige->setItem(zeile, 0, new QTableWidgetItem);
        twAnzeige->setItem(zeile, 1, new QTableWidgetItem);
    }
    // The value cell opens for typing right away.
    twAnzeige->setCurrentCell(zeile, 0);
    twAnzeige->editItem(twAnzeige->item(zeile, 0));
}

void TDesignerAnzeige::ZeileWeg() {
    QList<int> zeilen;
    // The selected rows are used, or else the current row when nothing is selected.
    for (const QModelIndex &index : twAnzeige->selectionModel()->selectedRows())
        zeilen.append(index.row());
    if (zeilen.isEmpty() && twAnzeige->currentRow() >= 0)
        zeilen.append(twAnzeige->currentRow());
    if (zeilen.isEmpty())
        return;
    // The rows are removed from the highest index down, so each removal leaves the lower indices
    // valid: for rows 1 and 3, row 3 goes first.
    std::sort(zeilen.begin(), zeilen.end(), std::greater<>());
    {
        // The rows go silently, and a single Geaendert follows for the whole removal.
        const QSignalBlocker blocker(twAnzeige);
        for (int zeile : std::as_const(zeilen))
            twAnzeige->removeRow(zeile);
    }
    emit Geaendert();
}
