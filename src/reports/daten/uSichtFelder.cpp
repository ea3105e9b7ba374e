#include "uSichtFelder.h"

namespace {

// A field of a view: its name, its length and the column of the report line it reads.
struct TSichtFeld {
    const char16_t *Name;
    int Laenge;
    int Spalte;
};

using TSichtFelder = std::initializer_list<TSichtFeld>;

QList<TPipelineFeld> Feldliste(TSichtFelder aFelder) {
    QList<TPipelineFeld> felder;
    for (const TSichtFeld &feld : aFelder)
        felder.append({QString::fromUtf16(feld.Name), feld.Laenge, TFeldTyp::Text});
    return felder;
}

QHash<QString, int> Karte(TSichtFelder aFelder) {
    QHash<QString, int> karte;
    for (const TSichtFeld &feld : aFelder)
        karte.insert(AsciiGross(QString::fromUtf16(feld.Name)), feld.Spalte);
    return karte;
}

// In position order. "Notenmittel" reads the course's number, which the course means turn
// into its mean; no field reads column 7, the running mean.
const TSichtFelder Kurssicht{
    {u"Name", 10, 2},
    {u"Note", 10, 3},
    {u"Fehlstd", 10, 4},
    {u"UFehlStd", 10, 5},
    {u"Schuljahr", 30, 1},
    {u"Kurs", 30, 0},
    {u"Kursart", 10, 6},
    {u"Notenmittel", 10, 26},
    {u"K1", 10, 8},
    {u"K2", 10, 9},
    {u"KG", 10, 10},
    {u"So1", 10, 11},
    {u"So2", 10, 12},
    {u"SoG", 10, 13},
    {u"Mahnung", 10, 14},
    {u"Fehl1", 10, 15},
    {u"Fehl2", 10, 16},
    {u"uFehl1", 10, 17},
    {u"uFehl2", 10, 18},
    {u"LehrerKrz", 10, 19},
    {u"LehrerName", 30, 20},
    {u"LehrerVorname", 30, 21},
    {u"LehrerGeschlecht", 1, 23},
    {u"LehrerAmtsbez", 10, 22},
    {u"Punkte", 10, 24},
    {u"Jahrgang", 20, 25},
    {u"KursId", 10, 26},
    {u"SchuelerId", 10, 27},
    {u"KursGruppe", 30, 28},
    {u"KursKursart", 10, 29},
    {u"KursLehrer", 10, 30},
    {u"Lehrkraft", 64, 31},
};

const TSichtFelder Schuelersicht{
    {u"Name", 64, 0},
    {u"Fach", 10, 1},
    {u"Kursart", 10, 2},
    {u"Note", 10, 3},
    {u"FehlStd", 10, 4},
    {u"uFehlStd", 10, 5},
    {u"Kurs", 64, 6},
    {u"Schuljahr", 10, 7},
    {u"Notenmittel", 10, 8},
    {u"K1", 10, 9},
    {u"K2", 10, 10},
    {u"KG", 10, 11},
    {u"So1", 10, 12},
    {u"So2", 10, 13},
    {u"SoG", 10, 14},
    {u"Mahnung", 10, 15},
    {u"Fehl1", 10, 16},
    {u"Fehl2", 10, 17},
    {u"uFehl1", 10, 18},
    {u"uFehl2", 10, 19},
    {u"Lehrerkrz", 10, 20},
    {u"Lehrername", 30, 21},
    {u"Lehrervorname", 30, 22},
    {u"Lehrergeschlecht", 10, 24},
    {u"Lehreramtsbez", 10, 23},
    {u"Punkte", 10, 25},
    {u"Jahrgang", 20, 26},
    {u"SchuelerId", 10, 27},
    {u"KursId", 10, 28},
    {u"KursLehrer", 10, 29},
    {u"Lehrkraft", 64, 30},
    {u"Klasse", 20, 31},
    {u"GebDat", 10, 32},
};

} // namespace

const QList<TPipelineFeld> &KurssichtFeldliste() {
    static const QList<TPipelineFeld> felder = Feldliste(Kurssicht);
    return felder;
}

const QList<TPipelineFeld> &SchuelersichtFeldliste() {
    static const QList<TPipelineFeld> felder = Feldliste(Schuelersicht);
    return felder;
}

const QList<TPipelineFeld> &NotenUebersichtFeldliste() {
    static const QList<TPipelineFeld> felder{
        {QStringLiteral("Note"), 10, TFeldTyp::Text},
        {QStringLiteral("Haeufigkeit"), 10, TFeldTyp::Zahl},
        {QStringLiteral("Kurs"), 10, TFeldTyp::Text},
        {QStringLiteral("KursId"), 10, TFeldTyp::Zahl},
    };
    return felder;
}

const QHash<QString, int> &KurssichtFelder() {
    static const QHash<QString, int> karte = Karte(Kurssicht);
    return karte;
}

const QHash<QString, int> &SchuelersichtFelder() {
    static const QHash<QString, int> karte = Karte(Schuelersicht);
    return karte;
}

QString AsciiGross(const QString &aText) {
    QString result = aText;
    for (QChar &c : result)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return result;
}
