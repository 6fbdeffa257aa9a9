/*
 * Owns the canvas of a self-drawing windowed control and runs Paint on it for each PaintWindow
 * call.
 */
#include "classlib/controls/CustomControl.h"

#include "classlib/core/ClassBuilder.h"

TClass TCustomControl::StaticClass()
{
    static const TClass meta = TClassBuilder<TCustomControl, TWinControl>("TCustomControl").Build();
    return meta;
}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), FCanvas(new TControlCanvas(this)) {}

TCustomControl::~TCustomControl() { FCanvas->Free(); }

void TCustomControl::PaintWindow(HDC dc)
{
    FCanvas->PaintOn(dc, [this] { Paint(); });
}

void TCustomControl::DestroyWnd()
{
    // Must come first: the DC belongs to the window that the inherited call destroys.
    FCanvas->FreeHandle();
    TWinControl::DestroyWnd();
}
