/*
 * Builds the undo and redo actions through one helper that ties a QAction to a QUndoStack both
 * ways. Triggering the action runs the stack's step, while the stack's can-signal and text-signal
 * keep the action's enabled state and text current.
 */
#include "uRueckgaengig.h"

#include <QAction>
#include <QUndoStack>

using namespace Qt::StringLiterals;

namespace {

QAction *StapelAktion(QUndoStack &aStapel, QObject *aEltern, const QString &aName,
                      const QString &aText, const QList<QKeySequence> &aTasten, bool aKann,
                      void (QUndoStack::*aAusfuehren)(), void (QUndoStack::*aKannSignal)(bool),
                      void (QUndoStack::*aTextSignal)(const QString &)) {
    // Parented to aEltern, so the action lives and dies with it.
    auto *aktion = new QAction(aText, aEltern);
    aktion->setObjectName(aName);
    // The command's name; the text names the step as well.
    aktion->setIconText(aText);
    aktion->setShortcuts(aTasten);
    // The stack's signals report only later changes, so the state at creation is set here. Without
    // it, an action made for an empty stack would stay enabled until the first change.
    aktion->setEnabled(aKann);
    QObject::connect(aktion, &QAction::triggered, &aStapel, aAusfuehren);
    QObject::connect(&aStapel, aKannSignal, aktion, &QAction::setEnabled);
    // The lambda holds aText, the plain command name, so each new step text replaces the old one
    // instead of piling onto it. With step "K1" the text becomes "Rückgängig: K1"; an empty step
    // text, as on an empty stack, brings back plain "Rückgängig".
    QObject::connect(&aStapel, aTextSignal, aktion, [aktion, aText](const QString &aSchritt) {
        aktion->setText(aSchritt.isEmpty() ? aText : aText + u": "_s + aSchritt);
    });
    return aktion;
}

} // namespace

QAction *RueckgaengigAktion(QUndoStack &aStapel, QObject *aEltern) {
    return StapelAktion(aStapel, aEltern, u"acRueckgaengig"_s, u"Rückgängig"_s,
                        {QKeySequence::Undo}, aStapel.canUndo(), &QUndoStack::undo,
                        &QUndoStack::canUndoChanged, &QUndoStack::undoTextChanged);
}

QAction *WiederholenAktion(QUndoStack &aStapel, QObject *aEltern) {
    return StapelAktion(
        aStapel, aEltern, u"acWiederholen"_s, u"Wiederholen"_s,
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        aStapel.canRedo(), &QUndoStack::redo, &QUndoStack::canRedoChanged,
        &QUndoStack::redoTextChanged);
}
