// Saver start-up: the test saver (a saver built on the runtime, as the application is)
// started with /s as a separate process, timed until its full-screen window is visible,
// then ended with a key as a user would. Its peak working set is taken before the key.
#include "bench/Benchmarks.h"

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "tests/e2e/E2eSupport.h"
#include "tests/support/Processes.h"

namespace {

constexpr const char* kSaverWindowClass = "TE2eSaverForm";

// The saver's visible window of that class; null when none shows within 20 s or the process ends.
HWND WaitForVisibleWindow(const testsupport::HelperProcess& saver)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline && saver.Running()) {
        for (HWND window : testsupport::TopLevelWindowsOf(saver.Id()))
            if (IsWindowVisible(window) && testsupport::WindowClassName(window) == kSaverWindowClass) return window;
        Sleep(1);
    }
    return nullptr;
}

std::size_t PeakWorkingSet(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters))
        throw std::runtime_error("GetProcessMemoryInfo failed: error " + std::to_string(GetLastError()));
    return counters.PeakWorkingSetSize;
}

}  // namespace

std::vector<TBenchResult> StartupBenchmarks()
{
    std::size_t peak = 0;
    TBenchResult result = Measure("saver start-up: E2eSaver.scr /s to window", {1, 7}, [&](TStopwatch& watch) {
        watch.Start();
        testsupport::HelperProcess saver(e2e::SaverPath(), "/s");
        const HWND window = WaitForVisibleWindow(saver);
        watch.Stop();
        if (!window) throw std::runtime_error("the saver showed no full-screen window");
        Sleep(500);  // painted and settled: what it holds while it runs
        peak = std::max(peak, PeakWorkingSet(saver.Handle()));
        e2e::PressKey(VK_SPACE);
        if (saver.WaitForExit(10000) == STILL_ACTIVE) throw std::runtime_error("the saver did not end at a key");
    });
    result.PeakBytes = peak;
    result.Note = "memory: largest peak working set";
    return {result};
}
