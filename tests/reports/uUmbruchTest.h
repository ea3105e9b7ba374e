#pragma once

// What the pagination tests share: a pipeline of rows, a measurer with simple arithmetic,
// items, bands and a small page, and ways to read the laid-out pages.

#include "uErrors.h"
#include "uUmbruch.h"
#include "uUmbruchMesser.h"

#include <QtTest>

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

inline TElement Text(const QString &aText, double aBreite = 80, double aHoehe = 10,
                     TElementArt aArt = TElementArt::Feld) {
    TElement e;
    e.Art = aArt;
    e.Text = aText;
    e.Breite = aBreite;
    e.Hoehe = aHoehe;
    return e;
}

inline TElement Anzahl() {
    TElement e = Text({}, 30, 10, TElementArt::Aggregat);
    e.Funktion = TAggregatFunktion::Anzahl;
    return e;
}

inline TBand Band(TBandArt aArt, double aHoehe, QList<TElement> aElemente) {
    TBand band;
    band.Art = aArt;
    band.Hoehe = aHoehe;
    band.Elemente = std::move(aElemente);
    return band;
}

// A 100 by 100 mm page with 10 mm margins: the page header takes 10..20, the footer
// 80..90, leaving 20..80 (60 mm) for the body; details are 10 mm.
inline TVorlage Kleinformat(bool aSeitenfuss = true) {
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

inline TBandGruppe KursGruppe() {
    TBandGruppe g;
    g.Feld = QStringLiteral("Kurs");
    g.Kopf = Band(TBandArt::Gruppenkopf, 10, {Text(QStringLiteral("Kurs {Kurs}"))});
    g.Fuss = Band(TBandArt::Gruppenfuss, 10, {Anzahl()});
    return g;
}

// Records S1, S2, ... with the given courses (or none).
inline TFakePipeline Schueler(int aAnzahl, const QStringList &aKurse = {},
                              const QStringList &aWarnungen = {}) {
    QList<QVariantList> zeilen;
    for (int i = 0; i < aAnzahl; ++i)
        zeilen.append({QStringLiteral("S%1").arg(i + 1), aKurse.value(i),
                       aWarnungen.value(i, QStringLiteral("nein"))});
    return TFakePipeline(
        {QStringLiteral("Name"), QStringLiteral("Kurs"), QStringLiteral("Warnung")}, zeilen);
}

// Each layout is counted on its own as well: the count alone (the printer dialog's page
// range) must agree with the pages made; and each page made alone must be the same.
inline TSeitenModell Umbrechen(const TVorlage &aVorlage, const TReportPipeline &aPipeline) {
    const TFakeMesser messer;
    TUmbruch umbruch(aVorlage, aPipeline, messer);
    umbruch.setJetzt(QDateTime(QDate(2026, 3, 1), QTime(8, 5)));
    TSeitenModell modell = umbruch.Umbrechen();
    const int gezaehlt = umbruch.Seitenzahl();
    if (gezaehlt != modell.Seiten.size())
        QTest::qFail(qPrintable(QStringLiteral("%1 pages counted, %2 made")
                                    .arg(gezaehlt)
                                    .arg(modell.Seiten.size())),
                     __FILE__, __LINE__);
    // The preview makes a page when it is shown, in any order: last to first, each page
    // must be the one made in order.
    const TSeitenfolge folge(aVorlage, aPipeline, messer,
                             QDateTime(QDate(2026, 3, 1), QTime(8, 5)));
    for (int i = folge.Anzahl() - 1; i >= 0 && i < modell.Seiten.size(); --i) {
        const TModellSeite seite = folge.Seite(i);
        QList<QRectF> allein;
        QList<QRectF> inFolge;
        for (const TSeitenElement &e : seite.Elemente)
            allein.append(e.Rect);
        for (const TSeitenElement &e : modell.Seiten.at(i).Elemente)
            inFolge.append(e.Rect);
        if (seite.Texte() != modell.Seiten.at(i).Texte() || allein != inFolge)
            QTest::qFail(qPrintable(QStringLiteral("page %1 made alone differs: %2 / %3")
                                        .arg(i + 1)
                                        .arg(seite.Texte().join(u'|'),
                                             modell.Seiten.at(i).Texte().join(u'|'))),
                         __FILE__, __LINE__);
    }
    return modell;
}

inline QStringList Seiten(const TSeitenModell &aModell) {
    QStringList seiten;
    for (int i = 0; i < aModell.Seiten.size(); ++i)
        seiten.append(aModell.Texte(i).join(u'|'));
    return seiten;
}

// The top of the first text item reading aText on page aSeite; -1 when there is none.
inline double Oben(const TSeitenModell &aModell, int aSeite, const QString &aText) {
    for (const TSeitenElement &e : aModell.Seiten.at(aSeite).Elemente)
        if (e.IstText() && e.Text == aText)
            return e.Rect.top();
    return -1;
}
