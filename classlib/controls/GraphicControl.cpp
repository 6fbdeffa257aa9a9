/*
 * Gives a windowless control a canvas that it owns, and turns the WM_PAINT its parent passes on
 * into a call of Paint.
 */
#include "classlib/controls/GraphicControl.h"

#include "classlib/core/ClassBuilder.h"

TClass TGraphicControl::StaticClass()
{
    static const TClass meta = TClassBuilder<TGraphicControl, TControl>("TGraphicControl").Build();
    return meta;
}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner), FCanvas(new TControlCanvas(this)) {}

TGraphicControl::~TGraphicControl() { FCanvas->Free(); }

void TGraphicControl::SetParent(TWinControl* parent)
{
    FCanvas->FreeHandle();  // a DC of the old parent's window
    TControl::SetParent(parent);
}

void TGraphicControl::Dispatch(TMessage& message)
{
    // WParam carries the DC to draw on; without one the message takes the inherited path.
    if (message.Msg == WM_PAINT && message.WParam) {
        FCanvas->PaintOn(reinterpret_cast<HDC>(message.WParam), [this] { Paint(); });
        return;
    }
    TControl::Dispatch(message);
}
