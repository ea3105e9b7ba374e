/*
 * Turns a template and its records into the flat step list that pagination cuts into pages. The
 * constructor reads each record's group keys as printed and stores, per record, the outermost
 * level that changes. Erzeugen then walks the records: it closes groups inner to outer, opens them
 * outer to inner and adds the detail. Each band's height is computed without filling its items.
 * FStart remembers where each level's open group began, so a footer aggregates over exactly its
 * group.
 */
#include "uUmbruchFolge.h"

namespace {

class TFolgenBau {
public:
    TFolgenBau(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
               const TBandSetzer &aSetzer)
        : FVorlage(aVorlage), FSetzer(aSetzer), FAnzahl(aPipeline.RecordCount()),
          FStart(aVorlage.Gruppen.size(), 0) {
        // The outermost group level that changes at each record; a change of an outer
        // group closes every inner one as well.
        const int ebenen = FVorlage.Gruppen.size();
        QStringList felder;
        for (const TBandGruppe &gruppe : FVorlage.Gruppen)
            felder.append(aPipeline.Gruppenfeld(gruppe.Feld));
        QStringList vorige;
        for (int record = 0; record < FAnzahl; ++record) {
            QStringList schluessel;
            for (const QString &feld : std::as_const(felder))
                schluessel.append(FSetzer.Wert(record, feld));
            // wechsel is the first level whose key differs. It is 0 for the first record, which
            // opens every group, and ebenen when nothing changes. With groups by class and course,
            // records (5a, De), (5a, Ma), (5b, Ma) give 0, 1, 0.
            int wechsel = record == 0 ? 0 : ebenen;
            for (int g = 0; g < ebenen && record > 0; ++g)
                if (schluessel.at(g) != vorige.at(g)) {
                    wechsel = g;
                    break;
                }
            FWechsel.append(wechsel);
            vorige = schluessel;
        }
    }

    QList<TFolgeSchritt> Erzeugen(const TAbbruchFrage &aFrage) {
        const int ebenen = FVorlage.Gruppen.size();
        // Without records, the header is filled for record -1, so its fields print empty and bands
        // with a condition are left out.
        const int erster = FAnzahl > 0 ? 0 : -1;
        Band(FVorlage.Band(TBandArt::Berichtskopf), erster, 0, FAnzahl);
        // This is the position right after the report header, where the line for no entries goes
        // if no detail prints.
        const qsizetype nachDemKopf = FFolge.size();
        bool details = false;
        for (int record = 0; record < FAnzahl; ++record) {
            AbbruchPruefen(aFrage, TReportStand::Datensaetze, record, FAnzahl);
            const int wechsel = FWechsel.at(record);
            // Groups close from the innermost level down to the changed one, so inner footers come
            // first. The first record has nothing to close.
            if (record > 0)
                for (int g = ebenen - 1; g >= wechsel; --g)
                    Schliessen(g, record);
            for (int g = wechsel; g < ebenen; ++g)
                Oeffnen(g, record);
            // Band stands left of the || so that it runs for every record even after one detail
            // has printed.
            details = Band(FVorlage.Band(TBandArt::Detail), record, 0, FAnzahl) || details;
        }
        // No record, or none whose detail prints (a list of warnings without any).
        if (!details) {
            TFolgeSchritt keine;
            keine.HatBand = true;
            keine.Hoehe = FSetzer.KeineEintraege().Hoehe;
            // The line is inserted rather than appended, so it stands after the report header and
            // before any group steps already added.
            FFolge.insert(nachDemKopf, keine);
        }
        if (FAnzahl > 0)
            for (int g = ebenen - 1; g >= 0; --g)
                Schliessen(g, FAnzahl);
        // The report footer is filled with the last record, or with -1 when there is none.
        Band(FVorlage.Band(TBandArt::Berichtsfuss), FAnzahl - 1, 0, FAnzahl);
        return FFolge;
    }

private:
    // True when the band prints.
    bool Band(const TBand *aBand, int aRecord, int aVon, int aBis) {
        // A missing band, or one whose condition fails, adds no step.
        if (!aBand || !FSetzer.Gedruckt(*aBand, aRecord))
            return false;
        TFolgeSchritt schritt;
        schritt.BandArt = aBand->Art;
        schritt.Record = aRecord;
        BandSetzen(schritt, *aBand, aVon, aBis);
        FFolge.append(schritt);
        return true;
    }

    void BandSetzen(TFolgeSchritt &aSchritt, const TBand &aBand, int aVon, int aBis) const {
        aSchritt.HatBand = true;
        aSchritt.Vorlage = &aBand;
        aSchritt.Von = aVon;
        aSchritt.Bis = aBis;
        // Only the height is computed here; TFolgeSchritt::Setzen fills the items once the page is
        // made.
        aSchritt.Hoehe = FSetzer.Hoehe(aBand, aSchritt.Record, aVon, aBis);
    }

    void Oeffnen(int aEbene, int aRecord) {
        FStart[aEbene] = aRecord;
        // ende is the first later record whose change level is at or outside this level. With
        // changes 0, 1, 0, the level-0 group opened at 0 ends at 2, and the level-1 group opened
        // at 1 ends at 2. A header therefore aggregates over its whole group.
        int ende = aRecord + 1;
        while (ende < FAnzahl && FWechsel.at(ende) > aEbene)
            ++ende;
        TFolgeSchritt schritt;
        schritt.Art = TFolgeSchritt::GruppeAuf;
        schritt.BandArt = TBandArt::Gruppenkopf;
        schritt.Ebene = aEbene;
        schritt.Record = aRecord;
        const std::optional<TBand> &kopf = FVorlage.Gruppen.at(aEbene).Kopf;
        // The group's start step is added even without a printing header; it then carries no band
        // and HatBand stays false.
        if (kopf && FSetzer.Gedruckt(*kopf, aRecord))
            BandSetzen(schritt, *kopf, aRecord, ende);
        FFolge.append(schritt);
    }

    void Schliessen(int aEbene, int aEnde) {
        const std::optional<TBand> &fuss = FVorlage.Gruppen.at(aEbene).Fuss;
        // The footer uses the group's last record, aEnde - 1, and aggregates over [FStart, aEnde).
        if (fuss)
            Band(&*fuss, aEnde - 1, FStart.at(aEbene), aEnde);
        TFolgeSchritt schritt;
        schritt.Art = TFolgeSchritt::GruppeZu;
        schritt.Ebene = aEbene;
        schritt.Record = aEnde - 1;
        FFolge.append(schritt);
    }

    const TVorlage &FVorlage;
    const TBandSetzer &FSetzer;
    const int FAnzahl;
    // FWechsel holds one change level per record. FStart holds, per level, the record where its
    // current group began.
    QList<int> FWechsel;
    QList<int> FStart;
    QList<TFolgeSchritt> FFolge;
};

} // namespace

QList<TFolgeSchritt> TBandFolge::Erzeugen(const TVorlage &aVorlage,
                                          const TReportPipeline &aPipeline,
                                          const TBandSetzer &aSetzer, const TAbbruchFrage &aFrage) {
    return TFolgenBau(aVorlage, aPipeline, aSetzer).Erzeugen(aFrage);
}
