#include "uNotenGrid.h"

#include "uDlgHelper.h"
#include "uFachwert.h"
#include "uNotenDelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QTimer>
#include <utility>

namespace {

// The header shows the column the rows are sorted by with a triangle above its title, up
// for ascending, in the colour of the titles: the style's own mark is faint and finds no
// room beside the title of a narrow grade column.
class TNotenKopf : public QHeaderView {
public:
    explicit TNotenKopf(QWidget *aParent) : QHeaderView(Qt::Horizontal, aParent) {
        // As a table's own header: a click sorts, the current column's title stands out.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    static constexpr int Hoehe = 5;

    QSize sectionSizeFromContents(int aSpalte) const override {
        return QHeaderView::sectionSizeFromContents(aSpalte) + QSize(0, Hoehe + 3);
    }

    void paintSection(QPainter *aPainter, const QRect &aRect, int aSpalte) const override {
        QHeaderView::paintSection(aPainter, aRect, aSpalte);
        if (aSpalte < 0 || aSpalte != sortIndicatorSection())
            return;
        const double mitte = aRect.center().x() + 0.5, oben = aRect.top() + 2;
        const double halb = Hoehe;
        const bool auf = sortIndicatorOrder() == Qt::AscendingOrder;
        const QPolygonF dreieck{{mitte - halb, auf ? oben + Hoehe : oben},
                                {mitte + halb, auf ? oben + Hoehe : oben},
                                {mitte, auf ? oben : oben + Hoehe}};
        aPainter->save();
        // A style sheet's section leaves the painter clipped to its title.
        aPainter->setClipRect(aRect);
        aPainter->setRenderHint(QPainter::Antialiasing);
        aPainter->setPen(Qt::NoPen);
        aPainter->setBrush(palette().color(QPalette::ButtonText));
        aPainter->drawPolygon(dreieck);
        aPainter->restore();
    }
};

} // namespace

TNotenGrid::TNotenGrid(QWidget *aParent) : QTableView(aParent) {
    setHorizontalHeader(new TNotenKopf(this));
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
    // No order is chosen until the teacher clicks a header.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // A click on a header takes the keyboard to the grid first, which stores what an open
    // editor holds for its pupil before the rows move.
    setSortingEnabled(true);
    horizontalHeader()->setSortIndicatorShown(false); // TNotenKopf draws its own
}

void TNotenGrid::setModel(QAbstractItemModel *aModel) {
    QTableView::setModel(aModel);
    if (aModel && aModel->columnCount() > spKlasse)
        horizontalHeader()->moveSection(horizontalHeader()->visualIndex(spKlasse), spKursart);
}

void TNotenGrid::SortierungAufheben() {
    // The model keeps the order it has for a column of -1.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

void TNotenGrid::SortierungErneuern() {
    if (const int spalte = horizontalHeader()->sortIndicatorSection(); model() && spalte >= 0)
        model()->sort(spalte, horizontalHeader()->sortIndicatorOrder());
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
