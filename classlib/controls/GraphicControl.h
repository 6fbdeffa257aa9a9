#pragma once
// TGraphicControl: a control without a window of its own (a label, an image, a shape). Its
// parent paints it in its WM_PAINT, in creation order (BringToFront/SendToBack change it),
// into the back buffer of the invalidated area; moving or changing it invalidates only its
// old and new rectangles in the parent, so nothing flickers and nothing is left behind.

#include "classlib/controls/Control.h"
#include "classlib/controls/ControlCanvas.h"

class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TCanvas* Canvas() const { return FCanvas; }

    void Dispatch(TMessage& message) override;
    void SetParent(TWinControl* parent) override;

protected:
    // Draws the control from its own (0, 0), clipped to its rectangle; the canvas has the
    // control's Font and a brush of its Color.
    virtual void Paint() {}

private:
    TControlCanvas* FCanvas;
};
