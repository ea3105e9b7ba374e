/*
 * Serves the course-view lines of the shared print buffer as records. The count and every value
 * read the buffer at call time, so they reflect the last fill. Field names are mapped to columns
 * through KurssichtFelder.
 */
#include "uKurssichtPipeline.h"

#include "uDruckpuffer.h"
#include "uErrors.h"
#include "uKursmittel.h"
#include "uSichtFelder.h"
#include "uSichtRecord.h"

QString TKurssichtPipeline::Name() const {
    return DatenquelleKurssicht.toString();
}

QList<TPipelineFeld> TKurssichtPipeline::Felder() const {
    return KurssichtFeldliste();
}

int TKurssichtPipeline::RecordCount() const {
    return FPuffer.Count();
}

QVariant TKurssichtPipeline::Wert(int aRecord, const QString &aFeld) const {
    // The record is checked before the field is looked up.
    RecordPruefen(Name(), aRecord, RecordCount());
    const QString key = AsciiGross(aFeld);
    const auto spalte = KurssichtFelder().constFind(key);
    if (spalte == KurssichtFelder().cend())
        throw EVeltarisError(
            QStringLiteral("Die Pipeline Kurssicht kennt das Feld \"%1\" nicht.").arg(aFeld));
    const QString wert = FPuffer.Wert(aRecord, *spalte);
    // The mean field's column is read as a course number and looked up among the means from
    // Berechnen. A text that doesn't parse gives 0, which yields an empty value unless a course 0
    // exists.
    return key == u"NOTENMITTEL" ? FKursmittel.Wert(wert.toInt()) : wert;
}

QString TKurssichtPipeline::Gruppenfeld(const QString &aFeld) const {
    // Grouping on "Kurs" uses the field "KursId" instead; any other name passes through unchanged.
    return AsciiGross(aFeld) == u"KURS" ? QStringLiteral("KursId") : aFeld;
}
