/*
 * Saves the active window's cursor shape and sets the arrow; RestoreCursor sets the saved shape on
 * whichever window is active then.
 */
#include "uCursor.h"

#include <QApplication>
#include <QWidget>

void SaveCursor(int &aCursor) {
    QWidget *window = QApplication::activeWindow();
    aCursor = window ? int(window->cursor().shape()) : int(Qt::ArrowCursor);
    if (window)
        window->setCursor(Qt::ArrowCursor);
}

void RestoreCursor(int aCursor) {
    if (QWidget *window = QApplication::activeWindow())
        window->setCursor(Qt::CursorShape(aCursor));
}
