/*
 * Declares the fields of the course view and the pupil view as static tables of name, length,
 * report-line column and description. From each table it derives the field list shown to templates
 * and a map from upper-case name to column. The grade-overview field list is written out directly,
 * with no column map, because its pipeline reads its record's members by name. Each derived list
 * or map is built once, on first use, in a function-local static and handed out by reference.
 */
#include "uSichtFelder.h"

namespace {

// A field of a view: its name, its length, the column of the report line it reads and what
// it holds, as the designer tells the teacher.
struct TSichtFeld {
    // The name as templates write it; Karte stores it upper-cased.
    const char16_t *Name;
    // The length passed on to TPipelineFeld.
    int Laenge;
    // Index into a report line; two fields of a view may share one.
    int Spalte;
    const char16_t *Beschreibung;
};

using TSichtFelder = std::initializer_list<TSichtFeld>;

// Every view field becomes a Text field, whatever it holds, in table order.
QList<TPipelineFeld> Feldliste(TSichtFelder aFelder) {
    QList<TPipelineFeld> felder;
    for (const TSichtFeld &feld : aFelder)
        felder.append({QString::fromUtf16(feld.Name), feld.Laenge, TFeldTyp::Text,
                       QString::fromUtf16(feld.Beschreibung)});
    return felder;
}

// Keys go through AsciiGross, so a lookup must upper-case its name the same way. A name listed
// twice would keep only its last column.
QHash<QString, int> Karte(TSichtFelder aFelder) {
    QHash<QString, int> karte;
    for (const TSichtFeld &feld : aFelder)
        karte.insert(AsciiGross(QString::fromUtf16(feld.Name)), feld.Spalte);
    return karte;
}

// In position order. "Notenmittel" reads the course's number, which the course means turn
// into its mean; no field reads column 7, the running mean.
const TSichtFelder Kurssicht{
    {u"Name", 10, 2, u"Name, Vorname"},
    {u"Note", 10, 3, u"Zeugnisnote"},
    {u"Fehlstd", 10, 4, u"Fehlstunden insgesamt"},
    {u"UFehlStd", 10, 5, u"davon unentschuldigt"},
    {u"Schuljahr", 30, 1, u"Schuljahr und Halbjahr"},
    {u"Kurs", 30, 0, u"Kurs"},
    {u"Kursart", 10, 6, u"Kursart der Kurswahl"},
    {u"Notenmittel", 10, 26, u"Notenmittel des Kurses"},
    {u"K1", 10, 8, u"Klausur 1"},
    {u"K2", 10, 9, u"Klausur 2"},
    {u"KG", 10, 10, u"Klausuren gesamt"},
    {u"So1", 10, 11, u"Sonstige Mitarbeit 1"},
    {u"So2", 10, 12, u"Sonstige Mitarbeit 2"},
    {u"SoG", 10, 13, u"Sonstige Mitarbeit gesamt"},
    {u"Mahnung", 10, 14, u"Mahnung (True oder False)"},
    {u"Fehl1", 10, 15, u"Fehlstunden im 1. Abschnitt"},
    {u"Fehl2", 10, 16, u"Fehlstunden im 2. Abschnitt"},
    {u"uFehl1", 10, 17, u"unentschuldigt im 1. Abschnitt"},
    {u"uFehl2", 10, 18, u"unentschuldigt im 2. Abschnitt"},
    {u"LehrerKrz", 10, 19, u"Kürzel der Lehrkraft der Notendatei"},
    {u"LehrerName", 30, 20, u"Nachname der Lehrkraft"},
    {u"LehrerVorname", 30, 21, u"Vorname der Lehrkraft"},
    {u"LehrerGeschlecht", 1, 23, u"Geschlecht der Lehrkraft"},
    {u"LehrerAmtsbez", 10, 22, u"Amtsbezeichnung der Lehrkraft"},
    {u"Punkte", 10, 24, u"Zeugnisnote in Punkten"},
    {u"Jahrgang", 20, 25, u"Jahrgang"},
    {u"KursId", 10, 26, u"Nummer des Kurses in der Notendatei"},
    {u"SchuelerId", 10, 27, u"Nummer der Schülerin oder des Schülers in der Notendatei"},
    {u"KursGruppe", 30, 28, u"Gruppe des Kurses (Klasse oder Jahrgang)"},
    {u"KursKursart", 10, 29, u"Kursart des Kurses"},
    {u"KursLehrer", 10, 30, u"Kürzel der Kurslehrkraft"},
    {u"Lehrkraft", 64, 31, u"Kurslehrkraft mit Namen"},
    {u"Klasse", 20, 32, u"Klasse"},
    {u"GebDat", 10, 33, u"Geburtsdatum"},
    {u"Vorname", 30, 34, u"Vorname"},
    {u"Nachname", 30, 35, u"Nachname"},
    {u"Fach", 10, 36, u"Fach (Kürzel)"},
    {u"Bezeichnung", 64, 37, u"Bezeichnung der Notendatei"},
};

// Unlike the course view, Notenmittel here reads column 8, the running mean. Kurs and Bezeichnung
// both read column 6, and Lehreramtsbez and Lehrergeschlecht take columns 23 and 24, in the
// reverse of their list order.
const TSichtFelder Schuelersicht{
    {u"Name", 64, 0, u"Name, Vorname"},
    {u"Fach", 10, 1, u"Fach (Kürzel)"},
    {u"Kursart", 10, 2, u"Kursart der Kurswahl"},
    {u"Note", 10, 3, u"Zeugnisnote"},
    {u"FehlStd", 10, 4, u"Fehlstunden insgesamt"},
    {u"uFehlStd", 10, 5, u"davon unentschuldigt"},
    {u"Kurs", 64, 6, u"Bezeichnung der Notendatei"},
    {u"Schuljahr", 10, 7, u"Schuljahr und Halbjahr"},
    {u"Notenmittel", 10, 8, u"laufendes Notenmittel der Schülerin oder des Schülers"},
    {u"K1", 10, 9, u"Klausur 1"},
    {u"K2", 10, 10, u"Klausur 2"},
    {u"KG", 10, 11, u"Klausuren gesamt"},
    {u"So1", 10, 12, u"Sonstige Mitarbeit 1"},
    {u"So2", 10, 13, u"Sonstige Mitarbeit 2"},
    {u"SoG", 10, 14, u"Sonstige Mitarbeit gesamt"},
    {u"Mahnung", 10, 15, u"Mahnung (True oder False)"},
    {u"Fehl1", 10, 16, u"Fehlstunden im 1. Abschnitt"},
    {u"Fehl2", 10, 17, u"Fehlstunden im 2. Abschnitt"},
    {u"uFehl1", 10, 18, u"unentschuldigt im 1. Abschnitt"},
    {u"uFehl2", 10, 19, u"unentschuldigt im 2. Abschnitt"},
    {u"Lehrerkrz", 10, 20, u"Kürzel der Lehrkraft der Notendatei"},
    {u"Lehrername", 30, 21, u"Nachname der Lehrkraft"},
    {u"Lehrervorname", 30, 22, u"Vorname der Lehrkraft"},
    {u"Lehrergeschlecht", 10, 24, u"Geschlecht der Lehrkraft"},
    {u"Lehreramtsbez", 10, 23, u"Amtsbezeichnung der Lehrkraft"},
    {u"Punkte", 10, 25, u"Zeugnisnote in Punkten"},
    {u"Jahrgang", 20, 26, u"Jahrgang"},
    {u"SchuelerId", 10, 27, u"Nummer der Schülerin oder des Schülers in der Notendatei"},
    {u"KursId", 10, 28, u"Nummer des Kurses in der Notendatei"},
    {u"KursLehrer", 10, 29, u"Kürzel der Kurslehrkraft"},
    {u"Lehrkraft", 64, 30, u"Kurslehrkraft mit Namen"},
    {u"Klasse", 20, 31, u"Klasse"},
    {u"GebDat", 10, 32, u"Geburtsdatum"},
    {u"Vorname", 30, 33, u"Vorname"},
    {u"Nachname", 30, 34, u"Nachname"},
    {u"Bezeichnung", 64, 6, u"Bezeichnung der Notendatei"},
};

} // namespace

// Built from the table on the first call; later calls return the same list.
const QList<TPipelineFeld> &KurssichtFeldliste() {
    static const QList<TPipelineFeld> felder = Feldliste(Kurssicht);
    return felder;
}

const QList<TPipelineFeld> &SchuelersichtFeldliste() {
    static const QList<TPipelineFeld> felder = Feldliste(Schuelersicht);
    return felder;
}

// Haeufigkeit and KursId are numbers and Note and Kurs are text, matching the value types
// TNotenUebersichtPipeline::Wert returns.
const QList<TPipelineFeld> &NotenUebersichtFeldliste() {
    static const QList<TPipelineFeld> felder{
        {QStringLiteral("Note"), 10, TFeldTyp::Text, QStringLiteral("Note")},
        {QStringLiteral("Haeufigkeit"), 10, TFeldTyp::Zahl,
         QStringLiteral("Anzahl der Schülerinnen und Schüler mit dieser Note")},
        {QStringLiteral("Kurs"), 10, TFeldTyp::Text, QStringLiteral("Kurs")},
        {QStringLiteral("KursId"), 10, TFeldTyp::Zahl,
         QStringLiteral("Nummer des Kurses in der Notendatei")},
    };
    return felder;
}

// Notenmittel and KursId both map to column 26 here.
const QHash<QString, int> &KurssichtFelder() {
    static const QHash<QString, int> karte = Karte(Kurssicht);
    return karte;
}

const QHash<QString, int> &SchuelersichtFelder() {
    static const QHash<QString, int> karte = Karte(Schuelersicht);
    return karte;
}

// Shifts only a–z by the distance from 'a' to 'A', so "kursId" becomes "KURSID". Umlauts and other
// non-ASCII letters stay as they are, unlike with QString::toUpper.
QString AsciiGross(const QString &aText) {
    QString result = aText;
    for (QChar &c : result)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return result;
}
