/*
 * Shows hints through a tooltip window that SetTool creates at the first need. For each mouse
 * message, Relay asks ToolAt for the hinted area under the pointer. When that differs from FTool,
 * SetTool swaps the one tool registered with the tooltip, and the message is then passed on so
 * that the tooltip can do its own timing. A TTool with a null Window stands for no hint.
 */
#include "classlib/controls/HintTip.h"

#include <commctrl.h>
#include <windowsx.h>

#include "classlib/controls/SystemLibraries.h"
#include "classlib/controls/WinControl.h"

namespace {

// One id is enough for all areas, since SetTool removes the old tool before it adds the next.
constexpr UINT_PTR kToolId = 1;

// The result points into text without copying it, so text must outlive the SendMessageA call that
// uses the result.
TTTOOLINFOA ToolInfo(HWND window, const RECT& area, const std::string& text)
{
    TTTOOLINFOA info{};
    // The version 2 layout is understood by the old common controls and by the current ones.
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.uFlags = TTF_TRANSPARENT;
    info.hwnd = window;
    info.uId = kToolId;
    info.rect = area;
    info.lpszText = const_cast<char*>(text.c_str());
    return info;
}

}  // namespace

bool THintTip::TTool::operator==(const TTool& other) const
{
    // The text counts too: a hint that changes under a resting pointer makes a new tool at the
    // next mouse message.
    return Window == other.Window && EqualRect(&Area, &other.Area) && Text == other.Text;
}

THintTip::~THintTip()
{
    if (FTip && IsWindow(FTip)) DestroyWindow(FTip);
}

void THintTip::Relay(const MSG& msg)
{
    // Wheel messages carry screen coordinates in lParam, while ToolAt expects client coordinates.
    if (msg.message < WM_MOUSEFIRST || msg.message > WM_MOUSELAST || msg.message == WM_MOUSEWHEEL) return;
    const TTool tool = ToolAt(msg.hwnd, POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)});
    if (!(tool == FTool)) SetTool(tool);
    // If the tooltip could not be created, SetTool leaves FTool empty, so a set Window here
    // implies a created FTip.
    if (FTool.Window) SendMessageA(FTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

THintTip::TTool THintTip::ToolAt(HWND window, POINT point)
{
    // A window of no control of ours (the edit inside a combo box) shows the hint of the
    // control around it.
    TWinControl* owner = FindNearestControl(window);
    if (!owner || !owner->HandleAllocated()) return {};

    POINT inOwner = point;
    MapWindowPoints(window, owner->Handle(), &inOwner, 1);
    TControl* control = owner->ControlAtPos(TPoint(inOwner.x, inOwner.y), false);
    RECT area;
    if (control) {
        area = control->BoundsRect();
    } else {
        control = owner;
        GetClientRect(owner->Handle(), &area);
    }
    if (!control->ShowHint() || control->Hint().empty()) return {};
    // Both rectangles above are in the owner's client coordinates, but a tool's rectangle belongs
    // to the window that gets the mouse messages. The RECT is mapped as two points.
    MapWindowPoints(owner->Handle(), window, reinterpret_cast<POINT*>(&area), 2);
    return TTool{window, area, control->Hint()};
}

void THintTip::SetTool(const TTool& tool)
{
    if (!FTip && tool.Window) {
        EnsureCommonControls();
        FTip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
        // Long hints wrap instead of running across the screen.
        if (FTip) SendMessageA(FTip, TTM_SETMAXTIPWIDTH, 0, 400);
    }
    if (!FTip) return;
    // The old tool is found by its window and id, so it must go while FTool still holds them.
    if (FTool.Window) {
        TTTOOLINFOA old = ToolInfo(FTool.Window, FTool.Area, FTool.Text);
        SendMessageA(FTip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&old));
    }
    FTool = tool;
    if (FTool.Window) {
        TTTOOLINFOA info = ToolInfo(FTool.Window, FTool.Area, FTool.Text);
        SendMessageA(FTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    }
}
