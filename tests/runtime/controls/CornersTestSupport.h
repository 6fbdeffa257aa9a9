#pragma once
// What the corners-picker tests share: the started application, a shown form, real mouse
// clicks, pixels read back from a window, and a driver that acts inside an open menu.

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "classlib/controls/Application.h"
#include "classlib/controls/Form.h"
#include "classlib/graphics/Types.h"
#include "tests/classlib/controls/StdControlsTestSupport.h"

namespace cornerstest {

// The application, the message pumps, clicks and the shown form of the standard controls'
// tests.
using ::ClickAt;
using ::Pump;
using ::StartTestApplication;
using ::WaitFor;
// The colour of a client pixel of the window as drawn.
COLORREF PixelAt(HWND window, int x, int y);
// Checks every pixel of a corner's cell as drawn in the window: the built-in picture's image
// of `row` where its mask is black, the background elsewhere, and with `veiled` every second
// pixel the background (a checkerboard starting at the cell's top-left pixel).
void ExpectCell(HWND window, const TRect& cell, int row, COLORREF background, bool veiled, const char* what);
// Saves what the screen shows of the window as a BMP under the build's screenshots folder.
bool SaveScreenshot(HWND window, const std::string& name);

// What a driver saw of the menu that was open when it ran.
struct TMenuSeen {
    bool Open = false;
    std::vector<std::string> Captions;
    std::vector<bool> Checked;
    POINT Origin{};  // the menu's top-left corner on the screen
};

// Runs `action` once a popup menu is open (checked every 50 ms by a timer of this thread,
// which the menu's own loop keeps serving), after recording what the menu shows.
class TMenuDriver {
public:
    explicit TMenuDriver(std::function<void(const TMenuSeen&, HWND popup, HMENU menu)> action);
    ~TMenuDriver();
    bool Done() const { return FDone; }
    const TMenuSeen& Seen() const { return FSeen; }

    // Actions: a real click on the item at `index`; the Escape key.
    static void ClickItem(HWND popup, HMENU menu, int index);
    static void PressEscape();

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD);

    std::function<void(const TMenuSeen&, HWND, HMENU)> FAction;
    UINT_PTR FTimer = 0;
    bool FDone = false;
    TMenuSeen FSeen;
};

// A form of 300 x 240 shown and active for each test, freed after it.
class TFormTest : public TStdControlsTest {
protected:
    void SetUp() override;
};

}  // namespace cornerstest
