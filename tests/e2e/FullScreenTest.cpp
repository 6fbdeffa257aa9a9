// The full-screen saver (the s switch) as the user meets it: how it covers the screen at each
// debug level, and which of the user's movements end it.
#include <gtest/gtest.h>

#include "E2eSupport.h"

namespace e2e {
namespace {

class FullScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(capture.Ready());
        MovePointerTo(500, 400);
    }

    // Starts the saver and waits until its window is up and has taken its start position.
    HWND Start(SaverRun& run)
    {
        HWND saver = run.WaitForWindow("TE2eSaverForm");
        if (saver) Sleep(300);
        return saver;
    }

    DebugOutputCapture capture;
};

struct DebugLevelCase {
    const char* level;
    bool bordered;
    int width, height;  // on the test display of 1024 x 768
    bool topmost;
    bool saverRunning;  // the system is told that a screen saver runs
};

// The system's "screen saver running" flag as Wine keeps it: in the registry, under the
// key of the parameters set for the session only ("1" or "0"; empty while never set).
std::string ScreenSaverRunningFlag()
{
    char text[16] = {};
    DWORD size = sizeof text - 1;
    if (RegGetValueA(HKEY_CURRENT_USER, "Software\\Wine\\Temporary System Parameters\\Control Panel\\Desktop",
                     "WINE_ScreenSaverRunning", RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return {};
    return text;
}

TEST_F(FullScreen, EachDebugLevelShowsTheSaverItsOwnWay)
{
    const DebugLevelCase cases[] = {
        {"dlCompact", true, 256, 192, false, false},
        {"dlFull", false, 1024, 768, false, false},
        {"dlFullTopmost", false, 1024, 768, true, false},
        {"dlRelease", false, 1024, 768, true, true},
    };
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
    for (const DebugLevelCase& c : cases) {
        SCOPED_TRACE(c.level);
        SaverRun run(capture, "/s", Settings({std::string("DebugLevel = ") + c.level}));
        HWND saver = Start(run);
        ASSERT_NE(saver, nullptr);

        const RECT r = WindowRect(saver);
        EXPECT_EQ(r.right - r.left, c.width);
        EXPECT_EQ(r.bottom - r.top, c.height);
        if (!c.bordered) {
            EXPECT_EQ(r.left, 0);
            EXPECT_EQ(r.top, 0);
        }
        EXPECT_EQ((Style(saver) & WS_CAPTION) == WS_CAPTION, c.bordered);
        EXPECT_EQ((Style(saver) & WS_POPUP) != 0, !c.bordered);
        EXPECT_EQ((ExStyle(saver) & WS_EX_TOPMOST) != 0, c.topmost);
        EXPECT_EQ(ScreenSaverRunningFlag() == "1", c.saverRunning) << "flag: " << ScreenSaverRunningFlag();

        // The application's own window stays hidden and off the taskbar. (Whether it is made
        // topmost with the saver cannot be seen here: Wine leaves a hidden window as it is.)
        HWND application = nullptr;
        for (HWND window : run.Windows())
            if (testsupport::WindowClassName(window) == "TApplication") application = window;
        ASSERT_NE(application, nullptr);
        EXPECT_FALSE(IsWindowVisible(application));
        EXPECT_NE(ExStyle(application) & WS_EX_TOOLWINDOW, 0);
        EXPECT_EQ(ExStyle(application) & WS_EX_APPWINDOW, 0);

        const std::string start = run.WaitForTraceStarting("====== NEW RUN EXECUTING ===== ");
        EXPECT_EQ(start.rfind("====== NEW RUN EXECUTING ===== " + run.CommandLine() + " time=", 0), 0u) << start;
        EXPECT_TRUE(run.WaitForTrace("Perfom full"));

        PressKey('A');
        EXPECT_EQ(run.WaitForExit(), 0u);
        EXPECT_NE(ScreenSaverRunningFlag(), "1") << "the flag is cleared when the saver ends";
    }
}

TEST_F(FullScreen, WithoutAnActiveConfigurationClassTheUserIsToldAndTheSaverGoesOn)
{
    ScreenSaverSetting activeConfig("Active Config", 1);
    SaverRun run(capture, "/s", Settings({"DebugLevel = dlFull", "FormActiveConfig.FormClassName = 'TNoSuchDialog'"}));
    ASSERT_NE(Start(run), nullptr);
    PressKey(VK_SHIFT);
    HWND box = run.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    const MessageBoxTexts shown = ReadMessageBox(box);
    EXPECT_EQ(shown.caption, "Screen saver");
    EXPECT_EQ(shown.text, "This screen saver has no settings to configure");
    PressButton(box, IDOK);
    EXPECT_TRUE(run.WaitForTrace("Perform Config (active)"));
    Sleep(500);
    EXPECT_TRUE(run.Running()) << "the saver goes on after the box";
    PressKey(VK_SPACE);
    EXPECT_EQ(run.WaitForExit(), 0u);
}

TEST_F(FullScreen, OnlyAMovementBeyondTheThresholdEndsIt)
{
    ScreenSaverSetting threshold("Mouse Threshold", 100);
    SaverRun run(capture, "/s", Settings({"DebugLevel = dlFull"}));
    ASSERT_NE(Start(run), nullptr);

    // The first movement the saver examines is swallowed; small ones after it do not count.
    for (int x : {530, 560, 530, 560}) MovePointerTo(x, 400);
    EXPECT_TRUE(run.WaitForTrace("Mouse movement, but it wasn't enough to be a problem."));
    Sleep(300);
    EXPECT_TRUE(run.Running());

    MovePointerTo(700, 600);
    EXPECT_EQ(run.WaitForExit(), 0u);
    EXPECT_TRUE(run.WaitForTrace("Full mouse move: closing..."));
}

TEST_F(FullScreen, AButtonEndsIt)
{
    SaverRun run(capture, "/s", Settings({"DebugLevel = dlFull"}));
    ASSERT_NE(Start(run), nullptr);
    ClickLeft();
    EXPECT_EQ(run.WaitForExit(), 0u);
    EXPECT_TRUE(run.WaitForTrace("Full mouse down: closing..."));
}

TEST_F(FullScreen, EveryKeyEndsIt)
{
    // Tab is a dialog key to a form, and Alt and F10 come as system keys: to the saver each
    // is a key like Space.
    const struct {
        const char* name;
        WORD key;
    } keys[] = {{"Space", VK_SPACE}, {"Tab", VK_TAB},       {"Alt", VK_MENU},
                {"left Alt", VK_LMENU}, {"right Alt", VK_RMENU}, {"F10", VK_F10}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        SaverRun run(capture, "/s", Settings({"DebugLevel = dlFull"}));
        ASSERT_NE(Start(run), nullptr);
        PressKey(k.key);
        EXPECT_EQ(run.WaitForExit(10000), 0u);
        EXPECT_TRUE(run.WaitForTrace("Full key down: closing..."));
    }
}

TEST_F(FullScreen, ClosingTheWindowFromOutsideDoesNotEndIt)
{
    SaverRun run(capture, "/s", Settings({"DebugLevel = dlFull"}));
    HWND saver = Start(run);
    ASSERT_NE(saver, nullptr);
    PostMessageA(saver, WM_CLOSE, 0, 0);
    EXPECT_TRUE(run.WaitForTrace("WM_CLOSE: but we're ignoring it, since it wasn't legit"));
    EXPECT_TRUE(run.Running());
    PressKey(VK_SPACE);
    EXPECT_EQ(run.WaitForExit(), 0u);
}

}  // namespace
}  // namespace e2e
