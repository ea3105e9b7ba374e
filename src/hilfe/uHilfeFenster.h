#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

// A window of the help beside the program's own: it opens where it was last closed, with
// its size (section aAbschnitt of the settings file), kept on the screen, and it never keeps
// the program running once the main window is closed.
class THilfeFenster : public QWidget {
    Q_OBJECT

public:
    THilfeFenster(const QString &aAbschnitt, QSize aGroesse, QWidget *aOwner);

    // Shown, in front and with the keyboard, also while a dialog is open modally: that
    // dialog blocks every window but those that belong to it, so this one belongs to it
    // until it closes, and can be read and used beside it.
    void Vorholen();

    // The place is read before the window becomes visible, so it opens where it belongs.
    void setVisible(bool aVisible) override;

protected:
    void hideEvent(QHideEvent *aEvent) override;
    // Further settings of the window kept with its place.
    virtual void PlatzLaden() {}
    virtual void PlatzSichern() {}

    const QString &Abschnitt() const { return FAbschnitt; }

private:
    void GehoertZu(QWidget *aFenster);

    QString FAbschnitt;
    QSize FGroesse;
};
