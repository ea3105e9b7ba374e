#include "uNotenGrid.h"

#include <QHeaderView>

TNotenGrid::TNotenGrid(QWidget *aParent) : QTableView(aParent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(true);
    setTabKeyNavigation(true);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
    horizontalHeader()->setVisible(true);
    verticalHeader()->setVisible(false); // the first column names the row
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

void TNotenGrid::SpaltenbreitenSetzen(const QList<int> &aBreiten) {
    const int anzahl = qMin(int(aBreiten.size()), horizontalHeader()->count());
    for (int spalte = 0; spalte < anzahl; ++spalte)
        setColumnWidth(spalte, aBreiten.at(spalte));
}

void TNotenGrid::closeEditor(QWidget *aEditor, QAbstractItemDelegate::EndEditHint aHint) {
    const QModelIndex bearbeitet = currentIndex();
    QTableView::closeEditor(aEditor, aHint);
    // Enter sends SubmitModelCache; the delegate has stored the value already.
    if (aHint != QAbstractItemDelegate::SubmitModelCache || !bearbeitet.isValid())
        return;
    const QModelIndex naechste = bearbeitet.siblingAtRow(bearbeitet.row() + 1);
    if (!naechste.isValid())
        return;
    setCurrentIndex(naechste);
    if (naechste.flags().testFlag(Qt::ItemIsEditable))
        edit(naechste);
}
