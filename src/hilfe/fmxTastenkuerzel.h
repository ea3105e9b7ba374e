#pragma once

#include "uHilfeFenster.h"

class QMainWindow;
class QPushButton;
class QTreeWidget;

// "Tastenkürzel": the keys of the main window's commands by menu, read from its actions
// each time the list is shown, so it names the keys as they are.
class TfrmTastenkuerzel : public THilfeFenster {
    Q_OBJECT

public:
    explicit TfrmTastenkuerzel(QMainWindow &aFenster);

    // Reads the list afresh.
    void Aktualisieren();
    QTreeWidget &Liste() const { return *tvTasten; }

signals:
    // "Tasten im Notengitter": the keys that are no command, in the manual.
    void GittertastenGewuenscht();

private:
    QMainWindow &FFenster;
    QTreeWidget *tvTasten = nullptr;
    QPushButton *btnGitter = nullptr;
};
