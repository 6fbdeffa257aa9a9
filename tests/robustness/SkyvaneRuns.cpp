#include "SkyvaneRuns.h"

#include "tests/e2e/E2eSupport.h"

namespace robust {

namespace {

template <typename Condition>
bool WaitUntil(Condition done, DWORD milliseconds = 20000)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > milliseconds) return false;
        Sleep(25);
    }
    return true;
}

}  // namespace

std::string SkyvanePath() { return testsupport::ProgramFolder() + "\\Skyvane.scr"; }

SkyvaneRun::SkyvaneRun(testsupport::DebugOutputCapture& capture, const std::string& arguments,
                       const std::string& program)
    : FCapture(capture), FProcess(program, arguments)
{
}

HWND SkyvaneRun::WaitForWindow(const std::string& className) const
{
    HWND found = nullptr;
    WaitUntil([&] {
        for (HWND window : Windows())
            if (IsWindowVisible(window) && testsupport::WindowClassName(window) == className) found = window;
        return found != nullptr || !Running();
    });
    return found;
}

bool DestroyFromOutside(HWND window)
{
    {
        e2e::ForeignWindow foster({0, 0, 200, 150});
        // The system hands the change to the window's own thread and waits for it.
        SetParent(window, foster.Handle());
    }  // the foster window is destroyed here, and its children with it
    return WaitUntil([&] { return !IsWindow(window); }, 10000);
}

}  // namespace robust
