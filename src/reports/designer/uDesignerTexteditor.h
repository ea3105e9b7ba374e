#pragma once

#include <QLineEdit>

class QKeyEvent;

// The keys of the document's undo and redo, which an editor in the designer leaves to it.
bool SchrittTaste(const QKeyEvent &aTaste);

// The canvas' editor for a text in place. It ends once: Enter, leaving it and every
// command of the designer (Uebernehmen) keep the text, Escape drops it (and goes no
// further, so the designer stays open).
class TDesignerTexteditor : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    void Uebernehmen() { Beenden(true, true); }

signals:
    void Fertig(bool aUebernehmen);

protected:
    bool event(QEvent *aEreignis) override;
    void keyPressEvent(QKeyEvent *aEreignis) override;
    void focusOutEvent(QFocusEvent *aEreignis) override;

private:
    void Beenden(bool aUebernehmen, bool aFokusZurueck);

    bool FBeendet = false;
};
