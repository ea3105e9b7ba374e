/*
 * Stores the before and after values of course choices and the header for one undo step. Undo and
 * redo both go through Setzen, which applies one side and notifies the book. QUndoStack::push
 * calls redo, so a pushed step applies its after values at once.
 */
#include "uNotenbuchSchritt.h"

#include "uNotenbuch.h"

TNotenbuchSchritt::TNotenbuchSchritt(TNotenbuch &aBuch, const QString &aText,
                                     std::vector<TFachAenderung> aFaecher,
                                     std::optional<THeaderAenderung> aHeader)
    : QUndoCommand(aText), FBuch(aBuch), FFaecher(std::move(aFaecher)),
      FHeader(std::move(aHeader)) {}

void TNotenbuchSchritt::undo() {
    Setzen(false);
}

void TNotenbuchSchritt::redo() {
    Setzen(true);
}

void TNotenbuchSchritt::Setzen(bool aNachher) {
    for (const TFachAenderung &a : FFaecher)
        (aNachher ? a.Nachher : a.Vorher).Anwenden(*a.Fach);
    // One signal covers all choices; a header-only step sends none of it.
    if (!FFaecher.empty())
        emit FBuch.FaecherGeaendert();
    if (FHeader)
        FBuch.HeaderSetzen(aNachher ? FHeader->Nachher : FHeader->Vorher);
}
