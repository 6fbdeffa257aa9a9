// The test saver's entry point: the start-up of a screen saver built on the runtime.
#include <windows.h>

#include <string>

#include "E2eClasses.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/FormDescription.h"
#include "classlib/controls/Timer.h"
#include "classlib/graphics/GdiHandles.h"
#include "runtime/scrb4/Trace.h"

namespace {

// A test may give the settings module a description of its own for one run.
constexpr const char* kSettingsVariable = "SKYVANE_E2E_SETTINGS";

void UseSettingsFromEnvironment()
{
    const DWORD size = GetEnvironmentVariableA(kSettingsVariable, nullptr, 0);
    if (size == 0) return;
    std::string text(size, '\0');
    text.resize(GetEnvironmentVariableA(kSettingsVariable, text.data(), size));
    RegisterFormDescription("TE2eSettings", text);
}

// A long run may ask the saver to report, every half second, the GDI handles the class
// library holds and the windows of the process (a soak watches them for leaks).
constexpr const char* kReportVariable = "SKYVANE_E2E_REPORT_HANDLES";

struct THandleReport {
    void Report(TObject*)
    {
        int windows = 0;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM count) {
                ++*reinterpret_cast<int*>(count);
                EnumChildWindows(
                    window, [](HWND, LPARAM inner) { return ++*reinterpret_cast<int*>(inner), TRUE; }, count);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&windows));
        const std::string line = "handles gdi=" + std::to_string(GdiHandleCounts().Total()) +
                                 " windows=" + std::to_string(windows);
        OutputDebugStringA(line.c_str());
    }
} gHandleReport;

void ReportHandlesWhenAsked()
{
    if (GetEnvironmentVariableA(kReportVariable, nullptr, 0) == 0) return;
    auto* timer = new TTimer(Application);
    timer->SetInterval(500);
    timer->OnTimer = TNotifyEvent(&gHandleReport, &THandleReport::Report);
}

// A test may ask the saver to report what goes wrong in its trace, as a saver does whose
// failures must not open message boxes, instead of in the application's message box.
constexpr const char* kErrorsToTraceVariable = "SKYVANE_E2E_ERRORS_TO_TRACE";

struct TErrorsToTrace {
    void Handle(TObject*, const std::exception& error) { ScrDebug(tlErr, std::string("Error: ") + error.what()); }
} gErrorsToTrace;

void RouteErrorsToTraceWhenAsked()
{
    if (GetEnvironmentVariableA(kErrorsToTraceVariable, nullptr, 0) == 0) return;
    Application->OnException = TExceptionEvent(&gErrorsToTrace, &TErrorsToTrace::Handle);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    try {
        Application->Initialize();
        Application->SetTitle("E2E Saver");
        UseSettingsFromEnvironment();
        ReportHandlesWhenAsked();
        RouteErrorsToTraceWhenAsked();
        TE2eSettings* settings = nullptr;
        Application->CreateForm(TE2eSettings::StaticClass(), settings);
        Application->Run();
    } catch (...) {
        Application->HandleException(Application);
    }
    DoneApplication();
    return 0;
}
