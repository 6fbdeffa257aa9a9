// The real Skyvane.scr full screen (the s switch) with an empty registry, watched from
// outside: the first picture fills the screen, the greeting in bold italic Courier New moves
// by Speed pixels per step, the picture changes every ImgSpeed seconds, and a key ends it.
#include <gtest/gtest.h>

#include <windows.h>
// after windows.h, which it needs
#include <tlhelp32.h>

#include <algorithm>
#include <cctype>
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

    // Watch for a while: which picture shows when, and the greeting's black letters of
    // "DefaultString" (bold italic Courier New of height 16) wherever a picture is not black
    // under them, in two looks a moment apart on the same picture.
    const SIZE text = TextSize("DefaultString", "Courier New", -16, true, true);
    // Each picture seen, with the first and last moment it was seen. A capture takes a while
    // on a loaded machine, so each look counts from its end when it first sees a picture and
    // from its start when it sees it again: the picture changed before the first, and was
    // still there after the second.
    struct Seen {
        int picture;
        DWORD first, last;
    };
    std::vector<Seen> changes{{1, GetTickCount(), GetTickCount()}};
    std::vector<POINT> shifts;
    Letters seen;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 12000 && (changes.size() < 4 || shifts.size() < 2)) {
        const DWORD looking = GetTickCount();
        Pixels a = CaptureScreen();
        const DWORD at = GetTickCount();
        Sleep(100);
        Pixels b = CaptureScreen();
        const int k = ShownPicture(a, pictures);
        if (k != 0 && k != changes.back().picture) changes.push_back({k, at, looking});
        if (k != 0 && k == changes.back().picture) changes.back().last = std::max(changes.back().last, looking);
        if (k == 0 || ShownPicture(b, pictures) != k) continue;
        const Letters before = FindLetters(a, pictures[k - 1], 0x000000);
        const Letters after = FindLetters(b, pictures[k - 1], 0x000000);
        // Only where (nearly) the whole text shows: over black sky its letters are unseen.
        const auto whole = [&](const Letters& l) {
            return l.points.size() >= 40 && (l.bounds.right - l.bounds.left) * 4 >= text.cx * 3;
        };
        if (!whole(before) || !whole(after)) continue;
        shifts.push_back(LettersShift(before, after));
        if (before.points.size() > seen.points.size()) seen = before;
    }

    ASSERT_GE(changes.size(), 3u) << "the pictures did not change";
    int timed = 0;
    for (size_t i = 1; i < changes.size(); ++i) {
        EXPECT_GT(changes[i].picture, changes[i - 1].picture) << "the pictures follow in order";
        // A picture shown whole between two changes: it showed for ImgSpeed seconds, which
        // lies between the longest and the shortest time the looks allow (a loaded
        // machine's timer may come late, never early).
        if (i >= 2 && changes[i].picture == changes[i - 1].picture + 1 &&
            changes[i - 1].picture == changes[i - 2].picture + 1) {
            const DWORD longest = changes[i].first - changes[i - 2].last;
            const DWORD shortest = changes[i - 1].last - changes[i - 1].first;
            EXPECT_GE(longest + 100, kImgSpeedMs) << i;
            EXPECT_LE(shortest, kImgSpeedMs * 3) << i;
            ++timed;
        }
    }
    EXPECT_GE(timed, 1) << "no interval between two changes was seen whole";

    ASSERT_FALSE(shifts.empty()) << "the greeting's letters were never seen";
    for (const POINT& shift : shifts) {
        EXPECT_TRUE(shift.x != 0 || shift.y != 0) << "the greeting moves";
        EXPECT_EQ(shift.x % kSpeed, 0) << shift.x;
        EXPECT_EQ(shift.y % kSpeed, 0) << shift.y;
    }
    EXPECT_LE(seen.bounds.right - seen.bounds.left, text.cx);
    EXPECT_LE(seen.bounds.bottom - seen.bounds.top, text.cy);

    e2e::PressKey(VK_SPACE);
    EXPECT_EQ(run.WaitForExit(), 0u);
    EXPECT_FALSE(IsWindow(saver));
    for (const std::string& line : capture.TextsOf(run.Id())) ADD_FAILURE() << "traced: " << line;
}

// The libraries a process has loaded, their names in lower case.
std::vector<std::string> ModulesOf(DWORD process)
{
    std::vector<std::string> names;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process);
    if (snapshot == INVALID_HANDLE_VALUE) return names;
    MODULEENTRY32 module{};
    module.dwSize = sizeof module;
    for (BOOL more = Module32First(snapshot, &module); more; more = Module32Next(snapshot, &module)) {
        std::string name = module.szModule;
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        names.push_back(name);
    }
    CloseHandle(snapshot);
    return names;
}

TEST_F(FullScreenSlideshow, ShowsItsPicturesWithoutTheDialogsLibraries)
{
    // The about box is made at the start with its button and memo, but nothing of it is
    // shown: neither the common controls (the themed standard controls with them) nor the
    // common dialogs are needed until an options dialog opens.
    SkyvaneRun run("/s");
    ASSERT_NE(run.WaitForWindow("TSaverForm"), nullptr);
    ASSERT_GT(WaitForPicture(1, 5000).Width(), 0);
    const std::vector<std::string> modules = ModulesOf(run.Id());
    ASSERT_NE(std::find(modules.begin(), modules.end(), "user32.dll"), modules.end()) << "the modules were read";
    for (const char* library : {"comctl32.dll", "comdlg32.dll"})
        EXPECT_EQ(std::find(modules.begin(), modules.end(), library), modules.end()) << library << " was loaded";
    e2e::PressKey(VK_SPACE);
    EXPECT_EQ(run.WaitForExit(), 0u);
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
