// The real Skyvane.scr full screen (the s switch) with an empty registry, watched from
// outside: the first picture fills the screen, the greeting in bold italic Courier New moves
// by Speed pixels per step, the picture changes every ImgSpeed seconds, and a key ends it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "SkyvaneSupport.h"
#include "tests/e2e/E2eSupport.h"

namespace skyvane_e2e {
namespace {

constexpr int kSpeed = 10;           // Speed with an empty registry
constexpr DWORD kImgSpeedMs = 2000;  // ImgSpeed with an empty registry

class FullScreenSlideshow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(capture.Ready());
        DeleteSettingsKey();
        e2e::MovePointerTo(500, 400);
        const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
        for (int k = 1; k <= 15; ++k) pictures.push_back(ScaledPicture(k, w, h));
    }
    void TearDown() override { DeleteSettingsKey(); }

    // Captures the screen until it shows picture `k`; the capture, or an empty one.
    Pixels WaitForPicture(int k, DWORD milliseconds)
    {
        const DWORD start = GetTickCount();
        do {
            Pixels screen = CaptureScreen();
            if (ShownPicture(screen, pictures) == k) return screen;
            Sleep(20);
        } while (GetTickCount() - start < milliseconds);
        return {};
    }

    testsupport::DebugOutputCapture capture;
    std::vector<Pixels> pictures;
};

TEST_F(FullScreenSlideshow, PicturesAndTheDriftingGreetingUntilAKeyEndsIt)
{
    SkyvaneRun run("/s");
    HWND saver = run.WaitForWindow("TSaverForm");
    ASSERT_NE(saver, nullptr);
    const RECT r = e2e::WindowRect(saver);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_NE(e2e::ExStyle(saver) & WS_EX_TOPMOST, 0);

    // The first picture fills the screen.
    Pixels first = WaitForPicture(1, 5000);
    ASSERT_GT(first.Width(), 0) << "the first picture never filled the screen";
    first.Save(ScreenshotPath("skyvane-full-screen.bmp"));

    // The greeting: black letters of "DefaultString" in bold italic Courier New of height 16,
    // moving by multiples of Speed on both axes between two looks.
    const SIZE text = TextSize("DefaultString", "Courier New", -16, true, true);
    Letters before, after;
    for (int attempt = 0; attempt < 10; ++attempt) {
        Pixels a = WaitForPicture(1, 1000), b;
        Sleep(120);
        b = CaptureScreen();
        if (a.Width() == 0 || ShownPicture(b, pictures) != 1) break;  // the picture changed meanwhile
        before = FindLetters(a, pictures[0], 0x000000);
        after = FindLetters(b, pictures[0], 0x000000);
        if (before.points.size() >= 30 && after.points.size() >= 30) break;
    }
    ASSERT_GE(before.points.size(), 30u) << "no letters of the greeting were seen";
    ASSERT_GE(after.points.size(), 30u);
    const LONG seenWidth = before.bounds.right - before.bounds.left;
    const LONG seenHeight = before.bounds.bottom - before.bounds.top;
    EXPECT_LE(seenWidth, text.cx);
    EXPECT_GE(seenWidth, text.cx / 2) << "the letters span most of the text";
    EXPECT_LE(seenHeight, text.cy);
    const POINT shift = LettersShift(before, after);
    EXPECT_TRUE(shift.x != 0 || shift.y != 0) << "the greeting moves";
    EXPECT_EQ(shift.x % kSpeed, 0) << shift.x;
    EXPECT_EQ(shift.y % kSpeed, 0) << shift.y;

    // The picture changes every ImgSpeed seconds, in order.
    ASSERT_GT(WaitForPicture(2, 10000).Width(), 0) << "the second picture never came";
    const DWORD second = GetTickCount();
    ASSERT_GT(WaitForPicture(3, 10000).Width(), 0) << "the third picture never came";
    const DWORD interval = GetTickCount() - second;
    EXPECT_GE(interval, kImgSpeedMs * 3 / 4);
    EXPECT_LE(interval, kImgSpeedMs * 2);

    e2e::PressKey(VK_SPACE);
    EXPECT_EQ(run.WaitForExit(), 0u);
    EXPECT_FALSE(IsWindow(saver));
    for (const std::string& line : capture.TextsOf(run.Id())) ADD_FAILURE() << "traced: " << line;
}

TEST_F(FullScreenSlideshow, AClickEndsIt)
{
    SkyvaneRun run("/s");
    HWND saver = run.WaitForWindow("TSaverForm");
    ASSERT_NE(saver, nullptr);
    ASSERT_GT(WaitForPicture(1, 5000).Width(), 0);
    e2e::ClickLeft();
    EXPECT_EQ(run.WaitForExit(), 0u);
    EXPECT_TRUE(run.Windows().empty());
}

}  // namespace
}  // namespace skyvane_e2e
