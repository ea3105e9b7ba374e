#pragma once

#include <QStyledItemDelegate>

// Editors of a grade grid's cells: a pick list of the grade codes for the grade columns, a
// plain line for the absence columns. Cells holding a deficit are painted red.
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
};
