#pragma once
// Runs of the real Skyvane.scr (or a damaged copy of it) watched from outside: its trace in
// the debugger output, its windows and its end.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/DebugOutput.h"
#include "tests/support/Processes.h"

namespace robust {

std::string SkyvanePath();
// The application's own settings key.
inline constexpr const char* kSkyvaneKey = "Software\\Drowsel\\Skyvane";

class SkyvaneRun {
public:
    SkyvaneRun(testsupport::DebugOutputCapture& capture, const std::string& arguments,
               const std::string& program = SkyvanePath());
    SkyvaneRun(const SkyvaneRun&) = delete;
    SkyvaneRun& operator=(const SkyvaneRun&) = delete;

    DWORD Id() const { return FProcess.Id(); }
    std::vector<std::string> Trace() const { return FCapture.TextsOf(Id()); }
    // The visible top-level window of this class, waiting for it a while (null when the
    // process ends first or none comes).
    HWND WaitForWindow(const std::string& className) const;
    std::vector<HWND> Windows() const { return testsupport::TopLevelWindowsOf(Id()); }
    DWORD WaitForExit(DWORD milliseconds = 30000) const { return FProcess.WaitForExit(milliseconds); }
    bool Running() const { return FProcess.Running(); }

private:
    testsupport::DebugOutputCapture& FCapture;
    testsupport::HelperProcess FProcess;
};

// Takes `window` (of another process) in as a child of a window of this process and then
// destroys that window: the system destroys the adopted window with it, from outside its
// program. True when the window is gone afterwards.
bool DestroyFromOutside(HWND window);

}  // namespace robust
