#pragma once

#include "uErrors.h"
#include "uReportPipeline.h"
#include "uVorlage.h"

#include <QProcess>
#include <QStringList>

// A class list of 45 pupils; two of them are called Zimmermann, one on the first page and
// one on the last. At 19 rows per A4 page the list fills three pages.
class TKlassenPipeline : public TReportPipeline {
public:
    QString Name() const override { return QStringLiteral("Kurssicht"); }
    QList<TPipelineFeld> Felder() const override {
        return {{QStringLiteral("Name"), 0, TFeldTyp::Text}};
    }
    int RecordCount() const override { return 45; }
    QVariant Wert(int aRecord, const QString &aFeld) const override {
        if (aFeld != QStringLiteral("Name"))
            throw EVeltarisError(QStringLiteral("Feld %1 unbekannt").arg(aFeld));
        if (aRecord == 4 || aRecord == 41)
            return QStringLiteral("Zimmermann %1").arg(aRecord + 1);
        return QStringLiteral("Schüler %1").arg(aRecord + 1, 2, 10, QLatin1Char('0'));
    }
};

inline TElement TestText(const QString &aText) {
    TElement e;
    e.Art = TElementArt::Feld;
    e.Text = aText;
    e.Breite = 120;
    e.Hoehe = 8;
    return e;
}

inline TVorlage Klassenliste(const QString &aGeraet = QStringLiteral("Screen")) {
    TVorlage v = TVorlage::Neu();
    v.Geraet = aGeraet;
    v.Baender[0].Elemente = {TestText(QStringLiteral("Notenliste"))};
    v.Baender[1].Elemente = {TestText(QStringLiteral("{Name}"))};
    v.Baender[2].Elemente = {TestText(QStringLiteral("Seite {#page} von {#pages}"))};
    return v;
}

// The text of a PDF file's pages, as poppler extracts it.
inline QStringList PdfSeiten(const QString &aDatei) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), aDatei, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QStringList seiten = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    if (!seiten.isEmpty() && seiten.last().trimmed().isEmpty())
        seiten.removeLast();
    return seiten;
}
