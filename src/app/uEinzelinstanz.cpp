#include "uEinzelinstanz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStringDecoder>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

constexpr int Wartezeit = 2000; // ms; a running program answers at once
// A message is one line: a path of at most 64 KB and its line end.
constexpr qint64 LaengsterPfad = 64 * 1024;

void Schliessen(QLocalSocket &aSocket) {
    aSocket.abort();
    aSocket.deleteLater();
}

// The path of one line (without its end): valid UTF-8 without NUL, absolute or empty.
std::optional<QString> Pfad(const QByteArray &aZeile) {
    if (aZeile.contains('\0'))
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString pfad = utf8(aZeile);
    if (utf8.hasError() || (!pfad.isEmpty() && !QDir::isAbsolutePath(pfad)))
        return std::nullopt;
    return pfad;
}

} // namespace

TEinzelinstanz::TEinzelinstanz(QString aName, QObject *aParent)
    : QObject(aParent), FName(std::move(aName)), FNutzer(EigenerNutzer()) {
    // The socket 0700 in its private folder; on Windows the pipe for this user alone.
    FServer.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&FServer, &QLocalServer::newConnection, this, &TEinzelinstanz::Verbunden);
}

void TEinzelinstanz::setNutzer(uint aNutzer) {
    FNutzer = aNutzer;
}

void TEinzelinstanz::setGeduld(int aMs) {
    FGeduld = aMs;
}

bool TEinzelinstanz::Vertraut(const QLocalSocket &aSocket) const {
    const std::optional<uint> nutzer = Gegenstelle(aSocket.socketDescriptor());
    return nutzer && *nutzer == FNutzer;
}

bool TEinzelinstanz::AnLaufendeSenden(const QString &aDatei) const {
    const QByteArray pfad = aDatei.toUtf8();
    if (FName.isEmpty() || pfad.size() > LaengsterPfad || pfad.contains('\n') ||
        pfad.contains('\0'))
        return false;
    QLocalSocket socket;
    socket.connectToServer(FName);
    if (!socket.waitForConnected(Wartezeit))
        return false;
    // Asked before a byte goes out: whoever listens first under the name would learn it.
    if (!Vertraut(socket))
        return false;
    socket.write(pfad + '\n');
    if (!socket.waitForBytesWritten(Wartezeit))
        return false;
    // The running program confirms, so a program that is ending does not lose the file.
    return socket.waitForReadyRead(Wartezeit) && socket.readAll().startsWith("ok");
}

bool TEinzelinstanz::Lauschen() {
    FGrund = FName.isEmpty() ? u"Für die Verbindung ist kein Ordner bekannt."_s : Belegt(FName);
    if (!FGrund.isEmpty())
        return false;
    if (FServer.listen(FName))
        return true;
    FGrund = u"„%1“ kann nicht geöffnet werden: %2"_s.arg(FName, FServer.errorString());
    return false;
}

// Why no socket can be set up under aName; empty when the way is free, after a socket of
// ours left by a program that ended without closing it is removed.
QString TEinzelinstanz::Belegt(const QString &aName) {
#ifdef Q_OS_UNIX
    // Qt puts a bare name into the shared temporary folder, which the folder check refuses.
    const QString pfad = QDir::isAbsolutePath(aName) ? aName : QDir::tempPath() + u'/' + aName;
    const QString mangel = OrdnerMangel(QFileInfo(pfad).absolutePath());
    if (!mangel.isEmpty())
        return mangel;
    struct stat angaben {};
    if (::lstat(QFile::encodeName(pfad).constData(), &angaben) != 0)
        return {}; // nothing there; any other trouble listen() reports
#endif
    QLocalSocket probe;
    probe.connectToServer(aName);
    if (probe.waitForConnected(Wartezeit)) {
        if (Vertraut(probe))
            return u"Ein anderes Veltaris-Fenster dieser Sitzung nimmt die Dateien bereits "
                   u"entgegen."_s;
        return u"Unter „%1“ wartet ein Programm eines anderen Benutzers."_s.arg(aName);
    }
#ifdef Q_OS_UNIX
    // Only a socket of ours is what a program of ours left behind; anything else stays.
    if (!S_ISSOCK(angaben.st_mode))
        return u"Unter „%1“ liegt eine Datei, die keine Verbindung ist."_s.arg(pfad);
    if (angaben.st_uid != FNutzer)
        return u"Die Verbindung „%1“ gehört einem anderen Benutzer."_s.arg(pfad);
    if (::unlink(QFile::encodeName(pfad).constData()) != 0)
        return u"Die verlassene Verbindung „%1“ kann nicht entfernt werden."_s.arg(pfad);
#endif
    return {};
}

void TEinzelinstanz::Verbunden() {
    while (QLocalSocket *socket = FServer.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!Vertraut(*socket)) {
            Schliessen(*socket);
            continue;
        }
        socket->setReadBufferSize(LaengsterPfad + 1);
        auto *uhr = new QTimer(socket);
        uhr->setSingleShot(true);
        connect(uhr, &QTimer::timeout, socket, [socket] { Schliessen(*socket); });
        uhr->start(FGeduld);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Lesen(*socket); });
        if (socket->bytesAvailable() > 0)
            Lesen(*socket);
    }
}

void TEinzelinstanz::Lesen(QLocalSocket &aSocket) {
    if (!aSocket.canReadLine()) {
        // No path is this long: a sender that does not stop is cut off.
        if (aSocket.bytesAvailable() > LaengsterPfad)
            Schliessen(aSocket);
        return;
    }
    QByteArray zeile = aSocket.readLine();
    zeile.chop(1);
    const std::optional<QString> pfad = zeile.size() <= LaengsterPfad ? Pfad(zeile) : std::nullopt;
    if (!pfad) {
        Schliessen(aSocket);
        return;
    }
    aSocket.write("ok\n");
    aSocket.flush();
    aSocket.disconnectFromServer();
    if (pfad->isEmpty())
        emit NachVorne();
    else
        emit DateiErhalten(*pfad);
}
