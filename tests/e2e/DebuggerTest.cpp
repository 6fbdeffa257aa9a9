// The saver run under a debugger, as a developer runs it: every debug event is continued and
// every exception handed back to the program's own handlers. A failure reported while its
// exception is being handled (in the application's message box, or as a trace line, which
// under a debugger raises a system exception of its own) still ends the run in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "E2eSupport.h"
#include "tests/support/Debuggee.h"

namespace e2e {
namespace {

struct Reported {
    const char* how;
    Environment environment;  // besides the settings
    const char* line;         // the trace line that reports the failure
    const char* box;          // the text of the message box that reports it, or null
};

// Presses OK on the message boxes of the process until it ends; its exit code.
DWORD EndAnsweringBoxes(testsupport::Debuggee& run, std::vector<std::string>& boxes)
{
    for (int waited = 0; waited < 30000; waited += 100) {
        for (HWND window : testsupport::TopLevelWindowsOf(run.Id())) {
            if (!IsWindowVisible(window) || testsupport::WindowClassName(window) != "#32770") continue;
            boxes.push_back(ReadMessageBox(window).text);
            PressButton(window, IDOK);
        }
        const DWORD code = run.WaitForExit(100);
        if (code != STILL_ACTIVE) return code;
    }
    return STILL_ACTIVE;
}

TEST(Debugger, ADialogThatCannotBeBuiltIsReportedAndTheRunEndsInOrder)
{
    const Reported cases[] = {
        {"in a message box", {}, "No config form found. Did you include ScrSysDefs in the main project? "
                                 "FormConfig='TE2eBrokenDialog'",
         "Resource TE2eBrokenDialog not found."},
        {"in the trace", {{"SKYVANE_E2E_ERRORS_TO_TRACE", "1"}}, "Error: Resource TE2eBrokenDialog not found", nullptr},
    };
    for (const Reported& c : cases) {
        SCOPED_TRACE(c.how);
        Environment environment = c.environment;
        environment.emplace_back("SKYVANE_E2E_SETTINGS", Settings({"FormConfig.FormClassName = 'TE2eBrokenDialog'"}));
        testsupport::Debuggee run(SaverPath(), "/c", environment);
        ASSERT_TRUE(run.Started());
        std::vector<std::string> boxes;
        EXPECT_EQ(EndAnsweringBoxes(run, boxes), 0u);
        for (const auto& e : run.Exceptions())
            EXPECT_FALSE(e.secondChance) << "the saver died of exception " << std::hex << e.code << " at "
                                         << e.address;
        // The failure was a real one: its exceptions were raised and handled.
        EXPECT_FALSE(run.Exceptions().empty());
        const std::vector<std::string> trace = run.Trace();
        EXPECT_NE(std::find(trace.begin(), trace.end(), c.line), trace.end());
        EXPECT_EQ(boxes, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace e2e
