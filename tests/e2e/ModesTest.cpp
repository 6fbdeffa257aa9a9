// The modes the system starts a saver in, other than full screen: the options dialog with
// and without a parent, the password change, and command lines that name no mode.
#include <gtest/gtest.h>

#include "E2eSupport.h"

namespace e2e {
namespace {

// Fixture for the modes that show a dialog or nothing. The dialog tests find the window from
// outside, check its place and owner, then post WM_CLOSE and expect exit code 0, because the saver
// stays as long as its dialog is open.
class Modes : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(capture.Ready()); }

    // The centre in screen coordinates, in whole pixels: {100, 100, 500, 400} gives (300, 250). An
    // odd sum loses half a pixel, so the tests allow a difference of 1.
    static POINT CentreOf(HWND window)
    {
        const RECT r = WindowRect(window);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // The regular dialogs are overlapped windows: neither child nor popup.
    static void ExpectOverlapped(HWND dialog)
    {
        EXPECT_EQ(Style(dialog) & WS_CHILD, 0);
        EXPECT_EQ(Style(dialog) & WS_POPUP, 0);
    }

    DebugOutputCapture capture;
};

TEST_F(Modes, CommandLinesWithoutAModeEndAtOnce)
{
    // A preview switch without a usable host ends like an unknown switch; it does not fall back to
    // the options dialog.
    for (const char* arguments : {"/x", "/-s", "/?", "/p", "/p 99999999", "/p scrprev "}) {
        SCOPED_TRACE(arguments);
        SaverRun run(capture, arguments);
        EXPECT_EQ(run.WaitForExit(), 0u);
        EXPECT_TRUE(run.WaitForTrace("Command line gave odd result"));
        const std::vector<std::string> trace = run.Trace();
        // Exactly the start line and the complaint: a third line would mean that something else
        // was begun. It is an ASSERT because the next line indexes the trace.
        ASSERT_EQ(trace.size(), 2u);
        // Only the beginning is compared, since the time that follows differs from run to run.
        EXPECT_EQ(trace[0].rfind("====== NEW RUN EXECUTING ===== " + run.CommandLine() + " time=", 0), 0u);
    }
}

TEST_F(Modes, NoArgumentsOpenTheOptionsDialogWhereThePlatformPutsIt)
{
    SaverRun run(capture, "");
    HWND dialog = run.WaitForWindow("TE2eDialog");
    ASSERT_NE(dialog, nullptr);
    ExpectOverlapped(dialog);
    EXPECT_TRUE(run.WaitForTrace("Perform Config (regular)"));

    Sleep(200);
    EXPECT_TRUE(run.Running());
    PostMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitForExit(), 0u);
}

TEST_F(Modes, TheOptionsDialogIsCentredOnTheWindowItIsGiven)
{
    ForeignWindow parent({100, 100, 500, 400});
    SaverRun run(capture, "/c:" + parent.Number());
    HWND dialog = run.WaitForWindow("TE2eDialog");
    ASSERT_NE(dialog, nullptr);
    ExpectOverlapped(dialog);
    const POINT centre = CentreOf(dialog);
    EXPECT_NEAR(centre.x, 300, 1);
    EXPECT_NEAR(centre.y, 250, 1);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), parent.Handle());
    // The parent is disabled while the dialog is open, as for a modal dialog, and must be usable
    // again once the saver has ended.
    EXPECT_FALSE(IsWindowEnabled(parent.Handle()));

    PostMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitForExit(), 0u);
    EXPECT_TRUE(IsWindowEnabled(parent.Handle()));
}

TEST_F(Modes, WithoutAWindowTheOptionsDialogTakesTheForegroundWindow)
{
    ForeignWindow parent({100, 100, 500, 400});
    SetForegroundWindow(parent.Handle());
    // The system may refuse to change the foreground window, and then the saver would find another
    // one, so this is settled before it starts.
    ASSERT_EQ(GetForegroundWindow(), parent.Handle());
    SaverRun run(capture, "/c");
    HWND dialog = run.WaitForWindow("TE2eDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), parent.Handle());
    const POINT centre = CentreOf(dialog);
    EXPECT_NEAR(centre.x, 300, 1);
    EXPECT_NEAR(centre.y, 250, 1);

    PostMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitForExit(), 0u);
}

TEST_F(Modes, ThePasswordChangeSitsInTheUpperThirdOfItsParent)
{
    ForeignWindow parent({100, 100, 500, 400});
    SaverRun run(capture, "/a " + parent.Number());
    HWND dialog = run.WaitForWindow("TE2eDialog");
    ASSERT_NE(dialog, nullptr);
    ExpectOverlapped(dialog);
    const POINT centre = CentreOf(dialog);
    EXPECT_NEAR(centre.x, 300, 1);
    // A third of the way down the parent: (100 + 100 + 400) / 3 = 200. The two divisions here each
    // drop a fraction, 133 + 66 = 199, which the tolerance covers. The options dialog would be
    // centred at 250.
    EXPECT_NEAR(centre.y, 400 / 3 + 200 / 3, 1);
    EXPECT_TRUE(run.WaitForTrace("Perform change password"));

    PostMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitForExit(), 0u);
}

TEST_F(Modes, WithoutAPasswordChangeClassTheSystemsDialogIsUsed)
{
    // Wine's dialog shows nothing and comes back at once.
    ForeignWindow parent({100, 100, 500, 400});
    // An empty class name is no error for this role, unlike the full-screen one.
    SaverRun run(capture, "/a " + parent.Number(), Settings({"FormPwordChange.FormClassName = ''"}));
    EXPECT_EQ(run.WaitForExit(), 0u);
    EXPECT_TRUE(run.WaitForTrace("Perform change password"));
    const std::vector<std::string> trace = run.Trace();
    EXPECT_EQ(trace.back(), "Perform change password") << "no error follows";
}

TEST_F(Modes, AnUnquotedProgramPathIsReadAsTheSystemWritesIt)
{
    // The display settings start a saver by its short path, unquoted.
    char shortPath[MAX_PATH] = {};
    ASSERT_NE(GetShortPathNameA(SaverPath().c_str(), shortPath, sizeof shortPath), 0u);
    // Started without SaverRun because the whole command line is given here, program path
    // included. The settings therefore go into the environment by hand, and the trace is looked up
    // by process id.
    testsupport::HelperProcess run(SaverPath(), {}, {}, {{"SKYVANE_E2E_SETTINGS", Settings()}},
                                   std::string(shortPath) + " /S");
    EXPECT_TRUE(capture.WaitForText(run.Id(), "Perfom full"));
    PressKey(VK_SPACE);
    EXPECT_EQ(run.WaitForExit(), 0u);
}

}  // namespace
}  // namespace e2e
