/*
 * Hands a TNotenUebersicht to the report engine as the NotenUebersicht pipeline, with one record
 * per entry. It keeps only a reference, so the overview must outlive the pipeline and be filled
 * before records are read.
 */
#include "uNotenUebersichtPipeline.h"

#include "uErrors.h"
#include "uNotenUebersicht.h"
#include "uSichtFelder.h"
#include "uSichtRecord.h"

QString TNotenUebersichtPipeline::Name() const {
    return DatenquelleNotenUebersicht.toString();
}

QList<TPipelineFeld> TNotenUebersichtPipeline::Felder() const {
    return NotenUebersichtFeldliste();
}

int TNotenUebersichtPipeline::RecordCount() const {
    return FUebersicht.Count();
}

// Field names compare after AsciiGross, so "kursid" and "KursId" match. An unknown name throws,
// where the pupil view gives an empty text.
QVariant TNotenUebersichtPipeline::Wert(int aRecord, const QString &aFeld) const {
    RecordPruefen(Name(), aRecord, RecordCount());
    const TNotenUebersicht::TEintrag &eintrag = FUebersicht.Eintrag(aRecord);
    const QString key = AsciiGross(aFeld);
    if (key == u"NOTE")
        return eintrag.Note;
    if (key == u"HAEUFIGKEIT")
        return eintrag.Haeufigkeit;
    if (key == u"KURS")
        return eintrag.Kurs;
    if (key == u"KURSID")
        return eintrag.KursNr;
    throw EVeltarisError(
        QStringLiteral("Die Pipeline NotenUebersicht kennt das Feld \"%1\" nicht.").arg(aFeld));
}

// Grouping on Kurs uses KursId instead, so two courses with the same name still form separate
// groups.
QString TNotenUebersichtPipeline::Gruppenfeld(const QString &aFeld) const {
    return AsciiGross(aFeld) == u"KURS" ? QStringLiteral("KursId") : aFeld;
}
