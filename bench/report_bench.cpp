// Times printing the shipped "Kursliste" template on sample grade books: the preview up to
// its first page, and the three stages of the PDF: filling the print buffer, paginating
// with the PDF's metrics, and writing the whole file (which paginates again, then paints).

#include "uBenchHelfer.h"
#include "uDruckQuelle.h"
#include "uDruckdaten.h"
#include "uErrors.h"
#include "uHalde.h"
#include "uNotenbuch.h"
#include "uPdfAusgabe.h"
#include "uUmbruch.h"
#include "uVorlageLeser.h"
#include "uVorschau.h"
#include "uZensuren.h"

#include <QApplication>
#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Loaded once from the sample archives before any measurement.
std::map<int64_t, std::unique_ptr<TNotenbuch>> &Buecher() {
    static std::map<int64_t, std::unique_ptr<TNotenbuch>> buecher;
    return buecher;
}

const TVorlage &Vorlage() {
    static const TVorlage vorlage =
        TVorlageLeser::Laden(QStringLiteral(VELTARIS_QUELLEN "/resources/Formulare/Kursliste.rtn"));
    return vorlage;
}

TDruckQuelle Quelle(int64_t aSchueler) {
    const TNotenbuch &buch = *Buecher().at(aSchueler);
    return TDruckQuelle(buch.Header(), buch.Schueler(), buch.Noten());
}

void Fuellen(benchmark::State &aState) {
    Messen(aState, [&] {
        TDruckdaten daten;
        const TDruckQuelle quelle = Quelle(aState.range(0));
        int zeilen = 0;
        for (auto _ : aState) {
            daten.ZeilenErzeugen(Vorlage().Pipeline, quelle);
            // The lines are sorted when first read: part of every fill.
            zeilen = daten.Pipeline(Vorlage().Pipeline)->RecordCount();
        }
        aState.counters["Zeilen"] = zeilen;
    });
}

void Umbrechen(benchmark::State &aState) {
    Messen(aState, [&] {
        TDruckdaten daten;
        daten.ZeilenErzeugen(Vorlage().Pipeline, Quelle(aState.range(0)));
        // Measured on the device the PDF output paints on, as TPdfAusgabe does.
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&puffer);
        pdf.setResolution(TPdfAusgabe::Aufloesung);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                                      QPageLayout::Millimeter));
        const TGeraeteMesser messer(&pdf);
        const TUmbruch umbruch(Vorlage(), *daten.Pipeline(Vorlage().Pipeline), messer);
        // Every page made and let go again, as the PDF takes them before painting.
        int seiten = 0;
        for (auto _ : aState) {
            seiten = umbruch.Umbrechen([](const TModellSeite &aSeite) {
                benchmark::DoNotOptimize(aSeite.Elemente.size());
            });
        }
        aState.counters["Seiten"] = double(seiten);
    });
}

void Schreiben(benchmark::State &aState) {
    Messen(aState, [&] {
        TDruckdaten daten;
        daten.ZeilenErzeugen(Vorlage().Pipeline, Quelle(aState.range(0)));
        const QString datei = BenchPfad(u"Kursliste"_s, aState.range(0)) + u".pdf"_s;
        int seiten = 0;
        for (auto _ : aState)
            seiten = TPdfAusgabe::Schreiben(Vorlage(), *daten.Pipeline(Vorlage().Pipeline), datei);
        aState.counters["Seiten"] = double(seiten);
    });
}

// What a teacher waits for after "erst Vorschau": the fill, the layout and the preview
// window with its first page painted.
void Vorschau(benchmark::State &aState) {
    Messen(aState, [&] {
        const TDruckQuelle quelle = Quelle(aState.range(0));
        for (auto _ : aState) {
            TDruckdaten daten;
            daten.ZeilenErzeugen(Vorlage().Pipeline, quelle);
            const TVorschau vorschau(Vorlage(), *daten.Pipeline(Vorlage().Pipeline), {});
            benchmark::DoNotOptimize(vorschau.SeitenBild());
        }
    });
}

} // namespace

BENCHMARK(Vorschau)->Apply(AlleGroessen);
BENCHMARK(Fuellen)->Apply(AlleGroessen);
BENCHMARK(Umbrechen)->Apply(AlleGroessen);
BENCHMARK(Schreiben)->Apply(AlleGroessen);

int main(int argc, char **argv) {
    HaldeEinrichten(); // as the programs do
    // Fonts and the PDF device need a GUI application, but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!BeispieleSchreiben())
        return 1;
    try {
        NotenlisteAufbauen(true, false);
        Vorlage();
        for (const TGroesse &g : Groessen) {
            auto buch = std::make_unique<TNotenbuch>();
            buch->Laden(BeispielArchiv(g.Schueler));
            Buecher()[g.Schueler] = std::move(buch);
        }
    } catch (const EVeltarisError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
