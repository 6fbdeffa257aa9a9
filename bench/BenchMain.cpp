// The benchmark program: runs the groups named on the command line (all without arguments)
// with an initialised application and prints a table of the results.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "bench/Benchmarks.h"
#include "classlib/controls/Application.h"

int ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN); }
int ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN); }

void PumpMessages() { Application->ProcessMessages(); }

namespace {

// Name is matched against the arguments and also labels the failure row when Run throws.
struct TGroup {
    const char* Name;
    std::vector<TBenchResult> (*Run)();
};

// Start-up first, while this program has no windows that could keep the focus from the saver.
const TGroup kGroups[] = {
    {"startup", StartupBenchmarks},
    {"picture", PictureBenchmarks},
    {"frame", FrameBenchmarks},
    {"field", FieldBenchmarks},
    {"dialog", DialogBenchmarks},
};

// An exact, case-sensitive match with one argument is enough, so a name given twice still runs its
// group once.
bool Chosen(const TGroup& group, int argc, char** argv)
{
    if (argc < 2) return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], group.Name) == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    // Names are checked before the application is initialised: with "frame feild" the program
    // returns 2 and not even frame runs. The list in the message is written by hand and has to
    // follow kGroups.
    for (int i = 1; i < argc; ++i) {
        const bool known = std::any_of(std::begin(kGroups), std::end(kGroups),
                                       [&](const TGroup& g) { return std::strcmp(argv[i], g.Name) == 0; });
        if (!known) {
            std::fprintf(stderr, "unknown benchmark '%s' (startup, picture, frame, field, dialog)\n", argv[i]);
            return 2;
        }
    }
    Application->Initialize();
    Application->SetTitle("Skyvane benchmarks");
    std::vector<TBenchResult> results;
    bool failed = false;
    // The table sets the order, not the arguments: "dialog startup" still runs startup first.
    for (const TGroup& group : kGroups) {
        if (!Chosen(group, argc, argv)) continue;
        std::fprintf(stderr, "running %s...\n", group.Name);
        std::vector<TBenchResult> groupResults;
        // Measure reports an exception from an iteration in its result; this catches what a group
        // throws outside it, such as in its set-up. Results that group had gathered are lost, one
        // row under its name replaces them, and the next groups still run.
        try {
            groupResults = group.Run();
        } catch (const std::exception& e) {
            TBenchResult failure;
            failure.Name = group.Name;
            failure.Error = e.what();
            groupResults.push_back(failure);
        }
        for (TBenchResult& result : groupResults) {
            // Error has to be read before the move below empties the result.
            failed |= !result.Error.empty();
            results.push_back(std::move(result));
        }
    }
    std::printf("screen %dx%d\n", ScreenWidth(), ScreenHeight());
    PrintTable(results, stdout);
    DoneApplication();
    return failed ? 1 : 0;
}
