/*
 * Draws on a GDI device context through a font, a pen and a brush. An operation that draws calls
 * Changing() first, then the Require calls, which obtain a DC and select what is missing, then
 * GDI, then Changed(). The saved FOriginal objects double as flags: null means ours is not
 * selected. When the font, pen or brush changes, its handler deselects it, so the next operation
 * that needs it selects it afresh with its current colour or mode.
 */
#include "classlib/graphics/Canvas.h"

#include "classlib/core/ClassBuilder.h"
#include "classlib/graphics/Graphic.h"
#include "classlib/graphics/GraphicsExceptions.h"
#include "classlib/graphics/WideText.h"

TClass TCanvas::StaticClass()
{
    static const TClass meta = TClassBuilder<TCanvas, TPersistent>("TCanvas")
        .Property("Brush", &TCanvas::Brush, &TCanvas::SetBrush)
        .Property("Font", &TCanvas::Font, &TCanvas::SetFont)
        .Property("Pen", &TCanvas::Pen, &TCanvas::SetPen)
        .Build();
    return meta;
}

TCanvas::TCanvas() : FFont(new TFont), FPen(new TPen), FBrush(new TBrush)
{
    // Callers can alter the objects through Font(), Pen() and Brush() without the canvas taking
    // part; these handlers are how it learns that a selected object is out of date.
    FFont->OnChange = TNotifyEvent(this, &TCanvas::FontChanged);
    FPen->OnChange = TNotifyEvent(this, &TCanvas::PenChanged);
    FBrush->OnChange = TNotifyEvent(this, &TCanvas::BrushChanged);
}

TCanvas::~TCanvas()
{
    // Goes first: GDI does not delete an object that is still selected into a DC, so the DC gets
    // its own objects back before ours are freed.
    SetHandle(nullptr);
    FFont->Free();
    FPen->Free();
    FBrush->Free();
}

// ------------------------------------------------------------------------------- the handle

HDC TCanvas::Handle()
{
    // Runs before anything is selected, so a handler that swaps the DC or changes the pen still
    // takes effect for this call.
    Changing();
    RequireFont();
    RequirePen();
    RequireBrush();
    return FHandle;
}

void TCanvas::SetHandle(HDC dc)
{
    // The same DC again keeps its selections. For another one, deselecting must come before the
    // assignment, because the saved objects belong to the old DC.
    if (dc == FHandle) return;
    DeselectHandles();
    FHandle = dc;
}

void TCanvas::Refresh() { DeselectHandles(); }

void TCanvas::RequireHandle()
{
    // CreateHandle may leave FHandle null, as the base version does, hence the second test.
    if (!FHandle) CreateHandle();
    if (!FHandle) throw EInvalidGraphicOperation("Canvas does not allow drawing");
}

void TCanvas::RequireFont()
{
    RequireHandle();
    // The text colour is set only when the font is selected. A new colour reaches the DC because
    // FontChanged clears FOriginalFont.
    if (FOriginalFont) return;
    FOriginalFont = SelectObject(FHandle, FFont->Handle());
    SetTextColor(FHandle, ColorToRGB(FFont->Color()));
}

void TCanvas::RequirePen()
{
    RequireHandle();
    if (FOriginalPen) return;
    FOriginalPen = SelectObject(FHandle, FPen->Handle());
    SetROP2(FHandle, PenModeToROP2(FPen->Mode()));
}

void TCanvas::RequireBrush()
{
    RequireHandle();
    if (FOriginalBrush) return;
    HBRUSH brush = FBrush->Handle();
    UnrealizeObject(brush);
    FOriginalBrush = SelectObject(FHandle, brush);
    const COLORREF color = ColorToRGB(FBrush->Color());
    // GDI uses the background colour and mode for text and for the gaps in hatches and dashed
    // lines. A brush that is not solid sets the inverted colour: red, 0x0000FF, gives 0xFFFF00.
    if (FBrush->Style() == bsSolid) {
        SetBkColor(FHandle, color);
        SetBkMode(FHandle, OPAQUE);
    } else {
        // Hatches draw their lines only; text keeps what is behind it.
        SetBkColor(FHandle, ~color & 0xFFFFFF);
        SetBkMode(FHandle, TRANSPARENT);
    }
}

void TCanvas::Deselect(HGDIOBJ& original)
{
    if (!original) return;
    SelectObject(FHandle, original);
    original = nullptr;
}

void TCanvas::DeselectHandles()
{
    if (!FHandle) return;
    Deselect(FOriginalFont);
    Deselect(FOriginalPen);
    Deselect(FOriginalBrush);
}

// The object is about to be made anew: take the old one out of the DC first.
void TCanvas::FontChanged(TObject*) { Deselect(FOriginalFont); }
void TCanvas::PenChanged(TObject*) { Deselect(FOriginalPen); }
void TCanvas::BrushChanged(TObject*) { Deselect(FOriginalBrush); }

void TCanvas::Changing()
{
    if (OnChanging) OnChanging(this);
}

void TCanvas::Changed()
{
    if (OnChange) OnChange(this);
}

// ------------------------------------------------------------------------------- positions

TPoint TCanvas::PenPos()
{
    RequireHandle();
    POINT position{};
    GetCurrentPositionEx(FHandle, &position);
    return position;
}

TRect TCanvas::ClipRect()
{
    RequireHandle();
    RECT box{};
    GetClipBox(FHandle, &box);
    return box;
}

TColor TCanvas::Pixels(int x, int y)
{
    RequireHandle();
    const COLORREF color = GetPixel(FHandle, x, y);
    // GetPixel reports CLR_INVALID for a point outside the clipping region; callers see clNone.
    return color == CLR_INVALID ? clNone : static_cast<TColor>(color);
}

void TCanvas::SetPixels(int x, int y, TColor color)
{
    Changing();
    RequireHandle();
    SetPixel(FHandle, x, y, ColorToRGB(color));
    Changed();
}

// ------------------------------------------------------------------------------------ text

TSize TCanvas::TextExtent(std::string_view text)
{
    RequireFont();
    SIZE size{};
    const std::wstring wide = WideText(text);
    GetTextExtentPoint32W(FHandle, wide.c_str(), static_cast<int>(wide.size()), &size);
    return size;
}

void TCanvas::TextOut(int x, int y, std::string_view text)
{
    Changing();
    RequireFont();
    RequireBrush();
    const std::wstring wide = WideText(text);
    ExtTextOutW(FHandle, x, y, 0, nullptr, wide.c_str(), static_cast<UINT>(wide.size()), nullptr);
    SIZE size{};
    GetTextExtentPoint32W(FHandle, wide.c_str(), static_cast<int>(wide.size()), &size);
    // ExtTextOutW leaves the current position alone by default, so the width is measured and the
    // pen moved: text 30 wide drawn at x = 10 leaves the pen at 40.
    MoveToEx(FHandle, x + size.cx, y, nullptr);
    Changed();
}

void TCanvas::TextRect(const TRect& rect, int x, int y, std::string_view text)
{
    Changing();
    RequireFont();
    RequireBrush();
    UINT options = ETO_CLIPPED;
    // ETO_OPAQUE fills the rectangle with the background colour, which RequireBrush has set to
    // that of the solid brush. Unlike TextOut, this does not move the pen.
    if (FBrush->Style() == bsSolid) options |= ETO_OPAQUE;
    const std::wstring wide = WideText(text);
    ExtTextOutW(FHandle, x, y, options, &rect, wide.c_str(), static_cast<UINT>(wide.size()), nullptr);
    Changed();
}

// ---------------------------------------------------------------------------------- shapes

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    Changing();
    RequirePen();
    RequireBrush();
    ::Rectangle(FHandle, x1, y1, x2, y2);
    Changed();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    Changing();
    RequirePen();
    RequireBrush();
    ::Ellipse(FHandle, x1, y1, x2, y2);
    Changed();
}

void TCanvas::FillRect(const TRect& rect)
{
    Changing();
    RequireBrush();
    ::FillRect(FHandle, &rect, FBrush->Handle());
    Changed();
}

void TCanvas::FrameRect(const TRect& rect)
{
    Changing();
    RequireBrush();
    ::FrameRect(FHandle, &rect, FBrush->Handle());
    Changed();
}

void TCanvas::MoveTo(int x, int y)
{
    RequireHandle();
    MoveToEx(FHandle, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y)
{
    Changing();
    RequirePen();
    // A line needs the brush only for the background settings, which show in the gaps of a styled
    // pen.
    RequireBrush();
    ::LineTo(FHandle, x, y);
    Changed();
}

// -------------------------------------------------------------------------------- pictures

void TCanvas::Draw(int x, int y, TGraphic* graphic)
{
    if (!graphic || graphic->Empty()) return;
    StretchDraw(Bounds(x, y, graphic->Width(), graphic->Height()), graphic);
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic* graphic)
{
    // Tested here too for direct callers; Draw needs its own test before it asks for the size.
    if (!graphic || graphic->Empty()) return;
    Changing();
    RequireHandle();
    graphic->Draw(this, rect);
    Changed();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* canvas, const TRect& source)
{
    Changing();
    // Raster operations such as cmPatCopy use the brush of the destination DC, so it must be
    // selected.
    RequireBrush();
    HDC sourceDC = canvas->Handle();
    const int oldMode = SetStretchBltMode(FHandle, COLORONCOLOR);
    StretchBlt(FHandle, dest.left, dest.top, dest.Width(), dest.Height(), sourceDC, source.left, source.top,
               source.Width(), source.Height(), FCopyMode);
    SetStretchBltMode(FHandle, oldMode);
    Changed();
}

void TCanvas::CopyParts(TCanvas* source, const std::vector<TRect>& parts)
{
    Changing();
    RequireHandle();
    HDC sourceDC = source->Handle();
    // The parts share one Changing/Changed pair: three rectangles give one OnChange, and so does
    // an empty list.
    for (const TRect& part : parts)
        BitBlt(FHandle, part.left, part.top, part.Width(), part.Height(), sourceDC, part.left, part.top, FCopyMode);
    Changed();
}
