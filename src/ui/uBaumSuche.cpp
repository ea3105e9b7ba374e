#include "uBaumSuche.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

void Sammeln(QTreeWidgetItem *aKnoten, int aTiefe, int aEbene,
             const std::function<void(QTreeWidgetItem *)> &aEintrag) {
    if (aTiefe == aEbene) {
        aEintrag(aKnoten);
        return;
    }
    for (int i = 0; i < aKnoten->childCount(); ++i)
        Sammeln(aKnoten->child(i), aTiefe + 1, aEbene, aEintrag);
}

// Shows a branch when one of its entries is shown; an entry itself is decided already.
bool ZweigZeigen(QTreeWidgetItem *aKnoten, int aTiefe, int aEbene) {
    if (aTiefe == aEbene)
        return !aKnoten->isHidden();
    bool sichtbar = false;
    for (int i = 0; i < aKnoten->childCount(); ++i)
        sichtbar |= ZweigZeigen(aKnoten->child(i), aTiefe + 1, aEbene);
    aKnoten->setHidden(!sichtbar && aTiefe > 0);
    return sichtbar;
}

// An item is out of sight when it or a branch above it is hidden.
bool Verborgen(const QTreeWidgetItem *aKnoten) {
    for (; aKnoten; aKnoten = aKnoten->parent())
        if (aKnoten->isHidden())
            return true;
    return false;
}

} // namespace

TBaumSuche::TBaumSuche(QLineEdit &aFeld, QTreeWidget &aBaum, int aEbene, TSuchtext aSuchtext)
    : QObject(&aFeld), FFeld(aFeld), FBaum(aBaum), FEbene(aEbene), FSuchtext(std::move(aSuchtext)) {
    FFeld.setClearButtonEnabled(true);
    FFeld.installEventFilter(this);
    connect(&FFeld, &QLineEdit::textChanged, this, &TBaumSuche::Filtern);
}

void TBaumSuche::BaumGebaut() {
    FEintraege.clear();
    for (int i = 0; i < FBaum.topLevelItemCount(); ++i)
        Sammeln(FBaum.topLevelItem(i), 0, FEbene, [&](QTreeWidgetItem *aKnoten) {
            FEintraege.append({aKnoten, Suchwoerter(FSuchtext(*aKnoten))});
        });
    Filtern();
}

void TBaumSuche::Filtern() {
    const TSuchfilter filter(FFeld.text());
    for (const TEintrag &eintrag : std::as_const(FEintraege))
        if (const bool verbergen = !filter.Passt(eintrag.Woerter);
            eintrag.Knoten->isHidden() != verbergen)
            eintrag.Knoten->setHidden(verbergen);
    for (int i = 0; i < FBaum.topLevelItemCount(); ++i)
        ZweigZeigen(FBaum.topLevelItem(i), 0, FEbene);
    QTreeWidgetItem *aktuell = FBaum.currentItem();
    if (!aktuell)
        return;
    if (!Verborgen(aktuell)) {
        FBaum.scrollToItem(aktuell);
        return;
    }
    // What the tree no longer shows is chosen no more: the grid beside it must not go on
    // showing, and taking input for, an entry nobody sees.
    FBaum.clearSelection();
    FBaum.setCurrentItem(nullptr);
}

QTreeWidgetItem *TBaumSuche::ErsterTreffer() const {
    for (const TEintrag &eintrag : FEintraege)
        if (!eintrag.Knoten->isHidden())
            return eintrag.Knoten;
    return nullptr;
}

bool TBaumSuche::eventFilter(QObject *aObjekt, QEvent *aEreignis) {
    if (aObjekt != &FFeld || aEreignis->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent *>(aEreignis)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (QTreeWidgetItem *treffer = ErsterTreffer()) {
            FBaum.setCurrentItem(treffer);
            emit Gewaehlt(treffer);
        }
        return true;
    case Qt::Key_Escape:
        FFeld.clear();
        return true;
    default:
        return false;
    }
}
