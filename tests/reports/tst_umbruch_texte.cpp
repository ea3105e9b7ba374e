#include "uUmbruchTest.h"

#include <QImage>
#include <algorithm>
#include <cmath>

// Texts in pagination: items that grow with their text, that fit it, and the measurer
// that tells how big a text is on the device.

class TstUmbruchTexte : public QObject {
    Q_OBJECT

private slots:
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

QTEST_MAIN(TstUmbruchTexte)
#include "tst_umbruch_texte.moc"
