#pragma once

// What the random-input test leaves behind when the program dies under it: the seed and the
// last events, kept as finished bytes so a signal handler (or the sanitizer's death
// callback) can write them with write(2) alone. And an application whose notify notes an
// exception that got as far as the event loop instead of letting the program show it.

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>
#include <exception>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define VELTARIS_ZUFALL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELTARIS_ZUFALL_ASAN 1
#endif
#endif
#ifdef VELTARIS_ZUFALL_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

class TZufallsWache {
public:
    static constexpr int Anzahl = 30;

    // Once per process: the handlers for a crash.
    static void Einrichten() {
#ifdef VELTARIS_ZUFALL_ASAN
        // The sanitizer catches the signals itself and prints the stack; it calls this last.
        __sanitizer_set_death_callback(&Ausgeben);
#elif defined(Q_OS_WIN)
        for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGILL})
            Zustand().Vorher[size_t(signal)] = std::signal(signal, &Absturz);
#else
        for (int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
            struct sigaction neu = {};
            neu.sa_handler = &Absturz;
            sigemptyset(&neu.sa_mask);
            neu.sa_flags = int(SA_RESETHAND);
            sigaction(signal, &neu, &Zustand().Vorher[size_t(signal)]);
        }
#endif
    }

    static void Beginnen(quint32 aSaat, int aEreignisse) {
        TZustand &z = Zustand();
        z.Laeuft = false;
        z.Ereignisse.clear();
        z.Nummer = 0;
        z.Saat = aSaat;
        z.Kopf = QStringLiteral("Saat %1 (%2 Ereignisse geplant)").arg(aSaat).arg(aEreignisse);
        z.Ausnahmen.clear();
        Ablegen();
        z.Laeuft = true;
    }
    // After the run: a crash later (a leak report at the end) is not this run's.
    static void Beenden() {
        Zustand().Laeuft = false;
    }

    static void Ereignis(const QString &aText) {
        TZustand &z = Zustand();
        z.Ereignisse.append(QStringLiteral("%1: %2").arg(z.Nummer, 5).arg(aText));
        if (z.Ereignisse.size() > Anzahl)
            z.Ereignisse.removeFirst();
        Ablegen();
    }
    // The events that follow belong to event aNummer of the run, counted from 1.
    static void Schritt(int aNummer) {
        Zustand().Nummer = aNummer;
        Ablegen();
    }
    static int Nummer() {
        return Zustand().Nummer;
    }
    static QStringList Letzte() {
        return Zustand().Ereignisse;
    }

    // An exception that reached the event loop, with the event it came from.
    static void Ausnahme(const QString &aText) {
        TZustand &z = Zustand();
        z.Ausnahmen.append(QStringLiteral("Ausnahme bis in die Ereignisschleife nach Ereignis "
                                          "%1: %2")
                               .arg(z.Nummer)
                               .arg(aText));
    }
    static QStringList Ausnahmen() {
        return Zustand().Ausnahmen;
    }

private:
    struct TZustand {
        bool Laeuft = false;
        quint32 Saat = 0;
        int Nummer = 0;
        QString Kopf;
        QStringList Ereignisse;
        QStringList Ausnahmen;
        // The text the handler writes; filled before any crash can need it.
        std::array<char, 16384> Text{};
        size_t Laenge = 0;
#ifdef Q_OS_WIN
        std::array<void (*)(int), NSIG> Vorher{};
#else
        std::array<struct sigaction, 65> Vorher{};
#endif
    };
    static TZustand &Zustand() {
        static TZustand zustand;
        return zustand;
    }

    static void Ablegen() {
        TZustand &z = Zustand();
        QString text =
            QStringLiteral("\n*** Zufallsbedienung abgestürzt: %1\n"
                           "    nachstellen mit VELTARIS_ZUFALL_SAAT=%2 und "
                           "VELTARIS_ZUFALL_EREIGNISSE=%3\n    die letzten Ereignisse:\n")
                .arg(z.Kopf)
                .arg(z.Saat)
                .arg(z.Nummer);
        for (const QString &ereignis : std::as_const(z.Ereignisse))
            text += QStringLiteral("    ") + ereignis + u'\n';
        const QByteArray bytes = text.toUtf8();
        z.Laenge = std::min(size_t(bytes.size()), z.Text.size());
        std::memcpy(z.Text.data(), bytes.constData(), z.Laenge);
    }

    // Async-signal-safe: write(2) of bytes prepared earlier.
    static void Ausgeben() {
        const TZustand &z = Zustand();
        if (!z.Laeuft)
            return;
        size_t geschrieben = 0;
        while (geschrieben < z.Laenge) {
            const ssize_t n =
                ::write(STDERR_FILENO, z.Text.data() + geschrieben, z.Laenge - geschrieben);
            if (n <= 0)
                break;
            geschrieben += size_t(n);
        }
    }

    static void Absturz(int aSignal) {
        Ausgeben();
        // Qt Test's own handler (test name, stack) runs next, then the default ends us.
#ifdef Q_OS_WIN
        std::signal(aSignal, Zustand().Vorher[size_t(aSignal)]);
#else
        sigaction(aSignal, &Zustand().Vorher[size_t(aSignal)], nullptr);
#endif
        raise(aSignal);
    }
};

// Notes what a command let escape into the event loop; the program's own application would
// show it as a message and go on, which is the fault this test looks for.
class TZufallsApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *aEmpfaenger, QEvent *aEreignis) override {
        try {
            return QApplication::notify(aEmpfaenger, aEreignis);
        } catch (const std::exception &e) {
            TZufallsWache::Ausnahme(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            TZufallsWache::Ausnahme(QStringLiteral("(keine std::exception)"));
        }
        return false;
    }
};
