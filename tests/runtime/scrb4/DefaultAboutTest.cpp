/*
 * Runs the modal about dialog on the test's own thread and inspects it from a timer. The call that
 * shows the dialog does not return until it ends, so RunAbout starts a thread timer first, and the
 * dialog's own message loop delivers the ticks. The tick that finds the dialog hands its window to
 * the test's callback, which reads what it needs and ends the dialog. The timer callback and
 * RunAbout share global state, so only one run can be active at a time.
 */
#include "runtime/scrb4/DefaultAbout.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Runs the about dialog; once it is up, `whenShown` gets its window (and may end it). A
// dialog still up after a few seconds is ended by force and reported.
struct AboutRun {
    bool found = false;
    bool forced = false;
    HWND dialog = nullptr;
};

// A timer procedure has no parameter for user data, so the current run reaches WatchForDialog
// through these globals. RunAbout sets all three before it starts the timer.
std::function<void(HWND)> gWhenShown;
AboutRun* gRun = nullptr;
int gTicks = 0;

// Looks only at top-level windows of the calling thread. The visibility check passes over a dialog
// that exists but is not yet shown, and returning FALSE stops the enumeration at the first match.
HWND FindAboutDialog()
{
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) -> BOOL {
            char caption[64] = {};
            GetWindowTextA(window, caption, sizeof caption);
            if (std::string(caption) != "About Drowsel" || !IsWindowVisible(window)) return TRUE;
            *reinterpret_cast<HWND*>(param) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

void CALLBACK WatchForDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = FindAboutDialog();
    if (dialog && !gRun->found) {
        // The run is marked as found before the callback is called, so the callback runs once even
        // if it pumps messages and another tick arrives.
        gRun->found = true;
        gRun->dialog = dialog;
        gWhenShown(dialog);
    } else if (++gTicks > 100 && dialog) {
        gRun->forced = true;
        EndDialog(dialog, IDABORT);
    }
}

AboutRun RunAbout(HWND parent, std::function<void(HWND)> whenShown)
{
    AboutRun run;
    gRun = &run;
    gTicks = 0;
    gWhenShown = std::move(whenShown);
    // With no window given, the system picks the timer's id, and KillTimer needs that returned
    // value.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, WatchForDialog);
    DefaultAboutDialog(parent);
    KillTimer(nullptr, timer);
    gRun = nullptr;
    return run;
}

RECT WindowRect(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

std::string ItemText(HWND dialog, int id)
{
    char text[128] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

// The ways of ending are posted, not sent, so the callback returns before the dialog closes.
// Posted keys also pass through the dialog's message loop, which turns Enter and Escape into
// button commands; sent keys would bypass it.
TEST(DefaultAboutDialog, ShowsItsTextsAndEndsEveryWayAUserEndsADialog)
{
    struct Way {
        const char* name;
        std::function<void(HWND)> end;
    } const ways[] = {
        {"OK button", [](HWND d) { PostMessageA(GetDlgItem(d, IDOK), BM_CLICK, 0, 0); }},
        {"Enter", [](HWND d) { PostMessageA(GetFocus() ? GetFocus() : d, WM_KEYDOWN, VK_RETURN, 0); }},
        {"Escape", [](HWND d) { PostMessageA(GetFocus() ? GetFocus() : d, WM_KEYDOWN, VK_ESCAPE, 0); }},
        {"close box", [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Way& way : ways) {
        std::string okText;
        std::vector<std::string> lines;
        LONG iconStyle = 0;
        const AboutRun run = RunAbout(nullptr, [&](HWND d) {
            okText = ItemText(d, IDOK);
            for (int i = 0; i < kScrAboutTextLines; ++i) lines.push_back(ItemText(d, kScrAboutFirstTextItem + i));
            iconStyle = GetWindowLongA(GetDlgItem(d, kScrAboutIconItem), GWL_STYLE);
            way.end(d);
        });
        ASSERT_TRUE(run.found) << way.name;
        EXPECT_FALSE(run.forced) << way.name << " did not end the dialog";
        EXPECT_FALSE(IsWindow(run.dialog)) << way.name;
        EXPECT_EQ(okText, "OK");
        // Stops the test on a wrong count, since the loop below indexes the collected lines.
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(kScrAboutTextLines));
        for (int i = 0; i < kScrAboutTextLines; ++i) EXPECT_EQ(lines[i], ScrAboutTextLines()[i]);
        // The button type is a number in the low style bits, not a set of flags, so it is masked
        // out and compared whole.
        EXPECT_EQ(iconStyle & BS_TYPEMASK, BS_OWNERDRAW);
    }
}

TEST(DefaultAboutDialog, NamesTheLibraryAndItsWebSite)
{
    std::string all;
    for (const char* line : ScrAboutTextLines()) {
        EXPECT_LE(std::string(line).size(), 31u) << line;
        all += std::string(line) + " ";
    }
    EXPECT_NE(all.find("Drowsel"), std::string::npos);
    EXPECT_NE(all.find("wizard"), std::string::npos);
    // With a start position of 0, rfind matches only at the beginning, so this asks whether the
    // last line starts with the prefix.
    EXPECT_EQ(std::string(ScrAboutTextLines().back()).rfind("http://", 0), 0u);
}

TEST(DefaultAboutDialog, WithoutAParentSitsInTheMiddleOfTheScreen)
{
    RECT placed{};
    DWORD style = 0;
    const AboutRun run = RunAbout(nullptr, [&](HWND d) {
        placed = WindowRect(d);
        style = static_cast<DWORD>(GetWindowLongA(d, GWL_STYLE));
        EndDialog(d, IDOK);
    });
    ASSERT_TRUE(run.found);
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // Halving whole numbers can round either centre, hence the tolerance of one pixel. The work
    // area leaves out the taskbar.
    EXPECT_NEAR((placed.left + placed.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((placed.top + placed.bottom) / 2, (work.top + work.bottom) / 2, 1);
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU), static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU));
}

// The parent's odd size, 501 by 333, makes the rounding matter, and the match must be exact. Over
// a parent from 40 to 541, a dialog 300 wide would start at (40 + 541 - 300) / 2 = 140.
TEST(DefaultAboutDialog, WithAParentSitsOverTheParentsMiddle)
{
    HWND parent = CreateWindowExA(0, "STATIC", "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 501, 333, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    const RECT p = WindowRect(parent);
    RECT placed{};
    HWND owner = nullptr;
    const AboutRun run = RunAbout(parent, [&](HWND d) {
        placed = WindowRect(d);
        owner = GetWindow(d, GW_OWNER);
        EndDialog(d, IDOK);
    });
    // Destroyed before the first assertion that can leave the test, so a failure does not leave
    // the window behind.
    DestroyWindow(parent);
    ASSERT_TRUE(run.found);
    EXPECT_EQ(owner, parent);
    const int width = placed.right - placed.left, height = placed.bottom - placed.top;
    EXPECT_EQ(placed.left, (p.left + p.right - width) / 2);
    EXPECT_EQ(placed.top, (p.top + p.bottom - height) / 2);
}

TEST(DefaultAboutDialog, DrawsItsIconInTheOwnerDrawnItem)
{
    COLORREF moon = 0, sky = 0;
    const AboutRun run = RunAbout(nullptr, [&](HWND d) {
        HWND item = GetDlgItem(d, kScrAboutIconItem);
        // Pending painting is done now, because the pixels are read straight from the item's
        // surface.
        UpdateWindow(d);
        RECT r{};
        GetClientRect(item, &r);
        // The icon's origin in the item, and two of its pixels: the moon's left edge and
        // the sky at the bottom right.
        const int x0 = (r.right - r.left) / 2 - 16, y0 = (r.bottom - r.top) / 2 - 16;
        HDC dc = GetDC(item);
        // In an item 40 pixels wide x0 is 4, so the moon is sampled at x 10 and the sky at x 30.
        moon = GetPixel(dc, x0 + 6, y0 + 16);
        sky = GetPixel(dc, x0 + 26, y0 + 22);
        ReleaseDC(item, dc);
        EndDialog(d, IDOK);
    });
    ASSERT_TRUE(run.found);
    EXPECT_EQ(moon, RGB(255, 255, 0));
    EXPECT_EQ(sky, RGB(0, 0, 128));
}

}  // namespace
