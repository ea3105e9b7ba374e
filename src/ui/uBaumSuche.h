#pragma once

#include "uSuche.h"

#include <QObject>
#include <QVector>
#include <functional>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

// The search field above a tree: as the teacher types, the tree shows only the entries
// whose words match and the branches that lead to them; Enter picks the first, Escape
// clears. Entries are the items at one depth; their words are taken once per tree built.
// An item the search hides stops being the tree's current item.
class TBaumSuche : public QObject {
    Q_OBJECT

public:
    using TSuchtext = std::function<QString(const QTreeWidgetItem &)>;

    // aEbene: the depth of the entries, 1 for the root's children.
    TBaumSuche(QLineEdit &aFeld, QTreeWidget &aBaum, int aEbene, TSuchtext aSuchtext);

    // After the tree was built anew: takes the entries' words and filters again.
    void BaumGebaut();
    void Filtern();
    // The first entry shown, or nullptr.
    QTreeWidgetItem *ErsterTreffer() const;

signals:
    // Enter chose this entry; it is the tree's current item.
    void Gewaehlt(QTreeWidgetItem *aEintrag);

protected:
    bool eventFilter(QObject *aObjekt, QEvent *aEreignis) override;

private:
    struct TEintrag {
        QTreeWidgetItem *Knoten;
        QStringList Woerter;
    };

    QLineEdit &FFeld;
    QTreeWidget &FBaum;
    int FEbene;
    TSuchtext FSuchtext;
    QVector<TEintrag> FEintraege;
};
