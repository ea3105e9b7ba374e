#pragma once

// A folder in which saving fails in one of the ways a real machine fails: the folder is
// read-only, the file system is full, or the final rename onto the previous file is
// refused. Each holds a previous file whose bytes a failed save must leave alone.
// Read-only needs no privileges; the other two need root (mounting a small tmpfs, binding
// the previous file onto itself) and report a reason to skip otherwise.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/mount.h>
#include <unistd.h>

enum class TSchreibfehler { NurLesen, Voll, UmbenennenScheitert };
Q_DECLARE_METATYPE(TSchreibfehler)

inline void SchreibfehlerZeilen() {
    QTest::addColumn<TSchreibfehler>("fehler");
    QTest::newRow("read-only folder") << TSchreibfehler::NurLesen;
    QTest::newRow("full file system") << TSchreibfehler::Voll;
    QTest::newRow("final rename fails") << TSchreibfehler::UmbenennenScheitert;
}

// In a test function fed by SchreibfehlerZeilen(): fetches "fehler" and declares aOrdner,
// a TFehlerOrdner holding the previous file aName with aInhalt; skips the test when this
// machine cannot make that failure.
#define FEHLERORDNER(aOrdner, aName, aInhalt)                                                      \
    QFETCH(TSchreibfehler, fehler);                                                                \
    TFehlerOrdner aOrdner(fehler);                                                                 \
    if (const QString grund = aOrdner.Vorbereiten(aName, aInhalt); !grund.isEmpty())               \
    QSKIP(qPrintable(grund))

class TFehlerOrdner {
public:
    explicit TFehlerOrdner(TSchreibfehler aArt) : FArt(aArt) {}
    ~TFehlerOrdner() { Aufraeumen(); }
    TFehlerOrdner(const TFehlerOrdner &) = delete;
    TFehlerOrdner &operator=(const TFehlerOrdner &) = delete;

    // Writes the previous file aName with aInhalt and arms the failure. Returns why this
    // machine cannot arm it (the test skips), or an empty string.
    QString Vorbereiten(const QString &aName, const QByteArray &aInhalt) {
        FPfad = FBasis.filePath(aName);
        const bool alsRoot = geteuid() == 0;
        if (FArt == TSchreibfehler::Voll || (FArt == TSchreibfehler::NurLesen && alsRoot)) {
            if (!alsRoot)
                return QStringLiteral("a full file system needs root to mount a tmpfs");
            if (::mount("tmpfs", QFile::encodeName(FBasis.path()).constData(), "tmpfs", 0,
                        "size=1m") != 0)
                return QStringLiteral("this machine does not let the test mount a tmpfs");
            FGemountet = true;
        }
        if (!Schreiben(FPfad, aInhalt))
            return QStringLiteral("the previous file could not be written");
        switch (FArt) {
        case TSchreibfehler::NurLesen:
            // Root writes into any folder whatever its permissions; a read-only mount stops it.
            if (alsRoot)
                return ::mount(nullptr, QFile::encodeName(FBasis.path()).constData(), nullptr,
                               MS_REMOUNT | MS_RDONLY, nullptr) == 0
                           ? QString()
                           : QStringLiteral("the tmpfs could not be made read-only");
            QFile::setPermissions(FBasis.path(), QFile::ReadOwner | QFile::ExeOwner);
            return {};
        case TSchreibfehler::Voll:
            Fuellen();
            return {};
        case TSchreibfehler::UmbenennenScheitert: {
            // Folder and file stay writable, so the new file is written in full; only
            // renaming it onto the previous file fails, as that is a mount point (EBUSY).
            const QByteArray pfad = QFile::encodeName(FPfad);
            if (!alsRoot ||
                ::mount(pfad.constData(), pfad.constData(), nullptr, MS_BIND, nullptr) != 0)
                return QStringLiteral("a file mount point needs root");
            FDateiGemountet = true;
            return {};
        }
        }
        return {};
    }

    QString Pfad() const { return FPfad; }
    QByteArray Inhalt() const {
        QFile datei(FPfad);
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    }
    // Files besides the previous one and the filler: what a failed save left behind.
    QStringList Reste() const {
        QStringList namen = QDir(FBasis.path()).entryList(QDir::Files | QDir::Hidden);
        namen.removeAll(QFileInfo(FPfad).fileName());
        namen.removeAll(QStringLiteral("Fueller"));
        return namen;
    }

private:
    static bool Schreiben(const QString &aPfad, const QByteArray &aInhalt) {
        QFile datei(aPfad);
        return datei.open(QIODevice::WriteOnly) && datei.write(aInhalt) == aInhalt.size();
    }

    void Fuellen() const {
        QFile fueller(FBasis.filePath(QStringLiteral("Fueller")));
        if (!fueller.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'x');
        while (fueller.write(block) == block.size()) {
        }
        while (fueller.write("x", 1) == 1) {
        }
    }

    void Aufraeumen() {
        if (FDateiGemountet)
            ::umount2(QFile::encodeName(FPfad).constData(), MNT_DETACH);
        if (FArt == TSchreibfehler::NurLesen && !FGemountet)
            QFile::setPermissions(FBasis.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (FGemountet)
            ::umount2(QFile::encodeName(FBasis.path()).constData(), MNT_DETACH);
    }

    TSchreibfehler FArt;
    QTemporaryDir FBasis;
    QString FPfad;
    bool FGemountet = false;
    bool FDateiGemountet = false;
};
