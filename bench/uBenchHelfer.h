#pragma once

// What every benchmark here shares: the three sizes of sample grade books, their archives
// in a temporary folder, error handling inside a benchmark, and a reporter that keeps
// the median of each benchmark for the summary table and the growth check.

#include "uErrors.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

struct TGroesse {
    int Schueler;
    int Kurse;
};
inline constexpr TGroesse Groessen[] = {{200, 15}, {2000, 150}, {10000, 750}};
// Five times the pupils may cost at most this much more: growth must stay near linear.
inline constexpr double WachstumGrenze = 6.0;

// A file of this name and size in the run's temporary folder.
QString BenchPfad(const QString &aName, int64_t aSchueler);
// The sample archive of that size (sample generator, seed 1).
QString BeispielArchiv(int64_t aSchueler);
// Writes the three sample archives; false (with a message on stderr) when that fails.
bool BeispieleSchreiben();

void AlleGroessen(benchmark::internal::Benchmark *aBenchmark);

// A failure ends the benchmark with its message instead of the whole program.
template <typename F> void Messen(benchmark::State &aState, F aMessung) {
    try {
        aMessung();
    } catch (const EVeltarisError &e) {
        aState.SkipWithError(e.what());
    } catch (const ESilentAbort &e) {
        aState.SkipWithError(e.what());
    }
}

// Shows every run as usual and keeps the times, in milliseconds: the median aggregate when
// there are repetitions, else the median of the runs.
class TZusammenfassung : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &aRuns) override;

    // NaN for a benchmark the filter left out. aName is the name before the size argument.
    double Zeit(const std::string &aName, int aSchueler) const;
    // Prints the growth from 2,000 to 10,000 pupils of each; false when one exceeds the limit.
    bool WachstumPruefen(const std::vector<std::string> &aNamen) const;

private:
    std::map<std::string, std::vector<double>> FZeiten;
    std::map<std::string, double> FMediane;
};
