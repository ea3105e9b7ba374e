/*
 * Serves the print buffer's pupil-view lines to the report engine, mapping each field name to a
 * buffer column through SchuelersichtFelder.
 */
#include "uSchuelersichtPipeline.h"

#include "uDruckpuffer.h"
#include "uSichtFelder.h"
#include "uSichtRecord.h"

QString TSchuelersichtPipeline::Name() const {
    return DatenquelleSchuelersicht.toString();
}

QList<TPipelineFeld> TSchuelersichtPipeline::Felder() const {
    return SchuelersichtFeldliste();
}

int TSchuelersichtPipeline::RecordCount() const {
    return FPuffer.Count();
}

QVariant TSchuelersichtPipeline::Wert(int aRecord, const QString &aFeld) const {
    RecordPruefen(Name(), aRecord, RecordCount());
    const auto spalte = SchuelersichtFelder().constFind(aFeld.toUpper());
    if (spalte == SchuelersichtFelder().cend())
        return QString();
    return FPuffer.Wert(aRecord, *spalte);
}

// Grouping on Name uses SchuelerId, so pupils with equal names form separate groups.
QString TSchuelersichtPipeline::Gruppenfeld(const QString &aFeld) const {
    return AsciiGross(aFeld) == u"NAME" ? QStringLiteral("SchuelerId") : aFeld;
}
