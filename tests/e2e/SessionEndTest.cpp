// The end of the user's session while a saver runs: the saver never holds up log-off or
// shutdown, and when the session does end, its run ends in order.
#include <gtest/gtest.h>

#include "E2eSupport.h"

namespace e2e {
namespace {

class SessionEnd : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(capture.Ready()); }
    DebugOutputCapture capture;
};

struct SessionCase {
    const char* arguments;
    const char* window;  // the class of the window the mode shows
};

TEST_F(SessionEnd, ARunningSaverLetsTheSessionEndAndEndsWithIt)
{
    const SessionCase cases[] = {{"/s", "TE2eSaverForm"}, {"", "TE2eDialog"}, {"/a", "TE2eDialog"}};
    for (const SessionCase& c : cases) {
        SCOPED_TRACE(c.arguments);
        SaverRun run(capture, c.arguments, Settings({"DebugLevel = dlFull"}));
        ASSERT_NE(run.WaitForWindow(c.window), nullptr);
        // The system asks every top-level window, hidden ones included.
        const std::vector<HWND> windows = run.Windows();
        ASSERT_GE(windows.size(), 3u) << "the application's, the control's and the mode's";
        for (HWND window : windows) {
            DWORD_PTR answer = 0;
            ASSERT_NE(SendMessageTimeoutA(window, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer), 0);
            EXPECT_NE(answer, 0u) << testsupport::WindowClassName(window) << " would hold up the end of the session";
        }
        EXPECT_TRUE(run.Running()) << "the query alone ends nothing";
        for (HWND window : windows) {
            DWORD_PTR answer = 0;
            SendMessageTimeoutA(window, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 10000, &answer);
        }
        EXPECT_EQ(run.WaitForExit(), 0u);
    }
}

}  // namespace
}  // namespace e2e
