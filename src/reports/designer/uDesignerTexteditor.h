#pragma once

#include <QLineEdit>

// The canvas' editor for a text in place. It ends once: Enter and leaving it keep the
// text, Escape drops it (and goes no further, so the designer stays open).
class TDesignerTexteditor : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

signals:
    void Fertig(bool aUebernehmen);

protected:
    void keyPressEvent(QKeyEvent *aEreignis) override;
    void focusOutEvent(QFocusEvent *aEreignis) override;

private:
    void Beenden(bool aUebernehmen, bool aFokusZurueck);

    bool FBeendet = false;
};
