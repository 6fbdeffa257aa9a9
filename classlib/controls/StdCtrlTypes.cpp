/*
 * Decides whether a control can have a window, and asks Windows for a window's text and a font's
 * line height.
 */
#include "classlib/controls/StdCtrlTypes.h"

#include "classlib/controls/Form.h"
#include "classlib/controls/WinControl.h"

bool WindowAvailable(TWinControl* control)
{
    if (control->HandleAllocated()) return true;
    for (TWinControl* c = control; c; c = c->Parent()) {
        // Checked at each step up, so a parent being loaded or freed also rules the window out.
        if (c->IsLoading() || c->IsDestroying()) return false;
        if (!c->Parent()) return dynamic_cast<TCustomForm*>(c) != nullptr || c->ParentWindow() != nullptr;
    }
    return false;
}

std::string WindowText(HWND window)
{
    const auto length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    // One byte more for the terminator, which WM_GETTEXT leaves out of its count: "abc" takes 4
    // bytes, then shrinks to 3.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const auto got = SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(got));
    return text;
}

int FontLineHeight(HFONT font)
{
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return metrics.tmHeight;
}
