#include "uUmbruch.h"

#include "uErrors.h"
#include "uUmbruchFolge.h"

namespace {

constexpr double Toleranz = 1e-6; // mm; sums of band heights are not exact

// Every band must fit between the page header and the page footer, and so must the group
// headers printed again on each page together with a detail band; otherwise a report
// would put one record on each of thousands of overfull pages.
void SeitenplatzPruefen(const TVorlage &aVorlage) {
    const TSeiteneinrichtung &s = aVorlage.Seite;
    const double papier = s.GroesseMm().height();
    double platz = papier - s.Raender.top() - s.Raender.bottom();
    if (platz <= Toleranz)
        throw EVeltarisError(
            QStringLiteral("Auf der Seite bleibt kein Platz: Das Papier ist %1 hoch, die Ränder "
                           "oben und unten sind %2 und %3.")
                .arg(MmText(papier), MmText(s.Raender.top()), MmText(s.Raender.bottom())));
    for (TBandArt art : {TBandArt::Seitenkopf, TBandArt::Seitenfuss})
        if (const TBand *band = aVorlage.Band(art))
            platz -= band->Hoehe;
    const auto pruefen = [platz](const QString &aWas, double aHoehe) {
        if (aHoehe > platz + Toleranz)
            throw EVeltarisError(QStringLiteral("%1 %2 hoch; zwischen Seitenkopf und Seitenfuß "
                                                "ist nur %3 Platz.")
                                     .arg(aWas, MmText(aHoehe), MmText(std::max(platz, 0.0))));
    };
    for (const TBand &band : aVorlage.Baender)
        if (band.Art != TBandArt::Seitenkopf && band.Art != TBandArt::Seitenfuss)
            pruefen(QStringLiteral("Das Band „%1“ ist").arg(BandArtName(band.Art)), band.Hoehe);
    double wiederholt = 0;
    for (const TBandGruppe &gruppe : aVorlage.Gruppen) {
        for (const std::optional<TBand> *band : {&gruppe.Kopf, &gruppe.Fuss})
            if (*band)
                pruefen(QStringLiteral("Das Band „%1 %2“ ist")
                            .arg(BandArtName((*band)->Art), gruppe.Feld),
                        (*band)->Hoehe);
        if (gruppe.KopfWiederholen && gruppe.Kopf)
            wiederholt += gruppe.Kopf->Hoehe;
    }
    if (wiederholt > 0) {
        const TBand *detail = aVorlage.Band(TBandArt::Detail);
        pruefen(QStringLiteral("Die auf jeder Seite wiederholten Gruppenköpfe sind mit dem "
                               "Detailband zusammen"),
                wiederholt + (detail ? detail->Hoehe : 0));
    }
}

// The template, once its bands are known to fit the page.
const TVorlage &Geprueft(const TVorlage &aVorlage) {
    SeitenplatzPruefen(aVorlage);
    return aVorlage;
}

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

    QList<TSeitenAnfang> Zaehlen(const QList<TFolgeSchritt> &aFolge) {
        QList<TSeitenAnfang> anfaenge;
        FAnfaenge = &anfaenge;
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
            if (schritt.Hoehe > Rest() + Toleranz && !FFrisch)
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
        if (gruppe.NeueSeite && FInhalt) {
            NeueSeite(auf.Record);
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
        if (FAnfaenge)
            FAnfaenge->append({FSchritt, aRecord, FOffen});
        FSeiteOffen = true;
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
    bool FMachen = false;                      // making one page
    bool FFertig = false;                      // that page is complete
    int FSeiten = 0;
    TModellSeite FSeite;
    int FSeitenzahl = 0;
    qsizetype FSchritt = 0; // the step being placed
    bool FSeiteOffen = false;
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

struct TSeitenfolge::TDaten {
    TDaten(const TVorlage &aVorlage, const TReportPipeline &aPipeline, const TTextMesser &aMesser,
           const QDateTime &aJetzt)
        : Vorlage(Geprueft(aVorlage)), Setzer(aVorlage, aPipeline, aMesser, aJetzt),
          Folge(TBandFolge::Erzeugen(aVorlage, aPipeline, Setzer)),
          Anfaenge(TPlatzierer(aVorlage, Setzer).Zaehlen(Folge)) {}

    const TVorlage &Vorlage;
    const TBandSetzer Setzer;
    const QList<TFolgeSchritt> Folge;
    const QList<TSeitenAnfang> Anfaenge;
};

TSeitenfolge::TSeitenfolge(const TVorlage &aVorlage, const TReportPipeline &aPipeline,
                           const TTextMesser &aMesser, const QDateTime &aJetzt)
    : F(std::make_unique<TDaten>(aVorlage, aPipeline, aMesser, aJetzt)) {}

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
    return TSeitenfolge(FVorlage, FPipeline, FMesser, FJetzt).Anzahl();
}

int TUmbruch::Umbrechen(const TSeitenziel &aZiel) const {
    const TSeitenfolge seiten(FVorlage, FPipeline, FMesser, FJetzt);
    for (int i = 0; i < seiten.Anzahl(); ++i)
        aZiel(seiten.Seite(i));
    return seiten.Anzahl();
}

TSeitenModell TUmbruch::Umbrechen() const {
    TSeitenModell modell;
    modell.Papier = FVorlage.Seite.GroesseMm();
    modell.Quer = FVorlage.Seite.Quer;
    Umbrechen([&modell](const TModellSeite &aSeite) { modell.Seiten.append(aSeite); });
    return modell;
}
