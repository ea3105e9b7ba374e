#include "uDesignerDokument.h"
#include "uDesignerEigenschaften.h"
#include "uDlgHelper.h"
#include "uTestFinden.h"
#include "uVorlageSchreiber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using namespace Qt::StringLiterals;

using TAktion = std::function<void(TDesignerEigenschaften &)>;
using TElementAenderung = std::function<void(TElement &)>;
using TVorlageAenderung = std::function<void(TVorlage &)>;
Q_DECLARE_METATYPE(TAktion)
Q_DECLARE_METATYPE(TElementAenderung)
Q_DECLARE_METATYPE(TVorlageAenderung)
Q_DECLARE_METATYPE(TBandStelle)

// The file text shows where two templates differ; == also covers what files leave out.
#define VORLAGE_VERGLEICHEN(aIst, aSoll)                                                           \
    do {                                                                                           \
        QCOMPARE(QString::fromUtf8(TVorlageSchreiber::AlsJson(aIst)),                              \
                 QString::fromUtf8(TVorlageSchreiber::AlsJson(aSoll)));                            \
        QVERIFY((aIst) == (aSoll));                                                                \
    } while (false)

namespace {

// Items of the detail band, by index.
enum { Name, Klasse, Bestanden, Mittel, Strich, Logo };

const TBandStelle Detail{TBandArt::Detail, -1};
const TBandStelle Seitenkopf{TBandArt::Seitenkopf, -1};
const TBandStelle Gruppenkopf{TBandArt::Gruppenkopf, 1};
const TBandStelle Gruppenfuss{TBandArt::Gruppenfuss, 1};

const QStringList ElementEditoren = {
    u"edText"_s,         u"cbSchrift"_s,       u"sbGroesse"_s,     u"chFett"_s,
    u"chKursiv"_s,       u"chUnterstrichen"_s, u"cbAusrichtung"_s, u"chRahmen"_s,
    u"chUmbruch"_s,      u"chWachsen"_s,       u"sbX"_s,           u"sbY"_s,
    u"sbBreite"_s,       u"sbHoehe"_s,         u"sbLinie"_s,       u"cbFunktion"_s,
    u"cbAggregatFeld"_s, u"sbNachkomma"_s,     u"edDatei"_s,       u"twAnzeige"_s};

TElement Element(TElementArt aArt, double aX, double aY, double aBreite, double aHoehe) {
    TElement e;
    e.Art = aArt;
    e.X = aX;
    e.Y = aY;
    e.Breite = aBreite;
    e.Hoehe = aHoehe;
    return e;
}

// Items of every kind whose values differ from each other and from the defaults, so a
// panel showing the wrong item or nothing at all is told apart.
TVorlage Beispiel(const QString &aOrdner) {
    TVorlage v = TVorlage::Neu();
    v.Ordner = aOrdner;
    TBand *detail = BandAn(v, Detail);
    detail->Bedingung.Feld = u"Fach"_s;

    TElement name = Element(TElementArt::Label, 10, 2, 40, 5);
    name.Text = u"Name:"_s;
    TElement klasse = Element(TElementArt::Label, 60, 3, 30, 6);
    klasse.Text = u"Klasse"_s;
    klasse.Schrift = {u"DejaVu Serif"_s, 12, true, true, true};
    klasse.Ausrichtung = TAusrichtung::Rechts;
    klasse.Rahmen = true;
    klasse.Umbruch = true;
    klasse.Wachsen = true;
    klasse.Linienstaerke = 0.3;
    TElement bestanden = Element(TElementArt::Feld, 100, 1, 20, 5);
    bestanden.Text = u"{Bestanden}"_s;
    bestanden.Anzeige = {{u"True"_s, u"ja"_s}, {u"False"_s, u"nein"_s}};
    TElement mittel = Element(TElementArt::Aggregat, 130, 1.5, 15, 5);
    mittel.Funktion = TAggregatFunktion::Mittel;
    mittel.Feld = u"Note"_s;
    mittel.Nachkommastellen = 1;
    TElement strich = Element(TElementArt::Linie, 0, 12, 190, -4);
    strich.Linienstaerke = 0.5;
    TElement logo = Element(TElementArt::Bild, 150, 0, 20, 10);
    logo.Datei = u"logo.png"_s;
    detail->Elemente = {name, klasse, bestanden, mittel, strich, logo};

    TBandGruppe gruppe;
    gruppe.Feld = u"Kurs"_s;
    gruppe.Kopf = TBand{TBandArt::Gruppenkopf, 8, {}, {}};
    gruppe.Fuss = TBand{TBandArt::Gruppenfuss, 6, {}, {}};
    // An outer group, so edits must find the right one.
    TBandGruppe aussen;
    aussen.Feld = u"Klasse"_s;
    aussen.Kopf = TBand{TBandArt::Gruppenkopf, 10, {}, {}};
    v.Gruppen = {aussen, gruppe};
    return v;
}

TAktion Wert(const QString &aName, double aWert) {
    return [=](TDesignerEigenschaften &p) { Find<QDoubleSpinBox>(p, aName)->setValue(aWert); };
}

TAktion Klick(const QString &aName) {
    return [=](TDesignerEigenschaften &p) { Find<QAbstractButton>(p, aName)->click(); };
}

TAktion Eintrag(const QString &aName, const QString &aText) {
    return [=](TDesignerEigenschaften &p) {
        auto *cb = Find<QComboBox>(p, aName);
        const int index = cb->findText(aText);
        if (index < 0)
            qFatal("%s bietet %s nicht an", qPrintable(aName), qPrintable(aText));
        cb->setCurrentIndex(index);
    };
}

// Replaces the text as a person would, key by key.
TAktion Tippen(const QString &aName, const QString &aText) {
    return [=](TDesignerEigenschaften &p) {
        QWidget *w = Find<QWidget>(p, aName);
        if (auto *sb = qobject_cast<QAbstractSpinBox *>(w))
            sb->selectAll();
        else if (auto *cb = qobject_cast<QComboBox *>(w))
            cb->lineEdit()->selectAll();
        else
            qobject_cast<QLineEdit *>(w)->selectAll();
        QTest::keyClicks(w, aText);
    };
}

} // namespace

class TstEigenschaften : public QObject {
    Q_OBJECT

    QTemporaryDir FOrdner;

    // A document on the example template and a panel following it.
    struct TAufbau {
        TVorlage Start;
        TDesignerDokument Dokument;
        TDesignerEigenschaften Panel{Dokument};

        explicit TAufbau(const QString &aOrdner) : Start(Beispiel(aOrdner)) {
            Dokument.Laden(Start, aOrdner + u"/test.rtn"_s);
            Panel.setFelder({u"Fach"_s, u"Kurs"_s, u"Note"_s, u"Bestanden"_s});
            Panel.resize(280, 900);
        }
        void Waehlen(std::initializer_list<int> aIndizes) {
            QList<TElementStelle> auswahl;
            for (int i : aIndizes)
                auswahl.append({Detail, i});
            Dokument.setAuswahl(auswahl);
        }
        bool Sichtbar(const QString &aName) const {
            return Find<QWidget>(Panel, aName)->isVisibleTo(&Panel);
        }
    };

private slots:
    void initTestCase() {
        QVERIFY(FOrdner.isValid());
        TDialogSeam::Activate();
        // Typed numbers take the decimal comma, as on a German desktop.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void cleanupTestCase() { TDialogSeam::Deactivate(); }
    void cleanup() { TDialogSeam::TakeMessages(); }

    // --- items ---

    // One edit through each kind of editor changes exactly that value of the selected item,
    // as one undo step.
    void elementBearbeiten_data() {
        QTest::addColumn<int>("element");
        QTest::addColumn<TAktion>("aktion");
        QTest::addColumn<TElementAenderung>("erwartet");
        const auto row = [](const char *aName, int aElement, TAktion aAktion,
                            TElementAenderung aErwartet) {
            QTest::newRow(aName) << aElement << aAktion << aErwartet;
        };
        row("text", Name, Tippen(u"edText"_s, u"Vorname:"_s),
            [](TElement &e) { e.Text = u"Vorname:"_s; });
        row("field placeholder", Bestanden, Tippen(u"edText"_s, u"{Fach}"_s),
            [](TElement &e) { e.Text = u"{Fach}"_s; });
        row(
            "font family", Name,
            [](TDesignerEigenschaften &p) {
                Find<QFontComboBox>(p, u"cbSchrift"_s)->setCurrentFont(QFont(u"DejaVu Serif"_s));
            },
            [](TElement &e) { e.Schrift.Familie = u"DejaVu Serif"_s; });
        row("font size", Name, Wert(u"sbGroesse"_s, 14.5),
            [](TElement &e) { e.Schrift.Groesse = 14.5; });
        row("bold on", Name, Klick(u"chFett"_s), [](TElement &e) { e.Schrift.Fett = true; });
        row("bold off", Klasse, Klick(u"chFett"_s), [](TElement &e) { e.Schrift.Fett = false; });
        row("italic", Name, Klick(u"chKursiv"_s), [](TElement &e) { e.Schrift.Kursiv = true; });
        row("underline", Bestanden, Klick(u"chUnterstrichen"_s),
            [](TElement &e) { e.Schrift.Unterstrichen = true; });
        row("alignment", Name, Eintrag(u"cbAusrichtung"_s, u"Zentriert"_s),
            [](TElement &e) { e.Ausrichtung = TAusrichtung::Zentriert; });
        row("frame", Mittel, Klick(u"chRahmen"_s), [](TElement &e) { e.Rahmen = true; });
        row("word wrap off", Klasse, Klick(u"chUmbruch"_s), [](TElement &e) { e.Umbruch = false; });
        row("can grow", Name, Klick(u"chWachsen"_s), [](TElement &e) { e.Wachsen = true; });
        row("x", Logo, Wert(u"sbX"_s, 12.3), [](TElement &e) { e.X = 12.3; });
        row("y", Name, Wert(u"sbY"_s, 7.5), [](TElement &e) { e.Y = 7.5; });
        row("width", Klasse, Wert(u"sbBreite"_s, 44.4), [](TElement &e) { e.Breite = 44.4; });
        row("height", Logo, Wert(u"sbHoehe"_s, 25), [](TElement &e) { e.Hoehe = 25; });
        row("line runs left", Strich, Wert(u"sbBreite"_s, -30),
            [](TElement &e) { e.Breite = -30; });
        row("line runs up", Strich, Wert(u"sbHoehe"_s, -8.5), [](TElement &e) { e.Hoehe = -8.5; });
        row("line width", Strich, Wert(u"sbLinie"_s, 0.75),
            [](TElement &e) { e.Linienstaerke = 0.75; });
        row("function", Mittel, Eintrag(u"cbFunktion"_s, u"Anzahl"_s),
            [](TElement &e) { e.Funktion = TAggregatFunktion::Anzahl; });
        row("aggregate field from list", Mittel, Eintrag(u"cbAggregatFeld"_s, u"Fach"_s),
            [](TElement &e) { e.Feld = u"Fach"_s; });
        row("aggregate field typed", Mittel, Tippen(u"cbAggregatFeld"_s, u"Punkte"_s),
            [](TElement &e) { e.Feld = u"Punkte"_s; });
        row(
            "decimals", Mittel,
            [](TDesignerEigenschaften &p) { Find<QSpinBox>(p, u"sbNachkomma"_s)->setValue(3); },
            [](TElement &e) { e.Nachkommastellen = 3; });
        row("image file typed", Logo, Tippen(u"edDatei"_s, u"wappen.png"_s),
            [](TElement &e) { e.Datei = u"wappen.png"_s; });
        row(
            "display output", Bestanden,
            [](TDesignerEigenschaften &p) {
                auto *tw = Find<QTableWidget>(p, u"twAnzeige"_s);
                // Rows come sorted by value: False, True.
                tw->item(1, 1)->setText(u"bestanden"_s);
            },
            [](TElement &e) { e.Anzeige[u"True"_s] = u"bestanden"_s; });
        row(
            "display value", Bestanden,
            [](TDesignerEigenschaften &p) {
                Find<QTableWidget>(p, u"twAnzeige"_s)->item(0, 0)->setText(u"0"_s);
            },
            [](TElement &e) {
                e.Anzeige = {{u"0"_s, u"nein"_s}, {u"True"_s, u"ja"_s}};
            });
        row(
            "display row removed", Bestanden,
            [](TDesignerEigenschaften &p) {
                Find<QTableWidget>(p, u"twAnzeige"_s)->selectRow(0);
                Klick(u"btAnzeigeWeg"_s)(p);
            },
            [](TElement &e) { e.Anzeige.remove(u"False"_s); });
    }
    void elementBearbeiten() {
        QFETCH(int, element);
        QFETCH(TAktion, aktion);
        QFETCH(TElementAenderung, erwartet);
        TAufbau a(FOrdner.path());
        a.Waehlen({element});

        aktion(a.Panel);

        TVorlage soll = a.Start;
        erwartet(BandAn(soll, Detail)->Elemente[element]);
        VORLAGE_VERGLEICHEN(a.Dokument.Vorlage(), soll);
        QCOMPARE(a.Dokument.Stapel().count(), 1);
        a.Dokument.Stapel().undo();
        VORLAGE_VERGLEICHEN(a.Dokument.Vorlage(), a.Start);
    }

    // A row added to the display table becomes an entry once it has a value; an untouched
    // new row changes nothing.
    void anzeigeZeileHinzufuegen() {
        TAufbau a(FOrdner.path());
        a.Waehlen({Bestanden});
        auto *tw = Find<QTableWidget>(a.Panel, u"twAnzeige"_s);

        Klick(u"btAnzeigeNeu"_s)(a.Panel);
        QCOMPARE(tw->rowCount(), 3);
        QCOMPARE(a.Dokument.Stapel().count(), 0);
        tw->item(2, 0)->setText(u"Teilweise"_s);
        tw->item(2, 1)->setText(u"z. T."_s);

        TVorlage soll = a.Start;
        BandAn(soll, Detail)->Elemente[Bestanden].Anzeige.insert(u"Teilweise"_s, u"z. T."_s);
        VORLAGE_VERGLEICHEN(a.Dokument.Vorlage(), soll);
    }

    // With several items selected the panel shows the first one; an edit reaches every
    // selected item it concerns, in one undo step, and leaves items it does not concern.
    void mehrereElemente_data() {
        QTest::addColumn<QList<int>>("auswahl");
        QTest::addColumn<TAktion>("aktion");
        QTest::addColumn<TElementAenderung>("erwartet");
        const QList<int> texteZuerst = {Name, Klasse, Strich};
        QTest::newRow("text") << texteZuerst << Tippen(u"edText"_s, u"Neu"_s)
                              << TElementAenderung([](TElement &e) {
                                     if (e.Art == TElementArt::Label)
                                         e.Text = u"Neu"_s;
                                 });
        QTest::newRow("bold") << texteZuerst << Klick(u"chFett"_s)
                              << TElementAenderung([](TElement &e) {
                                     if (e.IstText())
                                         e.Schrift.Fett = true;
                                 });
        QTest::newRow("y") << texteZuerst << Wert(u"sbY"_s, 20)
                           << TElementAenderung([](TElement &e) { e.Y = 20; });
        // A line shown first allows a negative width; the boxes stop at zero.
        QTest::newRow("width never negative on boxes")
            << QList<int>{Strich, Name, Klasse} << Wert(u"sbBreite"_s, -5)
            << TElementAenderung(
                   [](TElement &e) { e.Breite = e.Art == TElementArt::Linie ? -5 : 0; });
    }
    void mehrereElemente() {
        QFETCH(QList<int>, auswahl);
        QFETCH(TAktion, aktion);
        QFETCH(TElementAenderung, erwartet);
        TAufbau a(FOrdner.path());
        QList<TElementStelle> stellen;
        for (int i : auswahl)
            stellen.append({Detail, i});
        a.Dokument.setAuswahl(stellen);
        const TElement &erstes = BandAn(a.Start, Detail)->Elemente.at(auswahl.first());
        QCOMPARE(Find<QDoubleSpinBox>(a.Panel, u"sbY"_s)->value(), erstes.Y);
        QCOMPARE(Find<QDoubleSpinBox>(a.Panel, u"sbBreite"_s)->value(), erstes.Breite);

        aktion(a.Panel);

        TVorlage soll = a.Start;
        for (int i : auswahl)
            erwartet(BandAn(soll, Detail)->Elemente[i]);
        VORLAGE_VERGLEICHEN(a.Dokument.Vorlage(), soll);
        QCOMPARE(a.Dokument.Stapel().count(), 1);
    }

    // Picking other items shows the first one's values and only the editors for its kind,
    // and is no change of the template.
    void auswahlZeigen_data() {
        QTest::addColumn<QList<int>>("auswahl");
        QTest::addColumn<QStringList>("sichtbar");
        const QStringList lage = {u"sbX"_s, u"sbY"_s, u"sbBreite"_s, u"sbHoehe"_s};
        const QStringList schrift = {u"cbSchrift"_s, u"sbGroesse"_s,       u"chFett"_s,
                                     u"chKursiv"_s,  u"chUnterstrichen"_s, u"cbAusrichtung"_s,
                                     u"chRahmen"_s,  u"chUmbruch"_s,       u"chWachsen"_s,
                                     u"sbLinie"_s};
        QTest::newRow("label") << QList<int>{Klasse} << QStringList{u"edText"_s} + schrift + lage;
        QTest::newRow("first of two counts")
            << QList<int>{Klasse, Strich} << QStringList{u"edText"_s} + schrift + lage;
        QTest::newRow("field") << QList<int>{Bestanden}
                               << QStringList{u"edText"_s, u"twAnzeige"_s} + schrift + lage;
        QTest::newRow("aggregate")
            << QList<int>{Mittel}
            << QStringList{u"cbFunktion"_s, u"cbAggregatFeld"_s, u"sbNachkomma"_s} + schrift + lage;
        QTest::newRow("line") << QList<int>{Strich} << QStringList{u"sbLinie"_s} + lage;
        QTest::newRow("image") << QList<int>{Logo} << QStringList{u"edDatei"_s} + lage;
    }
    void auswahlZeigen() {
        QFETCH(QList<int>, auswahl);
        QFETCH(QStringList, sichtbar);
        TAufbau a(FOrdner.path());
        // Something else first, so stale values would show.
        a.Waehlen({Name});
        QList<TElementStelle> stellen;
        for (int i : auswahl)
            stellen.append({Detail, i});
        a.Dokument.setAuswahl(stellen);

        QStringList ist;
        for (const QString &name : ElementEditoren)
            if (a.Sichtbar(name))
                ist.append(name);
        ist.sort();
        sichtbar.sort();
        QCOMPARE(ist, sichtbar);
        QVERIFY(a.Sichtbar(u"gbElement"_s));
        QVERIFY(!a.Sichtbar(u"gbBand"_s));
        QVERIFY(a.Sichtbar(u"gbBericht"_s));

        const TElement &e = BandAn(a.Start, Detail)->Elemente.at(auswahl.first());
        const TDesignerEigenschaften &p = a.Panel;
        QCOMPARE(Find<QLineEdit>(p, u"edText"_s)->text(), e.Text);
        QCOMPARE(Find<QFontComboBox>(p, u"cbSchrift"_s)->currentFont().family(), e.Schrift.Familie);
        QCOMPARE(Find<QDoubleSpinBox>(p, u"sbGroesse"_s)->value(), e.Schrift.Groesse);
        QCOMPARE(Find<QCheckBox>(p, u"chFett"_s)->isChecked(), e.Schrift.Fett);
        QCOMPARE(Find<QCheckBox>(p, u"chKursiv"_s)->isChecked(), e.Schrift.Kursiv);
        QCOMPARE(Find<QCheckBox>(p, u"chUnterstrichen"_s)->isChecked(), e.Schrift.Unterstrichen);
        QCOMPARE(Find<QComboBox>(p, u"cbAusrichtung"_s)->currentData().toInt(), int(e.Ausrichtung));
        QCOMPARE(Find<QCheckBox>(p, u"chRahmen"_s)->isChecked(), e.Rahmen);
        QCOMPARE(Find<QCheckBox>(p, u"chUmbruch"_s)->isChecked(), e.Umbruch);
        QCOMPARE(Find<QCheckBox>(p, u"chWachsen"_s)->isChecked(), e.Wachsen);
        QCOMPARE(Find<QDoubleSpinBox>(p, u"sbX"_s)->value(), e.X);
        QCOMPARE(Find<QDoubleSpinBox>(p, u"sbY"_s)->value(), e.Y);
        QCOMPARE(Find<QDoubleSpinBox>(p, u"sbBreite"_s)->value(), e.Breite);
        QCOMPARE(Find<QDoubleSpinBox>(p, u"sbHoehe"_s)->value(), e.Hoehe);
        QCOMPARE(Find<QDoubleSpinBox>(p, u"sbLinie"_s)->value(), e.Linienstaerke);
        QCOMPARE(Find<QComboBox>(p, u"cbFunktion"_s)->currentData().toInt(), int(e.Funktion));
        QCOMPARE(Find<QComboBox>(p, u"cbAggregatFeld"_s)->currentText(), e.Feld);
        QCOMPARE(Find<QSpinBox>(p, u"sbNachkomma"_s)->value(), e.Nachkommastellen);
        QCOMPARE(Find<QLineEdit>(p, u"edDatei"_s)->text(), e.Datei);
        auto *tw = Find<QTableWidget>(p, u"twAnzeige"_s);
        QMap<QString, QString> anzeige;
        for (int zeile = 0; zeile < tw->rowCount(); ++zeile)
            anzeige.insert(tw->item(zeile, 0)->text(), tw->item(zeile, 1)->text());
        QCOMPARE(anzeige, e.Anzeige);

        QCOMPARE(a.Dokument.Stapel().count(), 0);
        VORLAGE_VERGLEICHEN(a.Dokument.Vorlage(), a.Start);
    }

    // --- undo steps ---

    // Typing a value key by key is one undo step, and undo brings back the exact template
    // and the old value in the editor.
    void tippenEinSchritt_data() {
        QTest::addColumn<int>("element"); // -1: nothing selected, the detail band shows
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<TVorlageAenderung>("erwartet");
        QTest::newRow("x") << int(Name) << u"sbX"_s << u"125,5"_s
                           << TVorlageAenderung(
                                  [](TVorlage &v) { BandAn(v, Detail)->Elemente[Name].X = 125.5; });
        QTest::newRow("font size")
            << int(Klasse) << u"sbGroesse"_s << u"18"_s << TVorlageAenderung([](TVorlage &v) {
                   BandAn(v, Detail)->Elemente[Klasse].Schrift.Groesse = 18;
               });
        QTest::newRow("text") << int(Name) << u"edText"_s << u"Lehrkraft"_s
                              << TVorlageAenderung([](TVorlage &v) {
                                     BandAn(v, Detail)->Elemente[Name].Text = u"Lehrkraft"_s;
                                 });
        QTest::newRow("band height")
            << -1 << u"sbBandHoehe"_s << u"25,5"_s
            << TVorlageAenderung([](TVorlage &v) { BandAn(v, Detail)->Hoehe = 25.5; });
        QTest::newRow("condition value")
            << -1 << u"edBedWert"_s << u"Mathematik"_s << TVorlageAenderung([](TVorlage &v) {
                   BandAn(v, Detail)->Bedingung.Wert = u"Mathematik"_s;
               });
        QTest::newRow("margin") << -1 << u"sbRandLinks"_s << u"15"_s
                                << TVorlageAenderung(
                                       [](TVorlage &v) { v.Seite.Raender.setLeft(15); });
    }
    void tippenEinSchritt() {
        QFETCH(int, element);
        QFETCH(QString, editor);
        QFETCH(QString, eingabe);
        QFETCH(TVorlageAenderung, erwartet);
        TAufbau a(FOrdner.path());
        if (element >= 0)
            a.Waehlen({element});
        else
            a.Dokument.setAktuellesBand(Detail);
        auto *sb = a.Panel.findChild<QAbstractSpinBox *>(editor);
        const QString vorher = sb ? sb->text() : QString();

        Tippen(editor, eingabe)(a.Panel);

        TVorlage soll = a.Start;
        erwartet(soll);
        VORLAGE_VERGLEICHEN(a.Dokument.Vorlage(), soll);
        QCOMPARE(a.Dokument.Stapel().count(), 1);
        a.Dokument.Stapel().undo();
        VORLAGE_VERGLEICHEN(a.Dokument.Vorlage(), a.Start);
        if (sb)
            QCOMPARE(sb->text(), vorher);
    }

    // A finished input or another selection ends the run: the next typing is its own step,
    // so undo does not take back more than the person expects.
    void neueEingabeNeuerSchritt_data() {
        QTest::addColumn<bool>("andereAuswahl");
        QTest::newRow("after Enter") << false;
        QTest::newRow("after picking another item") << true;
    }
    void neueEingabeNeuerSchritt() {
        QFETCH(bool, andereAuswahl);
        TAufbau a(FOrdner.path());
        a.Waehlen({Name});
        auto *sbX = Find<QDoubleSpinBox>(a.Panel, u"sbX"_s);
        Tippen(u"sbX"_s, u"30"_s)(a.Panel);
        if (andereAuswahl)
            a.Waehlen({Klasse});
        else
            QTest::keyClick(sbX, Qt::Key_Return);
        Tippen(u"sbX"_s, u"40"_s)(a.Panel);

        QCOMPARE(a.Dokument.Stapel().count(), 2);
        a.Dokument.Stapel().undo();
        TVorlage soll = a.Start;
        BandAn(soll, Detail)->Elemente[Name].X = 30;
        VORLAGE_VERGLEICHEN(a.Dokument.Vorlage(), soll);
    }

    // --- bands and groups ---

    void bandBearbeiten_data() {
        QTest::addColumn<TBandStelle>("band");
        QTest::addColumn<TAktion>("aktion");
        QTest::addColumn<TVorlageAenderung>("erwartet");
        const auto row = [](const char *aName, TBandStelle aBand, TAktion aAktion,
                            TVorlageAenderung aErwartet) {
            QTest::newRow(aName) << aBand << aAktion << aErwartet;
        };
        row("height", Seitenkopf, Wert(u"sbBandHoehe"_s, 20.5),
            [](TVorlage &v) { BandAn(v, Seitenkopf)->Hoehe = 20.5; });
        row("group header height", Gruppenkopf, Wert(u"sbBandHoehe"_s, 9),
            [](TVorlage &v) { v.Gruppen[1].Kopf->Hoehe = 9; });
        row("condition field", Seitenkopf, Eintrag(u"cbBedFeld"_s, u"Note"_s),
            [](TVorlage &v) { BandAn(v, Seitenkopf)->Bedingung.Feld = u"Note"_s; });
        row("condition field typed", Seitenkopf, Tippen(u"cbBedFeld"_s, u"Klasse"_s),
            [](TVorlage &v) { BandAn(v, Seitenkopf)->Bedingung.Feld = u"Klasse"_s; });
        row("condition removed", Detail, Eintrag(u"cbBedFeld"_s, QString()),
            [](TVorlage &v) { BandAn(v, Detail)->Bedingung.Feld.clear(); });
        row("comparison", Detail, Eintrag(u"cbBedVergleich"_s, u"ungleich"_s),
            [](TVorlage &v) { BandAn(v, Detail)->Bedingung.Vergleich = TVergleich::Ungleich; });
        row("group field", Gruppenkopf, Tippen(u"cbGruppenFeld"_s, u"Fach"_s),
            [](TVorlage &v) { v.Gruppen[1].Feld = u"Fach"_s; });
        row("new page", Gruppenkopf, Klick(u"chNeueSeite"_s),
            [](TVorlage &v) { v.Gruppen[1].NeueSeite = true; });
        row("repeat header", Gruppenfuss, Klick(u"chKopfWiederholen"_s),
            [](TVorlage &v) { v.Gruppen[1].KopfWiederholen = true; });
        row("keep together", Gruppenkopf, Klick(u"chZusammenhalten"_s),
            [](TVorlage &v) { v.Gruppen[1].Zusammenhalten = true; });
    }
    void bandBearbeiten() {
        QFETCH(TBandStelle, band);
        QFETCH(TAktion, aktion);
        QFETCH(TVorlageAenderung, erwartet);
        TAufbau a(FOrdner.path());
        a.Dokument.setAktuellesBand(band);
        QVERIFY(a.Sichtbar(u"gbBand"_s));
        QVERIFY(!a.Sichtbar(u"gbElement"_s));
        QCOMPARE(a.Sichtbar(u"cbGruppenFeld"_s), band.Gruppe >= 0);
        QCOMPARE(Find<QDoubleSpinBox>(a.Panel, u"sbBandHoehe"_s)->value(),
                 TDesignerDokument::Runden(BandAn(a.Start, band)->Hoehe));

        aktion(a.Panel);

        TVorlage soll = a.Start;
        erwartet(soll);
        VORLAGE_VERGLEICHEN(a.Dokument.Vorlage(), soll);
        QCOMPARE(a.Dokument.Stapel().count(), 1);
    }

    // Handing over the pipeline's fields rebuilds the lists but keeps what the editors
    // show, and changes nothing.
    void felderSetzen() {
        TAufbau a(FOrdner.path());
        a.Dokument.setAktuellesBand(Gruppenkopf);
        a.Panel.setFelder({u"Schueler"_s, u"Kurs"_s});
        a.Dokument.setAktuellesBand(Detail);
        a.Panel.setFelder({u"Schueler"_s});

        auto *cbBedFeld = Find<QComboBox>(a.Panel, u"cbBedFeld"_s);
        QCOMPARE(cbBedFeld->currentText(), u"Fach"_s);
        QCOMPARE(cbBedFeld->count(), 2);
        QCOMPARE(cbBedFeld->itemText(0), QString());
        QCOMPARE(cbBedFeld->itemText(1), u"Schueler"_s);
        a.Waehlen({Mittel});
        QCOMPARE(Find<QComboBox>(a.Panel, u"cbAggregatFeld"_s)->currentText(), u"Note"_s);
        QCOMPARE(a.Dokument.Stapel().count(), 0);
        VORLAGE_VERGLEICHEN(a.Dokument.Vorlage(), a.Start);
    }

    // --- image file ---

    // Images in the template's folder keep a relative name; a cancelled dialog changes
    // nothing.
    void bildDatei_data() {
        QTest::addColumn<QString>("gewaehlt"); // below the template's folder unless absolute
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("in the template's folder")
            << u"bilder/wappen.png"_s << u"bilder/wappen.png"_s;
        QTest::newRow("elsewhere") << u"/opt/schule/wappen.png"_s << u"/opt/schule/wappen.png"_s;
        QTest::newRow("cancelled") << QString() << u"logo.png"_s;
    }
    void bildDatei() {
        QFETCH(QString, gewaehlt);
        QFETCH(QString, erwartet);
        TAufbau a(FOrdner.path());
        a.Waehlen({Logo});
        TDialogSeam::QueueFileName(gewaehlt.isEmpty() || gewaehlt.startsWith(u'/')
                                       ? gewaehlt
                                       : FOrdner.filePath(gewaehlt));

        Klick(u"btDatei"_s)(a.Panel);

        QCOMPARE(TDialogSeam::LastInitialFileName(), FOrdner.filePath(u"logo.png"_s));
        TVorlage soll = a.Start;
        BandAn(soll, Detail)->Elemente[Logo].Datei = erwartet;
        VORLAGE_VERGLEICHEN(a.Dokument.Vorlage(), soll);
        QCOMPARE(Find<QLineEdit>(a.Panel, u"edDatei"_s)->text(), erwartet);
        QCOMPARE(a.Dokument.Stapel().count(), gewaehlt.isEmpty() ? 0 : 1);
    }

    // --- report ---

    void berichtBearbeiten_data() {
        QTest::addColumn<TAktion>("aktion");
        QTest::addColumn<TVorlageAenderung>("erwartet");
        const auto row = [](const char *aName, TAktion aAktion, TVorlageAenderung aErwartet) {
            QTest::newRow(aName) << aAktion << aErwartet;
        };
        row("pipeline", Eintrag(u"cbPipeline"_s, u"NotenUebersicht"_s),
            [](TVorlage &v) { v.Pipeline = u"NotenUebersicht"_s; });
        row("device printer", Eintrag(u"cbGeraet"_s, u"Drucker"_s),
            [](TVorlage &v) { v.Geraet = u"Printer"_s; });
        row("device pdf", Eintrag(u"cbGeraet"_s, u"PDF"_s),
            [](TVorlage &v) { v.Geraet = u"PDF"_s; });
        row("paper a5", Eintrag(u"cbPapier"_s, u"A5"_s),
            [](TVorlage &v) { v.Seite.Papier = QPageSize::A5; });
        row("paper legal", Eintrag(u"cbPapier"_s, u"Legal"_s),
            [](TVorlage &v) { v.Seite.Papier = QPageSize::Legal; });
        row("own paper starts from a4", Eintrag(u"cbPapier"_s, u"Eigenes"_s), [](TVorlage &v) {
            v.Seite.Papier = QPageSize::Custom;
            v.Seite.EigeneGroesse = {210, 297};
        });
        row("landscape", Eintrag(u"cbLage"_s, u"Querformat"_s),
            [](TVorlage &v) { v.Seite.Quer = true; });
        row("left margin", Wert(u"sbRandLinks"_s, 20),
            [](TVorlage &v) { v.Seite.Raender.setLeft(20); });
        row("top margin", Wert(u"sbRandOben"_s, 12.5),
            [](TVorlage &v) { v.Seite.Raender.setTop(12.5); });
        row("right margin", Wert(u"sbRandRechts"_s, 0),
            [](TVorlage &v) { v.Seite.Raender.setRight(0); });
        row("bottom margin", Wert(u"sbRandUnten"_s, 30),
            [](TVorlage &v) { v.Seite.Raender.setBottom(30); });
    }
    void berichtBearbeiten() {
        QFETCH(TAktion, aktion);
        QFETCH(TVorlageAenderung, erwartet);
        TAufbau a(FOrdner.path());
        a.Waehlen({Name}); // the report settings show with items selected too

        aktion(a.Panel);

        TVorlage soll = a.Start;
        erwartet(soll);
        VORLAGE_VERGLEICHEN(a.Dokument.Vorlage(), soll);
        QCOMPARE(a.Dokument.Stapel().count(), 1);
    }

    // The size editors belong to own paper only; leaving it drops the size, as files do.
    void eigenesPapier() {
        TAufbau a(FOrdner.path());
        QVERIFY(!a.Sichtbar(u"sbPapierBreite"_s));
        Eintrag(u"cbPapier"_s, u"Eigenes"_s)(a.Panel);
        QVERIFY(a.Sichtbar(u"sbPapierBreite"_s));
        QVERIFY(a.Sichtbar(u"sbPapierHoehe"_s));
        QCOMPARE(Find<QDoubleSpinBox>(a.Panel, u"sbPapierHoehe"_s)->value(), 297.0);

        Wert(u"sbPapierBreite"_s, 148)(a.Panel);
        Wert(u"sbPapierHoehe"_s, 200)(a.Panel);
        QCOMPARE(a.Dokument.Vorlage().Seite.EigeneGroesse, QSizeF(148, 200));
        QCOMPARE(a.Dokument.Vorlage().Seite.Papier, QPageSize::Custom);

        Eintrag(u"cbPapier"_s, u"A4"_s)(a.Panel);
        QVERIFY(!a.Sichtbar(u"sbPapierBreite"_s));
        VORLAGE_VERGLEICHEN(a.Dokument.Vorlage(), a.Start);
    }
};

QTEST_MAIN(TstEigenschaften)
#include "tst_eigenschaften.moc"
