#pragma once
// A small timing harness for the benchmarks: each iteration times its own work with a
// stopwatch on the performance counter (set-up and clean-up stay outside), a few warm-up
// runs are thrown away, and the measured runs are summed up by their median and minimum.

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <windows.h>

// Times the part of an iteration between Start and Stop; Start again adds to it.
class TStopwatch {
public:
    void Start();
    void Stop();
    double Milliseconds() const;
    bool Used() const { return FUsed; }

private:
    LARGE_INTEGER FStarted{};
    LONGLONG FTicks = 0;
    bool FRunning = false;
    bool FUsed = false;
};

struct TRepeat {
    int WarmUp;
    int Iterations;
};

struct TBenchResult {
    std::string Name;
    int Iterations = 0;  // measured runs that completed
    double MedianMs = 0;
    double MinMs = 0;
    std::size_t PeakBytes = 0;  // 0: no memory figure for this one
    std::string Note;
    std::string Error;  // why the benchmark stopped early; empty when it ran through
};

// Runs `iteration` repeat.WarmUp times unmeasured, then repeat.Iterations times. An
// exception ends the benchmark; the result then says what failed and counts the runs before.
TBenchResult Measure(const std::string& name, TRepeat repeat, const std::function<void(TStopwatch&)>& iteration);

double Median(std::vector<double> values);

// The results as a table of fixed-width columns.
void PrintTable(const std::vector<TBenchResult>& results, std::FILE* out);
