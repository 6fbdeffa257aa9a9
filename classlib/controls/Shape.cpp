/*
 * Draws one of six outlines with a pen and brush that the shape owns and frees. Both report
 * changes to StyleChanged, while a new shape kind repaints directly. Paint first fits a box to the
 * pen width, then centres a square in it for the equal-sided kinds.
 */
#include "classlib/controls/Shape.h"

#include <algorithm>

#include "classlib/core/ClassBuilder.h"

TClass TShape::StaticClass()
{
    static const TClass meta = TClassBuilder<TShape, TGraphicControl>("TShape")
                                   .Property("Brush", &TShape::Brush, &TShape::SetBrush)
                                   .Property("Pen", &TShape::Pen, &TShape::SetPen)
                                   .Property("Shape", &TShape::Shape, &TShape::SetShape)
                                   .Default(stRectangle)
                                   .Build();
    return meta;
}

TShape::TShape(TComponent* owner) : TGraphicControl(owner), FBrush(new TBrush()), FPen(new TPen())
{
    SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks});
    SetBounds(0, 0, 65, 65);
    FBrush->OnChange = TNotifyEvent(this, &TShape::StyleChanged);
    FPen->OnChange = TNotifyEvent(this, &TShape::StyleChanged);
}

TShape::~TShape()
{
    FPen->Free();
    FBrush->Free();
}

void TShape::SetShape(TShapeType value)
{
    if (value == FShape) return;
    FShape = value;
    Invalidate();
}

void TShape::Paint()
{
    TCanvas* canvas = Canvas();
    canvas->SetPen(FPen);
    canvas->SetBrush(FBrush);
    // The pen's middle runs half its width inside the edge, so all of it shows.
    const int penWidth = FPen->Width();
    // GDI leaves out the right and bottom edges, hence the + 1. At width 65 a pen of 5 gives x = 2
    // and w = 61: the last line is centred on 62 and reaches pixel 64.
    int x = penWidth / 2;
    int y = x;
    int w = Width() - penWidth + 1;
    int h = Height() - penWidth + 1;
    // GDI draws a pen of width 0 one pixel wide, so it gets the same box as width 1.
    if (penWidth == 0) {
        --w;
        --h;
    }
    if (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle) {
        // A box of 100 x 60 gives side 60, moved right by 20.
        const int side = std::min(w, h);
        x += (w - side) / 2;
        y += (h - side) / 2;
        w = h = side;
    }
    switch (FShape) {
    case stRectangle:
    case stSquare: canvas->Rectangle(x, y, x + w, y + h); break;
    case stRoundRect:
    case stRoundSquare: {
        const int corner = std::min(w, h) / 4;
        RoundRect(canvas->Handle(), x, y, x + w, y + h, corner, corner);
        break;
    }
    case stEllipse:
    case stCircle: canvas->Ellipse(x, y, x + w, y + h); break;
    }
}
