#include "uKommandos.h"

#include "uArchivInfo.h"
#include "uBeispielGenerator.h"
#include "uNoten.h"
#include "uSchueler.h"

#include <QHash>
#include <QJsonDocument>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// The options and plain arguments of one command, split once.
struct TArgumente {
    QStringList Werte;
    QHash<QString, QString> Optionen;
    QStringList Schalter;
};

// aMitWert names the options that take a value, aSchalter those that stand alone.
TArgumente Zerlegen(const QStringList &aArgumente, const QStringList &aMitWert,
                    const QStringList &aSchalter) {
    TArgumente ergebnis;
    for (qsizetype i = 0; i < aArgumente.size(); ++i) {
        const QString &arg = aArgumente.at(i);
        if (!arg.startsWith(u"--"))
            ergebnis.Werte.append(arg);
        else if (aSchalter.contains(arg))
            ergebnis.Schalter.append(arg);
        else if (!aMitWert.contains(arg))
            throw EAufrufFehler(u"Unbekannte Option „%1“."_s.arg(arg));
        else if (i + 1 == aArgumente.size())
            throw EAufrufFehler(u"Der Option „%1“ fehlt ihr Wert."_s.arg(arg));
        else
            ergebnis.Optionen.insert(arg, aArgumente.at(++i));
    }
    return ergebnis;
}

void WerteErwarten(const TArgumente &aArgumente, int aAnzahl, const QString &aKommando) {
    if (aArgumente.Werte.size() != aAnzahl)
        throw EAufrufFehler(
            u"„%1“ erwartet %2 Dateinamen, angegeben wurden %3."_s.arg(aKommando).arg(aAnzahl).arg(
                aArgumente.Werte.size()));
}

qint64 Zahl(const TArgumente &aArgumente, const QString &aOption, qint64 aVorgabe, qint64 aMin,
            qint64 aMax) {
    if (!aArgumente.Optionen.contains(aOption))
        return aVorgabe;
    const QString text = aArgumente.Optionen.value(aOption);
    bool ok = false;
    const qint64 wert = text.toLongLong(&ok, 10);
    if (!ok || wert < aMin || wert > aMax)
        throw EAufrufFehler(u"Ungültiger Wert „%1“ für %2: erwartet wird eine ganze Zahl von "
                            "%3 bis %4."_s.arg(text, aOption)
                                .arg(aMin)
                                .arg(aMax));
    return wert;
}

void Ausgeben(const QString &aText) {
    QTextStream out(stdout);
    out << aText;
}

int Info(const QStringList &aArgumente) {
    const TArgumente args = Zerlegen(aArgumente, {}, {u"--json"_s});
    WerteErwarten(args, 1, u"info"_s);
    const QString datei = args.Werte.first();
    TNotenHeader header;
    TSchuelerListe schueler;
    TSortedNotenListe noten;
    const TNotenLadeInfo ladeInfo = NotenLoadFromFile(datei, schueler, noten, header);
    const TArchivInfo info = TArchivInfo::Erfassen(datei, header, ladeInfo, schueler, noten);
    if (args.Schalter.contains(u"--json"_s))
        Ausgeben(QString::fromUtf8(QJsonDocument(info.AlsJson()).toJson(QJsonDocument::Indented)));
    else
        Ausgeben(info.AlsText());
    return 0;
}

int Resave(const QStringList &aArgumente) {
    const TArgumente args = Zerlegen(aArgumente, {}, {});
    WerteErwarten(args, 2, u"resave"_s);
    TNotenHeader header;
    TSchuelerListe schueler;
    TSortedNotenListe noten;
    const TNotenLadeInfo ladeInfo = NotenLoadFromFile(args.Werte.at(0), schueler, noten, header);
    NotenSaveToFile(args.Werte.at(1), schueler, noten, header);
    const TArchivInfo info =
        TArchivInfo::Erfassen(args.Werte.at(1), header, ladeInfo, schueler, noten);
    Ausgeben(u"„%1“ gespeichert (%2): %3 Schüler, %4 Kurse, %5 Kurswahlen.\n"_s
                 .arg(args.Werte.at(1), EncodingName(info.Kodierung))
                 .arg(info.Schueler)
                 .arg(info.Kurse)
                 .arg(info.Wahlen));
    return 0;
}

int Sample(const QStringList &aArgumente) {
    const TArgumente args = Zerlegen(aArgumente, {u"--pupils"_s, u"--courses"_s, u"--seed"_s}, {});
    WerteErwarten(args, 1, u"sample"_s);
    TBeispielOptionen optionen;
    optionen.Schueler = int(Zahl(args, u"--pupils"_s, optionen.Schueler, 1, 100000));
    optionen.Kurse = int(Zahl(args, u"--courses"_s, optionen.Kurse, 1, 10000));
    optionen.Seed = quint32(Zahl(args, u"--seed"_s, optionen.Seed, 0, 0xFFFFFFFF));

    TNotenHeader header;
    TSchuelerListe schueler;
    TSortedNotenListe noten;
    TBeispielGenerator(optionen).Erzeugen(header, schueler, noten);
    setArchiveEncoding(TTextEncoding::Utf8);
    NotenSaveToFile(args.Werte.first(), schueler, noten, header);
    const TArchivInfo info = TArchivInfo::Erfassen(args.Werte.first(), header, {}, schueler, noten);
    Ausgeben(u"Beispieldatei „%1“ geschrieben: %2 Schüler, %3 Kurse, %4 Kurswahlen.\n"_s
                 .arg(args.Werte.first())
                 .arg(info.Schueler)
                 .arg(info.Kurse)
                 .arg(info.Wahlen));
    return 0;
}

} // namespace

QString Aufruf() {
    return u"Aufruf:\n"
           "  veltaris-cli info [--json] ARCHIV\n"
           "      Zeigt Kopfdaten, Kodierung und Anzahlen einer Notendatei.\n"
           "  veltaris-cli resave EINGABE AUSGABE\n"
           "      Liest eine Notendatei und speichert sie unter neuem Namen.\n"
           "  veltaris-cli sample [--pupils N] [--courses M] [--seed S] AUSGABE\n"
           "      Schreibt eine Beispiel-Notendatei (Vorgabe: 60 Schüler, 6 Kurse, Seed 1);\n"
           "      gleiche Angaben ergeben dieselben Daten.\n"
           "Fehler werden auf der Standardfehlerausgabe gemeldet, der Rückgabewert ist dann 1.\n"_s;
}

int KommandoAusfuehren(const QStringList &aArgumente) {
    if (aArgumente.isEmpty())
        throw EAufrufFehler(u"Es wurde kein Befehl angegeben."_s);
    const QString befehl = aArgumente.first();
    const QStringList rest = aArgumente.mid(1);
    if (befehl == u"info")
        return Info(rest);
    if (befehl == u"resave")
        return Resave(rest);
    if (befehl == u"sample")
        return Sample(rest);
    if (befehl == u"--help" || befehl == u"-h" || befehl == u"help") {
        Ausgeben(Aufruf());
        return 0;
    }
    throw EAufrufFehler(u"Unbekannter Befehl „%1“."_s.arg(befehl));
}
