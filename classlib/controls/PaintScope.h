#pragma once
// While a window of the library handles a message, the areas that its graphic controls change
// are gathered and painted when the handler returns, straight into the window through its back
// buffer. The system's way (invalidate, then WM_PAINT with BeginPaint and EndPaint) takes about
// eight round trips to the window server under Wine for every change, and a greeting that moves
// every 25 ms makes a change in every step.
//
// Each call of a library window procedure opens a scope; an area changed outside any scope (code
// that runs before the message loop, say) is invalidated the system's way.
#include <windows.h>

#include <vector>

class TWinControl;

class TPaintScope {
public:
    TPaintScope();
    ~TPaintScope();
    TPaintScope(const TPaintScope&) = delete;
    TPaintScope& operator=(const TPaintScope&) = delete;

    // Adds the area of the window to the innermost scope; false when no scope is open.
    static bool Defer(TWinControl* window, const RECT& area);
    // Paints the window's areas of every open scope now.
    static void PaintNow(TWinControl* window);

private:
    struct TArea {
        TWinControl* Window;
        HWND Handle;  // the window it had: a control freed or a window gone is not painted
        RECT Area;
    };

    static void Paint(const TArea& area);

    TPaintScope* FOuter;
    std::vector<TArea> FAreas;
};
