#include "uSichtFelder.h"

namespace {

QList<TPipelineFeld> Textfelder(std::initializer_list<std::pair<const char16_t *, int>> aFelder) {
    QList<TPipelineFeld> felder;
    for (const auto &[name, laenge] : aFelder)
        felder.append({QString::fromUtf16(name), laenge, TFeldTyp::Text});
    return felder;
}

QHash<QString, int> Karte(std::initializer_list<std::pair<const char16_t *, int>> aSpalten) {
    QHash<QString, int> karte;
    for (const auto &[name, spalte] : aSpalten)
        karte.insert(QString::fromUtf16(name), spalte);
    return karte;
}

} // namespace

const QList<TPipelineFeld> &KurssichtFeldliste() {
    static const QList<TPipelineFeld> felder = Textfelder({
        {u"Name", 10},
        {u"Note", 10},
        {u"Fehlstd", 10},
        {u"UFehlStd", 10},
        {u"Schuljahr", 30},
        {u"Kurs", 30},
        {u"Kursart", 10},
        {u"Notenmittel", 10},
        {u"K1", 10},
        {u"K2", 10},
        {u"KG", 10},
        {u"So1", 10},
        {u"So2", 10},
        {u"SoG", 10},
        {u"Mahnung", 10},
        {u"Fehl1", 10},
        {u"Fehl2", 10},
        {u"uFehl1", 10},
        {u"uFehl2", 10},
        {u"LehrerKrz", 10},
        {u"LehrerName", 30},
        {u"LehrerVorname", 30},
        {u"LehrerGeschlecht", 1},
        {u"LehrerAmtsbez", 10},
        {u"Punkte", 10},
        {u"Jahrgang", 20},
        {u"KursId", 10},
        {u"SchuelerId", 10},
        {u"KursGruppe", 30},
        {u"KursKursart", 10},
        {u"KursLehrer", 10},
        {u"Lehrkraft", 64},
    });
    return felder;
}

const QList<TPipelineFeld> &SchuelersichtFeldliste() {
    static const QList<TPipelineFeld> felder = Textfelder({
        {u"Name", 64},
        {u"Fach", 10},
        {u"Kursart", 10},
        {u"Note", 10},
        {u"FehlStd", 10},
        {u"uFehlStd", 10},
        {u"Kurs", 64},
        {u"Schuljahr", 10},
        {u"Notenmittel", 10},
        {u"K1", 10},
        {u"K2", 10},
        {u"KG", 10},
        {u"So1", 10},
        {u"So2", 10},
        {u"SoG", 10},
        {u"Mahnung", 10},
        {u"Fehl1", 10},
        {u"Fehl2", 10},
        {u"uFehl1", 10},
        {u"uFehl2", 10},
        {u"Lehrerkrz", 10},
        {u"Lehrername", 30},
        {u"Lehrervorname", 30},
        {u"Lehrergeschlecht", 10},
        {u"Lehreramtsbez", 10},
        {u"Punkte", 10},
        {u"Jahrgang", 20},
        {u"SchuelerId", 10},
        {u"KursId", 10},
        {u"KursLehrer", 10},
        {u"Lehrkraft", 64},
        {u"Klasse", 20},
        {u"GebDat", 10},
    });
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
    static const QHash<QString, int> karte = Karte({
        {u"KURS", 0},
        {u"SCHULJAHR", 1},
        {u"NAME", 2},
        {u"NOTE", 3},
        {u"FEHLSTD", 4},
        {u"UFEHLSTD", 5},
        {u"KURSART", 6},
        {u"NOTENMITTEL", 26},
        {u"K1", 8},
        {u"K2", 9},
        {u"KG", 10},
        {u"SO1", 11},
        {u"SO2", 12},
        {u"SOG", 13},
        {u"MAHNUNG", 14},
        {u"FEHL1", 15},
        {u"FEHL2", 16},
        {u"UFEHL1", 17},
        {u"UFEHL2", 18},
        {u"LEHRERKRZ", 19},
        {u"LEHRERNAME", 20},
        {u"LEHRERVORNAME", 21},
        {u"LEHRERAMTSBEZ", 22},
        {u"LEHRERGESCHLECHT", 23},
        {u"PUNKTE", 24},
        {u"JAHRGANG", 25},
        {u"KURSID", 26},
        {u"SCHUELERID", 27},
        {u"KURSGRUPPE", 28},
        {u"KURSKURSART", 29},
        {u"KURSLEHRER", 30},
        {u"LEHRKRAFT", 31},
    });
    return karte;
}

const QHash<QString, int> &SchuelersichtFelder() {
    static const QHash<QString, int> karte = Karte({
        {u"NAME", 0},
        {u"FACH", 1},
        {u"KURSART", 2},
        {u"NOTE", 3},
        {u"FEHLSTD", 4},
        {u"UFEHLSTD", 5},
        {u"KURS", 6},
        {u"SCHULJAHR", 7},
        {u"NOTENMITTEL", 8},
        {u"K1", 9},
        {u"K2", 10},
        {u"KG", 11},
        {u"SO1", 12},
        {u"SO2", 13},
        {u"SOG", 14},
        {u"MAHNUNG", 15},
        {u"FEHL1", 16},
        {u"FEHL2", 17},
        {u"UFEHL1", 18},
        {u"UFEHL2", 19},
        {u"LEHRERKRZ", 20},
        {u"LEHRERNAME", 21},
        {u"LEHRERVORNAME", 22},
        {u"LEHRERAMTSBEZ", 23},
        {u"LEHRERGESCHLECHT", 24},
        {u"PUNKTE", 25},
        {u"JAHRGANG", 26},
        {u"SCHUELERID", 27},
        {u"KURSID", 28},
        {u"KURSLEHRER", 29},
        {u"LEHRKRAFT", 30},
        {u"KLASSE", 31},
        {u"GEBDAT", 32},
    });
    return karte;
}

QString AsciiGross(const QString &aText) {
    QString result = aText;
    for (QChar &c : result)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return result;
}
