/*
 * Describes a pen by color, width, style and mode, and builds its GDI object from the first three
 * on request. Setters ignore equal values. The others go through Modified, which makes the object
 * stale, while a change of mode alone calls Changed and keeps it.
 */
#include "classlib/graphics/Pen.h"

#include "classlib/core/ClassBuilder.h"

int PenModeToROP2(TPenMode mode)
{
    // Indexed by the mode's value, so the entries must keep the order of TPenMode.
    static const int codes[] = {R2_BLACK,      R2_WHITE,       R2_NOP,         R2_NOT,
                                R2_COPYPEN,    R2_NOTCOPYPEN,  R2_MERGEPENNOT, R2_MASKPENNOT,
                                R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,    R2_NOTMERGEPEN,
                                R2_MASKPEN,    R2_NOTMASKPEN,  R2_XORPEN,      R2_NOTXORPEN};
    return codes[mode];
}

TClass TPen::StaticClass()
{
    static const TClass meta = TClassBuilder<TPen, TGraphicsObject>("TPen")
        .Property("Color", &TPen::Color, &TPen::SetColor).Default(clBlack)
        .Property("Mode", &TPen::Mode, &TPen::SetMode).Default(pmCopy)
        .Property("Style", &TPen::Style, &TPen::SetStyle).Default(psSolid)
        .Property("Width", &TPen::Width, &TPen::SetWidth).Default(1)
        .Build();
    return meta;
}

TPen::TPen() : TGraphicsObject(ghPen) {}

void TPen::Assign(TPersistent* source)
{
    auto* pen = dynamic_cast<TPen*>(source);
    if (!pen) {
        TGraphicsObject::Assign(source);
        return;
    }
    if (pen->FColor == FColor && pen->FWidth == FWidth && pen->FStyle == FStyle && pen->FMode == FMode) return;
    // The mode is not part of the LOGPEN, so when only it differs the existing object still fits.
    // All fields are copied before the single report, so handlers never see a half-assigned pen.
    const bool sameObject = pen->FColor == FColor && pen->FWidth == FWidth && pen->FStyle == FStyle;
    FColor = pen->FColor;
    FWidth = pen->FWidth;
    FStyle = pen->FStyle;
    FMode = pen->FMode;
    if (sameObject) Changed();
    else Modified();
}

HPEN TPen::Handle() { return static_cast<HPEN>(GetHandleObject()); }

HGDIOBJ TPen::CreateHandleObject()
{
    static const UINT styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
    LOGPEN pen{};
    pen.lopnStyle = styles[FStyle];
    pen.lopnWidth.x = FWidth;
    pen.lopnColor = ColorToRGB(FColor);
    return CreateCountedPen(pen, "TPen.Handle");
}

void TPen::SetColor(TColor color)
{
    if (color == FColor) return;
    FColor = color;
    Modified();
}

void TPen::SetWidth(int width)
{
    // Clamped before the comparison: setting 0 on a pen of width 1 reports nothing.
    if (width < 1) width = 1;
    if (width == FWidth) return;
    FWidth = width;
    Modified();
}

void TPen::SetStyle(TPenStyle style)
{
    if (style == FStyle) return;
    FStyle = style;
    Modified();
}

void TPen::SetMode(TPenMode mode)
{
    if (mode == FMode) return;
    FMode = mode;
    Changed();
}
