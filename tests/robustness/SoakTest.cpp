// A soak: the full-screen saver driven for a while with mouse moves below the threshold,
// system settings changed through the registry, and options dialogs opened over it and
// cancelled. The class library's GDI handles, the process's windows and its private memory
// stay flat after a warm-up, and the saver writes nothing to the registry. SKYVANE_SOAK_SECONDS
// sets the length (tools/soak.sh runs it for an hour). On demand only, Skyvane.scr itself is
// soaked the same way, and so is Deepfield.scr, watched from outside (they report nothing of
// their own).
#include <gtest/gtest.h>

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <random>
#include <sstream>

#include "RobustnessSupport.h"
#include "SkyvaneRuns.h"
#include "runtime/scrb4/SysSettings.h"
#include "tests/e2e/E2eSupport.h"

namespace {

using robust::kSeed;
using robust::RawValue;

RawValue Dword(std::uint32_t value)
{
    return {REG_DWORD, {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16), std::uint8_t(value >> 24)}};
}

struct Sample {
    int gdi = 0, windows = 0;
};

// The saver's own reports ("handles gdi=N windows=M").
std::vector<Sample> Reports(const std::vector<std::string>& trace)
{
    std::vector<Sample> samples;
    for (const std::string& line : trace) {
        Sample s;
        if (std::sscanf(line.c_str(), "handles gdi=%d windows=%d", &s.gdi, &s.windows) == 2) samples.push_back(s);
    }
    return samples;
}

// A system setting changed by another program, always with a threshold beyond the moves.
void ChangeASystemSetting(std::mt19937& random)
{
    const char* names[] = {"Mouse Threshold", "Mute Sound", "Password Delay"};
    const char* name = names[random() % 3];
    const std::uint32_t value = std::string(name) == "Mouse Threshold" ? 150 + random() % 200 : random() % 2;
    robust::WriteRaw(kScreenSaversKey, name, Dword(value));
}

// A small move around the start point (500, 400): never beyond the threshold.
void MoveNearTheStart(std::mt19937& random)
{
    e2e::MovePointerTo(500 + static_cast<int>(random() % 61) - 30, 400 + static_cast<int>(random() % 61) - 30);
}

// The process's private memory (its working set where the system does not tell that).
SIZE_T PrivateBytes(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) return 0;
    return counters.PagefileUsage ? counters.PagefileUsage : counters.WorkingSetSize;
}

TEST(Soak, TheSaverRunsFlatAndWritesNothing)
{
    e2e::DebugOutputCapture capture;
    ASSERT_TRUE(capture.Ready());
    const int seconds = robust::SecondsFromEnvironment("SKYVANE_SOAK_SECONDS", 20);
    e2e::ScreenSaverSetting threshold("Mouse Threshold", 200);
    e2e::ScreenSaverSetting activeConfig("Active Config", 1);
    e2e::ScreenSaverSetting mute("Mute Sound", 0);
    e2e::ScreenSaverSetting delay("Password Delay", 60);
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Drowsel\\E2E Saver");
    e2e::MovePointerTo(500, 400);
    // Errors only: at this level the saver keeps a (hidden) trace window holding every line it
    // traced, which would grow by design with every move.
    e2e::SaverRun run(capture, "/s", e2e::Settings({"DebugLevel = dlFull", "DebugLogLevel = tlErr"}),
                      {{"SKYVANE_E2E_REPORT_HANDLES", "1"}});
    HWND saver = run.WaitForWindow("TE2eSaverForm");
    ASSERT_NE(saver, nullptr);
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, run.Id());
    ASSERT_NE(process, nullptr);

    std::mt19937 random(kSeed + 8);
    auto expected = robust::Snapshot(kScreenSaversKey);
    const DWORD start = GetTickCount(), warmUp = seconds * 1000 / 4;
    const SIZE_T memoryAtStart = PrivateBytes(process);
    SIZE_T memoryAfterWarmUp = 0, memoryPeak = 0;
    std::size_t reportsAtWarmUp = 0;
    int moves = 0, changes = 0, dialogs = 0;
    while (GetTickCount() - start < static_cast<DWORD>(seconds) * 1000) {
        ASSERT_TRUE(run.Running()) << "the saver ended during the soak";
        switch (random() % 6) {
        case 0:
            ChangeASystemSetting(random);
            expected = robust::Snapshot(kScreenSaversKey);
            ++changes;
            break;
        case 1: {
            // The options dialog over the running saver, cancelled (the values reload).
            PostMessageA(saver, WM_KEYDOWN, VK_SHIFT, 0);
            HWND dialog = run.WaitForWindow("TE2eDialog");
            ASSERT_NE(dialog, nullptr) << "no options dialog";
            Sleep(random() % 200);
            PostMessageA(dialog, WM_CLOSE, 0, 0);
            for (int i = 0; i < 200 && IsWindow(dialog); ++i) Sleep(25);
            ++dialogs;
            break;
        }
        default:
            MoveNearTheStart(random);
            ++moves;
            break;
        }
        Sleep(50);
        const SIZE_T memory = PrivateBytes(process);
        if (!memoryAfterWarmUp && GetTickCount() - start >= warmUp) {
            memoryAfterWarmUp = memory;
            reportsAtWarmUp = Reports(run.Trace()).size();
        }
        memoryPeak = std::max(memoryPeak, memory);
    }
    Sleep(1200);  // the last reports, with no dialog open
    const SIZE_T memoryAtEnd = PrivateBytes(process);
    const std::vector<Sample> reports = Reports(run.Trace());
    ASSERT_GT(reports.size(), reportsAtWarmUp + 4) << "the saver did not report its handles";
    // After the warm-up nothing grows: the fewest handles and windows (no dialog open) stay the
    // same from the first half to the second, and the most do not rise.
    const std::vector<Sample> late(reports.begin() + static_cast<std::ptrdiff_t>(reportsAtWarmUp), reports.end());
    const std::size_t half = late.size() / 2;
    auto fewest = [](auto first, auto last, int Sample::*field) {
        int least = INT_MAX;
        for (auto it = first; it != last; ++it) least = std::min(least, (*it).*field);
        return least;
    };
    auto most = [](auto first, auto last, int Sample::*field) {
        int greatest = 0;
        for (auto it = first; it != last; ++it) greatest = std::max(greatest, (*it).*field);
        return greatest;
    };
    for (int Sample::*field : {&Sample::gdi, &Sample::windows}) {
        const char* what = field == &Sample::gdi ? "GDI handles" : "windows";
        EXPECT_EQ(fewest(late.begin() + half, late.end(), field), fewest(late.begin(), late.begin() + half, field)) << what;
        EXPECT_LE(most(late.begin() + half, late.end(), field), most(late.begin(), late.begin() + half, field)) << what;
    }
    ASSERT_GT(memoryAfterWarmUp, 0u) << "the saver's memory cannot be read";
    EXPECT_LT(memoryAtEnd, memoryAfterWarmUp + 2 * 1024 * 1024) << "private memory grew";
    EXPECT_EQ(robust::Snapshot(kScreenSaversKey), expected) << "the saver wrote a system setting";
    EXPECT_TRUE(robust::Snapshot("Software\\Drowsel\\E2E Saver").empty()) << "the saver wrote a setting of its own";

    std::printf("soak: %d s, %d moves, %d setting changes, %d dialogs\n"
                "  private memory: %.1f MB at the start, %.1f MB after warm-up, %.1f MB at the end (peak %.1f MB)\n"
                "  GDI handles: %d at the first report, %d at the last (%d..%d after warm-up)\n"
                "  windows: %d at the first report, %d at the last (%d..%d after warm-up)\n",
                seconds, moves, changes, dialogs, memoryAtStart / 1048576.0, memoryAfterWarmUp / 1048576.0,
                memoryAtEnd / 1048576.0, memoryPeak / 1048576.0, reports.front().gdi, reports.back().gdi,
                fewest(late.begin(), late.end(), &Sample::gdi), most(late.begin(), late.end(), &Sample::gdi),
                reports.front().windows, reports.back().windows, fewest(late.begin(), late.end(), &Sample::windows),
                most(late.begin(), late.end(), &Sample::windows));
    PostMessageA(saver, WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(run.WaitForExit(), 0u);
    CloseHandle(process);
}

// The windows of a process, top-level and children, as any program can count them.
int WindowsOf(DWORD processId)
{
    int count = 0;
    for (HWND window : testsupport::TopLevelWindowsOf(processId)) {
        ++count;
        EnumChildWindows(
            window, [](HWND, LPARAM n) { return ++*reinterpret_cast<int*>(n), TRUE; }, reinterpret_cast<LPARAM>(&count));
    }
    return count;
}

// A shipped saver as the soak drives it: its program, its window's class, its own settings key
// and what is stored there before the run.
struct ShippedSaver {
    const char* Name;
    std::string Program;
    const char* WindowClass;
    const char* Key;
    std::vector<std::pair<const char*, RawValue>> Stored;
    const char* Cycle;  // what the run counts in its report, or null
    int CycleSeconds;
};

// The shipped saver full screen for SKYVANE_SOAK_SECONDS, with moves below the threshold and
// system settings changed by another program: its private memory and windows stay flat after a
// warm-up, it writes nothing to the registry and traces no error.
void SoakShippedSaver(const ShippedSaver& soaked)
{
    // A soak worth its time needs many cycles, more than ./test.sh can spend: tools/soak.sh runs it.
    if (!std::getenv("SKYVANE_SOAK_SECONDS")) GTEST_SKIP() << "on demand: tools/soak.sh";
    e2e::DebugOutputCapture capture;
    ASSERT_TRUE(capture.Ready());
    const int seconds = robust::SecondsFromEnvironment("SKYVANE_SOAK_SECONDS", 60);
    e2e::ScreenSaverSetting threshold("Mouse Threshold", 200);
    e2e::ScreenSaverSetting mute("Mute Sound", 0);
    e2e::ScreenSaverSetting delay("Password Delay", 60);
    RegDeleteTreeA(HKEY_CURRENT_USER, soaked.Key);
    for (const auto& [name, value] : soaked.Stored) robust::WriteRaw(soaked.Key, name, value);
    const auto ownSettings = robust::Snapshot(soaked.Key);
    e2e::MovePointerTo(500, 400);
    robust::SkyvaneRun run(capture, "/s", soaked.Program);
    HWND saver = run.WaitForWindow(soaked.WindowClass);
    ASSERT_NE(saver, nullptr);
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, run.Id());
    ASSERT_NE(process, nullptr);

    std::mt19937 random(kSeed + 12);
    auto expected = robust::Snapshot(kScreenSaversKey);
    // The warm-up: 30 s (two cycles of Skyvane's pictures), or a quarter of the run when longer.
    const DWORD start = GetTickCount(), warmUp = std::max<DWORD>(30000, seconds * 1000 / 4);
    const SIZE_T memoryAtStart = PrivateBytes(process);
    const int windowsAtStart = WindowsOf(run.Id());
    SIZE_T memoryAfterWarmUp = 0, memoryPeak = 0;
    int windowsAfterWarmUp = -1, windowsMost = 0, moves = 0, changes = 0;
    while (GetTickCount() - start < static_cast<DWORD>(seconds) * 1000) {
        ASSERT_TRUE(run.Running()) << "the saver ended during the soak";
        if (random() % 5 == 0) {
            ChangeASystemSetting(random);
            expected = robust::Snapshot(kScreenSaversKey);
            ++changes;
        } else {
            MoveNearTheStart(random);
            ++moves;
        }
        Sleep(100);
        const SIZE_T memory = PrivateBytes(process);
        const int windows = WindowsOf(run.Id());
        if (!memoryAfterWarmUp && GetTickCount() - start >= warmUp) {
            memoryAfterWarmUp = memory;
            windowsAfterWarmUp = windows;
        }
        if (memoryAfterWarmUp) windowsMost = std::max(windowsMost, windows);
        memoryPeak = std::max(memoryPeak, memory);
    }
    const SIZE_T memoryAtEnd = PrivateBytes(process);
    const int windowsAtEnd = WindowsOf(run.Id());
    ASSERT_GT(memoryAfterWarmUp, 0u) << "the run was shorter than its warm-up";
    EXPECT_LT(memoryAtEnd, memoryAfterWarmUp + 2 * 1024 * 1024) << "private memory grew";
    EXPECT_EQ(windowsMost, windowsAfterWarmUp) << "windows grew";
    EXPECT_EQ(robust::Snapshot(kScreenSaversKey), expected) << "the saver wrote a system setting";
    EXPECT_EQ(robust::Snapshot(soaked.Key), ownSettings) << "the saver wrote a setting of its own";
    for (const std::string& line : run.Trace()) ADD_FAILURE() << "an error line: " << line;

    std::printf("%s soak: %d s", soaked.Name, seconds);
    if (soaked.Cycle) std::printf(" (%d %s)", seconds / soaked.CycleSeconds, soaked.Cycle);
    std::printf(", %d moves, %d setting changes\n"
                "  private memory: %.1f MB at the start, %.1f MB after warm-up, %.1f MB at the end (peak %.1f MB)\n"
                "  windows: %d at the start, %d after warm-up, %d at the end\n",
                moves, changes, memoryAtStart / 1048576.0, memoryAfterWarmUp / 1048576.0, memoryAtEnd / 1048576.0,
                memoryPeak / 1048576.0, windowsAtStart, windowsAfterWarmUp, windowsAtEnd);
    PostMessageA(saver, WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(run.WaitForExit(), 0u);
    CloseHandle(process);
    RegDeleteTreeA(HKEY_CURRENT_USER, soaked.Key);
}

TEST(Soak, SkyvaneRunsFlatAndWritesNothing)
{
    // Its fifteen pictures in turn, a cycle in 15 s.
    SoakShippedSaver({"Skyvane", robust::SkyvanePath(), "TSaverForm", robust::kSkyvaneKey,
                      {{"ImgSpeed", Dword(1)}}, "picture cycles", 15});
}

TEST(Soak, DeepfieldRunsFlatAndWritesNothing)
{
    // The most stars, with trails, as crosses: the most pixels a step lights and darkens.
    SoakShippedSaver({"Deepfield", testsupport::ProgramFolder() + "\\Deepfield.scr", "TDeepfieldForm",
                      "Software\\Drowsel\\Deepfield",
                      {{"StarCount", Dword(2000)}, {"Trails", Dword(1)}, {"StarShape", RawValue{REG_SZ, {'2', 0}}}},
                      nullptr, 0});
}

}  // namespace
