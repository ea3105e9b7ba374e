#pragma once

#include <QList>
#include <QString>

class QMainWindow;

// A command of a window that has keys of its own.
struct TTastenkuerzel {
    QString Menue;  // the menu of the menu bar it is in
    QString Befehl; // its name, without the access letter and a dialog's dots
    QString Tasten; // as the menu shows them, several separated by commas
    bool operator==(const TTastenkuerzel &) const = default;
};

// Every action of aFenster that has a shortcut, read from the actions as they are now: by
// the menus of its menu bar in their order (submenus with their menu), each action once,
// then those in no menu under "Weitere Befehle"; not those of its other windows.
QList<TTastenkuerzel> Tastenkuerzel(const QMainWindow &aFenster);
