#pragma once
// TControlCanvas: the canvas of a control. While the control paints it draws on the paint
// DC (Paint); at other times it takes a DC of the control's window itself (of the parent's
// window, clipped and moved to the control, for a graphic control) and gives it back with
// FreeHandle, which the control calls before painting and when its window goes.

#include <functional>

#include "classlib/graphics/Canvas.h"

class TControl;

class TControlCanvas : public TCanvas {
public:
    explicit TControlCanvas(TControl* control) : FControl(control) {}
    ~TControlCanvas() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TControl* Control() const { return FControl; }
    // Gives back a DC the canvas took for itself (nothing when it has none of its own).
    void FreeHandle();
    // Gives back the DCs that every control canvas took outside painting (the application
    // does this whenever its queue runs empty, so no drawing keeps a window's DC for long).
    static void FreeAllHandles();
    // Runs `paint` drawing on `dc` (a paint DC, owned by the caller) with the control's font
    // and colour, and lets go of the DC afterwards, also when `paint` throws.
    void PaintOn(HDC dc, const std::function<void()>& paint);

protected:
    void CreateHandle() override;

private:
    TControl* FControl;
    HDC FOwnDC = nullptr;
    HWND FOwnDCWindow = nullptr;
};
