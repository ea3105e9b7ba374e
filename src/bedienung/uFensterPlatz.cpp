#include "uFensterPlatz.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// A placed window opens where it was placed; one off every screen, or not yet placed,
// over its owner.
const QScreen *Bildschirm(const QWidget &aFenster) {
    if (aFenster.testAttribute(Qt::WA_Moved))
        if (const QScreen *dort = QGuiApplication::screenAt(aFenster.geometry().center()))
            return dort;
    if (const QWidget *eigner = aFenster.parentWidget())
        return eigner->window()->screen();
    return aFenster.screen();
}

// The window manager's frame is known only once a window is shown: the owner's frame
// (or the window's own from an earlier show) stands for it.
QMargins Rahmen(const QWidget &aFenster) {
    const QWidget *vorbild = aFenster.isVisible() || !aFenster.parentWidget()
                                 ? &aFenster
                                 : aFenster.parentWidget()->window();
    if (!vorbild->isVisible())
        return {};
    const QRect innen = vorbild->geometry();
    const QRect aussen = vorbild->frameGeometry();
    return {innen.left() - aussen.left(), innen.top() - aussen.top(),
            aussen.right() - innen.right(), aussen.bottom() - innen.bottom()};
}

} // namespace

QRect InPlatzEinpassen(const QRect &aFenster, const QMargins &aRahmen, const QRect &aPlatz) {
    const QRect innen = aPlatz.marginsRemoved(aRahmen);
    if (innen.isEmpty())
        return aFenster;
    QRect ergebnis = aFenster;
    ergebnis.setWidth(std::min(aFenster.width(), innen.width()));
    ergebnis.setHeight(std::min(aFenster.height(), innen.height()));
    ergebnis.moveLeft(
        std::clamp(ergebnis.left(), innen.left(), innen.right() + 1 - ergebnis.width()));
    ergebnis.moveTop(
        std::clamp(ergebnis.top(), innen.top(), innen.bottom() + 1 - ergebnis.height()));
    return ergebnis;
}

void AufBildschirmBegrenzen(QWidget &aFenster) {
    const QScreen *bildschirm = Bildschirm(aFenster);
    if (!bildschirm)
        return;
    const QRect eingepasst =
        InPlatzEinpassen(aFenster.geometry(), Rahmen(aFenster), bildschirm->availableGeometry());
    // Moving a window not placed yet would keep Qt from placing it over its owner.
    if (aFenster.testAttribute(Qt::WA_Moved))
        aFenster.setGeometry(eingepasst);
    else
        aFenster.resize(eingepasst.size());
}
