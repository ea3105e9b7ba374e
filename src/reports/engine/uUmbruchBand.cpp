#include "uUmbruchBand.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
// Private-use characters stand in for page numbers until pagination is done.
constexpr QChar SeiteMarke(0xE000);
constexpr QChar SeitenMarke(0xE001);

QLocale Deutsch() {
    return QLocale(QLocale::German, QLocale::Germany);
}
} // namespace

TBandSetzer::TBandSetzer(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                         const TTextMesser &aMesser, const QDateTime &aJetzt)
    : FVorlage(aVorlage), FPipeline(aPipeline), FMesser(aMesser), FJetzt(aJetzt) {
    const TBand *detail = aVorlage.Band(TBandArt::Detail);
    for (int record = 0; record < aPipeline.RecordCount(); ++record)
        FDetailGedruckt.append(!detail || Gedruckt(*detail, record));
}

QString TBandSetzer::Wert(int aRecord, const QString &aFeld) const {
    if (aRecord < 0)
        return {};
    const QVariant wert = FPipeline.Wert(aRecord, aFeld);
    switch (wert.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Deutsch().toString(wert.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDate:
        return wert.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::Bool:
        return wert.toBool() ? QStringLiteral("ja") : QStringLiteral("nein");
    default:
        return wert.toString();
    }
}

bool TBandSetzer::Gedruckt(const TBand &aBand, int aRecord) const {
    const TBedingung &b = aBand.Bedingung;
    if (b.Feld.isEmpty())
        return true;
    if (aRecord < 0)
        return false;
    return (Wert(aRecord, b.Feld) == b.Wert) == (b.Vergleich == TVergleich::Gleich);
}

QString TBandSetzer::Einsetzen(const TElement &aElement, int aRecord) const {
    const QString &text = aElement.Text;
    static const QRegularExpression platzhalter(QStringLiteral("\\{([^{}]+)\\}"));
    QString ergebnis;
    qsizetype bis = 0;
    for (const QRegularExpressionMatch &m : platzhalter.globalMatch(text)) {
        ergebnis += text.mid(bis, m.capturedStart() - bis);
        bis = m.capturedEnd();
        const QString name = m.captured(1).trimmed();
        if (name == QStringLiteral("#page"))
            ergebnis += SeiteMarke;
        else if (name == QStringLiteral("#pages"))
            ergebnis += SeitenMarke;
        else if (name == QStringLiteral("#date"))
            ergebnis += FJetzt.toString(QStringLiteral("dd.MM.yyyy"));
        else if (name == QStringLiteral("#time"))
            ergebnis += FJetzt.toString(QStringLiteral("hh:mm"));
        else if (name.startsWith(u'#'))
            ergebnis += m.captured(0); // unknown system value: left as written
        else {
            const QString wert = Wert(aRecord, name);
            ergebnis += aElement.Anzeige.value(wert, wert);
        }
    }
    return ergebnis + text.mid(bis);
}

QString TBandSetzer::Aggregat(const TElement &aElement, int aVon, int aBis) const {
    int anzahl = 0;
    int werte = 0;
    double summe = 0;
    for (int record = aVon; record < aBis; ++record) {
        if (!FDetailGedruckt.at(record))
            continue;
        ++anzahl;
        if (aElement.Funktion != TAggregatFunktion::Mittel)
            continue;
        // Empty or non-numeric values (no grade yet) do not count towards the mean.
        bool ok = false;
        const QVariant wert = FPipeline.Wert(record, aElement.Feld);
        double zahl = wert.toDouble(&ok);
        if (!ok)
            zahl = Deutsch().toDouble(wert.toString().trimmed(), &ok);
        if (ok) {
            summe += zahl;
            ++werte;
        }
    }
    if (aElement.Funktion == TAggregatFunktion::Anzahl)
        return QString::number(anzahl);
    if (werte == 0)
        return {};
    return Deutsch().toString(summe / werte, 'f', aElement.Nachkommastellen);
}

TGesetztesBand TBandSetzer::Setzen(const TBand &aBand, int aRecord, int aVon, int aBis) const {
    TGesetztesBand gesetzt;
    gesetzt.Hoehe = aBand.Hoehe;
    gesetzt.Elemente.reserve(aBand.Elemente.size());
    const double links = FVorlage.Seite.Raender.left();
    for (const TElement &e : aBand.Elemente) {
        TSeitenElement s;
        s.Art = e.Art;
        s.Rect = QRectF(links + e.X, e.Y, e.Breite, e.Hoehe);
        s.Schrift = e.Schrift;
        s.Ausrichtung = e.Ausrichtung;
        s.Rahmen = e.Rahmen;
        s.Umbruch = e.Umbruch;
        s.Linienstaerke = e.Linienstaerke;
        if (e.Art == TElementArt::Label)
            s.Text = e.Text;
        else if (e.Art == TElementArt::Feld)
            s.Text = Einsetzen(e, aRecord);
        else if (e.Art == TElementArt::Aggregat)
            s.Text = Aggregat(e, aVon, aBis);
        else if (e.Art == TElementArt::Bild && !e.Datei.isEmpty())
            s.Datei = FVorlage.Bildpfad(e.Datei);
        if (e.Angepasst())
            s.Rect = AngepassterKasten(e, s.Text, FMesser).translated(links, 0);
        else if (e.IstText() && e.Wachsen)
            s.Rect.setHeight(
                std::max(e.Hoehe, FMesser.Hoehe(s.Text, e.Schrift, e.Breite, e.Umbruch)));
        if (e.IstText() && e.Wachsen)
            gesetzt.Hoehe = std::max(gesetzt.Hoehe, e.Y + s.Rect.height());
        gesetzt.Elemente.append(s);
    }
    return gesetzt;
}

TGesetztesBand TBandSetzer::KeineEintraege() const {
    TSeitenElement zeile;
    zeile.Text = QStringLiteral("Keine Einträge");
    zeile.Rect = QRectF(FVorlage.Seite.Raender.left(), 2, 60, 6);
    return {10, {zeile}};
}

void TBandSetzer::SeitenzahlenEinsetzen(QString &aText, int aSeite, int aSeiten) {
    aText.replace(SeiteMarke, QString::number(aSeite));
    aText.replace(SeitenMarke, QString::number(aSeiten));
}
