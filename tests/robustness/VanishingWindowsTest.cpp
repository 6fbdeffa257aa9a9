// Windows that go away under the saver: the window its options dialog or password change sits
// over, the host of its preview, and its own window (the full-screen saver, the options
// dialog), destroyed at random moments after the start. The process ends once, cleanly (exit
// code 0), with no window of it left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

#include "RobustnessSupport.h"
#include "SkyvaneRuns.h"
#include "tests/e2e/E2eSupport.h"

namespace {

using robust::kSeed;

class VanishingWindows : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(capture.Ready()); }
    e2e::DebugOutputCapture capture;
};

struct Vanishing {
    const char* switchText;  // followed by the host window's number
    const char* window;      // the class of the window the mode shows, or null
};

TEST_F(VanishingWindows, AParentOrHostDestroyedAtAnyMomentEndsTheRunCleanly)
{
    const Vanishing cases[] = {{"/c:", "TE2eDialog"}, {"/a ", "TE2eDialog"}, {"/p ", nullptr}};
    std::mt19937 random(kSeed + 6);
    const int rounds = robust::Scaled(4);
    int runs = 0, endedWithParent = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const Vanishing& c : cases) {
            auto host = std::make_unique<e2e::ForeignWindow>(RECT{100, 100, 500, 400});
            const DWORD delay = random() % 600;
            SCOPED_TRACE(std::string(c.switchText) + " host destroyed after " + std::to_string(delay) + " ms");
            e2e::SaverRun run(capture, c.switchText + host->Number());
            Sleep(delay);
            host.reset();
            ++runs;
            // Either the run ends with its parent, or its dialog stays usable and ends it.
            DWORD code = run.WaitForExit(5000);
            if (code == STILL_ACTIVE && c.window) {
                HWND dialog = run.WaitForWindow(c.window);
                ASSERT_NE(dialog, nullptr) << "neither ended nor showed its dialog";
                PostMessageA(dialog, WM_CLOSE, 0, 0);
                code = run.WaitForExit();
            } else {
                ++endedWithParent;
            }
            ASSERT_EQ(code, 0u) << "the run crashed or hung";
            EXPECT_TRUE(run.Windows().empty()) << "windows left behind";
        }
    }
    std::printf("vanishing parents and hosts: %d runs (%d ended with their window)\n", runs, endedWithParent);
}

}  // namespace

namespace {

struct OwnWindow {
    const char* what;
    bool skyvane;           // Skyvane.scr, else the test saver
    const char* arguments;
    const char* window;     // the class of the window destroyed
    const char* level;      // the test saver's debug level
};

TEST_F(VanishingWindows, TheSaversOwnWindowDestroyedFromOutsideEndsTheRunOnceAndCleanly)
{
    const OwnWindow cases[] = {
        // The compact level does not close on losing the activation: the window stays until
        // it is destroyed.
        {"test saver, compact full screen", false, "/s", "TE2eSaverForm", "dlCompact"},
        // At the release level the adoption itself takes the activation and closes it first.
        {"test saver, full screen", false, "/s", "TE2eSaverForm", "dlRelease"},
        {"test saver, options dialog", false, "/c", "TE2eDialog", "dlRelease"},
        {"Skyvane, full screen", true, "/s", "TSaverForm", nullptr},
        {"Skyvane, options dialog", true, "/c", "TConfigForm", nullptr},
    };
    std::mt19937 random(kSeed + 9);
    const int rounds = robust::Scaled(2);
    for (int round = 0; round < rounds; ++round) {
        for (const OwnWindow& c : cases) {
            const DWORD delay = random() % 800;
            SCOPED_TRACE(std::string(c.what) + ", destroyed " + std::to_string(delay) + " ms after it showed");
            std::unique_ptr<e2e::SaverRun> saver;
            std::unique_ptr<robust::SkyvaneRun> skyvane;
            if (c.skyvane)
                skyvane = std::make_unique<robust::SkyvaneRun>(capture, c.arguments);
            else
                saver = std::make_unique<e2e::SaverRun>(capture, c.arguments,
                                                        e2e::Settings({std::string("DebugLevel = ") + c.level}));
            HWND window = c.skyvane ? skyvane->WaitForWindow(c.window) : saver->WaitForWindow(c.window);
            ASSERT_NE(window, nullptr) << "the window never showed";
            Sleep(delay);
            ASSERT_TRUE(robust::DestroyFromOutside(window)) << "the window survived";
            const DWORD code = c.skyvane ? skyvane->WaitForExit(15000) : saver->WaitForExit(15000);
            EXPECT_EQ(code, 0u) << (code == STILL_ACTIVE ? "the run went on without its window" : "the run crashed");
            const std::vector<HWND> left = c.skyvane ? skyvane->Windows() : saver->Windows();
            EXPECT_TRUE(left.empty()) << "windows left behind";
            const std::vector<std::string> trace = c.skyvane ? skyvane->Trace() : saver->Trace();
            if (!c.skyvane) {
                EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string("E2eSaverForm freed")),
                          c.window == std::string("TE2eSaverForm") ? 1 : 0)
                    << "the saver window must go exactly once";
                if (c.level == std::string("dlCompact")) {
                    EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string("got the saClose at last...")), 0)
                        << "it closed by itself before it was destroyed";
                }
            }
        }
    }
}

}  // namespace
