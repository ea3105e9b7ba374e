#pragma once

// The base of the suites over grade files: a folder for the files of the whole suite, the
// separator and encoding every test starts from, and the sample book saved there.

#include "NotenbuchFixture.h"
#include "uNoten.h"

#include <QObject>
#include <QTemporaryDir>
#include <QTest>

class TTestNotendatei : public QObject {
protected:
    // For init.
    void Einrichten() {
        setTableSeparator(u';');
        setArchiveEncoding(TTextEncoding::Utf8);
        QVERIFY(FDir.isValid());
    }

    QString SpeichernNach(const QString &aName) {
        const QString path = FDir.filePath(aName);
        BeispielNotenbuch()->KopieSpeichern(path);
        return path;
    }

    QTemporaryDir FDir;
};
