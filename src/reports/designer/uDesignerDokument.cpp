/*
 * Keeps the template being designed, the selection and the current band, and turns each edit into
 * a whole-template before/after pair on a QUndoStack. Aendern copies the template, lets the caller
 * change the copy, holds items inside their bands and pushes a step only when the copy differs.
 * Pushing runs the step's redo, which goes through Setzen: Setzen stores the template, drops
 * selection entries that no longer exist, repairs the current band and emits VorlageGeaendert.
 * Insert, delete, move, align, reorder, paste and duplicate are built on Aendern or
 * ElementeAendern, and afterwards most of them select the items that resulted.
 */
#include "uDesignerDokument.h"

#include "uEinpassen.h"
#include "uErrors.h"
#include "uReportEntwurf.h"
#include "uVorlageLeser.h"
#include "uVorlageSchreiber.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUndoCommand>
#include <algorithm>
#include <cmath>

// One change as the template before and after: small templates make whole copies cheap,
// and undo then restores exactly what was there.
class TDesignerSchritt : public QUndoCommand {
public:
    // Both templates are moved in. Merging keeps FVorher and only ever replaces FNachher.
    TDesignerSchritt(TDesignerDokument &aDokument, TVorlage aVorher, TVorlage aNachher,
                     const QString &aText, int aVerbinden)
        : QUndoCommand(aText), FDokument(aDokument), FVorher(std::move(aVorher)),
          FNachher(std::move(aNachher)), FVerbinden(aVerbinden) {}

    // QUndoStack::push calls redo at once, so pushing the step in Aendern is what actually
    // installs the new template.
    void undo() override { FDokument.Setzen(FVorher); }
    void redo() override { FDokument.Setzen(FNachher); }
    // QUndoStack merges a step into the one before only when both return the same id; the default
    // of -1 never merges.
    int id() const override { return FVerbinden; }
    // Called on the older step with the newer one, so the run keeps its first "before" and its
    // last "after". If the run ends where it began, for example one arrow key right and one left,
    // the step is marked obsolete and the stack discards it.
    bool mergeWith(const QUndoCommand *aAnderer) override {
        FNachher = static_cast<const TDesignerSchritt *>(aAnderer)->FNachher;
        setObsolete(FNachher == FVorher);
        return true;
    }

private:
    TDesignerDokument &FDokument;
    TVorlage FVorher;
    TVorlage FNachher;
    int FVerbinden;
};

TDesignerDokument::TDesignerDokument(QObject *aParent) : QObject(aParent) {
    // The document starts out as a blank template under NeuerName, with no history.
    Laden(TVorlage::Neu(), NeuerName);
}

void TDesignerDokument::Laden(const TVorlage &aVorlage, const QString &aDateiname) {
    // The history is cleared first, so nothing can undo back past a load.
    FStapel.clear();
    FDateiname = aDateiname;
    // Clearing the selection and the band before Setzen makes AuswahlPruefen pick the first band
    // of the new template. AuswahlGeaendert is emitted at the end regardless of what changed.
    FAuswahl.clear();
    FBand = {};
    Setzen(aVorlage);
    // The mark is set after Setzen, so the loaded state counts as saved.
    FStapel.setClean();
    emit AuswahlGeaendert();
}

void TDesignerDokument::Neu(const QString &aPipeline) {
    Laden(ReportEntwurf(aPipeline), NeuerName);
}

void TDesignerDokument::Gespeichert(const QString &aDateiname) {
    FDateiname = aDateiname;
    FStapel.setClean();
}

void TDesignerDokument::Aendern(const QString &aText,
                                const std::function<void(TVorlage &)> &aAenderung, int aVerbinden) {
    TVorlage nachher = FVorlage;
    // The caller changes only the copy; FVorlage stays as it was until the pushed step's redo
    // replaces it.
    aAenderung(nachher);
    // Whatever the road, no item ends up outside its band, in the same step.
    ImBandHalten(nachher, FVorlage);
    // An edit that changes nothing leaves no step and emits no signal.
    if (nachher == FVorlage)
        return;
    FStapel.push(new TDesignerSchritt(*this, FVorlage, std::move(nachher), aText, aVerbinden));
}

void TDesignerDokument::Setzen(const TVorlage &aVorlage) {
    FVorlage = aVorlage;
    AuswahlPruefen();
    emit VorlageGeaendert();
}

// After undo or a deletion an index may point past its band's items.
void TDesignerDokument::AuswahlPruefen() {
    const qsizetype vorher = FAuswahl.size();
    // Entries whose item no longer exists are dropped. QList::value(0) yields a default band
    // stelle when the template has no bands.
    FAuswahl.removeIf([this](const TElementStelle &s) { return !ElementAn(FVorlage, s); });
    if (!BandAn(FVorlage, FBand))
        FBand = BandFolge(FVorlage).value(0);
    // A repaired band alone emits nothing here; Setzen emits VorlageGeaendert right after.
    if (FAuswahl.size() != vorher)
        emit AuswahlGeaendert();
}

void TDesignerDokument::setAuswahl(const QList<TElementStelle> &aAuswahl) {
    if (aAuswahl == FAuswahl)
        return;
    FAuswahl = aAuswahl;
    // The current band follows the last selected entry; an empty selection keeps the band it had.
    if (!FAuswahl.isEmpty())
        FBand = FAuswahl.constLast().Band;
    emit AuswahlGeaendert();
}

void TDesignerDokument::setAktuellesBand(const TBandStelle &aBand) {
    if (aBand == FBand)
        return;
    FBand = aBand;
    emit AuswahlGeaendert();
}

double TDesignerDokument::Runden(double aMm) {
    // Rounds to the nearest tenth: 12.34 becomes 123.4, then 123, then 12.3, and 7.06 becomes 7.1.
    return std::round(aMm * 10) / 10;
}

void TDesignerDokument::Einfuegen(const TBandStelle &aBand, const TElement &aElement) {
    // The index is set inside the lambda, which Aendern runs once. It stays -1 when the band does
    // not exist; then nothing is added, no step is pushed and the selection is left alone.
    int index = -1;
    Aendern(QStringLiteral("Element einfügen"), [&](TVorlage &v) {
        if (TBand *band = BandAn(v, aBand)) {
            TElement element = aElement;
            // The item is fitted to the band in the copy, so fitting and adding are one undo step.
            Einpassen(v, aBand, element);
            band->Elemente.append(element);
            index = int(band->Elemente.size()) - 1;
        }
    });
    if (index >= 0)
        setAuswahl({{aBand, index}});
}

void TDesignerDokument::Loeschen() {
    if (FAuswahl.isEmpty())
        return;
    // A copy is kept because the selection is cleared before the change, so Setzen finds nothing
    // stale.
    QList<TElementStelle> weg = FAuswahl;
    // From the back, so the indices of the rest stay right.
    std::sort(weg.begin(), weg.end(),
              [](const TElementStelle &a, const TElementStelle &b) { return a.Index > b.Index; });
    FAuswahl.clear();
    Aendern(QStringLiteral("Löschen"), [&](TVorlage &v) {
        for (const TElementStelle &s : weg)
            BandAn(v, s.Band)->Elemente.removeAt(s.Index);
    });
    // The selection was cleared directly, so it is announced here.
    emit AuswahlGeaendert();
}

void TDesignerDokument::ElementeAendern(const QString &aText,
                                        const std::function<void(TElement &)> &aAenderung,
                                        int aVerbinden) {
    Aendern(
        aText,
        [&](TVorlage &v) {
            // Entries whose item is missing in the copy are skipped.
            for (const TElementStelle &s : FAuswahl)
                if (TElement *e = ElementAn(v, s))
                    aAenderung(*e);
        },
        aVerbinden);
}

void TDesignerDokument::Verschieben(double aDx, double aDy, int aVerbinden) {
    // Versatz works out one delta for the whole selection, so all items move by the same amount.
    // Each position is then rounded: X 10.0 moved by 0.25 becomes 10.3.
    const QPointF d = Versatz(FVorlage, FAuswahl, {aDx, aDy});
    ElementeAendern(
        QStringLiteral("Verschieben"),
        [&](TElement &e) {
            e.X = Runden(e.X + d.x());
            e.Y = Runden(e.Y + d.y());
        },
        aVerbinden);
}

void TDesignerDokument::Ausrichten(TAusrichten aArt) {
    // With fewer than two items there is nothing to align to.
    if (FAuswahl.size() < 2)
        return;
    // The first selected item is the one the others follow.
    const TElement vorbild = *ElementAn(FVorlage, FAuswahl.constFirst());
    ElementeAendern(QStringLiteral("Ausrichten"), [&](TElement &e) {
        switch (aArt) {
        case TAusrichten::Links:
            e.X = vorbild.X;
            break;
        case TAusrichten::Rechts:
            // Aligns the right edges: an item 10 wide next to one at X 20 and 30 wide gets X 40.
            e.X = Runden(vorbild.X + vorbild.Breite - e.Breite);
            break;
        case TAusrichten::Oben:
            e.Y = vorbild.Y;
            break;
        case TAusrichten::Unten:
            e.Y = Runden(vorbild.Y + vorbild.Hoehe - e.Hoehe);
            break;
        case TAusrichten::GleicheBreite:
            e.Breite = vorbild.Breite;
            break;
        case TAusrichten::GleicheHoehe:
            e.Hoehe = vorbild.Hoehe;
            break;
        }
    });
}

// Moves the selected items of each band to the end (painted last, on top) or the start.
void TDesignerDokument::Stapeln(int aRichtung) {
    if (FAuswahl.isEmpty())
        return;
    QList<TElementStelle> neu;
    Aendern(aRichtung > 0 ? QStringLiteral("Nach vorne") : QStringLiteral("Nach hinten"),
            [&](TVorlage &v) {
                // Each band is split into its selected and its other items, both in their old
                // order. Items [A, B, C] with B selected become [A, C, B] forward, with B then at
                // index 2, or [B, A, C] backward, at index 0.
                for (const TBandStelle &stelle : BandFolge(v)) {
                    TBand *band = BandAn(v, stelle);
                    QList<TElement> gewaehlt;
                    QList<TElement> andere;
                    for (int i = 0; i < band->Elemente.size(); ++i)
                        (FAuswahl.contains(TElementStelle{stelle, i}) ? gewaehlt : andere)
                            .append(band->Elemente.at(i));
                    const int start = aRichtung > 0 ? int(andere.size()) : 0;
                    for (int i = 0; i < gewaehlt.size(); ++i)
                        neu.append({stelle, start + i});
                    band->Elemente = aRichtung > 0 ? andere + gewaehlt : gewaehlt + andere;
                }
            });
    // The new indices are selected even when the order did not change and no step was pushed.
    if (!neu.isEmpty())
        setAuswahl(neu);
}

void TDesignerDokument::NachVorne() {
    Stapeln(1);
}

void TDesignerDokument::NachHinten() {
    Stapeln(-1);
}

QByteArray TDesignerDokument::AuswahlAlsJson() const {
    QJsonArray elemente;
    // The items are written in selection order, one JSON object each.
    for (const TElementStelle &s : FAuswahl)
        elemente.append(TVorlageSchreiber::ElementAlsJson(*ElementAn(FVorlage, s)));
    return QJsonDocument(elemente).toJson(QJsonDocument::Compact);
}

void TDesignerDokument::EinfuegenAusJson(const QByteArray &aJson, bool aVersetzt) {
    const QJsonDocument dokument = QJsonDocument::fromJson(aJson);
    // Nothing happens without an array or without a current band.
    if (!dokument.isArray() || !BandAn(FVorlage, FBand))
        return;
    QList<TElement> elemente;
    // Parsing is all or nothing: one item that does not parse drops the whole paste.
    try {
        for (const QJsonValue &wert : dokument.array())
            elemente.append(TVorlageLeser::ElementAusJson(wert.toObject()));
    } catch (const EVeltarisError &) {
        return; // not ours: the clipboard holds something else
    }
    if (elemente.isEmpty())
        return;
    // A duplicate lands 2 mm right and down of its original, so the copy is visible.
    const double versatz = aVersetzt ? 2 : 0;
    for (TElement &e : elemente) {
        e.X = Runden(e.X + versatz);
        e.Y = Runden(e.Y + versatz);
    }
    QList<TElementStelle> neu;
    Aendern(QStringLiteral("Einfügen"), [&](TVorlage &v) {
        // Into a lower band, or offset at its edge, they are placed as a new item is.
        Einpassen(v, FBand, elemente);
        TBand *band = BandAn(v, FBand);
        for (const TElement &e : std::as_const(elemente)) {
            band->Elemente.append(e);
            neu.append({FBand, int(band->Elemente.size()) - 1});
        }
    });
    setAuswahl(neu);
}

void TDesignerDokument::Duplizieren() {
    if (FAuswahl.isEmpty())
        return;
    // The current band is set without a signal. Copies of items from several bands all land in the
    // band of the first selected item.
    FBand = FAuswahl.constFirst().Band;
    EinfuegenAusJson(AuswahlAlsJson(), true);
}
