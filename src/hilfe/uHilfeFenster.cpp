/*
 * Base of the help windows: a top-level window owned by aOwner that restores its saved place and
 * size just before it first becomes visible, and stores them when it is hidden by the program.
 * Vorholen shows it and raises it; while a modal dialog is active it makes the dialog its
 * transient parent, and hands it back to its owner's window once the dialog hides.
 */
#include "uHilfeFenster.h"

#include "InifilesEx.h"
#include "uEinstellungen.h"
#include "uFensterPlatz.h"

#include <QApplication>
#include <QHideEvent>
#include <QWindow>

THilfeFenster::THilfeFenster(const QString &aAbschnitt, QSize aGroesse, QWidget *aOwner)
    : QWidget(aOwner, Qt::Window), FAbschnitt(aAbschnitt), FGroesse(aGroesse) {
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(aGroesse);
}

void THilfeFenster::Vorholen() {
    // Only the minimized flag is cleared, so a maximized window comes back maximized.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != this) {
        GehoertZu(modal);
        // Back to its owner once the dialog is gone, so it stays in front of the main window.
        connect(
            modal->windowHandle(), &QWindow::visibleChanged, this,
            [this](bool aSichtbar) {
                // The connection is single-shot: it is dropped after the first visibility change
                // of the dialog, whichever way it went.
                if (!aSichtbar)
                    GehoertZu(parentWidget());
            },
            Qt::SingleShotConnection);
    } else {
        GehoertZu(parentWidget());
    }
    raise();
    activateWindow();
}

void THilfeFenster::GehoertZu(QWidget *aFenster) {
    // Does nothing before the window has a native handle; Vorholen calls show first so it has one.
    if (windowHandle() && aFenster && aFenster->window()->windowHandle())
        windowHandle()->setTransientParent(aFenster->window()->windowHandle());
}

void THilfeFenster::setVisible(bool aVisible) {
    // Only on the change from hidden to visible, so showing a visible window does not move it back
    // to its saved place.
    if (aVisible && !isVisible()) {
        if (TIniFileEx *ini = Settings()) {
            ini->LoadPos(this, FAbschnitt, FGroesse.width(), FGroesse.height());
            PlatzLaden();
        }
        // Clamped after loading, so a saved place cannot leave the window off the screen.
        AufBildschirmBegrenzen(*this);
    }
    QWidget::setVisible(aVisible);
}

void THilfeFenster::hideEvent(QHideEvent *aEvent) {
    QWidget::hideEvent(aEvent);
    // A window minimized keeps its place; one closed, or closed with the program, stores it.
    if (aEvent->spontaneous())
        return;
    if (TIniFileEx *ini = Settings()) {
        ini->SavePos(this, FAbschnitt);
        PlatzSichern();
    }
}
