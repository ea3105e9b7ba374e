/*
 * Breaks a report into pages. TBandFolge turns template and data into a sequence of set bands plus
 * group open and close steps. TPlatzierer walks that sequence, stacks bands down the page and
 * starts a new page when a band does not fit. A new page gets the page header and the repeatable
 * headers of open groups; closing a page puts the footer in the room reserved at the bottom. Page
 * numbers are filled in only after all pages exist, so the total is known.
 */
#include "uUmbruch.h"

#include "uUmbruchFolge.h"

namespace {

constexpr double Toleranz = 1e-6; // mm; sums of band heights are not exact

// A group that is still open; Kopf keeps its set header so it can be printed again on later pages.
struct TOffeneGruppe {
    bool Wiederholen = false;
    TFolgeSchritt Kopf;
};

class TPlatzierer {
public:
    TPlatzierer(const TVorlage &aVorlage, const TBandSetzer &aSetzer)
        : FVorlage(aVorlage), FSetzer(aSetzer) {
        const TSeiteneinrichtung &s = aVorlage.Seite;
        FModell.Papier = s.GroesseMm();
        FModell.Quer = s.Quer;
        FOben = s.Raender.top();
        // For example, 297 mm paper with a 15 mm bottom margin and a 10 mm footer leaves 272 mm as
        // the lowest point for other bands.
        FUnten = FModell.Papier.height() - s.Raender.bottom();
        // The page footer's room is taken before any other band is placed.
        if (const TBand *fuss = aVorlage.Band(TBandArt::Seitenfuss))
            FUnten -= fuss->Hoehe;
    }

    TSeitenModell Platzieren(const QList<TFolgeSchritt> &aFolge) {
        // The first page exists before any step. Its record is the first step's record, not below
        // 0, or -1 for an empty sequence.
        NeueSeite(aFolge.isEmpty() ? -1 : std::max(0, aFolge.first().Record));
        for (qsizetype i = 0; i < aFolge.size(); ++i) {
            const TFolgeSchritt &schritt = aFolge.at(i);
            if (schritt.Art == TFolgeSchritt::GruppeZu) {
                // Closing a group drops the innermost open one, so its header is no longer
                // repeated.
                FOffen.removeLast();
                continue;
            }
            if (schritt.Art == TFolgeSchritt::GruppeAuf)
                GruppeVorbereiten(aFolge, i);
            if (schritt.HatBand) {
                // On a fresh page an oversized band is placed anyway, since a new page offers no
                // more room.
                if (schritt.Gesetzt.Hoehe > Rest() + Toleranz && !FFrisch)
                    NeueSeite(schritt.Record);
                Setzen(schritt.Gesetzt, schritt.Record);
                // The report header alone does not count as content, so a group asking for a new
                // page right after it stays on the first page.
                if (schritt.BandArt != TBandArt::Berichtskopf)
                    FInhalt = true;
            }
            // The group is pushed only after its own header is placed, so a page started while
            // preparing it does not print that header twice.
            if (schritt.Art == TFolgeSchritt::GruppeAuf)
                FOffen.append({FVorlage.Gruppen.at(schritt.Ebene).KopfWiederholen, schritt});
        }
        SeiteSchliessen();
        const int seiten = FModell.Seiten.size();
        // For example, the second of five pages has 2 and 5 filled into its texts.
        for (int seite = 0; seite < seiten; ++seite)
            for (TSeitenElement &element : FModell.Seiten[seite].Elemente)
                TBandSetzer::SeitenzahlenEinsetzen(element.Text, seite + 1, seiten);
        return FModell;
    }

private:
    double Rest() const { return FUnten - FY; }

    void GruppeVorbereiten(const QList<TFolgeSchritt> &aFolge, qsizetype aIndex) {
        const TFolgeSchritt &auf = aFolge.at(aIndex);
        const TBandGruppe &gruppe = FVorlage.Gruppen.at(auf.Ebene);
        // A group asking for its own page breaks only when detail or group content is already on
        // this page.
        if (gruppe.NeueSeite && FInhalt) {
            NeueSeite(auf.Record);
            return;
        }
        // On a fresh page a break gains nothing, so no further checks are made.
        if (FFrisch)
            return;
        if (gruppe.Zusammenhalten) {
            // This sums everything from the opening step to the matching close at the same level.
            // The block moves only if it misses here but fits an empty page; for example, rest 40,
            // block 60, empty page 250. Otherwise it is split as usual.
            double block = 0;
            for (qsizetype i = aIndex; i < aFolge.size(); ++i) {
                const TFolgeSchritt &s = aFolge.at(i);
                if (s.HatBand)
                    block += s.Gesetzt.Hoehe;
                if (s.Art == TFolgeSchritt::GruppeZu && s.Ebene == auf.Ebene)
                    break;
            }
            if (block > Rest() + Toleranz && block <= FrischerPlatz() + Toleranz) {
                NeueSeite(auf.Record);
                return;
            }
        }
        // The headers opening here and the first band after them go together.
        double kette = 0;
        // This counts the run of opening headers plus the first step after them. For example, 8 +
        // 8 + 5 = 21 against a rest of 15 starts a new page, so no header is left alone at the
        // foot.
        for (qsizetype i = aIndex; i < aFolge.size(); ++i) {
            const TFolgeSchritt &s = aFolge.at(i);
            if (s.HatBand)
                kette += s.Gesetzt.Hoehe;
            if (s.Art != TFolgeSchritt::GruppeAuf)
                break;
        }
        if (kette > Rest() + Toleranz)
            NeueSeite(auf.Record);
    }

    double FrischerPlatz() const {
        const TBand *kopf = FVorlage.Band(TBandArt::Seitenkopf);
        // This is the room below the page header on a new page. Repeated group headers are not
        // subtracted.
        return FUnten - FOben - (kopf ? kopf->Hoehe : 0);
    }

    void NeueSeite(int aRecord) {
        // The previous page, if any, gets its footer before the next one begins.
        if (!FModell.Seiten.isEmpty())
            SeiteSchliessen();
        FModell.Seiten.append(TModellSeite());
        FY = FOben;
        FInhalt = false;
        FLetzterRecord = aRecord;
        // The page header is set only when the setter says it prints for this record. Repeated
        // group headers follow, outer groups first.
        if (const TBand *kopf = FVorlage.Band(TBandArt::Seitenkopf))
            if (FSetzer.Gedruckt(*kopf, aRecord))
                Setzen(FSetzer.Setzen(*kopf, aRecord, 0, 0), aRecord);
        for (const TOffeneGruppe &gruppe : FOffen)
            if (gruppe.Wiederholen && gruppe.Kopf.HatBand)
                Setzen(gruppe.Kopf.Gesetzt, gruppe.Kopf.Record);
        // This must come after the headers, because Setzen clears FFrisch.
        FFrisch = true;
    }

    void SeiteSchliessen() {
        const TBand *fuss = FVorlage.Band(TBandArt::Seitenfuss);
        // The footer uses the highest record placed on the page and sits at FUnten, the top of the
        // room reserved in the constructor.
        if (!fuss || !FSetzer.Gedruckt(*fuss, FLetzterRecord))
            return;
        FY = FUnten;
        Setzen(FSetzer.Setzen(*fuss, FLetzterRecord, 0, 0), FLetzterRecord);
    }

    void Setzen(const TGesetztesBand &aBand, int aRecord) {
        // Band elements are relative to the band's top, so each copy is moved down to FY.
        for (TSeitenElement element : aBand.Elemente) {
            element.Rect.translate(0, FY);
            FModell.Seiten.last().Elemente.append(element);
        }
        FY += aBand.Hoehe;
        FFrisch = false;
        // This tracks the page's highest record for the footer; NeueSeite resets it to the new
        // page's first record.
        FLetzterRecord = std::max(FLetzterRecord, aRecord);
    }

    const TVorlage &FVorlage;
    const TBandSetzer &FSetzer;
    TSeitenModell FModell;
    QList<TOffeneGruppe> FOffen;
    double FOben = 0;
    double FUnten = 0;
    double FY = 0;
    bool FFrisch = true;  // nothing but the page header and reprinted headers yet
    bool FInhalt = false; // a detail or group band is on the page
    int FLetzterRecord = -1;
};

} // namespace

TUmbruch::TUmbruch(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                   const TTextMesser &aMesser)
    : FVorlage(aVorlage), FPipeline(aPipeline), FMesser(aMesser) {}

TSeitenModell TUmbruch::Umbrechen() const {
    // The setter lives only for this call. Both the band sequence and the placer use it, the
    // placer for page headers and footers.
    const TBandSetzer setzer(FVorlage, FPipeline, FMesser, FJetzt);
    const QList<TFolgeSchritt> folge = TBandFolge::Erzeugen(FVorlage, FPipeline, setzer);
    return TPlatzierer(FVorlage, setzer).Platzieren(folge);
}
