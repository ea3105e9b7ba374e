// Load and save times of grade archives of three sizes, each next to a baseline that
// does only the work no storage can avoid: inflating the members and splitting their
// text into fields, or joining the same fields, encoding and deflating them. The ratio
// to the baseline is the storage's own overhead.

#include "uBeispielGenerator.h"
#include "uEncoding.h"
#include "uErrors.h"
#include "uNoten.h"
#include "uSchueler.h"
#include "uZipArchive.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct TGroesse {
    int Schueler;
    int Kurse;
};
constexpr TGroesse Groessen[] = {{200, 15}, {2000, 150}, {10000, 750}};
// Five times the pupils may cost at most this much more: growth must stay near linear.
constexpr double WachstumGrenze = 6.0;

QTemporaryDir &Verzeichnis() {
    static QTemporaryDir verzeichnis;
    return verzeichnis;
}

QString Pfad(const QString &aName, int64_t aSchueler) {
    return Verzeichnis().filePath(u"%1%2.velt"_s.arg(aName).arg(aSchueler));
}

QString Beispiel(int64_t aSchueler) {
    return Pfad(u"Beispiel"_s, aSchueler);
}

void AlleGroessen(benchmark::internal::Benchmark *aBenchmark) {
    for (const TGroesse &g : Groessen)
        aBenchmark->Arg(g.Schueler);
    aBenchmark->Unit(benchmark::kMillisecond);
}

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

// A storage failure ends the benchmark with its message instead of the whole program.
template <typename F> void Messen(benchmark::State &aState, F aMessung) {
    try {
        aMessung();
    } catch (const EVeltarisError &e) {
        aState.SkipWithError(e.what());
    } catch (const ESilentAbort &e) {
        aState.SkipWithError(e.what());
    }
}

// What a load produced; freed outside the measured time, as freeing is no part of loading.
struct TNotenbuch {
    TNotenHeader Header;
    TSchuelerListe Schueler;
    TSortedNotenListe Noten;
};

void Laden(benchmark::State &aState) {
    Messen(aState, [&] {
        for (auto _ : aState) {
            auto buch = std::make_unique<TNotenbuch>();
            NotenLoadFromFile(Beispiel(aState.range(0)), buch->Schueler, buch->Noten, buch->Header);
            aState.PauseTiming();
            buch.reset();
            aState.ResumeTiming();
        }
    });
}

void LadenBasis(benchmark::State &aState) {
    Messen(aState, [&] {
        for (auto _ : aState)
            TabellenLesen(Beispiel(aState.range(0)),
                          [](const QString &, const QStringList &aFelder) {
                              benchmark::DoNotOptimize(aFelder.size());
                          });
    });
}

void Speichern(benchmark::State &aState) {
    Messen(aState, [&] {
        TNotenHeader header;
        TSchuelerListe schueler;
        TSortedNotenListe noten;
        NotenLoadFromFile(Beispiel(aState.range(0)), schueler, noten, header);
        for (auto _ : aState)
            NotenSaveToFile(Pfad(u"Speichern"_s, aState.range(0)), schueler, noten, header);
    });
}

void SpeichernBasis(benchmark::State &aState) {
    Messen(aState, [&] {
        std::vector<TTabelle> tabellen;
        TabellenLesen(Beispiel(aState.range(0)), [&](const QString &aName, QStringList aFelder) {
            if (tabellen.empty() || tabellen.back().Name != aName)
                tabellen.push_back({aName, {}});
            tabellen.back().Zeilen.append(std::move(aFelder));
        });
        for (auto _ : aState)
            TabellenSchreiben(Pfad(u"Basis"_s, aState.range(0)), tabellen);
    });
}

BENCHMARK(Laden)->Apply(AlleGroessen);
BENCHMARK(LadenBasis)->Apply(AlleGroessen);
BENCHMARK(Speichern)->Apply(AlleGroessen);
BENCHMARK(SpeichernBasis)->Apply(AlleGroessen);

// Shows every run as usual and keeps the times, in milliseconds, for the summary: the
// median aggregate when there are repetitions, else the median of the runs.
class TZusammenfassung : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &aRuns) override {
        ConsoleReporter::ReportRuns(aRuns);
        for (const Run &run : aRuns) {
            const std::string name = run.run_name.function_name + '/' + run.run_name.args;
            const double ms = run.GetAdjustedRealTime() * Millisekunden(run.time_unit);
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Iteration)
                FZeiten[name].push_back(ms);
            else if (run.aggregate_name == "median")
                FMediane[name] = ms;
        }
    }

    // Prints the ratios; false when growth from 2,000 to 10,000 pupils is not near linear.
    bool Ausgeben() const {
        std::printf("\n%7s %10s %10s %6s %10s %10s %6s\n", "pupils", "load ms", "base ms", "ratio",
                    "save ms", "base ms", "ratio");
        for (const TGroesse &g : Groessen) {
            const double laden = Zeit("Laden", g.Schueler);
            const double ladenBasis = Zeit("LadenBasis", g.Schueler);
            const double speichern = Zeit("Speichern", g.Schueler);
            const double speichernBasis = Zeit("SpeichernBasis", g.Schueler);
            std::printf("%7d %10.1f %10.1f %6.2f %10.1f %10.1f %6.2f\n", g.Schueler, laden,
                        ladenBasis, laden / ladenBasis, speichern, speichernBasis,
                        speichern / speichernBasis);
        }
        bool linear = true;
        for (const char *name : {"Laden", "Speichern"}) {
            const double wachstum = Zeit(name, 10000) / Zeit(name, 2000);
            if (std::isnan(wachstum)) {
                std::printf("%s 10000/2000: not measured\n", name);
                continue;
            }
            const bool ok = wachstum <= WachstumGrenze;
            linear = linear && ok;
            std::printf("%s 10000/2000: %.2fx (limit %.0fx) %s\n", name, wachstum, WachstumGrenze,
                        ok ? "ok" : "TOO SLOW");
        }
        return linear;
    }

private:
    static double Millisekunden(benchmark::TimeUnit aUnit) {
        switch (aUnit) {
        case benchmark::kNanosecond:
            return 1e-6;
        case benchmark::kMicrosecond:
            return 1e-3;
        case benchmark::kMillisecond:
            return 1.0;
        case benchmark::kSecond:
            return 1e3;
        }
        return 1.0;
    }

    // NaN for a benchmark the filter left out.
    double Zeit(const std::string &aName, int aSchueler) const {
        const std::string name = aName + '/' + std::to_string(aSchueler);
        if (const auto median = FMediane.find(name); median != FMediane.end())
            return median->second;
        const auto it = FZeiten.find(name);
        if (it == FZeiten.end())
            return std::numeric_limits<double>::quiet_NaN();
        std::vector<double> zeiten = it->second;
        std::sort(zeiten.begin(), zeiten.end());
        return zeiten[zeiten.size() / 2];
    }

    std::map<std::string, std::vector<double>> FZeiten;
    std::map<std::string, double> FMediane;
};

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!Verzeichnis().isValid()) {
        std::fprintf(stderr, "no temporary folder: %s\n",
                     Verzeichnis().errorString().toLocal8Bit().constData());
        return 1;
    }
    try {
        for (const TGroesse &g : Groessen)
            BeispielSpeichern(Beispiel(g.Schueler), {g.Schueler, g.Kurse, 1});
    } catch (const EVeltarisError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    TZusammenfassung zusammenfassung;
    benchmark::RunSpecifiedBenchmarks(&zusammenfassung);
    benchmark::Shutdown();
    return zusammenfassung.Ausgeben() ? 0 : 1;
}
