#include "uEinzelinstanz.h"

#include <QLocalSocket>

#include <unistd.h>

namespace {

constexpr int Wartezeit = 2000; // ms; a running program answers at once

} // namespace

TEinzelinstanz::TEinzelinstanz(QString aName, QObject *aParent)
    : QObject(aParent), FName(std::move(aName)) {
    // Only this user may hand files to the program.
    FServer.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&FServer, &QLocalServer::newConnection, this, &TEinzelinstanz::Verbunden);
}

bool TEinzelinstanz::AnLaufendeSenden(const QString &aDatei) const {
    QLocalSocket socket;
    socket.connectToServer(FName);
    if (!socket.waitForConnected(Wartezeit))
        return false;
    socket.write(aDatei.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(Wartezeit))
        return false;
    // The running program confirms, so a program that is ending does not lose the file.
    return socket.waitForReadyRead(Wartezeit) && socket.readAll().startsWith("ok");
}

bool TEinzelinstanz::Lauschen() {
    QLocalSocket probe;
    probe.connectToServer(FName);
    if (probe.waitForConnected(Wartezeit))
        return false;
    // Nobody answers: at most a socket is left by a program that ended without closing it.
    QLocalServer::removeServer(FName);
    return FServer.listen(FName);
}

void TEinzelinstanz::Verbunden() {
    QLocalSocket *socket = FServer.nextPendingConnection();
    if (!socket)
        return;
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (!socket->canReadLine())
            return;
        const QString datei = QString::fromUtf8(socket->readLine()).trimmed();
        socket->write("ok\n");
        socket->flush();
        socket->disconnectFromServer();
        if (!datei.isEmpty())
            emit DateiErhalten(datei);
    });
}

QString EinzelinstanzName() {
    return QStringLiteral("Veltaris-%1").arg(getuid());
}
