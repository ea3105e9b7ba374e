#pragma once

#include "uReportPipeline.h"
#include "uSeitenModell.h"
#include "uUmbruchMesser.h"
#include "uVorlage.h"

#include <QDateTime>
#include <QHash>

// A band filled for one record: its printed height and its items, x on the paper, y from
// the band's top.
struct TGesetztesBand {
    double Hoehe = 0;
    QList<TSeitenElement> Elemente;
};

// Fills bands with a record's values. Unknown fields raise the pipeline's EVeltarisError.
// "{#page}" and "{#pages}" stay as markers (SeitenzahlenEinsetzen) because they are only
// known once every page is laid out.
class TBandSetzer {
public:
    // No band may grow taller than aPlatz mm (VorlagePruefen's room on the page).
    TBandSetzer(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                const TTextMesser &aMesser, const QDateTime &aJetzt, double aPlatz);

    // aRecord -1: there is no record (an empty report); fields are then empty and a band
    // with a print condition is not printed.
    bool Gedruckt(const TBand &aBand, int aRecord) const;
    // Aggregates run over the records in [aVon, aBis) whose detail band is printed.
    TGesetztesBand Setzen(const TBand &aBand, int aRecord, int aVon, int aBis) const;
    // The height Setzen gives the band, without filling what does not grow. A band grown
    // taller than the room on the page raises EVeltarisError.
    double Hoehe(const TBand &aBand, int aRecord, int aVon, int aBis) const;
    // What a report without any record prints where its records would stand: a line that
    // says so, so an empty list does not look like a broken one.
    TGesetztesBand KeineEintraege() const;

    QString Wert(int aRecord, const QString &aFeld) const; // as printed
    static void SeitenzahlenEinsetzen(QString &aText, int aSeite, int aSeiten);

private:
    // A field's text cut at its placeholders once, not again for every record.
    struct TTextTeil {
        enum TArt { Fest, Feld, Datum, Uhrzeit };
        TArt Art = Fest;
        QString Text; // the fixed text, or the field's name
    };
    using TTextTeile = QList<TTextTeil>;
    static TTextTeile Zerlegen(const QString &aText);

    TSeitenElement ElementSetzen(const TElement &aElement, int aRecord, int aVon, int aBis) const;
    QString Einsetzen(const TElement &aElement, int aRecord) const;
    QString Aggregat(const TElement &aElement, int aVon, int aBis) const;

    const TVorlage &FVorlage;
    const TReportPipeline &FPipeline;
    const TTextMesser &FMesser;
    QDateTime FJetzt;
    double FPlatz;
    QList<bool> FDetailGedruckt;
    mutable QHash<const TElement *, TTextTeile> FTextTeile;
};
