// The preview in a window of another program (the p and l switches with a window handle, and
// p with "scrprev"): the saver's windows inside the host, and the end of the saver when the
// host goes away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "E2eSupport.h"

namespace e2e {
namespace {

constexpr const char* kLivePreview = "FormPreview.FormClassName = 'TE2eSaverForm'";
// A preview ends within a few seconds of its host, even on a loaded machine.
constexpr DWORD kEndsWithinMs = 10000;

// Waits a while for a window that `find` answers; null when none came.
HWND WaitFor(const std::function<HWND()>& find)
{
    for (int waited = 0; waited < 20000; waited += 50) {
        if (HWND window = find()) return window;
        Sleep(50);
    }
    return nullptr;
}

HWND WaitForChild(HWND parent, const char* className)
{
    return WaitFor([=] { return FindWindowExA(parent, nullptr, className, nullptr); });
}

SIZE SizeOf(const RECT& r) { return {r.right - r.left, r.bottom - r.top}; }

SIZE ClientSize(HWND window)
{
    RECT r{};
    GetClientRect(window, &r);
    return {r.right, r.bottom};
}

DWORD ProcessOf(HWND window)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

class Preview : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(capture.Ready()); }

    // The saver's preview form inside its proxy inside `host`, checked on the way.
    HWND ExpectLivePreview(const SaverRun& run, HWND host)
    {
        HWND proxy = WaitForChild(host, "ScrPreviewProxyChild");
        EXPECT_NE(proxy, nullptr);
        if (!proxy) return nullptr;
        EXPECT_EQ(ProcessOf(proxy), run.Id());
        EXPECT_EQ(GetDlgCtrlID(proxy), 100);
        const SIZE outer = SizeOf(WindowRect(host)), proxySize = SizeOf(WindowRect(proxy));
        EXPECT_EQ(proxySize.cx, outer.cx);
        EXPECT_EQ(proxySize.cy, outer.cy);
        HWND form = WaitFor([&] {
            HWND child = FindWindowExA(proxy, nullptr, "TE2eSaverForm", nullptr);
            return child && IsWindowVisible(child) ? child : nullptr;
        });
        EXPECT_NE(form, nullptr);
        if (!form) return nullptr;
        const RECT place = WindowRect(form);
        POINT origin{0, 0};
        ClientToScreen(host, &origin);
        EXPECT_EQ(place.left, origin.x);
        EXPECT_EQ(place.top, origin.y);
        EXPECT_EQ(SizeOf(place).cx, ClientSize(host).cx);
        EXPECT_EQ(SizeOf(place).cy, ClientSize(host).cy);
        EXPECT_TRUE(Style(form) & WS_CHILD);
        return form;
    }

    DebugOutputCapture capture;
};

TEST_F(Preview, TheLivePreviewFillsTheHostAndEndsWithIt)
{
    ForeignWindow host({100, 100, 420, 340});
    SaverRun run(capture, "/p " + host.Number(), Settings({kLivePreview}));
    ASSERT_NE(ExpectLivePreview(run, host.Handle()), nullptr);
    EXPECT_TRUE(run.Running());

    PostMessageA(host.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitForExit(kEndsWithinMs), 0u);
    EXPECT_TRUE(run.WaitForTrace("E2eSaverForm freed"));
    const std::vector<std::string> trace = run.Trace();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Perform main preview"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "E2eSaverForm freed"), 1);
}

TEST_F(Preview, AHostWhoseThreadIsBusyUntilItGoesEndsThePreviewOnceAtAnyStepOfItsStart)
{
    // The saver's start sends the host messages that wait while its thread is busy; the host
    // goes before, during and after each step of the start.
    int ended = 0, madeForm = 0;
    for (DWORD delay = 0; delay <= 1500; delay += 100) {
        SCOPED_TRACE("host busy for " + std::to_string(delay) + " ms, then destroyed");
        ForeignWindow host({100, 100, 420, 340});
        host.BusyThenDestroy(delay);
        SaverRun run(capture, "/p " + host.Number(), Settings({kLivePreview}));
        const DWORD code = run.WaitForExit(delay + kEndsWithinMs);
        EXPECT_EQ(code, 0u) << (code == STILL_ACTIVE ? "the preview outlived its host" : "the preview crashed");
        if (code == STILL_ACTIVE) continue;
        ++ended;
        EXPECT_TRUE(run.Windows().empty()) << "windows left behind";
        const std::vector<std::string> trace = run.Trace();
        const auto made = std::count(trace.begin(), trace.end(), "E2eSaverForm made");
        EXPECT_LE(made, 1);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "E2eSaverForm freed"), made);
        madeForm += static_cast<int>(made);
    }
    std::printf("busy hosts: %d of 16 previews ended, %d after making their form\n", ended, madeForm);
}

TEST_F(Preview, WithoutAPreviewClassTheHostShowsTheIconUntilItGoes)
{
    // Every way the system may name the host.
    ForeignWindow host({100, 100, 300, 250});
    char hex[32] = {};
    std::snprintf(hex, sizeof hex, "0x%llX", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(host.Handle())));
    for (const std::string& arguments : {"/p:" + host.Number(), "/P" + host.Number(), "-l " + std::string(hex)}) {
        SCOPED_TRACE(arguments);
        SaverRun run(capture, arguments);
        HWND preview = WaitForChild(host.Handle(), "ScrDefaultPreviewWindowClass");
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(ProcessOf(preview), run.Id());
        EXPECT_TRUE(IsWindowVisible(preview));
        EXPECT_EQ(SizeOf(WindowRect(preview)).cx, SizeOf(WindowRect(host.Handle())).cx);
        EXPECT_TRUE(run.WaitForTrace("Perform main preview"));
        // Gone with its window, as when the display settings choose another saver.
        PostMessageA(preview, WM_CLOSE, 0, 0);
        EXPECT_EQ(run.WaitForExit(kEndsWithinMs), 0u);
        EXPECT_EQ(FindWindowExA(host.Handle(), nullptr, nullptr, nullptr), nullptr);
    }
}

TEST_F(Preview, ScrprevHostsThePreviewInItsScreen)
{
    testsupport::HelperProcess scrprev(testsupport::ProgramFolder() + "\\Scrprev.exe");
    HWND main = scrprev.WaitForWindow("Scrprev");
    ASSERT_NE(main, nullptr);
    HWND screen = GetWindow(main, GW_CHILD);
    ASSERT_NE(screen, nullptr);

    SaverRun run(capture, "/p scrprev", Settings({kLivePreview}));
    HWND form = ExpectLivePreview(run, screen);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(SizeOf(WindowRect(form)).cx, 152);
    EXPECT_EQ(SizeOf(WindowRect(form)).cy, 112);

    // Closing the tool destroys its screen, and the preview with it.
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitForExit(kEndsWithinMs), 0u);
    EXPECT_EQ(scrprev.WaitForExit(), 0u);
    const std::vector<std::string> trace = run.Trace();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "E2eSaverForm freed"), 1);
}

}  // namespace
}  // namespace e2e
