#pragma once

#include <QStyledItemDelegate>

// Editors of a grade grid's cells, in the cell's font: a pick list of the grade codes for
// the grade columns, a plain line for the absence columns. Cells holding a deficit are
// painted red, a final grade apart from the proposal gets a mark in its corner, the current
// cell a frame, alternate rows a tint of the style's selection colour, a check box in a
// marked row the selection's text colour. An editor that still
// holds what it opened with passes Ctrl+Z and Ctrl+Y on to the window's undo and redo,
// closing first.
class TNotenDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit TNotenDelegate(QObject *aParent = nullptr);

    QWidget *createEditor(QWidget *aParent, const QStyleOptionViewItem &aOption,
                          const QModelIndex &aIndex) const override;
    void setEditorData(QWidget *aEditor, const QModelIndex &aIndex) const override;
    void setModelData(QWidget *aEditor, QAbstractItemModel *aModel,
                      const QModelIndex &aIndex) const override;
    void paint(QPainter *aPainter, const QStyleOptionViewItem &aOption,
               const QModelIndex &aIndex) const override;

    // An editor opened again on a value that was refused: it holds aText, marked red.
    static void Abgelehnt(QWidget *aEditor, const QString &aText);

protected:
    bool eventFilter(QObject *aObjekt, QEvent *aEreignis) override;

private:
    // A check box in a marked row, drawn in the selection's text colour: the style's own
    // would draw its mark in that colour on its white box, where it cannot be seen.
    void KaestchenMalen(QPainter *aPainter, const QStyleOptionViewItem &aOption,
                        const QModelIndex &aIndex) const;
    // The red of a deficit, with the cell's text over it.
    void DefizitMalen(QPainter *aPainter, const QStyleOptionViewItem &aOption,
                      const QModelIndex &aIndex) const;
};
