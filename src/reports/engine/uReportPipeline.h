#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

// The data a report is printed from: named fields, a number of records and, for each
// record, the value of each field. The engine pulls values one at a time.

enum class TFeldTyp { Text, Zahl, Bool, Datum };

struct TPipelineFeld {
    QString Name;
    int Laenge = 0; // characters; 0 when open
    TFeldTyp Typ = TFeldTyp::Text;
    QString Beschreibung{}; // what it holds, in the teacher's words ("Sonstige Mitarbeit 1")
};

class TReportPipeline {
public:
    virtual ~TReportPipeline() = default;
    virtual QString Name() const = 0;
    virtual QList<TPipelineFeld> Felder() const = 0;
    virtual int RecordCount() const = 0;
    // The value of field aFeld in record aRecord (from 0). A field the pipeline does not
    // know raises EVeltarisError, whose message names the field.
    virtual QVariant Wert(int aRecord, const QString &aFeld) const = 0;
    // The field a group on aFeld breaks on. A view whose shown name may repeat (a course's
    // label, a pupil's name) gives its number instead, so that a template grouping on the
    // name still keeps two courses or two pupils apart.
    virtual QString Gruppenfeld(const QString &aFeld) const { return aFeld; }
};

// The data sources the program's views provide, by the names templates give them; a new
// report prints from the first.
inline constexpr QStringView DatenquelleKurssicht = u"Kurssicht";
inline constexpr QStringView DatenquelleSchuelersicht = u"Schuelersicht";
inline constexpr QStringView DatenquelleNotenUebersicht = u"NotenUebersicht";
inline constexpr QStringView Datenquellen[] = {DatenquelleKurssicht, DatenquelleSchuelersicht,
                                               DatenquelleNotenUebersicht};

// How a data source is shown to the teacher; a name no view provides is shown as written.
inline QString DatenquelleAnzeigename(QStringView aName) {
    if (aName == DatenquelleSchuelersicht)
        return QStringLiteral("Schülersicht");
    if (aName == DatenquelleNotenUebersicht)
        return QStringLiteral("Notenübersicht");
    return aName.toString();
}

// The one message for a template whose data source no view provides.
inline QString UnbekannteDatenquelle(const QString &aVorlage, const QString &aPipeline) {
    return QStringLiteral("Die Vorlage „%1“ verlangt die unbekannte Datenquelle „%2“.")
        .arg(aVorlage, aPipeline);
}
