#include "uUmbruch.h"

#include "uUmbruchFolge.h"
#include "uUmbruchGrenzen.h"

namespace {

using UmbruchGrenzen::Toleranz;

struct TOffeneGruppe {
    bool Wiederholen = false;
    const TFolgeSchritt *Kopf = nullptr;
};

// Where a page begins: the step being placed then, the record the page starts with, and
// the groups open at that moment (their headers may be printed again on it).
struct TSeitenAnfang {
    qsizetype Schritt = 0;
    int Record = -1;
    QList<TOffeneGruppe> Offen;
};

// Places the steps on pages. Counting, it only needs the bands' heights and remembers where
// each page begins; making a page, it starts there, fills the page's items, puts in
// "{#page}" and "{#pages}" and stops when the page is complete.
class TPlatzierer {
public:
    TPlatzierer(const TVorlage &aVorlage, const TBandSetzer &aSetzer)
        : FVorlage(aVorlage), FSetzer(aSetzer) {
        const TSeiteneinrichtung &s = aVorlage.Seite;
        FOben = s.Raender.top();
        FUnten = s.GroesseMm().height() - s.Raender.bottom();
        // The page footer's room is taken before any other band is placed.
        if (const TBand *fuss = aVorlage.Band(TBandArt::Seitenfuss))
            FUnten -= fuss->Hoehe;
    }

    QList<TSeitenAnfang> Zaehlen(const QList<TFolgeSchritt> &aFolge, const TAbbruchFrage &aFrage) {
        QList<TSeitenAnfang> anfaenge;
        FAnfaenge = &anfaenge;
        FFrage = &aFrage;
        NeueSeite(aFolge.isEmpty() ? -1 : std::max(0, aFolge.first().Record));
        Weiter(aFolge, 0);
        return anfaenge;
    }

    // Page aNummer (from 0) of aSeiten.
    TModellSeite SeiteMachen(const QList<TFolgeSchritt> &aFolge, const TSeitenAnfang &aAnfang,
                             int aNummer, int aSeiten) {
        FMachen = true;
        FSeitenzahl = aNummer;
        FSeiten = aSeiten;
        FOffen = aAnfang.Offen;
        FSchritt = aAnfang.Schritt;
        NeueSeite(aAnfang.Record);
        Weiter(aFolge, aAnfang.Schritt);
        // Just the page's size: a whole report's pages add up.
        FSeite.Elemente.squeeze();
        return FSeite;
    }

private:
    void Weiter(const QList<TFolgeSchritt> &aFolge, qsizetype aAb) {
        for (qsizetype i = aAb; i < aFolge.size() && !FFertig; ++i)
            Schritt(aFolge, i);
        if (!FFertig)
            SeiteAbgeben();
    }

    // Where a page begins in the middle of a step, placing that step again on the fresh
    // page does the same: a group start prepared on a fresh page keeps it, and a fresh
    // page takes any band.
    void Schritt(const QList<TFolgeSchritt> &aFolge, qsizetype aIndex) {
        const TFolgeSchritt &schritt = aFolge.at(aIndex);
        if (schritt.Art == TFolgeSchritt::GruppeZu) {
            FOffen.removeLast();
            return;
        }
        FSchritt = aIndex;
        if (schritt.Art == TFolgeSchritt::GruppeAuf)
            GruppeVorbereiten(aFolge, aIndex);
        if (schritt.HatBand) {
            if (FSeiteFaellig || (schritt.Hoehe > Rest() + Toleranz && !FFrisch))
                NeueSeite(schritt.Record);
            Setzen(schritt);
            if (schritt.BandArt != TBandArt::Berichtskopf)
                FInhalt = true;
        }
        if (schritt.Art == TFolgeSchritt::GruppeAuf)
            FOffen.append({FVorlage.Gruppen.at(schritt.Ebene).KopfWiederholen, &schritt});
    }

    double Rest() const { return FUnten - FY; }

    void GruppeVorbereiten(const QList<TFolgeSchritt> &aFolge, qsizetype aIndex) {
        const TFolgeSchritt &auf = aFolge.at(aIndex);
        const TBandGruppe &gruppe = FVorlage.Gruppen.at(auf.Ebene);
        // The page turns at the group's first band: a group whose bands all fail their
        // print conditions leaves no empty page behind.
        if (gruppe.NeueSeite && FInhalt) {
            FSeiteFaellig = true;
            return;
        }
        if (FFrisch)
            return;
        if (gruppe.Zusammenhalten) {
            double block = 0;
            for (qsizetype i = aIndex; i < aFolge.size(); ++i) {
                const TFolgeSchritt &s = aFolge.at(i);
                if (s.HatBand)
                    block += s.Hoehe;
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
        for (qsizetype i = aIndex; i < aFolge.size(); ++i) {
            const TFolgeSchritt &s = aFolge.at(i);
            if (s.HatBand)
                kette += s.Hoehe;
            if (s.Art != TFolgeSchritt::GruppeAuf)
                break;
        }
        if (kette > Rest() + Toleranz)
            NeueSeite(auf.Record);
    }

    double FrischerPlatz() const {
        const TBand *kopf = FVorlage.Band(TBandArt::Seitenkopf);
        return FUnten - FOben - (kopf ? kopf->Hoehe : 0);
    }

    void NeueSeite(int aRecord) {
        if (FSeiteOffen)
            SeiteAbgeben();
        if (FFertig)
            return;
        if (FAnfaenge) {
            SeitenzahlPruefen(int(FAnfaenge->size()) + 1);
            AbbruchPruefen(*FFrage, TReportStand::Seitenzaehlung, int(FAnfaenge->size()));
            FAnfaenge->append({FSchritt, aRecord, FOffen});
        }
        FSeiteOffen = true;
        FSeiteFaellig = false;
        FY = FOben;
        FInhalt = false;
        FLetzterRecord = aRecord;
        if (const TBand *kopf = FVorlage.Band(TBandArt::Seitenkopf))
            if (FSetzer.Gedruckt(*kopf, aRecord))
                SeitenbandSetzen(*kopf, aRecord);
        for (const TOffeneGruppe &gruppe : std::as_const(FOffen))
            if (gruppe.Wiederholen && gruppe.Kopf->HatBand)
                Setzen(*gruppe.Kopf);
        FFrisch = true;
    }

    void SeiteAbgeben() {
        const TBand *fuss = FVorlage.Band(TBandArt::Seitenfuss);
        if (fuss && FSetzer.Gedruckt(*fuss, FLetzterRecord)) {
            FY = FUnten;
            SeitenbandSetzen(*fuss, FLetzterRecord);
        }
        ++FSeitenzahl;
        if (!FMachen)
            return;
        for (TSeitenElement &element : FSeite.Elemente)
            TBandSetzer::SeitenzahlenEinsetzen(element.Text, FSeitenzahl, FSeiten);
        FFertig = true;
    }

    void Setzen(const TFolgeSchritt &aSchritt) {
        Ablegen(aSchritt.Hoehe, aSchritt.Record, [&] { return aSchritt.Setzen(FSetzer).Elemente; });
    }

    void SeitenbandSetzen(const TBand &aBand, int aRecord) {
        Ablegen(FSetzer.Hoehe(aBand, aRecord, 0, 0), aRecord,
                [&] { return FSetzer.Setzen(aBand, aRecord, 0, 0).Elemente; });
    }

    template <typename TElemente> void Ablegen(double aHoehe, int aRecord, TElemente aElemente) {
        if (FMachen && !FFertig)
            for (TSeitenElement &element : aElemente()) {
                // An empty text without a frame shows nothing (most grade cells of a list);
                // a long report would carry it on every line of every page.
                if (element.IstText() && element.Text.isEmpty() && !element.Rahmen)
                    continue;
                element.Rect.translate(0, FY);
                FSeite.Elemente.append(std::move(element));
            }
        FY += aHoehe;
        FFrisch = false;
        FLetzterRecord = std::max(FLetzterRecord, aRecord);
    }

    const TVorlage &FVorlage;
    const TBandSetzer &FSetzer;
    QList<TSeitenAnfang> *FAnfaenge = nullptr; // counting
    const TAbbruchFrage *FFrage = nullptr;
    bool FMachen = false; // making one page
    bool FFertig = false; // that page is complete
    int FSeiten = 0;
    TModellSeite FSeite;
    int FSeitenzahl = 0;
    qsizetype FSchritt = 0; // the step being placed
    bool FSeiteOffen = false;
    QList<TOffeneGruppe> FOffen;
    double FOben = 0;
    double FUnten = 0;
    double FY = 0;
    bool FFrisch = true;        // nothing but the page header and reprinted headers yet
    bool FInhalt = false;       // a detail or group band is on the page
    bool FSeiteFaellig = false; // a group that starts on a new page has begun
    int FLetzterRecord = -1;
};

} // namespace

TUmbruch::TUmbruch(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                   const TTextMesser &aMesser)
    : FVorlage(aVorlage), FPipeline(aPipeline), FMesser(aMesser) {}

struct TSeitenfolge::TDaten {
    TDaten(const TVorlage &aVorlage, const TReportPipeline &aPipeline, const TTextMesser &aMesser,
           const QDateTime &aJetzt, const TAbbruchFrage &aFrage)
        : Vorlage(aVorlage), Setzer(aVorlage, aPipeline, aMesser, aJetzt, VorlagePruefen(aVorlage)),
          Folge(TBandFolge::Erzeugen(aVorlage, aPipeline, Setzer, aFrage)),
          Anfaenge(TPlatzierer(aVorlage, Setzer).Zaehlen(Folge, aFrage)) {}

    const TVorlage &Vorlage;
    const TBandSetzer Setzer;
    const QList<TFolgeSchritt> Folge;
    const QList<TSeitenAnfang> Anfaenge;
};

TSeitenfolge::TSeitenfolge(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                           const TTextMesser &aMesser, const QDateTime &aJetzt,
                           const TAbbruchFrage &aFrage)
    : F(std::make_unique<TDaten>(aVorlage, aPipeline, aMesser, aJetzt, aFrage)) {}

TSeitenfolge::~TSeitenfolge() = default;

int TSeitenfolge::Anzahl() const {
    return int(F->Anfaenge.size());
}

QSizeF TSeitenfolge::Papier() const {
    return F->Vorlage.Seite.GroesseMm();
}

TModellSeite TSeitenfolge::Seite(int aSeite) const {
    return TPlatzierer(F->Vorlage, F->Setzer)
        .SeiteMachen(F->Folge, F->Anfaenge.at(aSeite), aSeite, Anzahl());
}

int TUmbruch::Seitenzahl() const {
    return TSeitenfolge(FVorlage, FPipeline, FMesser, FJetzt, FFrage).Anzahl();
}

int TUmbruch::Umbrechen(const TSeitenziel &aZiel) const {
    const TSeitenfolge seiten(FVorlage, FPipeline, FMesser, FJetzt, FFrage);
    for (int i = 0; i < seiten.Anzahl(); ++i) {
        AbbruchPruefen(FFrage, TReportStand::Seiten, i, seiten.Anzahl());
        aZiel(seiten.Seite(i));
    }
    return seiten.Anzahl();
}

TSeitenModell TUmbruch::Umbrechen() const {
    TSeitenModell modell;
    modell.Papier = FVorlage.Seite.GroesseMm();
    modell.Quer = FVorlage.Seite.Quer;
    Umbrechen([&modell](const TModellSeite &aSeite) { modell.Seiten.append(aSeite); });
    return modell;
}
