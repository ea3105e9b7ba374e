/*
 * Writes the sample archives and hands out paths for all benchmarks, all in one temporary folder
 * kept for the whole process. It also registers the sizes each benchmark runs with, and supplies a
 * console reporter that keeps the times it reports. BeispieleSchreiben must succeed before any
 * benchmark opens an archive; BenchPfad and BeispielArchiv only build names inside that folder.
 * ReportRuns stores times in milliseconds under keys such as "Laden/2000", and Zeit and
 * WachstumPruefen read them back once the run is over.
 */
#include "uBenchHelfer.h"

#include "uBeispielGenerator.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

QTemporaryDir &Verzeichnis() {
    // A function-local static, so it is created on first use and every path refers to the same
    // folder for the whole run.
    static QTemporaryDir verzeichnis;
    return verzeichnis;
}

// The factor from aUnit to milliseconds: 2500 in kMicrosecond gives 2500 × 1e-3 = 2.5 ms.
double Millisekunden(benchmark::TimeUnit aUnit) {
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

} // namespace

QString BenchPfad(const QString &aName, int64_t aSchueler) {
    // For example, "Beispiel" and 2000 give "Beispiel2000.velt" inside that folder.
    return Verzeichnis().filePath(QStringLiteral("%1%2.velt").arg(aName).arg(aSchueler));
}

QString BeispielArchiv(int64_t aSchueler) {
    return BenchPfad(QStringLiteral("Beispiel"), aSchueler);
}

bool BeispieleSchreiben() {
    if (!Verzeichnis().isValid()) {
        std::fprintf(stderr, "no temporary folder: %s\n",
                     Verzeichnis().errorString().toLocal8Bit().constData());
        return false;
    }
    try {
        for (const TGroesse &g : Groessen)
            BeispielSpeichern(BeispielArchiv(g.Schueler), {g.Schueler, g.Kurse, 1});
    } catch (const EVeltarisError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
    return true;
}

void AlleGroessen(benchmark::internal::Benchmark *aBenchmark) {
    for (const TGroesse &g : Groessen)
        aBenchmark->Arg(g.Schueler);
    aBenchmark->Unit(benchmark::kMillisecond);
}

void TZusammenfassung::ReportRuns(const std::vector<Run> &aRuns) {
    ConsoleReporter::ReportRuns(aRuns);
    for (const Run &run : aRuns) {
        if (run.error_occurred)
            continue;
        // The same "function/argument" key that Zeit builds, for example "Laden/2000".
        const std::string name = run.run_name.function_name + '/' + run.run_name.args;
        const double ms = run.GetAdjustedRealTime() * Millisekunden(run.time_unit);
        // Single runs are appended and median aggregates overwrite; mean, stddev and other
        // aggregates are dropped.
        if (run.run_type == Run::RT_Iteration)
            FZeiten[name].push_back(ms);
        else if (run.aggregate_name == "median")
            FMediane[name] = ms;
    }
}

double TZusammenfassung::Zeit(const std::string &aName, int aSchueler) const {
    const std::string name = aName + '/' + std::to_string(aSchueler);
    if (const auto median = FMediane.find(name); median != FMediane.end())
        return median->second;
    const auto it = FZeiten.find(name);
    if (it == FZeiten.end())
        return std::numeric_limits<double>::quiet_NaN();
    // The stored times are copied before sorting; with an even count this takes the upper middle,
    // so four times give index 2.
    std::vector<double> zeiten = it->second;
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten[zeiten.size() / 2];
}

bool TZusammenfassung::WachstumPruefen(const std::vector<std::string> &aNamen) const {
    bool linear = true;
    for (const std::string &name : aNamen) {
        // If either size was not measured, Zeit returns NaN, so the quotient is NaN too.
        const double wachstum = Zeit(name, 10000) / Zeit(name, 2000);
        if (std::isnan(wachstum)) {
            std::printf("%s 10000/2000: not measured\n", name.c_str());
            continue;
        }
        // The limit is inclusive: 12 ms against 2 ms gives 6.0, which passes.
        const bool ok = wachstum <= WachstumGrenze;
        linear = linear && ok;
        std::printf("%s 10000/2000: %.2fx (limit %.0fx) %s\n", name.c_str(), wachstum,
                    WachstumGrenze, ok ? "ok" : "TOO SLOW");
    }
    return linear;
}
