// How a saver whose settings module names its windows wrongly ends: the error in the trace
// (or a message box) and a clean end of the process.
#include <gtest/gtest.h>

#include <algorithm>

#include "E2eSupport.h"

namespace e2e {
namespace {

// Fixture for runs that must fail in an orderly way. A fatal failure in SetUp keeps the test body
// from running, so no saver starts unless its debugger output can be read back. The tests hand the
// capture to SaverRun, then check the process by its exit code and the cause by an exact line of
// the trace.
class Failures : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(capture.Ready()); }
    DebugOutputCapture capture;
};

// One wrong setting: the switch that needs the role, the property line that misnames it, and the
// whole trace line expected, since WaitForTrace compares complete lines.
struct RoleFailure {
    const char* arguments;
    const char* property;
    const char* error;
};

TEST_F(Failures, AMisnamedRoleIsTracedAndEndsTheRun)
{
    // An empty name and an unknown one give the same message, with the name between the quotes. A
    // class that exists but has the wrong base gives another: TE2eDialog serves as the options
    // dialog but is refused for /s.
    const RoleFailure cases[] = {
        {"/s", "FormFullScreen.FormClassName = ''", "No full form found. FormFullScreen=''"},
        {"/s", "FormFullScreen.FormClassName = 'TNoSuchSaver'", "No full form found. FormFullScreen='TNoSuchSaver'"},
        {"/s", "FormFullScreen.FormClassName = 'TE2eDialog'", "Saver class doesn't descend from TScrForm"},
        {"/c", "FormConfig.FormClassName = 'TE2eSaverForm'", "Config class doesn't descend from TScrDialog"},
        {"/a", "FormPwordChange.FormClassName = 'TE2eSaverForm'",
         "Change-password class doesn't descend from TScrDialog"},
    };
    for (const RoleFailure& c : cases) {
        SCOPED_TRACE(c.property);
        SaverRun run(capture, c.arguments, Settings({c.property}));
        // Even a failed run exits with 0, so only the trace line tells the error apart from a
        // normal end.
        EXPECT_EQ(run.WaitForExit(), 0u);
        EXPECT_TRUE(run.WaitForTrace(c.error));
    }
}

TEST_F(Failures, WithoutAnOptionsDialogTheUserIsToldThereIsNothingToConfigure)
{
    SaverRun run(capture, "", Settings({"FormConfig.FormClassName = ''"}));
    HWND box = run.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    const MessageBoxTexts shown = ReadMessageBox(box);
    EXPECT_EQ(shown.caption, "Screen saver");
    EXPECT_EQ(shown.text, "This screen saver has no settings to configure");
    // The process must still be there after a pause: the run waits for the user's answer to the
    // box.
    Sleep(200);
    EXPECT_TRUE(run.Running());

    PressButton(box, IDOK);
    EXPECT_EQ(run.WaitForExit(), 0u);
}

TEST_F(Failures, ADialogThatCannotBeBuiltIsReportedAndEndsTheRun)
{
    SaverRun run(capture, "", Settings({"FormConfig.FormClassName = 'TE2eBrokenDialog'"}));
    HWND box = run.WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    const MessageBoxTexts shown = ReadMessageBox(box);
    EXPECT_EQ(shown.caption, "E2E Saver");
    // Only the class name is looked for in the box; the exact wording is checked in the trace
    // below.
    EXPECT_NE(shown.text.find("TE2eBrokenDialog"), std::string::npos) << shown.text;

    PressButton(box, IDOK);
    EXPECT_EQ(run.WaitForExit(), 0u);
    EXPECT_TRUE(run.WaitForTrace(
        "No config form found. Did you include ScrSysDefs in the main project? FormConfig='TE2eBrokenDialog'"));
}

TEST_F(Failures, ASecondSaverControlEndsTheRunAndStartsNoMode)
{
    // Every message the saver windows receive is traced, so each window created shows.
    const std::string settings =
        "object E2eSettings: TE2eSettings\r\n"
        "  object ScrControl1: TScrControl\r\n"
        "    FormFullScreen.FormClassName = 'TE2eSaverForm'\r\n"
        "    DebugLevel = dlRelease\r\n"
        "    DebugLogLevel = tlAll\r\n"
        "  end\r\n"
        "  object ScrControl2: TScrControl\r\n"
        "    FormFullScreen.FormClassName = 'TE2eSaverForm'\r\n"
        "    DebugLevel = dlRelease\r\n"
        "    DebugLogLevel = tlAll\r\n"
        "  end\r\n"
        "end\r\n";
    SaverRun run(capture, "/s", settings);
    // Watches the saver's windows while it runs.
    std::vector<HWND> saverWindows;
    // A window is noted once, however many rounds see it. One that lives for less than a round can
    // be missed here, which is why the WM_CREATE lines are counted as well.
    while (run.Running()) {
        for (HWND window : run.Windows())
            if (testsupport::WindowClassName(window) == "TE2eSaverForm" &&
                std::find(saverWindows.begin(), saverWindows.end(), window) == saverWindows.end())
                saverWindows.push_back(window);
        Sleep(5);
    }
    // Nobody touches the saver: the run ends by itself.
    EXPECT_EQ(run.WaitForExit(), 0u);
    EXPECT_TRUE(run.WaitForTrace("You can only have one ScrControl object!"));
    const std::vector<std::string> trace = run.Trace();
    // The mode is entered once, not once for each control.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Perfom full"), 1);
    const auto created = std::count_if(trace.begin(), trace.end(), [](const std::string& line) {
        const std::string tail = "smSFull WM_CREATE";
        // The length test must come first: for a line of 10 characters against the tail's 17 the
        // unsigned subtraction would wrap round, and compare would throw for a position past the
        // end.
        return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
    });
    EXPECT_LE(created, 1) << "a second saver window was created";
    EXPECT_LE(saverWindows.size(), 1u) << "a second saver window appeared";
}

TEST_F(Failures, AtTheDevelopmentLevelsAnErrorWaitsInTheTraceWindow)
{
    SaverRun run(capture, "/s", Settings({"DebugLevel = dlFull", "FormFullScreen.FormClassName = ''"}));
    HWND trace = run.WaitForWindow("TScrTraceForm");
    ASSERT_NE(trace, nullptr);
    EXPECT_EQ(testsupport::WindowText(trace), "ScrDebug");
    const RECT r = WindowRect(trace);
    // The window sits against the right edge of the 1024 pixel wide display: left 824, width 200.
    EXPECT_EQ(r.left, 1024 - 200);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(r.bottom - r.top, 300);
    EXPECT_NE(ExStyle(trace) & WS_EX_TOPMOST, 0);

    HWND memo = FindWindowExA(trace, nullptr, "TMemo", nullptr);
    ASSERT_NE(memo, nullptr);
    char text[4096] = {};
    // WM_GETTEXT is sent because GetWindowText does not read the text of a control in another
    // process.
    SendMessageA(memo, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    EXPECT_NE(std::string(text).find("Perfom full\r\nNo full form found. FormFullScreen=''\r\n"),
              std::string::npos)
        << text;

    // The run waits until the developer has read it.
    Sleep(500);
    EXPECT_TRUE(run.Running());
    PostMessageA(trace, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitForExit(), 0u);
}

TEST_F(Failures, AtTheReleaseLevelThereIsNoTraceWindow)
{
    SaverRun run(capture, "/s", Settings({"DebugLevel = dlRelease", "FormFullScreen.FormClassName = ''"}));
    // Nothing is closed here: a trace window would hold the run, as in the test above, so the end
    // by itself shows there is none.
    EXPECT_EQ(run.WaitForExit(), 0u);
    EXPECT_TRUE(run.WaitForTrace("No full form found. FormFullScreen=''"));
}

}  // namespace
}  // namespace e2e
