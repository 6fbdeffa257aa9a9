/*
 * Lets tests check drawn corner cells and operate popup menus. ExpectCell compares screen pixels
 * with those worked out from the bitmap resource. TMenuDriver is made before a menu opens: the
 * call that opens it does not return until it closes, but the menu's own message loop still
 * delivers timer ticks. Tick waits for the popup, notes its items and position, and runs the
 * action once, which can use ClickItem or PressEscape to end the menu.
 */
#include "CornersTestSupport.h"

#include <algorithm>

#include "classlib/graphics/Bitmap.h"
#include "tests/support/Screenshots.h"

namespace cornerstest {

namespace {

// A timer callback gets no pointer of its own, so Tick finds its driver here. That allows one
// driver at a time.
TMenuDriver* gDriver = nullptr;

}  // namespace

COLORREF PixelAt(HWND window, int x, int y)
{
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
}

void ExpectCell(HWND window, const TRect& cell, int row, COLORREF background, bool veiled, const char* what)
{
    TBitmap bitmap;
    bitmap.LoadFromResourceName(GetModuleHandleA(nullptr), "SCRCORNERS");
    int wrong = 0;
    for (int y = 0; y < cell.Height(); ++y)
        for (int x = 0; x < cell.Width(); ++x) {
            const COLORREF image = ColorToRGB(bitmap.Canvas()->Pixels(x, row * 22 + y));
            const COLORREF mask = ColorToRGB(bitmap.Canvas()->Pixels(24 + x, row * 22 + y));
            // A white mask pixel keeps the background and a black one clears it before the image
            // is put in.
            COLORREF expected = (background & mask) | image;
            // The veil is a chessboard: 0,0 and 1,1 show plain background, 1,0 and 0,1 the image.
            if (veiled && (x + y) % 2 == 0) expected = background;
            // Counting happens on a mismatch alone; the first three are reported singly, the rest
            // just add to the total.
            if (PixelAt(window, cell.left + x, cell.top + y) != expected && ++wrong <= 3)
                ADD_FAILURE() << what << ": pixel " << x << "," << y << " of the cell";
        }
    EXPECT_EQ(wrong, 0) << what;
}

bool SaveScreenshot(HWND window, const std::string& name)
{
    return testsupport::SaveWindowImage(window, testsupport::ScreenshotPath(name));
}

// ------------------------------------------------------------------------------ TMenuDriver

TMenuDriver::TMenuDriver(std::function<void(const TMenuSeen&, HWND, HMENU)> action) : FAction(std::move(action))
{
    gDriver = this;
    // With no window the system picks the timer's id, which has to be kept for KillTimer.
    FTimer = SetTimer(nullptr, 0, 50, &TMenuDriver::Tick);
}

TMenuDriver::~TMenuDriver()
{
    if (FTimer) KillTimer(nullptr, FTimer);
    gDriver = nullptr;
}

void CALLBACK TMenuDriver::Tick(HWND, UINT, UINT_PTR id, DWORD)
{
    TMenuDriver* driver = gDriver;
    if (!driver || driver->FDone) return;
    HWND popup = FindWindowA("#32768", nullptr);
    // No popup yet: the timer runs on and the next tick looks again.
    if (!popup || !IsWindowVisible(popup)) return;
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
    if (!menu) return;
    // The timer is stopped and FDone set before the action runs, so a tick delivered during the
    // action cannot start it a second time.
    KillTimer(nullptr, id);
    driver->FTimer = 0;
    driver->FDone = true;
    TMenuSeen& seen = driver->FSeen;
    seen.Open = true;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char caption[64] = {};
        GetMenuStringA(menu, static_cast<UINT>(i), caption, sizeof caption, MF_BYPOSITION);
        seen.Captions.push_back(caption);
        seen.Checked.push_back((GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0);
    }
    RECT where;
    GetWindowRect(popup, &where);
    seen.Origin = {where.left, where.top};
    driver->FAction(seen, popup, menu);
}

void TMenuDriver::ClickItem(HWND popup, HMENU menu, int index)
{
    RECT item{};
    // Without a window the rectangle of a popup's item comes in screen coordinates, which is what
    // SetCursorPos takes.
    GetMenuItemRect(nullptr, menu, static_cast<UINT>(index), &item);
    SetCursorPos((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    INPUT inputs[2]{};
    for (auto& input : inputs) input.type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
}

void TMenuDriver::PressEscape()
{
    INPUT inputs[2]{};
    for (auto& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = VK_ESCAPE;
    }
    // The second event releases the key; without it Escape would stay down for whatever follows.
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

// -------------------------------------------------------------------------------- TFormTest

void TFormTest::SetUp()
{
    // The base class goes first, since the lines below need its Form.
    TStdControlsTest::SetUp();
    Form->SetBounds(120, 100, 300, 240);
    Form->SetCaption("Corners");
}

}  // namespace cornerstest
