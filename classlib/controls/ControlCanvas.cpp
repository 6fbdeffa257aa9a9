/*
 * Gives a control's canvas a device context to draw on. On demand, CreateHandle takes a cached DC
 * from a window and enters the canvas in a list shared by all control canvases. FreeHandle takes
 * it out again and returns the DC, and FreeAllHandles repeats that until the list is empty.
 */
#include "classlib/controls/ControlCanvas.h"

#include <algorithm>
#include <vector>

#include "classlib/controls/WinControl.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/graphics/GdiHandles.h"

TClass TControlCanvas::StaticClass()
{
    static const TClass meta = TClassBuilder<TControlCanvas, TCanvas>("TControlCanvas").Build();
    return meta;
}

namespace {

std::vector<TControlCanvas*> gCanvasesHoldingDC;

}  // namespace

TControlCanvas::~TControlCanvas() { FreeHandle(); }

void TControlCanvas::FreeAllHandles()
{
    while (!gCanvasesHoldingDC.empty()) gCanvasesHoldingDC.back()->FreeHandle();
}

void TControlCanvas::CreateHandle()
{
    HWND window = nullptr;
    POINT offset{0, 0};
    if (auto* win = dynamic_cast<TWinControl*>(FControl)) {
        window = win->Handle();
    } else if (FControl->Parent()) {
        window = FControl->Parent()->Handle();
        offset = POINT{FControl->Left(), FControl->Top()};
    }
    if (!window) return;  // no window to draw on: the canvas raises
    HDC dc = GetDCEx(window, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
    if (!dc) return;
    NoteGdiHandleCreated(ghDC);
    // The type test catches a graphic control at (0, 0): its offset is zero, but it still needs
    // clipping. For one at (10, 20), the origin (-10, -20) puts its own (0, 0) at (10, 20) in the
    // parent.
    if (offset.x || offset.y || !dynamic_cast<TWinControl*>(FControl)) {
        SetWindowOrgEx(dc, -offset.x, -offset.y, nullptr);
        IntersectClipRect(dc, 0, 0, FControl->Width(), FControl->Height());
    }
    FOwnDC = dc;
    FOwnDCWindow = window;
    gCanvasesHoldingDC.push_back(this);
    SetHandle(dc);
}

void TControlCanvas::FreeHandle()
{
    if (!FOwnDC) return;
    HDC dc = FOwnDC;
    // Cleared first, so a repeated call returns at the test above and the DC is released only
    // once.
    FOwnDC = nullptr;
    std::erase(gCanvasesHoldingDC, this);
    if (HandleAllocated()) SetHandle(nullptr);
    ReleaseDC(FOwnDCWindow, dc);
    NoteGdiHandleFreed(ghDC);
    FOwnDCWindow = nullptr;
}

void TControlCanvas::PaintOn(HDC dc, const std::function<void()>& paint)
{
    FreeHandle();
    SetHandle(dc);
    try {
        Font()->Assign(FControl->Font());
        Brush()->SetColor(FControl->Color());
        paint();
    } catch (...) {
        SetHandle(nullptr);
        throw;
    }
    SetHandle(nullptr);
}
