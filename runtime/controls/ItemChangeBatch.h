#pragma once
// When a list or combo box reports a change of its items: once per item message, or, while a
// bulk update has switched redrawing off, once when it switches redrawing on again.
#include <windows.h>

class TItemChangeBatch {
public:
    // Whether the message, on its way to the window, is to be reported as a change of the
    // items now. `itemMessage`: the message changes the items.
    bool ReportsChange(UINT msg, WPARAM wParam, bool itemMessage)
    {
        if (msg == WM_SETREDRAW) {
            FRedrawOff = wParam == 0;
            return !FRedrawOff && FDirty;
        }
        if (!itemMessage) return false;
        FDirty = true;
        return !FRedrawOff;
    }
    // The change has been reported.
    void Reported() { FDirty = false; }

private:
    bool FDirty = false;
    bool FRedrawOff = false;
};
