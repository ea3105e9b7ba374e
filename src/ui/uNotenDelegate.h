#pragma once

#include <QStyledItemDelegate>

// Editors of a grade grid's cells: a pick list of the grade codes for the grade columns, a
// plain line for the absence columns. Cells holding a deficit are painted red. An editor
// that still holds what it opened with passes Ctrl+Z and Ctrl+Y on to the window's undo
// and redo, closing first.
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
};
