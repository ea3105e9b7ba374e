#pragma once

class QAction;
class QObject;
class QUndoStack;

// "Rückgängig" and "Wiederholen" for a document's undo stack: enabled while there is a step,
// named after it ("Rückgängig: K1 von Weber, Jördis in D-GK1"), with Ctrl+Z, and Ctrl+Y or
// Ctrl+Shift+Z. The actions belong to aEltern.
QAction *RueckgaengigAktion(QUndoStack &aStapel, QObject *aEltern);
QAction *WiederholenAktion(QUndoStack &aStapel, QObject *aEltern);
