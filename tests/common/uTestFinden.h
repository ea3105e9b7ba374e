#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

// The child widget or object of that objectName; a missing one ends the test run at once,
// as every later step would only fail on a null pointer.
template <typename T> T *Find(const QObject &aParent, const QString &aName) {
    T *child = aParent.findChild<T *>(aName);
    if (!child)
        qFatal("%s fehlt", qPrintable(aName));
    return child;
}
