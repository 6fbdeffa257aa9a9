/*
 * Stateless helpers between the controls and Win32: each call asks the system or the control's
 * parent chain afresh and keeps nothing for the next.
 */
#include "classlib/controls/WindowHelpers.h"

#include <string>

#include "classlib/controls/Form.h"
#include "classlib/controls/WinControl.h"
#include "classlib/core/Exceptions.h"

void RegisterWindowClassOnce(const WNDCLASSA& windowClass)
{
    WNDCLASSA existing{};
    // Only the name and instance are compared, so an existing class stays as it is even if its
    // other fields differ.
    if (GetClassInfoA(windowClass.hInstance, windowClass.lpszClassName, &existing)) return;
    if (!RegisterClassA(&windowClass))
        throw EInvalidOperation("Cannot register the window class " + std::string(windowClass.lpszClassName));
}

bool WindowAvailable(TWinControl* control)
{
    // An existing window counts even while the control is loading or being destroyed; the walk
    // below judges only controls without one.
    if (control->HandleAllocated()) return true;
    for (TWinControl* c = control; c; c = c->Parent()) {
        if (c->IsLoading() || c->IsDestroying()) return false;
        if (!c->Parent()) return dynamic_cast<TCustomForm*>(c) != nullptr || c->ParentWindow() != nullptr;
    }
    return false;
}

std::string WindowText(HWND window)
{
    const auto length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    // One extra byte holds the terminating null, which WM_GETTEXT writes but does not count: "abc"
    // needs 4 bytes and is cut back to 3.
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
    // The old font goes back before the release, so the caller's font is not left selected in the
    // screen DC.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return metrics.tmHeight;
}

TShiftState MouseShiftState(WPARAM keys)
{
    TShiftState shift;
    if (keys & MK_SHIFT) shift.Include(ssShift);
    if (keys & MK_CONTROL) shift.Include(ssCtrl);
    if (keys & MK_LBUTTON) shift.Include(ssLeft);
    if (keys & MK_RBUTTON) shift.Include(ssRight);
    if (keys & MK_MBUTTON) shift.Include(ssMiddle);
    // MK_ flags carry no Alt bit, so it comes from GetKeyState, negative while the key is down.
    if (GetKeyState(VK_MENU) < 0) shift.Include(ssAlt);
    return shift;
}

TShiftState KeyboardShiftState()
{
    TShiftState shift;
    if (GetKeyState(VK_SHIFT) < 0) shift.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) shift.Include(ssCtrl);
    if (GetKeyState(VK_MENU) < 0) shift.Include(ssAlt);
    return shift;
}

bool IsAccel(char ch, const std::string& caption)
{
    // In "A&&B&C" the pair at 1 is skipped and the '&' at 4 selects 'C'; a trailing '&' selects
    // nothing.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;  // "&&" is a literal ampersand
            continue;
        }
        // CharUpperA converts a single character when the pointer's high bits are zero; the
        // unsigned char cast keeps characters above 127 from sign-extending into them.
        return CharUpperA(reinterpret_cast<LPSTR>(static_cast<UINT_PTR>(static_cast<unsigned char>(ch)))) ==
               CharUpperA(reinterpret_cast<LPSTR>(static_cast<UINT_PTR>(static_cast<unsigned char>(caption[i + 1]))));
    }
    return false;
}
