#pragma once

#include <QList>
#include <QString>

class QWidget;

// A part of the manual a window opens it at: a short key and the heading it stands for,
// word for word as the manual writes it.
struct THilfeThema {
    QString Schluessel;
    QString Ueberschrift;
};

const QList<THilfeThema> &HilfeThemen();
// The heading of a key; empty for a key no topic has.
QString HilfeUeberschrift(const QString &aSchluessel);
// The topic of the widget with the keyboard: that of the first of it and its parents, up to
// its window, whose objectName names one; empty where none does.
QString HilfeThema(const QWidget *aWidget);
