#pragma once

#include <QObject>
#include <QPointer>

class QMainWindow;
class QWidget;
class TfrmHandbuch;
class TfrmTastenkuerzel;

// The help of the program: the manual and the shortcut list of its main window, and F1,
// which opens the manual at the part for the window or dialog that has the keyboard, also
// while a dialog is open modally. One for the main window; F1 is the help's while it lives.
class THilfe : public QObject {
    Q_OBJECT

public:
    explicit THilfe(QMainWindow &aFenster);

    // The manual at the topic of aFokus or its parents (uHilfeThemen.h); where none names
    // one, where it was.
    void HandbuchZeigen(const QWidget *aFokus);
    // The manual at a topic key; an empty or unknown one leaves it where it was.
    TfrmHandbuch &ThemaZeigen(const QString &aThema);
    // The shortcut list, read afresh.
    TfrmTastenkuerzel &TastenkuerzelZeigen();

protected:
    bool eventFilter(QObject *aObjekt, QEvent *aEreignis) override;

private:
    QMainWindow &FFenster;
    QPointer<TfrmHandbuch> FHandbuch;
    QPointer<TfrmTastenkuerzel> FTastenkuerzel;
};
