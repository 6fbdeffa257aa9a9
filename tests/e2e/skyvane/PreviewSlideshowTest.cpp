// The real Skyvane.scr as the system's preview (the p switch with a window of the test's
// own): the slideshow window fills the host and the run ends when the host goes.
#include <gtest/gtest.h>

#include "SkyvaneSupport.h"
#include "tests/e2e/E2eSupport.h"

namespace skyvane_e2e {
namespace {

HWND WaitForDescendant(HWND root, const char* className)
{
    for (int waited = 0; waited < 20000; waited += 50) {
        HWND proxy = FindWindowExA(root, nullptr, "ScrPreviewProxyChild", nullptr);
        if (HWND form = proxy ? FindWindowExA(proxy, nullptr, className, nullptr) : nullptr)
            if (IsWindowVisible(form)) return form;
        Sleep(50);
    }
    return nullptr;
}

TEST(PreviewSlideshow, TheSlideshowFillsTheHostAndEndsWithIt)
{
    testsupport::DebugOutputCapture capture;
    ASSERT_TRUE(capture.Ready());
    DeleteSettingsKey();
    // The size of the display settings' monitor picture, with a frame around it.
    e2e::ForeignWindow host({100, 100, 100 + 152 + 16, 100 + 112 + 39});
    SkyvaneRun run("/p " + host.Number());
    HWND form = WaitForDescendant(host.Handle(), "TSaverForm");
    ASSERT_NE(form, nullptr) << "no slideshow inside the host";
    RECT client{}, place{};
    GetClientRect(host.Handle(), &client);
    GetWindowRect(form, &place);
    EXPECT_EQ(place.right - place.left, client.right);
    EXPECT_EQ(place.bottom - place.top, client.bottom);
    EXPECT_TRUE(e2e::Style(form) & WS_CHILD);
    Sleep(2500);  // a picture change and many steps of the greeting
    EXPECT_TRUE(run.Running());

    PostMessageA(host.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitForExit(10000), 0u) << "the slideshow did not end within a few seconds of its host";
    for (const std::string& line : capture.TextsOf(run.Id())) ADD_FAILURE() << "traced: " << line;
}

TEST(PreviewSlideshow, AHostWhoseThreadIsBusyUntilItGoesEndsTheSlideshowCleanly)
{
    testsupport::DebugOutputCapture capture;
    ASSERT_TRUE(capture.Ready());
    DeleteSettingsKey();
    // The host goes before, during and after the steps of the slideshow's start.
    for (DWORD delay = 200; delay <= 1400; delay += 200) {
        SCOPED_TRACE("host busy for " + std::to_string(delay) + " ms, then destroyed");
        e2e::ForeignWindow host({100, 100, 100 + 152 + 16, 100 + 112 + 39});
        host.BusyThenDestroy(delay);
        SkyvaneRun run("/p " + host.Number());
        const DWORD code = run.WaitForExit(delay + 10000);
        EXPECT_EQ(code, 0u) << (code == STILL_ACTIVE ? "the slideshow outlived its host" : "the slideshow crashed");
        EXPECT_TRUE(run.Windows().empty()) << "windows left behind";
        for (const std::string& line : capture.TextsOf(run.Id())) ADD_FAILURE() << "traced: " << line;
    }
}

}  // namespace
}  // namespace skyvane_e2e
