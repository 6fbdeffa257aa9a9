/*
 * Draws a bevel straight onto its canvas, from two colours picked by the style and a rectangle
 * picked by the shape. The setters store a changed value and ask for a repaint with Invalidate,
 * and Paint works everything out again from the fields and the current size. The class description
 * publishes both properties with the defaults that the fields start with.
 */
#include "classlib/controls/Bevel.h"

#include "classlib/controls/Frame3D.h"
#include "classlib/core/ClassBuilder.h"

TClass TBevel::StaticClass()
{
    static const TClass meta = TClassBuilder<TBevel, TGraphicControl>("TBevel")
                                   .Property("Shape", &TBevel::Shape, &TBevel::SetShape)
                                   .Default(bsBox)
                                   .Property("Style", &TBevel::Style, &TBevel::SetStyle)
                                   .Default(bsLowered)
                                   .Build();
    return meta;
}

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner)
{
    SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks});
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape value)
{
    if (value == FShape) return;
    FShape = value;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle value)
{
    if (value == FStyle) return;
    FStyle = value;
    Invalidate();
}

void TBevel::Paint()
{
    HDC dc = Canvas()->Handle();
    // Lowered: dark above and left, light below and right; raised the other way round.
    const TColor first = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
    const TColor second = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
    const int w = Width();
    const int h = Height();
    RECT r{0, 0, w, h};
    switch (FShape) {
    case bsBox: Frame3D(dc, r, first, second, 1); break;
    case bsFrame: {
        // Two rings one pixel apart make an etched (or embossed) groove.
        RECT outer{0, 0, w - 1, h - 1};
        Frame3D(dc, outer, first, first, 1);
        // The second ring is the first one moved right and down by a pixel: at 50 by 50 the outer
        // rectangle ends at 49 and the inner one runs from 1 to 50.
        RECT inner{1, 1, w, h};
        Frame3D(dc, inner, second, second, 1);
        break;
    }
    case bsTopLine:
        // Each line shape is a box two pixels thick, so its one-pixel frame leaves one row or
        // column of each colour.
        r = RECT{0, 0, w, 2};
        Frame3D(dc, r, first, second, 1);
        break;
    case bsBottomLine:
        // At height 50 this covers rows 48 and 49.
        r = RECT{0, h - 2, w, h};
        Frame3D(dc, r, first, second, 1);
        break;
    case bsLeftLine:
        r = RECT{0, 0, 2, h};
        Frame3D(dc, r, first, second, 1);
        break;
    case bsRightLine:
        r = RECT{w - 2, 0, w, h};
        Frame3D(dc, r, first, second, 1);
        break;
    // A spacer takes up room but draws nothing.
    case bsSpacer: break;
    }
}
