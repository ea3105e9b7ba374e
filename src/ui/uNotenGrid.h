#pragma once

#include <QList>
#include <QPersistentModelIndex>
#include <QTableView>

// A grade grid: whole rows selected, typing into the current cell edits it, Enter stores
// and goes on to the same column of the next row, so a column is filled without the mouse.
// A value the grade book refuses keeps its cell open, marked, and says why. A click on a
// column's header sorts the rows by it, a second one the other way round; the model moves
// the rows themselves.
class TNotenGrid : public QTableView {
    Q_OBJECT

public:
    explicit TNotenGrid(QWidget *aParent = nullptr);

    // A pupil's class, when the model has that column, stands beside the name.
    void setModel(QAbstractItemModel *aModel) override;

    // Widths by column position; columns beyond the list keep theirs.
    void SpaltenbreitenSetzen(const QList<int> &aBreiten);
    // Stores what an open editor holds and closes it, as Enter would without moving on:
    // a command that saves, closes or loads must see the value typed last.
    void EingabeAbschliessen();

    // For rows set anew: they come in their own order, and no header says otherwise.
    void SortierungAufheben();
    // Sorts again by the header's choice, after a change of the values or their scale.
    void SortierungErneuern();

    // The cell opens again with aText once the event that committed it is handled, then
    // the message follows. Never inside that event: a message box there would run inside
    // the handling of a menu, a shortcut or a change of focus.
    void EingabeAbgelehnt(const QModelIndex &aIndex, const QString &aText, const QString &aMeldung);

signals:
    // Why a value was refused, for the status bar.
    void Abgelehnt(const QString &aMeldung);

protected:
    void closeEditor(QWidget *aEditor, QAbstractItemDelegate::EndEditHint aHint) override;

private:
    void AbgelehntZeigen();

    struct TAbgelehnt {
        QPersistentModelIndex Zelle;
        QString Text;
        QString Meldung;
    };
    TAbgelehnt FAbgelehnt;
};
