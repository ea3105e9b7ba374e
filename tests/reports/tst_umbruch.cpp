#include "uErrors.h"
#include "uUmbruch.h"
#include "uUmbruchMesser.h"

#include <QImage>
#include <QtTest>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Records as rows of values in the order of the field names.
class TFakePipeline : public TReportPipeline {
public:
    TFakePipeline(QStringList aFelder, QList<QVariantList> aZeilen)
        : FFelder(std::move(aFelder)), FZeilen(std::move(aZeilen)) {}
    QString Name() const override { return QStringLiteral("Fake"); }
    QList<TPipelineFeld> Felder() const override {
        QList<TPipelineFeld> felder;
        for (const QString &name : FFelder)
            felder.append({name, 0, TFeldTyp::Text});
        return felder;
    }
    int RecordCount() const override { return FZeilen.size(); }
    QVariant Wert(int aRecord, const QString &aFeld) const override {
        const int spalte = FFelder.indexOf(aFeld);
        if (spalte < 0)
            throw EVeltarisError(QStringLiteral("Feld %1 unbekannt").arg(aFeld));
        return FZeilen.at(aRecord).at(spalte);
    }

private:
    QStringList FFelder;
    QList<QVariantList> FZeilen;
};

// Monospaced arithmetic: 2 mm per character, 5 mm per line.
class TFakeMesser : public TTextMesser {
public:
    double Hoehe(const QString &aText, const TSchrift &, double aBreite,
                 bool aUmbruch) const override {
        const int proZeile = std::max(1, int(aBreite / 2));
        const int zeilen =
            aUmbruch ? std::max<int>(1, (aText.size() + proZeile - 1) / proZeile) : 1;
        return zeilen * 5.0;
    }
    QSizeF Zeilen(const QString &aText, const TSchrift &) const override {
        return {aText.size() * 2.0, 5.0};
    }
};

TElement Text(const QString &aText, double aBreite = 80, double aHoehe = 10,
              TElementArt aArt = TElementArt::Feld) {
    TElement e;
    e.Art = aArt;
    e.Text = aText;
    e.Breite = aBreite;
    e.Hoehe = aHoehe;
    return e;
}

TElement Anzahl() {
    TElement e = Text({}, 30, 10, TElementArt::Aggregat);
    e.Funktion = TAggregatFunktion::Anzahl;
    return e;
}

TBand Band(TBandArt aArt, double aHoehe, QList<TElement> aElemente) {
    TBand band;
    band.Art = aArt;
    band.Hoehe = aHoehe;
    band.Elemente = std::move(aElemente);
    return band;
}

// A 100 by 100 mm page with 10 mm margins: the page header takes 10..20, the footer
// 80..90, leaving 20..80 (60 mm) for the body; details are 10 mm.
TVorlage Kleinformat(bool aSeitenfuss = true) {
    TVorlage v;
    v.Seite.Papier = QPageSize::Custom;
    v.Seite.EigeneGroesse = {100, 100};
    v.Seite.Raender = {10, 10, 10, 10};
    v.Baender.append(Band(TBandArt::Seitenkopf, 10, {Text(QStringLiteral("Kopf"))}));
    v.Baender.append(Band(TBandArt::Detail, 10, {Text(QStringLiteral("{Name}"))}));
    if (aSeitenfuss)
        v.Baender.append(
            Band(TBandArt::Seitenfuss, 10, {Text(QStringLiteral("Seite {#page} von {#pages}"))}));
    return v;
}

TBandGruppe KursGruppe() {
    TBandGruppe g;
    g.Feld = QStringLiteral("Kurs");
    g.Kopf = Band(TBandArt::Gruppenkopf, 10, {Text(QStringLiteral("Kurs {Kurs}"))});
    g.Fuss = Band(TBandArt::Gruppenfuss, 10, {Anzahl()});
    return g;
}

// Records S1, S2, ... with the given courses (or none).
TFakePipeline Schueler(int aAnzahl, const QStringList &aKurse = {},
                       const QStringList &aWarnungen = {}) {
    QList<QVariantList> zeilen;
    for (int i = 0; i < aAnzahl; ++i)
        zeilen.append({QStringLiteral("S%1").arg(i + 1), aKurse.value(i),
                       aWarnungen.value(i, QStringLiteral("nein"))});
    return TFakePipeline(
        {QStringLiteral("Name"), QStringLiteral("Kurs"), QStringLiteral("Warnung")}, zeilen);
}

TSeitenModell Umbrechen(const TVorlage &aVorlage, const TReportPipeline &aPipeline) {
    const TFakeMesser messer;
    TUmbruch umbruch(aVorlage, aPipeline, messer);
    umbruch.setJetzt(QDateTime(QDate(2026, 3, 1), QTime(8, 5)));
    return umbruch.Umbrechen();
}

QStringList Seiten(const TSeitenModell &aModell) {
    QStringList seiten;
    for (int i = 0; i < aModell.Seiten.size(); ++i)
        seiten.append(aModell.Texte(i).join(u'|'));
    return seiten;
}

// The top of the first text item reading aText on page aSeite; -1 when there is none.
double Oben(const TSeitenModell &aModell, int aSeite, const QString &aText) {
    for (const TSeitenElement &e : aModell.Seiten.at(aSeite).Elemente)
        if (e.IstText() && e.Text == aText)
            return e.Rect.top();
    return -1;
}

} // namespace

class TstUmbruch : public QObject {
    Q_OBJECT

private slots:
    void pageBreaks_data() {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QStringList>("erwartet");
        // A report without records says so instead of looking broken.
        QTest::newRow("no records")
            << 0 << QStringList{QStringLiteral("Kopf|Keine Einträge|Seite 1 von 1")};
        QTest::newRow("page just full")
            << 6 << QStringList{QStringLiteral("Kopf|S1|S2|S3|S4|S5|S6|Seite 1 von 1")};
        QTest::newRow("one more") << 7
                                  << QStringList{
                                         QStringLiteral("Kopf|S1|S2|S3|S4|S5|S6|Seite 1 von 2"),
                                         QStringLiteral("Kopf|S7|Seite 2 von 2")};
        QTest::newRow("three pages")
            << 13
            << QStringList{QStringLiteral("Kopf|S1|S2|S3|S4|S5|S6|Seite 1 von 3"),
                           QStringLiteral("Kopf|S7|S8|S9|S10|S11|S12|Seite 2 von 3"),
                           QStringLiteral("Kopf|S13|Seite 3 von 3")};
    }
    void pageBreaks() {
        QFETCH(int, anzahl);
        QFETCH(QStringList, erwartet);
        const TFakePipeline daten = Schueler(anzahl);
        const TSeitenModell modell = Umbrechen(Kleinformat(), daten);
        QCOMPARE(Seiten(modell), erwartet);
        QCOMPARE(modell.Papier, QSizeF(100, 100));
        for (int seite = 0; seite < modell.Seiten.size(); ++seite) {
            QCOMPARE(Oben(modell, seite, QStringLiteral("Kopf")), 10.0);
            QCOMPARE(
                Oben(modell, seite,
                     QStringLiteral("Seite %1 von %2").arg(seite + 1).arg(modell.Seiten.size())),
                80.0);
        }
        if (anzahl >= 2)
            QCOMPARE(Oben(modell, 0, QStringLiteral("S2")), 30.0);
    }

    // Details of 7 mm: the footer's 10 mm are kept free, so 8 fit (ending at 76);
    // without a footer the body reaches 90 and 10 fit exactly.
    void footerRoomIsReserved_data() {
        QTest::addColumn<bool>("seitenfuss");
        QTest::addColumn<int>("proSeite");
        QTest::newRow("with page footer") << true << 8;
        QTest::newRow("without page footer") << false << 10;
    }
    void footerRoomIsReserved() {
        QFETCH(bool, seitenfuss);
        QFETCH(int, proSeite);
        TVorlage v = Kleinformat(seitenfuss);
        TBand &detail = v.Baender[1];
        detail.Hoehe = 7;
        detail.Elemente[0].Hoehe = 7;
        const TFakePipeline daten = Schueler(proSeite + 1);
        const TSeitenModell modell = Umbrechen(v, daten);
        QCOMPARE(modell.Seiten.size(), 2);
        QCOMPARE(Oben(modell, 0, QStringLiteral("S%1").arg(proSeite)), 20.0 + 7 * (proSeite - 1));
        QCOMPARE(Oben(modell, 1, QStringLiteral("S%1").arg(proSeite + 1)), 20.0);
    }

    void groups_data() {
        QTest::addColumn<QStringList>("kurse");
        QTest::addColumn<bool>("neueSeite");
        QTest::addColumn<bool>("wiederholen");
        QTest::addColumn<bool>("zusammenhalten");
        QTest::addColumn<QStringList>("erwartet");
        const QString a = QStringLiteral("A"), b = QStringLiteral("B");
        QTest::newRow("groups flow on one page")
            << QStringList{a, b} << false << false << false
            << QStringList{QStringLiteral("Kopf|Kurs A|S1|1|Kurs B|S2|1|Seite 1 von 1")};
        QTest::newRow("each group on a new page")
            << QStringList{a, a, a, b, b} << true << false << false
            << QStringList{QStringLiteral("Kopf|Kurs A|S1|S2|S3|3|Seite 1 von 2"),
                           QStringLiteral("Kopf|Kurs B|S4|S5|2|Seite 2 von 2")};
        QTest::newRow("header reprinted on the next page")
            << QStringList(8, a) << false << true << false
            << QStringList{QStringLiteral("Kopf|Kurs A|S1|S2|S3|S4|S5|Seite 1 von 2"),
                           QStringLiteral("Kopf|Kurs A|S6|S7|S8|8|Seite 2 von 2")};
        QTest::newRow("header not reprinted")
            << QStringList(8, a) << false << false << false
            << QStringList{QStringLiteral("Kopf|Kurs A|S1|S2|S3|S4|S5|Seite 1 von 2"),
                           QStringLiteral("Kopf|S6|S7|S8|8|Seite 2 von 2")};
        // 10 mm are left after group A: room for the header of B but not its first row.
        QTest::newRow("header never alone at the bottom")
            << QStringList{a, a, a, b} << false << false << false
            << QStringList{QStringLiteral("Kopf|Kurs A|S1|S2|S3|3|Seite 1 von 2"),
                           QStringLiteral("Kopf|Kurs B|S4|1|Seite 2 von 2")};
        QTest::newRow("kept together on the next page")
            << QStringList{a, a, b, b, b} << false << false << true
            << QStringList{QStringLiteral("Kopf|Kurs A|S1|S2|2|Seite 1 von 2"),
                           QStringLiteral("Kopf|Kurs B|S3|S4|S5|3|Seite 2 von 2")};
        QTest::newRow("not kept together")
            << QStringList{a, a, b, b, b} << false << false << false
            << QStringList{QStringLiteral("Kopf|Kurs A|S1|S2|2|Kurs B|S3|Seite 1 von 2"),
                           QStringLiteral("Kopf|S4|S5|3|Seite 2 von 2")};
        // Group B needs 90 mm, more than any page has: it starts where it is.
        QTest::newRow("too big to keep together")
            << QStringList{a, b, b, b, b, b, b, b} << false << false << true
            << QStringList{QStringLiteral("Kopf|Kurs A|S1|1|Kurs B|S2|S3|Seite 1 von 2"),
                           QStringLiteral("Kopf|S4|S5|S6|S7|S8|7|Seite 2 von 2")};
    }
    void groups() {
        QFETCH(QStringList, kurse);
        QFETCH(bool, neueSeite);
        QFETCH(bool, wiederholen);
        QFETCH(bool, zusammenhalten);
        QFETCH(QStringList, erwartet);
        TVorlage v = Kleinformat();
        TBandGruppe gruppe = KursGruppe();
        gruppe.NeueSeite = neueSeite;
        gruppe.KopfWiederholen = wiederholen;
        gruppe.Zusammenhalten = zusammenhalten;
        v.Gruppen.append(gruppe);
        const TFakePipeline daten = Schueler(kurse.size(), kurse);
        QCOMPARE(Seiten(Umbrechen(v, daten)), erwartet);
    }

    // An inner group closes when the outer one changes, even with the same inner key.
    void nestedGroupsCloseWithTheOuterOne() {
        TVorlage v = Kleinformat();
        v.Seite.EigeneGroesse = {100, 300};
        v.Gruppen.append(KursGruppe());
        TBandGruppe warnung;
        warnung.Feld = QStringLiteral("Warnung");
        warnung.Kopf = Band(TBandArt::Gruppenkopf, 10, {Text(QStringLiteral("W {Warnung}"))});
        v.Gruppen.append(warnung);
        const TFakePipeline daten =
            Schueler(3, {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B")},
                     {QStringLiteral("ja"), QStringLiteral("ja"), QStringLiteral("ja")});
        QCOMPARE(
            Seiten(Umbrechen(v, daten)),
            QStringList{QStringLiteral("Kopf|Kurs A|W ja|S1|S2|2|Kurs B|W ja|S3|1|Seite 1 von 1")});
    }

    void newPageGroupAfterReportHeader() {
        TVorlage v = Kleinformat();
        v.Baender.append(Band(TBandArt::Berichtskopf, 10, {Text(QStringLiteral("Titel"))}));
        TBandGruppe gruppe = KursGruppe();
        gruppe.NeueSeite = true;
        v.Gruppen.append(gruppe);
        const TFakePipeline daten = Schueler(2, {QStringLiteral("A"), QStringLiteral("B")});
        QCOMPARE(Seiten(Umbrechen(v, daten)),
                 (QStringList{QStringLiteral("Kopf|Titel|Kurs A|S1|1|Seite 1 von 2"),
                              QStringLiteral("Kopf|Kurs B|S2|1|Seite 2 von 2")}));
    }

    void canGrow_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("wachsen");
        QTest::addColumn<bool>("umbruch");
        QTest::addColumn<double>("hoehe");
        const QString lang = QStringLiteral("Mustermann-Lüdenscheidt X"); // 25 characters
        QTest::newRow("short text keeps the band")
            << QStringLiteral("Kurz") << true << true << 10.0;
        QTest::newRow("three lines grow the band") << lang << true << true << 15.0;
        QTest::newRow("not can-grow") << lang << false << true << 10.0;
        QTest::newRow("no word wrap is one line") << lang << true << false << 10.0;
    }
    void canGrow() {
        QFETCH(QString, name);
        QFETCH(bool, wachsen);
        QFETCH(bool, umbruch);
        QFETCH(double, hoehe);
        TVorlage v = Kleinformat();
        TElement &feld = v.Baender[1].Elemente[0];
        feld.Breite = 20; // 10 characters a line
        feld.Wachsen = wachsen;
        feld.Umbruch = umbruch;
        const TFakePipeline daten({QStringLiteral("Name")}, {{name}, {QStringLiteral("Danach")}});
        const TSeitenModell modell = Umbrechen(v, daten);
        QCOMPARE(Oben(modell, 0, QStringLiteral("Danach")), 20.0 + hoehe);
        for (const TSeitenElement &e : modell.Seiten.at(0).Elemente)
            if (e.Text == name)
                QCOMPARE(e.Rect.height(), hoehe);
    }

    // A "fit to text" item is as wide as the text it prints (2 mm a character here) and one
    // line high, growing away from its alignment; its stored box only anchors it.
    void fitToText_data() {
        QTest::addColumn<TAusrichtung>("ausrichtung");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("anpassen");
        QTest::addColumn<QRectF>("kasten"); // on the paper; the item is (10, 1) 40 x 8
        const QString lang = QStringLiteral("Mustermann-Lüdenscheidt X"); // 25 characters
        QTest::newRow("off: the box as stored")
            << TAusrichtung::Rechts << QStringLiteral("Abcde") << false << QRectF(20, 21, 40, 8);
        QTest::newRow("left: grows to the right")
            << TAusrichtung::Links << QStringLiteral("Abcde") << true << QRectF(20, 21, 10, 5);
        QTest::newRow("right: grows to the left")
            << TAusrichtung::Rechts << QStringLiteral("Abcde") << true << QRectF(50, 21, 10, 5);
        QTest::newRow("centred: both ways")
            << TAusrichtung::Zentriert << QStringLiteral("Abcde") << true << QRectF(35, 21, 10, 5);
        QTest::newRow("right, longer than the box")
            << TAusrichtung::Rechts << lang << true << QRectF(10, 21, 50, 5);
        QTest::newRow("empty: still findable")
            << TAusrichtung::Links << QString() << true << QRectF(20, 21, Mindestbreite, 5);
    }
    void fitToText() {
        QFETCH(TAusrichtung, ausrichtung);
        QFETCH(QString, name);
        QFETCH(bool, anpassen);
        QFETCH(QRectF, kasten);
        TVorlage v = Kleinformat();
        TElement &feld = v.Baender[1].Elemente[0];
        feld.X = 10;
        feld.Y = 1;
        feld.Breite = 40;
        feld.Hoehe = 8;
        feld.Ausrichtung = ausrichtung;
        feld.AnTextAnpassen = anpassen;
        feld.Rahmen = true; // an empty text prints only with its frame
        const TFakePipeline daten({QStringLiteral("Name")}, {{name}});
        const TSeitenModell modell = Umbrechen(v, daten);
        const QList<TSeitenElement> &elemente = modell.Seiten.at(0).Elemente;
        const auto it = std::find_if(elemente.cbegin(), elemente.cend(),
                                     [](const TSeitenElement &e) { return e.Rect.top() > 20; });
        QVERIFY(it != elemente.cend());
        QCOMPARE(it->Text, name);
        QCOMPARE(it->Rect, kasten);
    }

    // Five rows end at 70; a row grown to 15 mm no longer fits above the footer at 80.
    void grownBandMovesToNextPage() {
        TVorlage v = Kleinformat();
        TElement &feld = v.Baender[1].Elemente[0];
        feld.Breite = 20;
        feld.Wachsen = feld.Umbruch = true;
        QList<QVariantList> zeilen;
        for (int i = 1; i <= 5; ++i)
            zeilen.append({QStringLiteral("S%1").arg(i)});
        zeilen.append({QStringLiteral("abcdefghij klmnopqrst")});
        const TFakePipeline daten({QStringLiteral("Name")}, zeilen);
        const TSeitenModell modell = Umbrechen(v, daten);
        QCOMPARE(modell.Seiten.size(), 2);
        QCOMPARE(Oben(modell, 1, QStringLiteral("abcdefghij klmnopqrst")), 20.0);
    }

    void printConditions_data() {
        QTest::addColumn<TVergleich>("vergleich");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("only warnings")
            << TVergleich::Gleich << u"ja"_s << QStringLiteral("Kopf|S2|S4|2|Seite 1 von 1");
        QTest::newRow("all but warnings")
            << TVergleich::Ungleich << u"ja"_s << QStringLiteral("Kopf|S1|S3|S5|3|Seite 1 von 1");
        // Records, but none whose detail prints: the list says it is empty.
        QTest::newRow("no record meets the condition")
            << TVergleich::Gleich << u"vielleicht"_s
            << QStringLiteral("Kopf|Keine Einträge|0|Seite 1 von 1");
    }
    void printConditions() {
        QFETCH(TVergleich, vergleich);
        QFETCH(QString, wert);
        QFETCH(QString, erwartet);
        TVorlage v = Kleinformat();
        v.Baender[1].Bedingung = {QStringLiteral("Warnung"), vergleich, wert};
        v.Baender.append(Band(TBandArt::Berichtsfuss, 10, {Anzahl()}));
        const QString ja = QStringLiteral("ja"), nein = QStringLiteral("nein");
        const TFakePipeline daten = Schueler(5, {}, {nein, ja, nein, ja, nein});
        QCOMPARE(Seiten(Umbrechen(v, daten)), QStringList{erwartet});
    }

    void aggregatesPerGroupAndReport() {
        TVorlage v = Kleinformat();
        v.Seite.EigeneGroesse = {100, 300};
        TElement mittel = Anzahl();
        mittel.Funktion = TAggregatFunktion::Mittel;
        mittel.Feld = QStringLiteral("Note");
        mittel.X = 40;
        TBandGruppe gruppe = KursGruppe();
        gruppe.Fuss->Elemente.append(mittel);
        v.Gruppen.append(gruppe);
        mittel.Nachkommastellen = 1;
        v.Baender.append(Band(TBandArt::Berichtsfuss, 10, {Anzahl(), mittel}));
        // An empty grade does not count towards the mean; German decimal commas are read.
        const QString a = QStringLiteral("A"), b = QStringLiteral("B");
        const TFakePipeline daten(
            {QStringLiteral("Name"), QStringLiteral("Kurs"), QStringLiteral("Note")},
            {{QStringLiteral("S1"), a, 2},
             {QStringLiteral("S2"), a, QStringLiteral("3")},
             {QStringLiteral("S3"), a, QString()},
             {QStringLiteral("S4"), b, QStringLiteral("1,5")}});
        QCOMPARE(Seiten(Umbrechen(v, daten)),
                 QStringList{QStringLiteral(
                     "Kopf|Kurs A|S1|S2|S3|3|2,50|Kurs B|S4|1|1,50|4|2,2|Seite 1 von 1")});
    }

    void systemValues() {
        TVorlage v = Kleinformat();
        v.Baender[0].Elemente[0].Text = QStringLiteral("{#date} {#time} {#unbekannt} {Name}");
        const TFakePipeline daten = Schueler(1);
        QCOMPARE(Umbrechen(v, daten).Texte(0).first(),
                 QStringLiteral("01.03.2026 08:05 {#unbekannt} S1"));
    }

    // Each placeholder's value is looked up on its own; the rest of the text is untouched.
    void displayValuesReplaceFieldValues() {
        TVorlage v = Kleinformat();
        TElement &name = v.Baender[1].Elemente[0];
        name.Text = QStringLiteral("{Name}: {Warnung} (True)");
        name.Anzeige = {{QStringLiteral("True"), QStringLiteral("ja")},
                        {QStringLiteral("nein"), QString()},
                        {QStringLiteral("S2"), QStringLiteral("Zweiter")}};
        const TFakePipeline daten =
            Schueler(2, {}, {QStringLiteral("True"), QStringLiteral("nein")});
        QCOMPARE(Seiten(Umbrechen(v, daten)),
                 QStringList{QStringLiteral("Kopf|S1: ja (True)|Zweiter:  (True)|Seite 1 von 1")});
    }

    void labelsAreNotFilledIn() {
        TVorlage v = Kleinformat();
        v.Baender[0].Elemente[0].Art = TElementArt::Label;
        v.Baender[0].Elemente[0].Text = QStringLiteral("{Name} {#page}");
        const TFakePipeline daten = Schueler(1);
        QCOMPARE(Umbrechen(v, daten).Texte(0).first(), QStringLiteral("{Name} {#page}"));
    }

    void unknownFieldRaises_data() {
        QTest::addColumn<bool>("inBedingung");
        QTest::newRow("in a text") << false;
        QTest::newRow("in a print condition") << true;
    }
    void unknownFieldRaises() {
        QFETCH(bool, inBedingung);
        TVorlage v = Kleinformat();
        if (inBedingung)
            v.Baender[1].Bedingung.Feld = QStringLiteral("Gibtsnicht");
        else
            v.Baender[1].Elemente[0].Text = QStringLiteral("{Gibtsnicht}");
        const TFakePipeline daten = Schueler(1);
        QVERIFY_THROWS_EXCEPTION(EVeltarisError, Umbrechen(v, daten));
    }

    // Bands that cannot fit between page header and footer are refused before any page is
    // made; the 60 mm of Kleinformat are the limit.
    void bandsMustFitThePage_data() {
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<QString>("meldung"); // empty: the report is made
        QTest::newRow("detail fits exactly") << u"detail 60"_s << QString();
        QTest::newRow("detail too tall") << u"detail 61"_s << u"Das Band „Detail“ ist 61"_s;
        QTest::newRow("group footer too tall") << u"fuss 70"_s << u"„Gruppenfuß Kurs“"_s;
        QTest::newRow("reprinted headers fit") << u"wiederholt 5"_s << QString();
        QTest::newRow("reprinted headers and detail too tall")
            << u"wiederholt 20"_s << u"wiederholten Gruppenköpfe"_s;
        QTest::newRow("margins leave nothing") << u"raender 50"_s << u"kein Platz"_s;
    }
    void bandsMustFitThePage() {
        QFETCH(QString, aenderung);
        QFETCH(QString, meldung);
        const QStringList teile = aenderung.split(u' ');
        const double wert = teile.at(1).toDouble();
        TVorlage v = Kleinformat();
        if (teile.at(0) == u"detail")
            v.Baender[1].Hoehe = wert;
        if (teile.at(0) == u"fuss") {
            v.Gruppen.append(KursGruppe());
            v.Gruppen[0].Fuss->Hoehe = wert;
        }
        if (teile.at(0) == u"wiederholt")
            for (int i = 0; i < 3; ++i) {
                v.Gruppen.append(KursGruppe());
                v.Gruppen.last().Kopf->Hoehe = wert;
                v.Gruppen.last().KopfWiederholen = true;
            }
        if (teile.at(0) == u"raender")
            v.Seite.Raender = {10, wert, 10, wert};
        const TFakePipeline daten = Schueler(3, {u"M"_s, u"M"_s, u"D"_s});
        try {
            const TSeitenModell modell = Umbrechen(v, daten);
            QVERIFY2(meldung.isEmpty(), "the report was made");
            QVERIFY(!modell.Seiten.isEmpty());
        } catch (const EVeltarisError &e) {
            QVERIFY2(!meldung.isEmpty() && e.Message().contains(meldung), qPrintable(e.Message()));
        }
    }

    // The real measurer converts the device's pixels into millimetres.
    void deviceMeasurerWorksInMillimetres_data() {
        QTest::addColumn<int>("dpi");
        QTest::newRow("96 dpi") << 96;
        QTest::newRow("600 dpi") << 600;
    }
    void deviceMeasurerWorksInMillimetres() {
        QFETCH(int, dpi);
        QImage bild(10, 10, QImage::Format_RGB32);
        bild.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        bild.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        const TGeraeteMesser messer(&bild);
        TSchrift schrift; // 10 pt: a line is a little over 3.5 mm
        const double zeile = messer.Hoehe(QStringLiteral("Kurs"), schrift, 100, true);
        QVERIFY2(zeile > 3.5 && zeile < 5.5, qPrintable(QString::number(zeile)));
        const QString lang = QStringLiteral("Mustermann Lüdenscheidt Aachen");
        QVERIFY(messer.Hoehe(lang, schrift, 20, true) > 2.5 * zeile);
        QCOMPARE(messer.Hoehe(lang, schrift, 20, false), zeile);
        const QSizeF kurs = messer.Zeilen(QStringLiteral("Kurs"), schrift);
        QCOMPARE(kurs.height(), zeile);
        QVERIFY2(kurs.width() > 5 && kurs.width() < 12, qPrintable(QString::number(kurs.width())));
        QVERIFY(messer.Zeilen(lang, schrift).width() > 5 * kurs.width());
        QCOMPARE(messer.Zeilen(QString(), schrift).height(), zeile);
    }
};

QTEST_MAIN(TstUmbruch)
#include "tst_umbruch.moc"
