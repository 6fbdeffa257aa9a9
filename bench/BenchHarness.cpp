/*
 * Times benchmark iterations and prints their summary. Measure hands each run a fresh stopwatch,
 * collects the times after the warm-up and reduces them to median and minimum; PrintTable formats
 * the finished results.
 */
#include "bench/BenchHarness.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace {

double TicksToMilliseconds(LONGLONG ticks)
{
    // The counter's frequency is fixed while the system runs, so one query is enough.
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    return static_cast<double>(ticks) * 1000.0 / frequency;
}

}  // namespace

void TStopwatch::Start()
{
    QueryPerformanceCounter(&FStarted);
    FRunning = true;
    FUsed = true;
}

void TStopwatch::Stop()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // A Stop without a running Start adds nothing. A second Start without a Stop moves the
    // starting point and drops the time in between.
    if (FRunning) FTicks += now.QuadPart - FStarted.QuadPart;
    FRunning = false;
}

double TStopwatch::Milliseconds() const { return TicksToMilliseconds(FTicks); }

double Median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // An even count averages the two middle values: 1, 2, 3, 4 gives 2.5.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

TBenchResult Measure(const std::string& name, TRepeat repeat, const std::function<void(TStopwatch&)>& iteration)
{
    TBenchResult result;
    result.Name = name;
    std::vector<double> times;
    try {
        for (int run = 0; run < repeat.WarmUp + repeat.Iterations; ++run) {
            TStopwatch stopwatch;
            iteration(stopwatch);
            // Catches an iteration that forgot to call Start, which would otherwise count as 0 ms.
            if (!stopwatch.Used()) throw std::logic_error("the iteration did not start its stopwatch");
            if (run >= repeat.WarmUp) times.push_back(stopwatch.Milliseconds());
        }
    } catch (const std::exception& e) {
        result.Error = e.what();
    }
    // Runs finished before an exception still count: with 2 warm-ups and a failure in the sixth
    // run, 3 times remain.
    result.Iterations = static_cast<int>(times.size());
    result.MedianMs = Median(times);
    result.MinMs = times.empty() ? 0 : *std::min_element(times.begin(), times.end());
    return result;
}

void PrintTable(const std::vector<TBenchResult>& results, std::FILE* out)
{
    std::fprintf(out, "%-44s %6s %11s %11s %10s  %s\n", "benchmark", "iter", "median ms", "min ms", "memory MB",
                 "note");
    for (const TBenchResult& r : results) {
        char memory[32] = "-";
        if (r.PeakBytes) std::snprintf(memory, sizeof memory, "%.1f", r.PeakBytes / (1024.0 * 1024.0));
        // The temporary FAILED string lives until fprintf returns, so its pointer stays valid. An
        // error takes the place of the note.
        std::fprintf(out, "%-44s %6d %11.2f %11.2f %10s  %s\n", r.Name.c_str(), r.Iterations, r.MedianMs, r.MinMs,
                     memory, r.Error.empty() ? r.Note.c_str() : ("FAILED: " + r.Error).c_str());
    }
    std::fflush(out);
}
