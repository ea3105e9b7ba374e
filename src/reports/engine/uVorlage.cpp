/*
 * Helpers of the template model: display names of band and element kinds, the page size in mm, a
 * new template's default bands, band lookups, image paths and the printed form of a measure.
 */
#include "uVorlage.h"

#include "uRegional.h"
#include "uReportPipeline.h"
#include "uVorlageNamen.h"

#include <QDir>

QString BandArtName(TBandArt aArt) {
    switch (aArt) {
    case TBandArt::Gruppenkopf:
        return QStringLiteral("Gruppenkopf");
    case TBandArt::Gruppenfuss:
        return QStringLiteral("Gruppenfuß");
    default:
        return VorlageNamen::TextVon(VorlageNamen::BandArten, aArt);
    }
}

QString ElementArtName(TElementArt aArt) {
    return VorlageNamen::TextVon(VorlageNamen::ElementArten, aArt);
}

QSizeF TSeiteneinrichtung::GroesseMm() const {
    const QSizeF hoch =
        Papier == QPageSize::Custom ? EigeneGroesse : QPageSize(Papier).size(QPageSize::Millimeter);
    return Quer ? hoch.transposed() : hoch;
}

TVorlage TVorlage::Neu() {
    TVorlage vorlage;
    // A new template uses the first data source and gets a page header, a detail band and a page
    // footer with default settings and no groups.
    vorlage.Pipeline = Datenquellen[0].toString();
    for (TBandArt art : {TBandArt::Seitenkopf, TBandArt::Detail, TBandArt::Seitenfuss}) {
        TBand band;
        band.Art = art;
        vorlage.Baender.append(band);
    }
    return vorlage;
}

// Only Baender is searched, not the groups' headers and footers. The first band of the kind is
// returned, or null.
const TBand *TVorlage::Band(TBandArt aArt) const {
    for (const TBand &band : Baender)
        if (band.Art == aArt)
            return &band;
    return nullptr;
}

// The pointers point into Baender and Gruppen and hold only while those lists are unchanged.
QList<const TBand *> TVorlage::AlleBaender() const {
    QList<const TBand *> baender;
    for (const TBand &band : Baender)
        baender.append(&band);
    for (const TBandGruppe &gruppe : Gruppen)
        for (const std::optional<TBand> *band : {&gruppe.Kopf, &gruppe.Fuss})
            if (*band)
                baender.append(&**band);
    return baender;
}

QString TVorlage::Bildpfad(const QString &aDatei) const {
    // A relative name resolves against Ordner; QDir::filePath returns an absolute one unchanged.
    return QDir(Ordner).filePath(aDatei);
}

QString MmText(double aMm) {
    // The measure is printed with one decimal and the regional separator: 12.34 gives "12,3 mm"
    // where that separator is a comma.
    return QString::number(aMm, 'f', 1).replace(u'.', Regional().DecimalSeparator()) +
           QStringLiteral(" mm");
}
