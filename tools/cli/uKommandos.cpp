/*
 * Runs the subcommands of the command-line tool. KommandoAusfuehren picks a handler by the first
 * argument. Each handler splits the remaining arguments with Zerlegen and checks how many file
 * names it got with WerteErwarten. It then loads or generates a TNotenbuch and writes a one-line
 * result to standard output. Usage mistakes throw EAufrufFehler, and a course that cannot be found
 * throws EVeltarisError; the caller reports both. report and export share the --kurs option, the
 * choice between --punkte and --noten, and the guard against writing over their own inputs.
 */
#include "uKommandos.h"

#include "uArchivInfo.h"
#include "uBeispielGenerator.h"
#include "uDateien.h"
#include "uDruckQuelle.h"
#include "uDruckdaten.h"
#include "uErrors.h"
#include "uExport.h"
#include "uMaler.h"
#include "uNotenbuch.h"
#include "uPdfAusgabe.h"
#include "uVorlageLeser.h"
#include "uZensuren.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// The options and plain arguments of one command, split once.
struct TArgumente {
    // Plain arguments, in the order given, such as the input and output file names.
    QStringList Werte;
    // Value of each option by its name; a repeated option keeps only its last value, as insert
    // replaces.
    QHash<QString, QString> Optionen;
    // Switches as they appeared; a switch given twice is listed twice.
    QStringList Schalter;
};

// aMitWert names the options that take a value, aSchalter those that stand alone.
TArgumente Zerlegen(const QStringList &aArgumente, const QStringList &aMitWert,
                    const QStringList &aSchalter) {
    TArgumente ergebnis;
    for (qsizetype i = 0; i < aArgumente.size(); ++i) {
        const QString &arg = aArgumente.at(i);
        // Anything not starting with "--" is a plain value, "-h" included. Example: ["--pupils",
        // "10", "out.rtn"] gives Optionen {--pupils: "10"} and Werte ["out.rtn"]. A value option
        // takes the next argument even if that one starts with "--".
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
    // The count must match exactly: "resave a" and "resave a b c" both fail.
    if (aArgumente.Werte.size() != aAnzahl)
        throw EAufrufFehler(
            u"„%1“ erwartet %2 Dateinamen, angegeben wurden %3."_s.arg(aKommando).arg(aAnzahl).arg(
                aArgumente.Werte.size()));
}

qint64 Zahl(const TArgumente &aArgumente, const QString &aOption, qint64 aVorgabe, qint64 aMin,
            qint64 aMax) {
    // An absent option yields the default unchecked; only a given value is tested against the
    // range.
    if (!aArgumente.Optionen.contains(aOption))
        return aVorgabe;
    const QString text = aArgumente.Optionen.value(aOption);
    bool ok = false;
    const qint64 wert = text.toLongLong(&ok, 10);
    // Both bounds are inclusive. Text that is not a base-10 integer fails as well, so "--pupils 0"
    // and "--pupils ten" raise the same usage error.
    if (!ok || wert < aMin || wert > aMax)
        throw EAufrufFehler(u"Ungültiger Wert „%1“ für %2: erwartet wird eine ganze Zahl von "
                            "%3 bis %4."_s.arg(text, aOption)
                                .arg(aMin)
                                .arg(aMax));
    return wert;
}

void Ausgeben(const QString &aText) {
    // The stream flushes when it is destroyed at the end of each call, so the outputs of
    // successive calls keep their order.
    QTextStream out(stdout);
    out << aText;
}

int Info(const QStringList &aArgumente) {
    // info knows no value options and only the --json switch; anything else starting with "--" is
    // refused.
    const TArgumente args = Zerlegen(aArgumente, {}, {u"--json"_s});
    WerteErwarten(args, 1, u"info"_s);
    const QString datei = args.Werte.first();
    TNotenbuch buch;
    // A file that cannot be read ends the command here by exception, before anything is printed.
    buch.Laden(datei);
    const TArchivInfo info = TArchivInfo::Erfassen(buch, datei);
    if (args.Schalter.contains(u"--json"_s))
        Ausgeben(QString::fromUtf8(QJsonDocument(info.AlsJson()).toJson(QJsonDocument::Indented)));
    else
        Ausgeben(info.AlsText());
    return 0;
}

int Resave(const QStringList &aArgumente) {
    const TArgumente args = Zerlegen(aArgumente, {}, {});
    WerteErwarten(args, 2, u"resave"_s);
    TNotenbuch buch;
    buch.Laden(args.Werte.at(0));
    buch.KopieSpeichern(args.Werte.at(1));
    // The figures are taken from the book in memory after the save, and the message names the
    // encoding the book carries.
    const TArchivInfo info = TArchivInfo::Erfassen(buch, args.Werte.at(1));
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
    // The upper bound is the largest quint32, so the checked value converts without loss.
    optionen.Seed = quint32(Zahl(args, u"--seed"_s, optionen.Seed, 0, 0xFFFFFFFF));

    TNotenbuch buch;
    TBeispielGenerator(optionen).Erzeugen(buch);
    buch.KopieSpeichern(args.Werte.first());
    const TArchivInfo info = TArchivInfo::Erfassen(buch, args.Werte.first());
    Ausgeben(u"Beispieldatei „%1“ geschrieben: %2 Schüler, %3 Kurse, %4 Kurswahlen.\n"_s
                 .arg(args.Werte.first())
                 .arg(info.Schueler)
                 .arg(info.Kurse)
                 .arg(info.Wahlen));
    return 0;
}

// A path as given, else a shipped template of that name: beside the program, installed
// with it (../share/veltaris) or in the source tree (a build directory inside it, or the one this
// program was built from). Whatever stands at the path is taken, so that a folder or a pipe
// is refused for what it is when read, not reported missing.
QString VorlageFinden(const QString &aVorlage) {
    // Any existing entry wins, even a folder, which then fails when read rather than being
    // reported missing.
    if (QFileInfo::exists(aVorlage))
        return aVorlage;
    // "Kursliste" is looked up as "Kursliste.rtn"; a name already ending in .rtn, in any case, is
    // kept as given.
    const QString datei =
        aVorlage.endsWith(u".rtn", Qt::CaseInsensitive) ? aVorlage : aVorlage + u".rtn"_s;
    const QDir programm(QCoreApplication::applicationDirPath());
    // Search order: the shipped folder, then the resources two levels above the program directory,
    // then the source tree fixed at build time. The first match ends the search.
    for (const QString &ordner :
         {MitgelieferterOrdner(u"Formulare"_s), programm.filePath(u"../../resources/Formulare"_s),
          QStringLiteral(VELTARIS_QUELLEN "/resources/Formulare")}) {
        const QString pfad = QDir(ordner).filePath(datei);
        // Only a regular file counts here; cleanPath folds the "../.." into a plain path.
        if (QFileInfo(pfad).isFile())
            return QDir::cleanPath(pfad);
    }
    throw EAufrufFehler(u"Die Vorlage „%1“ wurde nicht gefunden."_s.arg(aVorlage));
}

// Points unless notes are asked for, as the window starts with points.
bool PunkteGewaehlt(const TArgumente &aArgumente) {
    // Giving both switches is refused; giving neither selects points.
    if (aArgumente.Schalter.contains(u"--punkte"_s) && aArgumente.Schalter.contains(u"--noten"_s))
        throw EAufrufFehler(u"--punkte und --noten schließen einander aus."_s);
    return !aArgumente.Schalter.contains(u"--noten"_s);
}

// What a command writes must not take the place of what it is made from.
void NichtUeberschreiben(const QString &aAusgabe, const QStringList &aQuellen,
                         const QString &aWas) {
    // canonicalFilePath is empty for a file that does not exist yet, so a new output never matches
    // and passes. For existing files, links and relative paths are resolved before the comparison.
    const QString ausgabe = QFileInfo(aAusgabe).canonicalFilePath();
    for (const QString &quelle : aQuellen)
        if (!ausgabe.isEmpty() && ausgabe == QFileInfo(quelle).canonicalFilePath())
            throw EAufrufFehler(u"Die Datei „%1“ ist %2 selbst und würde überschrieben. Bitte "
                                "einen anderen Namen wählen."_s.arg(aAusgabe, aWas));
}

// Why nothing is printed or exported: the book has no course, or none of that label (then the
// labels it has).
QString KeinKurs(const TSortedNotenListe &aNoten, const QString &aKurs) {
    if (aNoten.Count() == 0)
        return u"Die Notendatei enthält keinen Kurs."_s;
    QStringList namen;
    // Labels are listed once each, in the book's course order, even when several courses share
    // one.
    for (const auto &note : aNoten)
        if (!namen.contains(note->Label()))
            namen.append(note->Label());
    return u"Die Notendatei enthält keinen Kurs „%1“. Vorhandene Kurse: %2."_s.arg(
        aKurs, namen.join(u", "_s));
}

// The value of --kurs, when given: a course's label or its name among those of one label.
std::optional<QString> KursOption(const TArgumente &aArgumente) {
    if (!aArgumente.Optionen.contains(u"--kurs"_s))
        return std::nullopt;
    const QString kurs = aArgumente.Optionen.value(u"--kurs"_s);
    // A blank or whitespace-only value is refused, but a valid value is returned untrimmed.
    if (kurs.trimmed().isEmpty())
        throw EAufrufFehler(u"Der Option --kurs fehlt die Kursbezeichnung."_s);
    return kurs;
}

// The courses --kurs names: every course of that label ("D-GK1"), or the one of that name
// where a label is shared ("D-GK1 (EF)").
TDruckUmfang KursUmfang(const TSortedNotenListe &aNoten, const QString &aKurs) {
    TDruckUmfang umfang;
    // The unique names distinguish courses that share a label, so one value can match either a
    // whole label or a single course.
    const QHash<const TNote *, QString> namen = EindeutigeKursnamen(aNoten);
    for (const auto &note : aNoten)
        if (note->Label() == aKurs || namen.value(note.get()) == aKurs)
            umfang.Kurse.insert(note.get());
    if (umfang.Kurse.isEmpty())
        throw EVeltarisError(KeinKurs(aNoten, aKurs));
    return umfang;
}

// Order of checks: arguments, template path, overwrite guard, template contents and its data
// source. All of them fail before the archive is read, and the PDF is written only after the rows
// exist.
int Report(const QStringList &aArgumente) {
    const TArgumente args =
        Zerlegen(aArgumente, {u"--template"_s, u"--kurs"_s}, {u"--punkte"_s, u"--noten"_s});
    WerteErwarten(args, 2, u"report"_s);
    if (!args.Optionen.contains(u"--template"_s))
        throw EAufrufFehler(u"„report“ braucht die Option --template."_s);
    const bool punkte = PunkteGewaehlt(args);
    const std::optional<QString> kurs = KursOption(args);
    const QString vorlagenDatei = VorlageFinden(args.Optionen.value(u"--template"_s));
    // Guards both the archive and the resolved template file, since either could be named as the
    // output by mistake.
    NichtUeberschreiben(args.Werte.at(1), {args.Werte.at(0), vorlagenDatei},
                        u"die Notendatei oder die Vorlage"_s);
    const TVorlage vorlage = TVorlageLeser::Laden(vorlagenDatei);

    // Checked before the archive is read, so that a wrong template fails fast.
    TDruckdaten druckdaten;
    // The pipeline comes from the same TDruckdaten that later fills the rows, so the pointer is
    // used together with that object.
    const TReportPipeline *pipeline = druckdaten.Pipeline(vorlage.Pipeline);
    if (!pipeline)
        throw EVeltarisError(UnbekannteDatenquelle(vorlagenDatei, vorlage.Pipeline));

    TNotenbuch buch;
    buch.Laden(args.Werte.at(0));
    // Called only after the book has loaded, with the mode chosen on the command line; export
    // calls it at the same point.
    NotenlisteAufbauen(punkte, false);
    // Without --kurs an empty TDruckUmfang is passed, which the usage text describes as printing
    // all courses. A --kurs value matching nothing throws before any row is made.
    druckdaten.ZeilenErzeugen(
        vorlage.Pipeline, TDruckQuelle(buch.Header(), buch.Schueler(), buch.Noten(),
                                       kurs ? KursUmfang(buch.Noten(), *kurs) : TDruckUmfang{}));
    for (const QString &hinweis : BildHinweise(vorlage))
        Ausgeben(u"Hinweis: %1\n"_s.arg(hinweis));
    // The notes about images are printed before writing; the page count returned decides between
    // "Seite" and "Seiten".
    const int anzahl = TPdfAusgabe::Schreiben(vorlage, *pipeline, args.Werte.at(1));
    Ausgeben(u"„%1“ geschrieben: %2 %3.\n"_s.arg(args.Werte.at(1))
                 .arg(anzahl)
                 .arg(anzahl == 1 ? u"Seite"_s : u"Seiten"_s));
    return 0;
}

int Export(const QStringList &aArgumente) {
    const TArgumente args = Zerlegen(aArgumente, {u"--kurs"_s}, {u"--punkte"_s, u"--noten"_s});
    WerteErwarten(args, 2, u"export"_s);
    const bool punkte = PunkteGewaehlt(args);
    const QString ausgabe = args.Werte.at(1);
    // The format is read from the output's extension and checked before anything is loaded, so
    // "out.txt" fails at once.
    const std::optional<TExportFormat> format = FormatVonDatei(ausgabe);
    if (!format)
        throw EAufrufFehler(u"Die Ausgabedatei „%1“ braucht die Endung .xlsx (Excel-Arbeitsmappe) "
                            "oder .csv."_s.arg(ausgabe));
    NichtUeberschreiben(ausgabe, {args.Werte.at(0)}, u"die Notendatei"_s);
    // Without --kurs an empty string is passed on, which the usage text describes as every course.
    const QString kurs = KursOption(args).value_or(QString());

    TNotenbuch buch;
    buch.Laden(args.Werte.at(0));
    NotenlisteAufbauen(punkte, false);
    // The window's default order; it decides which of two pupils of one id a course shows.
    buch.SchuelerSortieren(TSchuelerKlasseComparer);
    // The sort above must come first: the same comparer decides the row order in each sheet.
    const QList<TExportBlatt> blaetter =
        KursBlaetter(buch.Header(), buch.Noten(), buch.Schueler().IdIndex(),
                     TSchuelerKlasseComparer, true, kurs);
    // An empty result means no course matched, or the book has none; KeinKurs picks the message.
    if (blaetter.isEmpty())
        throw EVeltarisError(KeinKurs(buch.Noten(), kurs));
    ExportSchreiben(ausgabe, *format, blaetter);
    // Rows are summed over all sheets for the message; "Kurse" becomes singular for exactly one
    // sheet.
    qsizetype zeilen = 0;
    for (const TExportBlatt &blatt : blaetter)
        zeilen += blatt.Zeilen.size();
    Ausgeben(u"„%1“ geschrieben: %2 %3, %4 Schülerzeilen.\n"_s.arg(ausgabe)
                 .arg(blaetter.size())
                 .arg(blaetter.size() == 1 ? u"Kurs"_s : u"Kurse"_s)
                 .arg(zeilen));
    return 0;
}

} // namespace

bool BrauchtGrafik(const QStringList &aArgumente) {
    // Only an exact first argument "report" asks for graphics, so "report" after an option, or
    // "Report", runs without a GUI.
    return !aArgumente.isEmpty() && aArgumente.first() == u"report";
}

QString Aufruf() {
    return u"Aufruf:\n"
           "  veltaris-cli info [--json] ARCHIV\n"
           "      Zeigt Kopfdaten, Kodierung und Anzahlen einer Notendatei.\n"
           "  veltaris-cli resave EINGABE AUSGABE\n"
           "      Liest eine Notendatei und speichert sie unter neuem Namen.\n"
           "  veltaris-cli sample [--pupils N] [--courses M] [--seed S] AUSGABE\n"
           "      Schreibt eine Beispiel-Notendatei (Vorgabe: 60 Schüler, 6 Kurse, Seed 1);\n"
           "      gleiche Angaben ergeben dieselben Daten.\n"
           "  veltaris-cli report --template VORLAGE [--kurs KURS] [--punkte|--noten]\n"
           "                     ARCHIV AUSGABE.pdf\n"
           "      Druckt eine Notendatei mit einer Vorlage als PDF. VORLAGE ist eine\n"
           "      .rtn-Datei oder der Name einer mitgelieferten Vorlage (Kursliste,\n"
           "      Schuelerliste, Mahnungen, Mahnbrief, Notenspiegel). Mit --kurs nur\n"
           "      den Kurs dieser Bezeichnung (etwa „D-GK1“, jeden Kurs dieser\n"
           "      Bezeichnung, oder „D-GK1 (EF)“, genau diesen), sonst alle Kurse. Noten\n"
           "      als Punkte (Vorgabe) oder Notenstufen. Die PDF-Datei entsteht ganz oder\n"
           "      gar nicht.\n"
           "  veltaris-cli export [--kurs KURS] [--punkte|--noten] ARCHIV AUSGABE.xlsx|.csv\n"
           "      Schreibt die Kurslisten wie in der Kurssicht als Excel-Arbeitsmappe (ein\n"
           "      Blatt je Kurs) oder als CSV-Datei; Notenstufen, Kürzel und Namen bleiben\n"
           "      Text, Fehlstunden und Punkte sind in der Arbeitsmappe Zahlen. Mit --kurs\n"
           "      nur den Kurs dieser Bezeichnung (etwa „D-GK1“; tragen mehrere Kurse sie,\n"
           "      jeden davon), sonst alle Kurse. Noten als Punkte (Vorgabe) oder\n"
           "      Notenstufen.\n"
           "Fehler werden auf der Standardfehlerausgabe gemeldet, der Rückgabewert ist dann 1.\n"_s;
}

int KommandoAusfuehren(const QStringList &aArgumente) {
    // An empty command line is a usage error, so main prints the usage text with the message.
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
    if (befehl == u"report")
        return Report(rest);
    if (befehl == u"export")
        return Export(rest);
    // The three help forms print the usage to standard output and succeed; an unknown command is
    // an error instead.
    if (befehl == u"--help" || befehl == u"-h" || befehl == u"help") {
        Ausgeben(Aufruf());
        return 0;
    }
    throw EAufrufFehler(u"Unbekannter Befehl „%1“."_s.arg(befehl));
}
