#include "uPdfAusgabe.h"
#include "uUmbruchGrenzen.h"
#include "uUmbruchTest.h"

#include <QDir>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

// Templates that would keep a report busy for minutes are refused with a message naming
// what was too much; the teacher can stop a long report, and nothing of it is kept.

namespace {

// Tells how often a height was measured: a refused template must stop measuring at once.
class TZaehlMesser : public TFakeMesser {
public:
    mutable int Gemessen = 0;
    double Hoehe(const QString &aText, const TSchrift &aSchrift, double aBreite,
                 bool aUmbruch) const override {
        ++Gemessen;
        return TFakeMesser::Hoehe(aText, aSchrift, aBreite, aUmbruch);
    }
};

// 20 mm wide: ten characters a line, 5 mm each.
TElement Wachsend(const QString &aText) {
    TElement e = Text(aText, 20, 5);
    e.Wachsen = e.Umbruch = true;
    return e;
}

QList<TElement> Wachsende(int aAnzahl) {
    return QList<TElement>(aAnzahl, Wachsend(u"{Name}"_s));
}

// Records named S1, S2, ... except the second, whose name is aZweiter.
TFakePipeline MitZweitem(int aAnzahl, const QString &aZweiter) {
    QList<QVariantList> zeilen;
    for (int i = 0; i < aAnzahl; ++i)
        zeilen.append({i == 1 ? aZweiter : u"S%1"_s.arg(i + 1), u"M"_s, u"nein"_s});
    return TFakePipeline({u"Name"_s, u"Kurs"_s, u"Warnung"_s}, zeilen);
}

} // namespace

class TstUmbruchGrenzen : public QObject {
    Q_OBJECT

private slots:
    // Kleinformat leaves 60 mm between page header and footer; each row changes it.
    void hostileTemplates_data() {
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("textLaenge");  // of the second record's name; 0: "S2"
        QTest::addColumn<QString>("meldung"); // empty: the report is made
        QTest::addColumn<int>("seiten");      // when made
        QTest::addColumn<int>("hoechstensGemessen");
        const int grenze = UmbruchGrenzen::MeisteSeiten;
        QTest::newRow("1,000 growing texts in the detail")
            << u"wachsend 1000"_s << 3 << 0 << u"Das Band „Detail“ hat 1000 wachsende Texte"_s << 0
            << 0;
        QTest::newRow("as many growing texts as allowed")
            << u"wachsend 100"_s << 3 << 0 << QString() << 1 << 3 * 100;
        QTest::newRow("too many growing texts in a group footer")
            << u"gruppenfuss 101"_s << 3 << 0
            << u"Das Band „Gruppenfuß Kurs“ hat 101 wachsende Texte"_s << 0 << 0;
        QTest::newRow("a huge growing text stops the measuring at once")
            << u"wachsend 1"_s << 1000 << 5000
            << u"Das Band „Detail“ wächst mit dem Text „{Name}“ beim 2. Datensatz auf 2500,0 mm; "
               "zwischen Seitenkopf und Seitenfuß ist nur 60,0 mm Platz."_s
            << 0 << 2;
        QTest::newRow("grown to the room exactly")
            << u"wachsend 1"_s << 3 << 120 << QString() << 3 << 3;
        QTest::newRow("grown a line past the room")
            << u"wachsend 1"_s << 3 << 130 << u"„Detail“ wächst mit dem Text „{Name}“"_s << 0 << 2;
        QTest::newRow("a growing page header")
            << u"seitenkopf 1"_s << 3 << 0 << u"Das Band „Seitenkopf“ wächst"_s << 0 << 1;
        QTest::newRow("a band taller than the page")
            << u"detail 200"_s << 3 << 0 << u"Das Band „Detail“ ist 200,0 mm hoch"_s << 0 << 0;
        QTest::newRow("a report at the page limit")
            << u"detail 60"_s << grenze << 0 << QString() << grenze << 0;
        QTest::newRow("a report past the page limit")
            << u"detail 60"_s << grenze + 1 << 0 << u"mehr als 100.000 Seiten"_s << 0 << 0;
    }
    void hostileTemplates() {
        QFETCH(QString, aenderung);
        QFETCH(int, records);
        QFETCH(int, textLaenge);
        QFETCH(QString, meldung);
        QFETCH(int, seiten);
        QFETCH(int, hoechstensGemessen);
        const QStringList teile = aenderung.split(u' ');
        const int wert = teile.at(1).toInt();
        TVorlage v = Kleinformat();
        if (teile.at(0) == u"wachsend")
            v.Baender[1].Elemente = Wachsende(wert);
        if (teile.at(0) == u"gruppenfuss") {
            v.Gruppen.append(KursGruppe());
            v.Gruppen[0].Fuss->Elemente = Wachsende(wert);
        }
        if (teile.at(0) == u"seitenkopf")
            v.Baender[0].Elemente = {Wachsend(u"{Name} "_s.repeated(50))}; // 150 characters
        if (teile.at(0) == u"detail")
            v.Baender[1].Hoehe = wert;
        const TFakePipeline daten =
            MitZweitem(records, textLaenge > 0 ? u"x"_s.repeated(textLaenge) : u"S2"_s);
        const TZaehlMesser messer;
        try {
            const int gezaehlt = TUmbruch(v, daten, messer).Seitenzahl();
            QVERIFY2(meldung.isEmpty(), "the report was made");
            QCOMPARE(gezaehlt, seiten);
        } catch (const EVeltarisError &e) {
            QVERIFY2(!meldung.isEmpty() && e.Message().contains(meldung), qPrintable(e.Message()));
        }
        QVERIFY2(messer.Gemessen <= hoechstensGemessen,
                 qPrintable(QString::number(messer.Gemessen)));
    }

    // The window shows how far the report got: each record of all, the pages as they are
    // counted, then each page of all.
    void progressTellsRecordsAndPages() {
        const TVorlage vorlage = Kleinformat();
        const TFakePipeline daten = Schueler(14); // 6 rows a page: 3 pages
        const TFakeMesser messer;
        QList<TReportStand> gefragt;
        TUmbruch umbruch(vorlage, daten, messer);
        umbruch.setAbbruch([&](const TReportStand &aStand) {
            gefragt.append(aStand);
            return false;
        });
        QCOMPARE(umbruch.Umbrechen([](const TModellSeite &) {}), 3);
        QStringList stand;
        for (const TReportStand &s : std::as_const(gefragt))
            stand.append(u"%1:%2/%3"_s.arg(int(s.Art)).arg(s.Getan).arg(s.Gesamt));
        QStringList erwartet;
        for (int i = 0; i < 14; ++i)
            erwartet.append(u"0:%1/14"_s.arg(i));
        erwartet << u"1:0/0"_s << u"1:1/0"_s << u"1:2/0"_s;
        erwartet << u"2:0/3"_s << u"2:1/3"_s << u"2:2/3"_s;
        QCOMPARE(stand, erwartet);
    }

    // Stopped at any stage, the PDF stops at that question and leaves no file, nor any
    // half-written one beside it; an earlier file of the name stays as it was.
    void cancelStopsAndLeavesNoPdf_data() {
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("bei");
        QTest::addColumn<bool>("frueher"); // a file of the name was there before
        QTest::newRow("measuring the records") << int(TReportStand::Datensaetze) << 2 << false;
        QTest::newRow("counting the pages") << int(TReportStand::Seitenzaehlung) << 1 << false;
        QTest::newRow("writing the pages") << int(TReportStand::Seiten) << 1 << false;
        QTest::newRow("writing over an earlier file") << int(TReportStand::Seiten) << 2 << true;
    }
    void cancelStopsAndLeavesNoPdf() {
        QFETCH(int, art);
        QFETCH(int, bei);
        QFETCH(bool, frueher);
        QTemporaryDir ordner;
        const QString pdf = ordner.filePath(u"Liste.pdf"_s);
        if (frueher) {
            QFile alt(pdf);
            QVERIFY(alt.open(QIODevice::WriteOnly));
            alt.write("alt");
        }
        bool gestoppt = false;
        int danach = 0;
        const TAbbruchFrage frage = [&](const TReportStand &aStand) {
            danach += gestoppt;
            gestoppt = gestoppt || (aStand.Art == art && aStand.Getan == bei);
            return gestoppt;
        };
        const TFakePipeline daten = Schueler(30); // five pages
        QVERIFY_THROWS_EXCEPTION(
            EAbgebrochen, TPdfAusgabe::Schreiben(Kleinformat(), daten, pdf, QDateTime(), frage));
        QVERIFY(gestoppt);
        QCOMPARE(danach, 0);
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden),
                 frueher ? QStringList{u"Liste.pdf"_s} : QStringList());
        if (frueher) {
            QFile alt(pdf);
            QVERIFY(alt.open(QIODevice::ReadOnly));
            QCOMPARE(alt.readAll(), QByteArray("alt"));
        }
    }
};

QTEST_MAIN(TstUmbruchGrenzen)
#include "tst_umbruch_grenzen.moc"
