#pragma once
// TCustomControl: a windowed control that draws itself on its Canvas in Paint. The window is
// painted through a back buffer (background in Color, then Paint, then graphic children).

#include "classlib/controls/ControlCanvas.h"
#include "classlib/controls/WinControl.h"

class TCustomControl : public TWinControl {
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TCanvas* Canvas() const { return FCanvas; }

protected:
    // Draws the control; the canvas has the control's Font and a brush of its Color.
    virtual void Paint() {}
    void PaintWindow(HDC dc) override;
    void DestroyWnd() override;

private:
    TControlCanvas* FCanvas;
};
