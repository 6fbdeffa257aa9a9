// The saver run under a debugger, as a developer runs it: every debug event is continued and
// every exception handed back to the program's own handlers. A failure reported while its
// exception is being handled (in the application's message box, or as a trace line, which
// under a debugger raises a system exception of its own) still ends the run in order.
#include <gtest/gtest.h>

#include <algorithm>

#include "E2eSupport.h"
#include "tests/support/Debuggee.h"

namespace e2e {
namespace {

constexpr const char* kBrokenDialog = "FormConfig.FormClassName = 'TE2eBrokenDialog'";
constexpr const char* kLivePreview = "FormPreview.FormClassName = 'TE2eSaverForm'";
const std::pair<std::string, std::string> kErrorsToTrace{"SKYVANE_E2E_ERRORS_TO_TRACE", "1"};
const std::pair<std::string, std::string> kFailingPaint{"SKYVANE_E2E_FAILING_PAINT", "1"};

struct Reported {
    const char* how;
    const char* arguments;  // "/p" is followed by a host window's number
    const char* property;   // of the saver control
    Environment environment;
    const char* line;  // the trace line that reports the failure
    const char* box;   // the text of the message box that reports it, or null
};

TEST(Debugger, AFailureReportedWhileItsExceptionIsHandledEndsTheRunInOrder)
{
    const Reported cases[] = {
        {"a dialog that cannot be built, in a message box", "/c", kBrokenDialog, {},
         "No config form found. Did you include ScrSysDefs in the main project? FormConfig='TE2eBrokenDialog'",
         "Resource TE2eBrokenDialog not found."},
        {"a dialog that cannot be built, in the trace", "/c", kBrokenDialog, {kErrorsToTrace},
         "Error: Resource TE2eBrokenDialog not found", nullptr},
        {"a preview that cannot be painted, in the trace", "/p", kLivePreview, {kErrorsToTrace, kFailingPaint},
         "Error: The E2E saver window cannot be painted", nullptr},
    };
    for (const Reported& c : cases) {
        SCOPED_TRACE(c.how);
        ForeignWindow host({100, 100, 420, 340});
        Environment environment = c.environment;
        environment.emplace_back("SKYVANE_E2E_SETTINGS", Settings({c.property}));
        const std::string arguments = c.arguments == std::string("/p") ? "/p " + host.Number() : c.arguments;
        testsupport::Debuggee run(SaverPath(), arguments, environment);
        ASSERT_TRUE(run.Started());
        // Boxes are answered with OK; once the failure is reported, a preview's host goes.
        std::vector<std::string> boxes;
        DWORD code = STILL_ACTIVE;
        for (int waited = 0; waited < 30000 && code == STILL_ACTIVE; waited += 100) {
            for (HWND window : testsupport::TopLevelWindowsOf(run.Id())) {
                if (!IsWindowVisible(window) || testsupport::WindowClassName(window) != "#32770") continue;
                boxes.push_back(ReadMessageBox(window).text);
                PressButton(window, IDOK);
            }
            const std::vector<std::string> trace = run.Trace();
            if (std::find(trace.begin(), trace.end(), c.line) != trace.end() && IsWindow(host.Handle()))
                PostMessageA(host.Handle(), WM_CLOSE, 0, 0);
            code = run.WaitForExit(100);
        }
        EXPECT_EQ(code, 0u);
        for (const auto& e : run.Exceptions())
            EXPECT_FALSE(e.secondChance) << "the saver died of exception " << std::hex << e.code << " at "
                                         << e.address;
        // The failure was a real one: its exceptions were raised and handled.
        EXPECT_FALSE(run.Exceptions().empty());
        const std::vector<std::string> trace = run.Trace();
        EXPECT_EQ(std::count(trace.begin(), trace.end(), c.line), 1);
        EXPECT_EQ(boxes, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
    }
}

TEST(Debugger, APreviewWhoseBusyHostGoesDuringItsStartEndsInOrder)
{
    // Making the preview's windows fails in the middle of its start when the host goes.
    for (DWORD delay = 200; delay <= 1400; delay += 300) {
        SCOPED_TRACE("host busy for " + std::to_string(delay) + " ms, then destroyed");
        ForeignWindow host({100, 100, 420, 340});
        host.BusyThenDestroy(delay);
        testsupport::Debuggee run(SaverPath(), "/p " + host.Number(),
                                  {{"SKYVANE_E2E_SETTINGS", Settings({kLivePreview})}, kErrorsToTrace});
        ASSERT_TRUE(run.Started());
        EXPECT_EQ(run.WaitForExit(delay + 10000), 0u);
        for (const auto& e : run.Exceptions())
            EXPECT_FALSE(e.secondChance) << "the saver died of exception " << std::hex << e.code << " at "
                                         << e.address;
        const std::vector<std::string> trace = run.Trace();
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "E2eSaverForm made"),
                  std::count(trace.begin(), trace.end(), "E2eSaverForm freed"));
    }
}

}  // namespace
}  // namespace e2e
