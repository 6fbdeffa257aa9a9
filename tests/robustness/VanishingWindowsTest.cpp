// Windows that go away under the saver: the window its options dialog or password change sits
// over, and the host of its preview, destroyed at random moments after the start. The process
// ends once, cleanly (exit code 0), with no window of it left.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>

#include "RobustnessSupport.h"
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
