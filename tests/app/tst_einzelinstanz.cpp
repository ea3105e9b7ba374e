#include "uDateiHelfer.h"
#include "uEinzelinstanz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <future>
#include <map>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// What stands under the name when a second program starts.
enum TGegenueber {
    Nichts,
    Veltaris,  // a running program
    Horcher,   // a program that answers and records what it is sent
    Verlassen, // a socket left by a program that ended without closing it
    Datei,     // a plain file
};

// Someone other than the user running the tests (who is root in CI).
uint AndererNutzer() {
    return EigenerNutzer() + 1;
}

#ifdef Q_OS_UNIX
// A socket file nobody listens on, as a program that crashed leaves it.
bool VerlassenerSocket(const QString &aPfad) {
    const QByteArray pfad = QFile::encodeName(aPfad);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    if (pfad.size() >= qsizetype(sizeof adresse.sun_path))
        return false;
    std::memcpy(adresse.sun_path, pfad.constData(), size_t(pfad.size()) + 1);
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool gebunden = ::bind(s, reinterpret_cast<sockaddr *>(&adresse), sizeof adresse) == 0;
    ::close(s);
    return gebunden;
}
#endif

// A name no other test uses: a socket in the test's own folder, on Windows a pipe.
QString TestName(const QTemporaryDir &aOrdner) {
#ifdef Q_OS_UNIX
    return aOrdner.filePath(u"veltaris-test"_s);
#else
    static int nummer = 0;
    return u"veltaris-test-%1-%2-%3"_s.arg(QCoreApplication::applicationPid())
        .arg(++nummer)
        .arg(QFileInfo(aOrdner.path()).fileName());
#endif
}

// A program of the same user under the name: keeps every byte it is sent, answers nothing.
struct THorcher {
    QLocalServer Server;
    QByteArray Erhalten;
    int Getrennt = 0;

    bool Lauschen(const QString &aName) {
        QObject::connect(&Server, &QLocalServer::newConnection, &Server, [this] {
            while (QLocalSocket *s = Server.nextPendingConnection()) {
                QObject::connect(s, &QLocalSocket::readyRead, &Server,
                                 [this, s] { Erhalten += s->readAll(); });
                QObject::connect(s, &QLocalSocket::disconnected, &Server, [this] { ++Getrennt; });
            }
        });
        return Server.listen(aName);
    }
};

// A second start in a thread of its own: it waits for the answer, which the running program
// gives from this thread's event loop.
std::future<bool> Starten(const QString &aName, const QString &aDatei, bool aFremd) {
    return std::async(std::launch::async, [aName, aDatei, aFremd] {
        TEinzelinstanz starter(aName);
        if (aFremd)
            starter.setNutzer(AndererNutzer());
        return starter.AnLaufendeSenden(aDatei);
    });
}

bool Fertig(const std::future<bool> &aStart) {
    return aStart.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Sets environment variables for one test and puts the old values back after it.
class TUmgebung {
public:
    void Setzen(const char *aName, const QString &aWert) {
        if (!FAlt.count(aName))
            FAlt[aName] = qEnvironmentVariableIsSet(aName)
                              ? std::optional<QByteArray>(qgetenv(aName))
                              : std::nullopt;
        if (aWert.isNull())
            qunsetenv(aName);
        else
            qputenv(aName, QFile::encodeName(aWert));
    }
    ~TUmgebung() {
        for (const auto &[name, wert] : FAlt)
            wert ? qputenv(name.constData(), *wert) : qunsetenv(name.constData());
    }

private:
    std::map<QByteArray, std::optional<QByteArray>> FAlt;
};

} // namespace

Q_DECLARE_METATYPE(TGegenueber)

class TstEinzelinstanz : public QObject {
    Q_OBJECT

private slots:
    // A second start meets what stands under the name: where its file goes, whether it ends
    // (true: the running program confirmed) or opens its own window, and whether that window
    // then takes the name over (empty reason) or why not.
    void zweiterStart_data() {
        QTest::addColumn<TGegenueber>("gegenueber");
        QTest::addColumn<bool>("laufendFremd"); // the running program expects another user
        QTest::addColumn<bool>("starterFremd"); // the starter expects another user
        QTest::addColumn<QString>("datei");
        QTest::addColumn<bool>("uebergeben");
        QTest::addColumn<int>("dateien");
        QTest::addColumn<int>("nachVorne");
        // A part of Grund(), %1 for the name; empty: Lauschen succeeds.
        QTest::addColumn<QString>("grund");

        const QString schon = u"dieser Sitzung"_s;
        QTest::newRow("laufendes Programm nimmt die Datei")
            << Veltaris << false << false << u"/tmp/Schüler Kurs.velt"_s << true << 1 << 0 << schon;
        QTest::newRow("Start ohne Datei holt das Fenster nach vorn")
            << Veltaris << false << false << QString() << true << 0 << 1 << schon;
        QTest::newRow("kein Programm: der Start öffnet sein Fenster")
            << Nichts << false << false << u"/tmp/a.velt"_s << false << 0 << 0 << QString();
#ifdef Q_OS_UNIX
        // A pipe on Windows goes with its program; a socket file stays.
        QTest::newRow("verlassene Verbindung wird übernommen")
            << Verlassen << false << false << u"/tmp/a.velt"_s << false << 0 << 0 << QString();
        QTest::newRow("verlassene Verbindung eines anderen Benutzers bleibt")
            << Verlassen << false << true << u"/tmp/a.velt"_s << false << 0 << 0
            << u"Verbindung „%1“ gehört einem anderen Benutzer"_s;
        QTest::newRow("eine Datei unter dem Namen bleibt")
            << Datei << false << false << u"/tmp/a.velt"_s << false << 0 << 0
            << u"„%1“ liegt eine Datei, die keine Verbindung ist"_s;
#endif
        QTest::newRow("Programm eines anderen Benutzers erfährt nichts")
            << Horcher << false << true << u"/tmp/Schüler Kurs.velt"_s << false << 0 << 0
            << u"Unter „%1“ wartet ein Programm eines anderen Benutzers"_s;
        QTest::newRow("Start eines anderen Benutzers übergibt nichts")
            << Veltaris << true << false << u"/tmp/a.velt"_s << false << 0 << 0 << schon;
        QTest::newRow("Pfad mit Zeilenende bleibt beim Start")
            << Veltaris << false << false << u"/tmp/a\nb.velt"_s << false << 0 << 0 << schon;
        QTest::newRow("Pfad über 64 KB bleibt beim Start")
            << Veltaris << false << false << u"/"_s + QString(64 * 1024, u'a') << false << 0 << 0
            << schon;
    }
    void zweiterStart() {
        QFETCH(TGegenueber, gegenueber);
        QFETCH(bool, laufendFremd);
        QFETCH(bool, starterFremd);
        QFETCH(QString, datei);
        QFETCH(bool, uebergeben);
        QFETCH(int, dateien);
        QFETCH(int, nachVorne);
        QFETCH(QString, grund);

        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        const QString name = TestName(ordner);
        if (grund.contains(u"%1"_s))
            grund = grund.arg(name);
        TEinzelinstanz laufend(name);
        THorcher horcher;
        if (gegenueber == Veltaris) {
            if (laufendFremd)
                laufend.setNutzer(AndererNutzer());
            QVERIFY2(laufend.Lauschen(), qPrintable(laufend.Grund()));
        } else if (gegenueber == Horcher) {
            QVERIFY(horcher.Lauschen(name));
        }
#ifdef Q_OS_UNIX
        if (gegenueber == Verlassen)
            QVERIFY(VerlassenerSocket(name));
        if (gegenueber == Datei) {
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
#endif
        QSignalSpy erhalten(&laufend, &TEinzelinstanz::DateiErhalten);
        QSignalSpy vorne(&laufend, &TEinzelinstanz::NachVorne);

        std::future<bool> start = Starten(name, datei, starterFremd);
        QTRY_VERIFY_WITH_TIMEOUT(Fertig(start), 20000);
        QCOMPARE(start.get(), uebergeben);
        if (gegenueber == Horcher) {
            // The starter has hung up; the other user's program learnt nothing.
            QTRY_COMPARE_WITH_TIMEOUT(horcher.Getrennt, 1, 20000);
            QCOMPARE(horcher.Erhalten, QByteArray());
        }
        QTRY_COMPARE(erhalten.size(), dateien);
        QTRY_COMPARE(vorne.size(), nachVorne);
        QCoreApplication::processEvents(); // nothing more comes
        QCOMPARE(erhalten.size(), dateien);
        QCOMPARE(vorne.size(), nachVorne);
        if (dateien > 0)
            QCOMPARE(erhalten.first().first().toString(), datei);

        // A starter whose file was not taken opens its window and offers the hand-over
        // itself; where a program still listens, it must not.
        TEinzelinstanz starter(name);
        if (starterFremd)
            starter.setNutzer(AndererNutzer());
        QCOMPARE(starter.Lauschen(), grund.isEmpty());
        QVERIFY2(starter.Grund().contains(grund), qPrintable(starter.Grund()));
        if (!grund.isEmpty())
            return;
            // What it took over works: the socket is its own, and the next start reaches it.
#ifdef Q_OS_UNIX
        QVERIFY(S_ISSOCK(DateiModus(name)));
        QCOMPARE(DateiModus(name) & 077, 0u);
#endif
        QSignalSpy neu(&starter, &TEinzelinstanz::DateiErhalten);
        std::future<bool> naechster = Starten(name, u"/tmp/b.velt"_s, false);
        QTRY_VERIFY_WITH_TIMEOUT(Fertig(naechster), 20000);
        QVERIFY(naechster.get());
        QCOMPARE(neu.size(), 1);
    }

    // What a connection may send: one line with an absolute path in UTF-8, or an empty line;
    // anything else is cut off without an answer and reaches no window.
    void nachricht_data() {
        QTest::addColumn<QByteArray>("senden");
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("datei"); // the file handed on; empty for none
        QTest::addColumn<int>("nachVorne");
        // The sender stops before its line ends: only the program's patience ends the
        // connection. Elsewhere the patience outlasts the test, so what ends it is the check.
        QTest::addColumn<bool>("schweigt");

        const QByteArray ok = "ok\n";
        const QByteArray langerPfad = '/' + QByteArray(64 * 1024 - 1, 'a');
        QTest::newRow("Pfad") << QByteArray("/tmp/Kurs 10a.velt\n") << ok << u"/tmp/Kurs 10a.velt"_s
                              << 0 << false;
        QTest::newRow("Umlaute in UTF-8")
            << u"/tmp/Schüler.velt\n"_s.toUtf8() << ok << u"/tmp/Schüler.velt"_s << 0 << false;
        QTest::newRow("Leerzeichen am Ende gehören zum Namen")
            << QByteArray("/tmp/a.velt \n") << ok << u"/tmp/a.velt "_s << 0 << false;
        QTest::newRow("leere Zeile holt das Fenster nach vorn")
            << QByteArray("\n") << ok << QString() << 1 << false;
        QTest::newRow("Pfad von 64 KB") << langerPfad + '\n'
                                        << ok << QString::fromLatin1(langerPfad) << 0 << false;
        QTest::newRow("kein UTF-8")
            << QByteArray("/tmp/\xff.velt\n") << QByteArray() << QString() << 0 << false;
        QTest::newRow("überlange UTF-8-Form eines Schrägstrichs")
            << QByteArray("/tmp/..\xc0\xaf"
                          "a.velt\n")
            << QByteArray() << QString() << 0 << false;
        QTest::newRow("NUL im Pfad")
            << QByteArray("/tmp/a\0b.velt\n", 14) << QByteArray() << QString() << 0 << false;
        QTest::newRow("relativer Pfad")
            << QByteArray("Kurs.velt\n") << QByteArray() << QString() << 0 << false;
        QTest::newRow("ein Byte über 64 KB") << langerPfad + "b\n"
                                             << QByteArray() << QString() << 0 << false;
        QTest::newRow("über 64 KB ohne Zeilenende")
            << '/' + QByteArray(200 * 1024, 'a') << QByteArray() << QString() << 0 << false;
        QTest::newRow("Zeile ohne Ende")
            << QByteArray("/tmp/a.velt") << QByteArray() << QString() << 0 << true;
        QTest::newRow("stumm") << QByteArray() << QByteArray() << QString() << 0 << true;
    }
    void nachricht() {
        QFETCH(QByteArray, senden);
        QFETCH(QByteArray, antwort);
        QFETCH(QString, datei);
        QFETCH(int, nachVorne);
        QFETCH(bool, schweigt);

        QTemporaryDir ordner;
        QVERIFY(ordner.isValid());
        const QString name = TestName(ordner);
        TEinzelinstanz laufend(name);
        laufend.setGeduld(schweigt ? 100 : 3600 * 1000);
        QVERIFY2(laufend.Lauschen(), qPrintable(laufend.Grund()));
        QSignalSpy erhalten(&laufend, &TEinzelinstanz::DateiErhalten);
        QSignalSpy vorne(&laufend, &TEinzelinstanz::NachVorne);

        QLocalSocket socket;
        QByteArray gehoert;
        connect(&socket, &QLocalSocket::readyRead, this, [&] { gehoert += socket.readAll(); });
        socket.connectToServer(name);
        QVERIFY(socket.waitForConnected(2000));
        socket.write(senden);
        // Every connection ends, answered or not, however long the sender waits.
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 20000);
        gehoert += socket.readAll();
        QCOMPARE(gehoert, antwort);
        QCOMPARE(erhalten.size(), datei.isEmpty() ? 0 : 1);
        if (!datei.isEmpty())
            QCOMPARE(erhalten.first().first().toString(), datei);
        QCOMPARE(vorne.size(), nachVorne);
    }

#ifdef Q_OS_WIN
    // A pipe per user and session, its name made of characters a pipe name takes.
    void pipeName_data() {
        QTest::addColumn<QString>("benutzer");
        QTest::addColumn<QString>("sitzung");
        QTest::addColumn<QString>("name");
        QTest::newRow("am Rechner")
            << u"lehrerin"_s << u"Console"_s << u"veltaris-lehrerin-Console"_s;
        QTest::newRow("entfernte Sitzung, Umlaut und Leerzeichen")
            << u"Jürgen Böhm"_s << u"RDP-Tcp#3"_s << u"veltaris-J_rgen_B_hm-RDP-Tcp_3"_s;
        QTest::newRow("ohne Sitzungsnamen")
            << u"lehrerin"_s << QString() << u"veltaris-lehrerin-"_s;
    }
    void pipeName() {
        QFETCH(QString, benutzer);
        QFETCH(QString, sitzung);
        QFETCH(QString, name);
        TUmgebung umgebung;
        umgebung.Setzen("USERNAME", benutzer);
        umgebung.Setzen("SESSIONNAME", sitzung);
        QCOMPARE(EinzelinstanzName(), name);

        // The name works as a pipe: the running program hears the next start.
        TEinzelinstanz laufend(EinzelinstanzName());
        QVERIFY2(laufend.Lauschen(), qPrintable(laufend.Grund()));
        QSignalSpy erhalten(&laufend, &TEinzelinstanz::DateiErhalten);
        std::future<bool> start =
            Starten(EinzelinstanzName(), u"C:\\Noten\\Kurs 10a.velt"_s, false);
        QTRY_VERIFY_WITH_TIMEOUT(Fertig(start), 20000);
        QVERIFY(start.get());
        QCOMPARE(erhalten.size(), 1);
        QCOMPARE(erhalten.first().first().toString(), u"C:\\Noten\\Kurs 10a.velt"_s);
    }
#endif

#ifdef Q_OS_UNIX
    // The session's name: in the private runtime folder, else in the program's own folder,
    // created for the user alone; one name per display, never too long for a socket.
    void ort_data() {
        QTest::addColumn<QString>("laufzeit"); // privat, offen, Verknüpfung or fehlt
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("imLaufzeitOrdner");
        QTest::addColumn<QString>("dateiname"); // empty: a short hash stands for the display

        QTest::newRow("X11") << u"privat"_s << QString() << u":0"_s << true << u"veltaris-_0"_s;
        QTest::newRow("Wayland geht vor X11")
            << u"privat"_s << u"wayland-1"_s << u":0"_s << true << u"veltaris-wayland-1"_s;
        QTest::newRow("entfernte Anzeige") << u"privat"_s << QString() << u"localhost:10.0"_s
                                           << true << u"veltaris-localhost_10.0"_s;
        QTest::newRow("ohne Anzeige")
            << u"privat"_s << QString() << QString() << true << u"veltaris-konsole"_s;
        QTest::newRow("langer Wayland-Pfad")
            << u"privat"_s << u"/run/user/1000/"_s + QString(100, u'w') << QString() << true
            << QString();
        QTest::newRow("Laufzeitordner für andere offen")
            << u"offen"_s << QString() << u":0"_s << false << u"veltaris-_0"_s;
        QTest::newRow("Laufzeitordner als Verknüpfung")
            << u"Verknüpfung"_s << QString() << u":0"_s << false << u"veltaris-_0"_s;
        QTest::newRow("kein Laufzeitordner")
            << u"fehlt"_s << QString() << u":1"_s << false << u"veltaris-_1"_s;
    }
    void ort() {
        QFETCH(QString, laufzeit);
        QFETCH(QString, wayland);
        QFETCH(QString, display);
        QFETCH(bool, imLaufzeitOrdner);
        QFETCH(QString, dateiname);

        QTemporaryDir basis;
        QVERIFY(basis.isValid());
        const QString privat = basis.filePath(u"privat"_s);
        QVERIFY(QDir().mkdir(privat, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QString laufzeitOrdner = privat;
        if (laufzeit == u"offen"_s) {
            laufzeitOrdner = basis.filePath(u"offen"_s);
            QVERIFY(QDir().mkdir(laufzeitOrdner));
            QVERIFY(::chmod(QFile::encodeName(laufzeitOrdner).constData(), 0755) == 0);
        } else if (laufzeit == u"Verknüpfung"_s) {
            laufzeitOrdner = basis.filePath(u"verweis"_s);
            QVERIFY(QFile::link(privat, laufzeitOrdner));
        } else if (laufzeit == u"fehlt"_s) {
            laufzeitOrdner = QString();
        }
        const QString cache = basis.filePath(u"cache"_s);
        TUmgebung umgebung;
        umgebung.Setzen("XDG_RUNTIME_DIR", laufzeitOrdner);
        umgebung.Setzen("XDG_CACHE_HOME", cache);
        umgebung.Setzen("WAYLAND_DISPLAY", wayland);
        umgebung.Setzen("DISPLAY", display);

        const QString name = EinzelinstanzName();
        const QFileInfo info(name);
        QCOMPARE(info.path(), imLaufzeitOrdner ? privat : cache + u"/veltaris/laufzeit"_s);
        QCOMPARE(DateiModus(info.path()) & 07777, mode_t(0700));
        QVERIFY(S_ISDIR(DateiModus(info.path())));
        if (dateiname.isEmpty())
            QVERIFY2(
                QRegularExpression(u"^veltaris-[0-9a-f]{12}$"_s).match(info.fileName()).hasMatch(),
                qPrintable(info.fileName()));
        else
            QCOMPARE(info.fileName(), dateiname);
        QVERIFY(QFile::encodeName(name).size() < qsizetype(sizeof(sockaddr_un::sun_path)));

        TEinzelinstanz instanz(name);
        QVERIFY2(instanz.Lauschen(), qPrintable(instanz.Grund()));
        QVERIFY(S_ISSOCK(DateiModus(name)));
        QCOMPARE(DateiModus(name) & 077, 0u);
        // Nothing was put where the link pointed.
        if (laufzeit == u"Verknüpfung"_s)
            QCOMPARE(QDir(privat).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                     QStringList());
    }

    // A folder others could reach is no place for the socket: no hand-over, and Grund says why.
    void ordnerNichtPrivat_data() {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("grund");
        QTest::newRow("für andere lesbar") << u"0755"_s << u"auch für andere Benutzer"_s;
        QTest::newRow("für die Gruppe schreibbar") << u"0770"_s << u"auch für andere Benutzer"_s;
        QTest::newRow("Verknüpfung auf einen privaten Ordner")
            << u"Verknüpfung"_s << u"eine Verknüpfung"_s;
        QTest::newRow("Ordner eines anderen Benutzers")
            << u"fremd"_s << u"gehört einem anderen Benutzer"_s;
        QTest::newRow("Ordner fehlt") << u"fehlt"_s << u"nicht vorhanden"_s;
        // Qt puts a bare name into the shared temporary folder.
        QTest::newRow("bloßer Name") << u"Name"_s << u"„%1“"_s.arg(QDir::tempPath());
    }
    void ordnerNichtPrivat() {
        QFETCH(QString, art);
        QFETCH(QString, grund);

        QTemporaryDir basis;
        QVERIFY(basis.isValid());
        const QString privat = basis.filePath(u"privat"_s);
        QVERIFY(QDir().mkdir(privat, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QString ordner = basis.filePath(u"ordner"_s);
        if (art.startsWith(u'0')) {
            QVERIFY(QDir().mkdir(ordner));
            QVERIFY(::chmod(QFile::encodeName(ordner).constData(), art.toUInt(nullptr, 8)) == 0);
        } else if (art == u"Verknüpfung"_s) {
            QVERIFY(QFile::link(privat, ordner));
        } else if (art == u"fremd"_s) {
            if (::getuid() != 0)
                QSKIP("Only root can give a folder to another user.");
            QVERIFY(QDir().mkdir(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            QVERIFY(::chown(QFile::encodeName(ordner).constData(), AndererNutzer(), 0) == 0);
        }
        const QString name = art == u"Name"_s
                                 ? u"veltaris-test-"_s + QFileInfo(basis.path()).fileName()
                                 : ordner + u"/veltaris-test"_s;
        TEinzelinstanz instanz(name);
        QVERIFY(!instanz.Lauschen());
        QVERIFY2(instanz.Grund().contains(grund), qPrintable(instanz.Grund()));
        QVERIFY(
            !QFileInfo::exists(QDir::isAbsolutePath(name) ? name : QDir::tempPath() + u'/' + name));
        QCOMPARE(QDir(privat).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
#endif
};

QTEST_MAIN(TstEinzelinstanz)
#include "tst_einzelinstanz.moc"
