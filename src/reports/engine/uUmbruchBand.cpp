/*
 * Fills one band for one record. Each element's text is built from its template text, the record's
 * values and the run's date, then its box is placed on the paper. Texts that grow or are fitted to
 * their text are measured, which gives the band's height. The constructor evaluates the detail
 * band's print condition once for every record, so aggregates over a range of records only read
 * that list. Field texts are split at their placeholders on first use and cached, keyed by the
 * element's address. Page numbers stay as marker characters until SeitenzahlenEinsetzen replaces
 * them.
 */
#include "uUmbruchBand.h"

#include "uUmbruchGrenzen.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
// Private-use characters stand in for page numbers until pagination is done.
constexpr QChar SeiteMarke(0xE000);
constexpr QChar SeitenMarke(0xE001);

// German formatting is used for printed decimals, for means and for reading numbers stored as
// text, whatever the system locale is.
QLocale Deutsch() {
    return QLocale(QLocale::German, QLocale::Germany);
}
} // namespace

TBandSetzer::TBandSetzer(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                         const TTextMesser &aMesser, const QDateTime &aJetzt, double aPlatz)
    : FVorlage(aVorlage), FPipeline(aPipeline), FMesser(aMesser), FJetzt(aJetzt), FPlatz(aPlatz) {
    // The list gets one entry per record: true when the detail band prints for it, or true for
    // every record when the template has no detail band. Aggregat indexes this list directly, so
    // its range must lie within the record count.
    const TBand *detail = aVorlage.Band(TBandArt::Detail);
    for (int record = 0; record < aPipeline.RecordCount(); ++record)
        FDetailGedruckt.append(!detail || Gedruckt(*detail, record));
}

QString TBandSetzer::Wert(int aRecord, const QString &aFeld) const {
    // Record -1 stands for the empty report: every field reads as empty and the pipeline is not
    // asked.
    if (aRecord < 0)
        return {};
    const QVariant wert = FPipeline.Wert(aRecord, aFeld);
    // Doubles use the shortest form that reads back the same, with a decimal comma, e.g. 2.5
    // prints as 2,5. Dates print as dd.MM.yyyy and booleans as ja or nein. Anything else uses
    // QVariant's own string conversion.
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
    // A band without a condition field always prints.
    if (b.Feld.isEmpty())
        return true;
    if (aRecord < 0)
        return false;
    // The condition compares the value as printed, so it must be written in printed form (decimal
    // comma, dd.MM.yyyy, ja/nein). With Gleich and Wert 1,5, the band prints only where the value
    // prints as 1,5. With any other comparison, it prints for every other record.
    return (Wert(aRecord, b.Feld) == b.Wert) == (b.Vergleich == TVergleich::Gleich);
}

TBandSetzer::TTextTeile TBandSetzer::Zerlegen(const QString &aText) {
    // The pattern matches braces with no brace inside, and names are trimmed. For example, "Kurs {
    // Name } am {#date}" splits into fixed "Kurs ", field Name, fixed " am " and a date part. "{}"
    // and a lone brace stay in the fixed text.
    static const QRegularExpression platzhalter(QStringLiteral("\\{([^{}]+)\\}"));
    TTextTeile teile;
    qsizetype bis = 0;
    for (const QRegularExpressionMatch &m : platzhalter.globalMatch(aText)) {
        // This adds the fixed text between the previous placeholder and this one, if there is any.
        if (m.capturedStart() > bis)
            teile.append({TTextTeil::Fest, aText.mid(bis, m.capturedStart() - bis)});
        bis = m.capturedEnd();
        const QString name = m.captured(1).trimmed();
        // The page placeholders become one marker character each, kept as fixed text, so every
        // filled text carries them until the page count is known.
        if (name == QStringLiteral("#page"))
            teile.append({TTextTeil::Fest, QString(SeiteMarke)});
        else if (name == QStringLiteral("#pages"))
            teile.append({TTextTeil::Fest, QString(SeitenMarke)});
        else if (name == QStringLiteral("#date"))
            teile.append({TTextTeil::Datum, QString()});
        else if (name == QStringLiteral("#time"))
            teile.append({TTextTeil::Uhrzeit, QString()});
        else if (name.startsWith(u'#'))
            teile.append({TTextTeil::Fest, m.captured(0)}); // unknown system value: as written
        else
            teile.append({TTextTeil::Feld, name});
    }
    // This adds the text after the last placeholder. A text without placeholders gives one fixed
    // part, and an empty text gives none.
    if (bis < aText.size())
        teile.append({TTextTeil::Fest, aText.mid(bis)});
    return teile;
}

QString TBandSetzer::Einsetzen(const TElement &aElement, int aRecord) const {
    // Each element is parsed once and reused for every record. The hash is mutable so that this
    // const method can fill it.
    auto zerlegt = FTextTeile.constFind(&aElement);
    if (zerlegt == FTextTeile.cend())
        zerlegt = FTextTeile.insert(&aElement, Zerlegen(aElement.Text));
    QString ergebnis;
    for (const TTextTeil &teil : *zerlegt) {
        switch (teil.Art) {
        case TTextTeil::Fest:
            ergebnis += teil.Text;
            break;
        case TTextTeil::Datum:
            // Date and time come from FJetzt, the single moment given to the constructor, so every
            // page of one run shows the same value.
            ergebnis += FJetzt.toString(QStringLiteral("dd.MM.yyyy"));
            break;
        case TTextTeil::Uhrzeit:
            ergebnis += FJetzt.toString(QStringLiteral("hh:mm"));
            break;
        case TTextTeil::Feld: {
            const QString wert = Wert(aRecord, teil.Text);
            // Anzeige maps a printed value to the text shown instead. A value that is not in it
            // prints unchanged.
            ergebnis += aElement.Anzeige.value(wert, wert);
            break;
        }
        }
    }
    return ergebnis;
}

QString TBandSetzer::Aggregat(const TElement &aElement, int aVon, int aBis) const {
    // anzahl counts the printed detail records in [aVon, aBis). werte counts those whose value is
    // numeric and so enters the mean.
    int anzahl = 0;
    int werte = 0;
    double summe = 0;
    for (int record = aVon; record < aBis; ++record) {
        if (!FDetailGedruckt.at(record))
            continue;
        ++anzahl;
        // Only the mean reads the field; a count never asks the pipeline for values.
        if (aElement.Funktion != TAggregatFunktion::Mittel)
            continue;
        // Empty or non-numeric values (no grade yet) do not count towards the mean.
        bool ok = false;
        const QVariant wert = FPipeline.Wert(record, aElement.Feld);
        double zahl = wert.toDouble(&ok);
        // If QVariant's own conversion fails, the value is read as German text, so a stored " 2,5
        // " still counts as 2.5.
        if (!ok)
            zahl = Deutsch().toDouble(wert.toString().trimmed(), &ok);
        if (ok) {
            summe += zahl;
            ++werte;
        }
    }
    // A count is returned even when it is 0. Any other function with no numeric value prints empty
    // rather than 0. For example, values 2, empty and 3 give summe 5 over werte 2, which prints
    // with two decimals as 2,50.
    if (aElement.Funktion == TAggregatFunktion::Anzahl)
        return QString::number(anzahl);
    if (werte == 0)
        return {};
    return Deutsch().toString(summe / werte, 'f', aElement.Nachkommastellen);
}

TSeitenElement TBandSetzer::ElementSetzen(const TElement &aElement, int aRecord, int aVon,
                                          int aBis) const {
    // Element x is relative to the left margin and y to the band's top. Adding the margin puts x
    // on the paper while y stays within the band.
    const double links = FVorlage.Seite.Raender.left();
    TSeitenElement s;
    s.Art = aElement.Art;
    s.Rect = QRectF(links + aElement.X, aElement.Y, aElement.Breite, aElement.Hoehe);
    s.Schrift = aElement.Schrift;
    s.Ausrichtung = aElement.Ausrichtung;
    s.Rahmen = aElement.Rahmen;
    s.Umbruch = aElement.Umbruch;
    s.Linienstaerke = aElement.Linienstaerke;
    // Labels print their text as written, so placeholders in a label are never filled.
    if (aElement.Art == TElementArt::Label)
        s.Text = aElement.Text;
    else if (aElement.Art == TElementArt::Feld)
        s.Text = Einsetzen(aElement, aRecord);
    else if (aElement.Art == TElementArt::Aggregat)
        s.Text = Aggregat(aElement, aVon, aBis);
    else if (aElement.Art == TElementArt::Bild && !aElement.Datei.isEmpty())
        s.Datei = FVorlage.Bildpfad(aElement.Datei);
    // A fitted element takes its whole box from its measured text. A growing text keeps its width
    // and only gets taller, never shorter than designed: height 5 with text measuring 12 mm
    // becomes 12.
    if (aElement.Angepasst())
        s.Rect = AngepassterKasten(aElement, s.Text, FMesser).translated(links, 0);
    else if (aElement.IstText() && aElement.Wachsen)
        s.Rect.setHeight(
            std::max(aElement.Hoehe,
                     FMesser.Hoehe(s.Text, aElement.Schrift, aElement.Breite, aElement.Umbruch)));
    return s;
}

namespace {

// A text that can grow, or one fitted to its text (a value over more lines), makes its band
// taller, so it never prints over the next band.
bool Waechst(const TElement &aElement) {
    return aElement.IstText() && (aElement.Wachsen || aElement.AnTextAnpassen);
}

} // namespace

// The height starts at the designed height and is raised to the bottom of each growing element.
// Only growing elements are filled, since no other element can change the height.
double TBandSetzer::Hoehe(const TBand &aBand, int aRecord, int aVon, int aBis) const {
    double hoehe = aBand.Hoehe;
    for (const TElement &e : aBand.Elemente)
        if (Waechst(e)) {
            const double unten = e.Y + ElementSetzen(e, aRecord, aVon, aBis).Rect.height();
            // Checked at once: the text may be far longer than any page.
            GewachsenPruefen(aBand, e.Text, aRecord, unten, FPlatz);
            // For example, Hoehe 8 and a text at Y 2 grown to 10 mm give a band height of 12.
            hoehe = std::max(hoehe, unten);
        }
    return hoehe;
}

// Every element is filled, but only growing ones raise the height, so the result matches what
// Hoehe gives for the same arguments. Setzen itself does no room check.
TGesetztesBand TBandSetzer::Setzen(const TBand &aBand, int aRecord, int aVon, int aBis) const {
    TGesetztesBand gesetzt;
    gesetzt.Hoehe = aBand.Hoehe;
    gesetzt.Elemente.reserve(aBand.Elemente.size());
    for (const TElement &e : aBand.Elemente) {
        TSeitenElement s = ElementSetzen(e, aRecord, aVon, aBis);
        if (Waechst(e))
            gesetzt.Hoehe = std::max(gesetzt.Hoehe, e.Y + s.Rect.height());
        gesetzt.Elemente.append(std::move(s));
    }
    return gesetzt;
}

// The size is fixed, independent of the template's bands. TFolgenBau takes this height for the
// step it inserts when no detail prints.
TGesetztesBand TBandSetzer::KeineEintraege() const {
    TSeitenElement zeile;
    zeile.Text = QStringLiteral("Keine Einträge");
    zeile.Rect = QRectF(FVorlage.Seite.Raender.left(), 2, 60, 6);
    return {10, {zeile}};
}

// Every marker in the text is replaced with the plain digits of the numbers as given. For example,
// aSeite 3 and aSeiten 12 turn the two markers into 3 and 12.
void TBandSetzer::SeitenzahlenEinsetzen(QString &aText, int aSeite, int aSeiten) {
    aText.replace(SeiteMarke, QString::number(aSeite));
    aText.replace(SeitenMarke, QString::number(aSeiten));
}
