#pragma once

#include "uFachwert.h"
#include "uNotenZeilen.h"

#include <QAbstractTableModel>
#include <functional>

class TFach;
class TNotenbuch;

// Choices of grade entry the main window holds.
struct TNotenEingabe {
    bool Einzelwerte = true;  // column "V": mean of S1, S2, K1, K2 instead of SG and KG
    bool OhneMahnung = false; // the "Mahnung" column is read-only
};

// One grade grid's cells, fetched from the course choices; an edit goes to the grade book,
// which stores it as an undo step. Sorting puts the rows themselves into the new order, so a
// row of the model is always the same row of aZeilen, whoever asks.
class TNotenGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // True for a cell whose grade is a deficit (painted red).
    static constexpr int DefizitRole = Qt::UserRole + 1;
    // True for a final grade that differs from the proposal in "V"; the tip says which.
    static constexpr int AbweichungRole = Qt::UserRole + 2;

    // aErsteSpalte: header of column 0 ("Name" or "Fach"). Rows of pupils get a column of
    // their class (spKlasse) after the seventeen.
    TNotenGridModel(TNotenZeilen &aZeilen, TNotenbuch &aBuch, const TNotenEingabe &aEingabe,
                    const QString &aErsteSpalte, QObject *aParent = nullptr);

    // Sets the number of rows and fetches every cell anew (after a change of the book).
    // Marks and the current cell stay with the course choice they were on: when the rows
    // now show other choices, a mark on a choice no longer shown goes.
    void Aktualisieren(int aRowCount);
    void ZeileAktualisieren(int aRow);

    int rowCount(const QModelIndex &aParent = {}) const override;
    int columnCount(const QModelIndex &aParent = {}) const override;
    QVariant data(const QModelIndex &aIndex, int aRole = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &aIndex, const QVariant &aValue,
                 int aRole = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &aIndex) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation,
                        int aRole = Qt::DisplayRole) const override;
    // Re-reads the header of the grade column ("Note" or "Punkte").
    void KopfAktualisieren();
    // A column outside the grid (-1: the order the rows came in) leaves the order as it is.
    // Marks and the current cell go with their rows; the order holds until the rows are
    // set anew or sorted again, an edit does not move its row.
    void sort(int aSpalte, Qt::SortOrder aRichtung = Qt::AscendingOrder) override;

signals:
    // The grade book kept the old value of the cell: aText is what was typed, aMeldung why.
    void EingabeAbgelehnt(const QModelIndex &aIndex, const QString &aText, const QString &aMeldung);

private:
    // Moves rows, marks and the current cell to where their course choices are now.
    void ZeilenZuordnen(const QList<const TFach *> &aNeu);
    // Moves marks and the current cell to the row aNeueZeile gives for their row; -1 drops them.
    void MarkierungenVerschieben(const std::function<int(int)> &aNeueZeile);

    // The course choice of a row with data, else none.
    TFach *FachVon(const QModelIndex &aIndex) const;

    TNotenZeilen &FZeilen;
    TNotenbuch &FBuch;
    const TNotenEingabe &FEingabe;
    QString FErsteSpalte;
    int FRowCount = 0;
    // The course choice of each row as last fetched; none for a row without one.
    QList<const TFach *> FKennungen;
};
