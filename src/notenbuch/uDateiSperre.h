#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

// A grade file open in this program: a lock file beside it (".Noten.velt.lock") tells every
// other Veltaris, of any user, session or computer that shares the folder, so no two save
// over each other. A lock whose program has ended is taken over. The holder renews its lock
// every minute, so one left on another computer (a crash, a laptop put to sleep) is taken
// over after a few minutes.
class TDateiSperre : public QObject {
    Q_OBJECT

public:
    enum class TErgebnis {
        Gesperrt, // the file is this program's now
        Belegt,   // another program holds it; Inhaber() tells who
        Ohne,     // no lock can be made there (a read-only folder): the file opens without
    };
    struct TInhaber {
        QString Benutzer;
        QString Rechner; // empty where the lock cannot be read
        QDateTime Seit;
    };

    static constexpr int Erneuerung = 60 * 1000;
    static constexpr int Verfall = 5 * 60 * 1000;

    explicit TDateiSperre(QObject *aParent = nullptr);

    // Releases the lock held so far, then locks aDatei.
    TErgebnis Sperren(const QString &aDatei);
    // Who holds the file Sperren found held.
    const TInhaber &Inhaber() const { return FInhaber; }
    // The file this program holds; empty when none.
    QString Datei() const { return FSperre ? FDatei : QString(); }
    static QString SperrName(const QString &aDatei);

private:
    void Erneuern();

    std::unique_ptr<QLockFile> FSperre;
    QString FDatei;
    TInhaber FInhaber;
    QTimer FUhr;
};

// "„Noten.velt“ ist bereits geöffnet (von …).": who holds the file.
QString BelegtMeldung(const QString &aDatei, const TDateiSperre::TInhaber &aInhaber);
