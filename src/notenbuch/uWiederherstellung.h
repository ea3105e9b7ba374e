#pragma once

#include <QDateTime>
#include <QList>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class TNotenbuch;

// A copy of the modified grade book in the user's data folder (readable by the user alone),
// so that a crash or a power cut loses at most the last half minute of work. It is written
// (atomically, as a grade archive) at most Verzoegerung after a change while the book is modified,
// and removed when the book is saved, undone to its saved state or its changes are discarded. While
// a run keeps a copy it holds the copy's lock, so no other run offers it or removes it.
class TWiederherstellung : public QObject {
    Q_OBJECT

public:
    // A copy found at start: the archive, the file it belongs to, when it was written.
    struct TKopie {
        QString Kopie;
        QString Datei;
        QDateTime Zeit;
    };

    static constexpr int Verzoegerung = 30 * 1000;

    explicit TWiederherstellung(TNotenbuch &aBuch, const QString &aOrdner = StandardOrdner(),
                                QObject *aParent = nullptr);

    // "Wiederherstellung" in the per-user data folder, unless set otherwise (tests).
    static QString StandardOrdner();
    static void setStandardOrdner(const QString &aOrdner);
    // The copies a run left that did not end properly, newest first; none that a running
    // program keeps.
    static QList<TKopie> Suchen(const QString &aOrdner = StandardOrdner());
    // Removes a copy no running program keeps.
    static void Loeschen(const TKopie &aKopie);

    void setVerzoegerung(int aMillisekunden) { FUhr.setInterval(aMillisekunden); }
    // Off, no copy is written and the one written last goes (a file kept on an encrypted
    // stick is then never copied to the internal disk).
    void setAn(bool aAn);
    bool An() const { return FAn; }
    // Opens the copy as the modified book of its file; the copy stays until that is saved.
    void Wiederherstellen(const TKopie &aKopie);
    // Writes the copy now, while the book is modified.
    void Schreiben();
    // Removes the copy: the changes were saved or discarded.
    void Entfernen();

signals:
    // A copy could not be written; the work goes on without it.
    void Fehler(const QString &aMeldung);

private:
    void StapelGeaendert();
    QString NeuerKopieName(const QString &aDatei) const;

    TNotenbuch &FBuch;
    QString FOrdner;
    QTimer FUhr;
    bool FAn = true;
    // The copy written last, without its extension: ".velt" and ".json" belong to it, and
    // the file it is a copy of.
    QString FKopie;
    QString FKopieVon;
    std::unique_ptr<QLockFile> FSperre;
};
