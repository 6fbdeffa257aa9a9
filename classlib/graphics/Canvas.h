#pragma once
// TCanvas: drawing on a device context with a font, a pen and a brush.
//
// The canvas selects its font, pen and brush into the DC only when an operation needs them,
// and puts the DC's own objects back when they change, when the canvas gets another DC
// (SetHandle) and when it is destroyed, so the DC can be released or deleted safely after
// SetHandle(nullptr).
//
// A canvas that gets its DC on demand (a control's window, a bitmap's memory DC) overrides
// CreateHandle(), which runs when an operation needs a DC and there is none, and calls
// SetHandle there. Drawing operations are framed by Changing()/Changed() (OnChanging,
// OnChange), so the owner of a bitmap canvas hears that its picture changed.

#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

#include "classlib/core/Event.h"
#include "classlib/core/Persistent.h"
#include "classlib/graphics/Brush.h"
#include "classlib/graphics/Colors.h"
#include "classlib/graphics/Font.h"
#include "classlib/graphics/Pen.h"
#include "classlib/graphics/Types.h"

class TGraphic;

// Raster operations of CopyRect (the BitBlt codes).
using TCopyMode = DWORD;
constexpr TCopyMode cmBlackness = BLACKNESS;
constexpr TCopyMode cmDstInvert = DSTINVERT;
constexpr TCopyMode cmMergeCopy = MERGECOPY;
constexpr TCopyMode cmMergePaint = MERGEPAINT;
constexpr TCopyMode cmNotSrcCopy = NOTSRCCOPY;
constexpr TCopyMode cmNotSrcErase = NOTSRCERASE;
constexpr TCopyMode cmPatCopy = PATCOPY;
constexpr TCopyMode cmPatInvert = PATINVERT;
constexpr TCopyMode cmPatPaint = PATPAINT;
constexpr TCopyMode cmSrcAnd = SRCAND;
constexpr TCopyMode cmSrcCopy = SRCCOPY;
constexpr TCopyMode cmSrcErase = SRCERASE;
constexpr TCopyMode cmSrcInvert = SRCINVERT;
constexpr TCopyMode cmSrcPaint = SRCPAINT;
constexpr TCopyMode cmWhiteness = WHITENESS;

class TCanvas : public TPersistent {
public:
    TCanvas();
    ~TCanvas() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // The DC with font, pen and brush selected, for drawing on it directly; asks CreateHandle
    // when there is none and raises EInvalidGraphicOperation "Canvas does not allow drawing"
    // when there is still none. Fires OnChanging (whoever draws on the DC changes the
    // picture), not OnChange.
    HDC Handle();
    // Puts the DC's own objects back into the current DC, then uses `dc` (null: none).
    void SetHandle(HDC dc);
    bool HandleAllocated() const { return FHandle != nullptr; }
    // Deselects font, pen and brush; the next operation selects them again.
    void Refresh();

    TFont* Font() const { return FFont; }
    void SetFont(TFont* font) { FFont->Assign(font); }
    TPen* Pen() const { return FPen; }
    void SetPen(TPen* pen) { FPen->Assign(pen); }
    TBrush* Brush() const { return FBrush; }
    void SetBrush(TBrush* brush) { FBrush->Assign(brush); }
    TCopyMode CopyMode() const { return FCopyMode; }
    void SetCopyMode(TCopyMode mode) { FCopyMode = mode; }
    TPoint PenPos();
    void SetPenPos(const TPoint& position) { MoveTo(position.x, position.y); }
    // The clipping box of the DC.
    TRect ClipRect();

    TColor Pixels(int x, int y);
    void SetPixels(int x, int y, TColor color);

    TSize TextExtent(std::string_view text);
    int TextWidth(std::string_view text) { return TextExtent(text).cx; }
    int TextHeight(std::string_view text) { return TextExtent(text).cy; }
    // Text at (x, y) in the font's colour on the brush (nothing behind it with bsClear); the
    // pen position moves to the end of the text.
    void TextOut(int x, int y, std::string_view text);
    // Like TextOut, clipped to `rect`; a solid brush fills the rest of the rectangle.
    void TextRect(const TRect& rect, int x, int y, std::string_view text);

    // Outline with the pen, inside filled with the brush; right and bottom exclusive.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& rect) { Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
    void Ellipse(int x1, int y1, int x2, int y2);
    void Ellipse(const TRect& rect) { Ellipse(rect.left, rect.top, rect.right, rect.bottom); }
    // With the brush only.
    void FillRect(const TRect& rect);
    void FrameRect(const TRect& rect);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);

    // The graphic at its own size with its top-left corner at (x, y).
    void Draw(int x, int y, TGraphic* graphic);
    // The graphic scaled to `rect`.
    void StretchDraw(const TRect& rect, TGraphic* graphic);
    // Copies (and scales) `source` of another canvas onto `dest` with CopyMode.
    void CopyRect(const TRect& dest, TCanvas* canvas, const TRect& source);
    // Copies each of `parts` of `source` to the same place here, unscaled with CopyMode, as one
    // change: the cheap way to put out the parts of a frame that changed.
    void CopyParts(TCanvas* source, const std::vector<TRect>& parts);

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    // Called when an operation needs a DC and there is none; the base has nowhere to get one.
    virtual void CreateHandle() {}
    virtual void Changing();
    virtual void Changed();

    // The DC as it is (null when there is none), without selecting anything.
    HDC CurrentHandle() const { return FHandle; }
    // Makes sure there is a DC and that the objects asked for are selected.
    void RequireHandle();
    void RequireFont();
    void RequirePen();
    void RequireBrush();

private:
    // A graphic draws into the canvas's DC inside the canvas's own Changing/Changed frame.
    friend class TGraphic;

    void FontChanged(TObject* sender);
    void PenChanged(TObject* sender);
    void BrushChanged(TObject* sender);
    void Deselect(HGDIOBJ& original);
    void DeselectHandles();

    HDC FHandle = nullptr;
    TFont* FFont;
    TPen* FPen;
    TBrush* FBrush;
    TCopyMode FCopyMode = cmSrcCopy;
    // What the DC had selected before the canvas's own objects; null while ours is not in.
    HGDIOBJ FOriginalFont = nullptr;
    HGDIOBJ FOriginalPen = nullptr;
    HGDIOBJ FOriginalBrush = nullptr;
};
