// Load and save times of grade archives of three sizes, each next to a baseline that
// does only the work no storage can avoid: inflating the members and splitting their
// text into fields, or joining the same fields, encoding and deflating them. The ratio
// to the baseline is the storage's own overhead.

#include "uBenchHelfer.h"
#include "uEncoding.h"
#include "uErrors.h"
#include "uHalde.h"
#include "uNotenbuch.h"
#include "uZipArchive.h"

#include <QList>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One member's text as lines of fields, the form the save baseline starts from.
struct TTabelle {
    QString Name;
    QList<QStringList> Zeilen;
};

// The least any reader must do: inflate and decode every member, split it into lines and
// each line into fields. aZeile gets the member's name and the fields of each line.
template <typename F> void TabellenLesen(const QString &aPfad, F aZeile) {
    const auto archive = TZipArchive::OpenForReading(aPfad);
    for (int i = 0; i < archive->MemberCount(); ++i) {
        const QString name = archive->MemberName(i);
        const QString text = DecodeText(archive->ReadMember(i), TTextEncoding::Utf8);
        for (const QString &zeile : text.split(u"\r\n"_s, Qt::SkipEmptyParts))
            aZeile(name, zeile.split(TableSeparator()));
    }
}

void TabellenSchreiben(const QString &aPfad, const std::vector<TTabelle> &aTabellen) {
    const auto archive = TZipArchive::CreateForWriting(aPfad);
    for (const TTabelle &tabelle : aTabellen) {
        QStringList zeilen;
        zeilen.reserve(tabelle.Zeilen.size());
        for (const QStringList &felder : tabelle.Zeilen)
            zeilen.append(felder.join(TableSeparator()));
        const QString crlf = u"\r\n"_s;
        archive->AddMember(tabelle.Name, EncodeText(zeilen.join(crlf) + crlf, TTextEncoding::Utf8));
    }
    archive->Commit();
}

// What a load produced is freed outside the measured time, as freeing is no part of loading.
void Laden(benchmark::State &aState) {
    Messen(aState, [&] {
        for (auto _ : aState) {
            auto buch = std::make_unique<TNotenbuch>();
            buch->Laden(BeispielArchiv(aState.range(0)));
            aState.PauseTiming();
            buch.reset();
            aState.ResumeTiming();
        }
    });
}

void LadenBasis(benchmark::State &aState) {
    Messen(aState, [&] {
        for (auto _ : aState)
            TabellenLesen(BeispielArchiv(aState.range(0)),
                          [](const QString &, const QStringList &aFelder) {
                              benchmark::DoNotOptimize(aFelder.size());
                          });
    });
}

void Speichern(benchmark::State &aState) {
    Messen(aState, [&] {
        TNotenbuch buch;
        buch.Laden(BeispielArchiv(aState.range(0)));
        for (auto _ : aState)
            buch.KopieSpeichern(BenchPfad(u"Speichern"_s, aState.range(0)));
    });
}

void SpeichernBasis(benchmark::State &aState) {
    Messen(aState, [&] {
        std::vector<TTabelle> tabellen;
        TabellenLesen(BeispielArchiv(aState.range(0)),
                      [&](const QString &aName, QStringList aFelder) {
                          if (tabellen.empty() || tabellen.back().Name != aName)
                              tabellen.push_back({aName, {}});
                          tabellen.back().Zeilen.append(std::move(aFelder));
                      });
        for (auto _ : aState)
            TabellenSchreiben(BenchPfad(u"Basis"_s, aState.range(0)), tabellen);
    });
}

BENCHMARK(Laden)->Apply(AlleGroessen);
BENCHMARK(LadenBasis)->Apply(AlleGroessen);
BENCHMARK(Speichern)->Apply(AlleGroessen);
BENCHMARK(SpeichernBasis)->Apply(AlleGroessen);

// The medians side by side with their baselines.
bool Ausgeben(const TZusammenfassung &aZ) {
    std::printf("\n%7s %10s %10s %6s %10s %10s %6s\n", "pupils", "load ms", "base ms", "ratio",
                "save ms", "base ms", "ratio");
    for (const TGroesse &g : Groessen) {
        const double laden = aZ.Zeit("Laden", g.Schueler);
        const double ladenBasis = aZ.Zeit("LadenBasis", g.Schueler);
        const double speichern = aZ.Zeit("Speichern", g.Schueler);
        const double speichernBasis = aZ.Zeit("SpeichernBasis", g.Schueler);
        std::printf("%7d %10.1f %10.1f %6.2f %10.1f %10.1f %6.2f\n", g.Schueler, laden, ladenBasis,
                    laden / ladenBasis, speichern, speichernBasis, speichern / speichernBasis);
    }
    return aZ.WachstumPruefen({"Laden", "Speichern"});
}

} // namespace

int main(int argc, char **argv) {
    HaldeEinrichten(); // as the programs do
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv) || !BeispieleSchreiben())
        return 1;
    TZusammenfassung zusammenfassung;
    benchmark::RunSpecifiedBenchmarks(&zusammenfassung);
    benchmark::Shutdown();
    return Ausgeben(zusammenfassung) ? 0 : 1;
}
