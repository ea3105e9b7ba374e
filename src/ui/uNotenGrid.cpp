#include "uNotenGrid.h"

#include "uDlgHelper.h"
#include "uNotenDelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QTimer>
#include <utility>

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
    // The grade columns are narrower than some styles' smallest header (47 px on Windows).
    horizontalHeader()->setMinimumSectionSize(16);
}

void TNotenGrid::SpaltenbreitenSetzen(const QList<int> &aBreiten) {
    const int anzahl = qMin(int(aBreiten.size()), horizontalHeader()->count());
    for (int spalte = 0; spalte < anzahl; ++spalte)
        setColumnWidth(spalte, aBreiten.at(spalte));
}

void TNotenGrid::EingabeAbschliessen() {
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TNotenGrid::EingabeAbgelehnt(const QModelIndex &aIndex, const QString &aText,
                                  const QString &aMeldung) {
    const bool angemeldet = FAbgelehnt.Zelle.isValid();
    FAbgelehnt = {aIndex, aText, aMeldung};
    if (!angemeldet)
        QTimer::singleShot(0, this, &TNotenGrid::AbgelehntZeigen);
}

void TNotenGrid::AbgelehntZeigen() {
    const TAbgelehnt abgelehnt = std::exchange(FAbgelehnt, {});
    if (!abgelehnt.Zelle.isValid())
        return; // its row went meanwhile
    // A menu opened since goes first: the teacher sees the cell and why.
    while (QWidget *menue = QApplication::activePopupWidget())
        menue->close();
    setFocus(Qt::OtherFocusReason);
    setCurrentIndex(abgelehnt.Zelle);
    scrollTo(abgelehnt.Zelle);
    edit(abgelehnt.Zelle);
    if (QWidget *editor = indexWidget(abgelehnt.Zelle))
        TNotenDelegate::Abgelehnt(editor, abgelehnt.Text);
    emit Abgelehnt(abgelehnt.Meldung);
    ShowError(abgelehnt.Meldung);
}

void TNotenGrid::closeEditor(QWidget *aEditor, QAbstractItemDelegate::EndEditHint aHint) {
    const QModelIndex bearbeitet = currentIndex();
    QTableView::closeEditor(aEditor, aHint);
    // Enter sends SubmitModelCache; the delegate has stored the value already. A refused
    // value keeps the teacher on its cell.
    if (aHint != QAbstractItemDelegate::SubmitModelCache || !bearbeitet.isValid() ||
        FAbgelehnt.Zelle.isValid())
        return;
    const QModelIndex naechste = bearbeitet.siblingAtRow(bearbeitet.row() + 1);
    if (!naechste.isValid())
        return;
    setCurrentIndex(naechste);
    if (naechste.flags().testFlag(Qt::ItemIsEditable))
        edit(naechste);
}
