#pragma once

#include "uEinzelinstanzOrt.h"

#include <QLocalServer>
#include <QObject>
#include <QString>

class QLocalSocket;

// One program per session: a start that names a file while Veltaris runs hands the file to
// the running program and ends, so a double-click never opens a grade book twice; a start
// without a file brings the running window to the front. Only programs of the same user
// talk to each other: each side asks the system who is on the other end before it trusts
// a byte, since a path tells others which class the teacher opens.
class TEinzelinstanz : public QObject {
    Q_OBJECT

public:
    // aName is the socket's path (EinzelinstanzName(); tests use their own).
    explicit TEinzelinstanz(QString aName, QObject *aParent = nullptr);

    // The user whose programs are trusted: this program's own by default. Tests play another
    // user's program by expecting someone else.
    void setNutzer(uint aNutzer);
    // How long a connection may take to send its line before it is dropped (ms), so none
    // stays open for ever; five seconds by default.
    void setGeduld(int aMs);

    // Hands aDatei (absolute) to the running program of this session; an empty aDatei asks
    // it to come to the front. True when it confirmed. False when none runs, it belongs to
    // another user or the path cannot go as one line: then this start opens its own window.
    bool AnLaufendeSenden(const QString &aDatei) const;
    // From now on files handed over arrive as DateiErhalten, starts without a file as
    // NachVorne. False when the hand-over cannot be offered; Grund() says why.
    bool Lauschen();
    // Why Lauschen failed, one German sentence.
    QString Grund() const { return FGrund; }

signals:
    void DateiErhalten(const QString &aDatei);
    void NachVorne();

private:
    void Verbunden();
    void Lesen(QLocalSocket &aSocket);
    bool Vertraut(const QLocalSocket &aSocket) const;
    QString Belegt(const QString &aName);

    QString FName;
    uint FNutzer;
    int FGeduld = 5000;
    QString FGrund;
    QLocalServer FServer;
};
