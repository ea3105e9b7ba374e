#pragma once

// What the property panel's tests share: an example template with items of every kind, a
// document and a panel on it, and the ways a person edits.

#include "uDesignerDokument.h"
#include "uDesignerEigenschaften.h"
#include "uDlgHelper.h"
#include "uTestFinden.h"
#include "uVorlageSchreiber.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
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

// Items of the detail band, by index.
enum { Name, Klasse, Bestanden, Mittel, Strich, Logo };

inline const TBandStelle Detail{TBandArt::Detail, -1};
inline const TBandStelle Seitenkopf{TBandArt::Seitenkopf, -1};
inline const TBandStelle Gruppenkopf{TBandArt::Gruppenkopf, 1};
inline const TBandStelle Gruppenfuss{TBandArt::Gruppenfuss, 1};

inline TElement Element(TElementArt aArt, double aX, double aY, double aBreite, double aHoehe) {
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
inline TVorlage Beispiel(const QString &aOrdner) {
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

inline TAktion Wert(const QString &aName, double aWert) {
    return [=](TDesignerEigenschaften &p) { Find<QDoubleSpinBox>(p, aName)->setValue(aWert); };
}

inline TAktion Klick(const QString &aName) {
    return [=](TDesignerEigenschaften &p) { Find<QAbstractButton>(p, aName)->click(); };
}

inline TAktion Eintrag(const QString &aName, const QString &aText) {
    return [=](TDesignerEigenschaften &p) {
        auto *cb = Find<QComboBox>(p, aName);
        const int index = cb->findText(aText);
        if (index < 0)
            qFatal("%s bietet %s nicht an", qPrintable(aName), qPrintable(aText));
        cb->setCurrentIndex(index);
    };
}

// Replaces the text as a person would, key by key.
inline TAktion Tippen(const QString &aName, const QString &aText) {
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
    // The template is the start changed by aErwartet, in one undo step named aSchritt.
    void EinSchritt(const TVorlageAenderung &aErwartet, const QString &aSchritt) {
        TVorlage soll = Start;
        aErwartet(soll);
        VORLAGE_VERGLEICHEN(Dokument.Vorlage(), soll);
        QCOMPARE(Dokument.Stapel().count(), 1);
        QCOMPARE(Dokument.Stapel().undoText(), aSchritt);
    }
};

// A folder for the example template, the dialog seam, and the decimal comma of a German
// desktop for typed numbers; set up once per suite.
class TPanelUmgebung {
protected:
    QTemporaryDir FOrdner;

    void Einrichten() {
        QVERIFY(FOrdner.isValid());
        TDialogSeam::Activate();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
};
