/*
 * Keeps a colour and a style and turns them into a GDI brush in CreateHandleObject; the setters
 * and Assign report a change through Modified only when a value really differs.
 */
#include "classlib/graphics/Brush.h"

#include "classlib/core/ClassBuilder.h"

TClass TBrush::StaticClass()
{
    static const TClass meta = TClassBuilder<TBrush, TGraphicsObject>("TBrush")
        .Property("Color", &TBrush::Color, &TBrush::SetColor).Default(clWhite)
        .Property("Style", &TBrush::Style, &TBrush::SetStyle).Default(bsSolid)
        .Build();
    return meta;
}

TBrush::TBrush() : TGraphicsObject(ghBrush) {}

void TBrush::Assign(TPersistent* source)
{
    // A null source or one that is not a brush ends up in the base class's Assign.
    auto* brush = dynamic_cast<TBrush*>(source);
    if (!brush) {
        TGraphicsObject::Assign(source);
        return;
    }
    // Equal brushes cause no notification; otherwise both fields are set before the single
    // Modified, so listeners never see a half-copied brush.
    if (brush->FColor == FColor && brush->FStyle == FStyle) return;
    FColor = brush->FColor;
    FStyle = brush->FStyle;
    Modified();
}

HBRUSH TBrush::Handle() { return static_cast<HBRUSH>(GetHandleObject()); }

HGDIOBJ TBrush::CreateHandleObject()
{
    LOGBRUSH brush{};
    brush.lbColor = ColorToRGB(FColor);
    switch (FStyle) {
    case bsSolid: brush.lbStyle = BS_SOLID; break;
    case bsClear: brush.lbStyle = BS_NULL; break;
    default:
        brush.lbStyle = BS_HATCHED;
        // bsHorizontal (2) gives 0, HS_HORIZONTAL; bsDiagCross (7) gives 5, HS_DIAGCROSS.
        brush.lbHatch = static_cast<ULONG_PTR>(FStyle - bsHorizontal);  // HS_HORIZONTAL .. HS_DIAGCROSS
        break;
    }
    return CreateCountedBrush(brush, "TBrush.Handle");
}

void TBrush::SetColor(TColor color)
{
    if (color == FColor) return;
    FColor = color;
    Modified();
}

void TBrush::SetStyle(TBrushStyle style)
{
    if (style == FStyle) return;
    FStyle = style;
    Modified();
}
