#pragma once

#include "uBandGruppe.h"
#include "uVorlageNamen.h"

#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>

// "12,5 mm": a length as messages and the designer show it, one decimal with the regional
// separator.
QString MmText(double aMm);

struct TSeiteneinrichtung {
    QPageSize::PageSizeId Papier = QPageSize::A4;
    QSizeF EigeneGroesse; // mm, portrait; only for QPageSize::Custom
    bool Quer = false;
    QMarginsF Raender{10, 6.35, 5, 6.35}; // mm: left, top, right, bottom
    bool operator==(const TSeiteneinrichtung &) const = default;

    QSizeF GroesseMm() const; // as printed, landscape already applied
};

// A report template: what the ".rtn" file holds. Bands other than group bands are found by
// their kind; each kind appears at most once.
class TVorlage {
public:
    static constexpr int FormatVersion = 1;

    // A new report: the first of the Datenquellen ("Kurssicht"), A4 portrait and a page
    // header, a detail and a page footer band.
    static TVorlage Neu();

    QString Pipeline;
    QString Geraet = VorlageNamen::Bildschirm.toString();
    QString Dokumentname; // the print job's name; "Report" when empty
    TSeiteneinrichtung Seite;
    QList<TBand> Baender;       // no group bands here
    QList<TBandGruppe> Gruppen; // outermost first
    QString Ordner;             // folder of the file it came from; resolves image names

    // An image's file name as the template gives it, resolved against Ordner.
    QString Bildpfad(const QString &aDatei) const;

    const TBand *Band(TBandArt aArt) const; // nullptr when the template has none
    // Every band, group headers and footers included.
    QList<const TBand *> AlleBaender() const;
    bool operator==(const TVorlage &) const = default;
};
