#pragma once

#include <QList>
#include <QTableView>

// A grade grid: whole rows selected, typing into the current cell edits it, Enter stores
// and goes on to the same column of the next row, so a column is filled without the mouse.
class TNotenGrid : public QTableView {
    Q_OBJECT

public:
    explicit TNotenGrid(QWidget *aParent = nullptr);

    // Widths by column position; columns beyond the list keep theirs.
    void SpaltenbreitenSetzen(const QList<int> &aBreiten);

protected:
    void closeEditor(QWidget *aEditor, QAbstractItemDelegate::EndEditHint aHint) override;
};
