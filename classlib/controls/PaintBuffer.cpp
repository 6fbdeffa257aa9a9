#include "classlib/controls/PaintBuffer.h"

#include <algorithm>
#include <string>

#include "classlib/graphics/DirectPixels.h"
#include "classlib/graphics/GdiHandles.h"
#include "classlib/graphics/GraphicsExceptions.h"

TPaintBuffer::~TPaintBuffer()
{
    if (FDC) {
        SelectObject(FDC, FOriginal);
        DeleteCountedDC(FDC);
    }
    ForgetDirectPixels(FKept);
    DeleteCountedObject(FKept, ghBitmap);
}

namespace {

// A 32-bit DIB section: what is drawn into it is as fast as into a bitmap compatible with the
// screen, and a transparent picture can be copied into its pixels directly.
HBITMAP NewPixels(HDC windowDC, int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = std::max(width, 1);
    info.bmiHeader.biHeight = -std::max(height, 1);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    return CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

}  // namespace

HDC TPaintBuffer::Begin(HDC windowDC, const RECT& area)
{
    const int w = area.right - area.left;
    const int h = area.bottom - area.top;
    if (static_cast<long long>(w) * h > kKeptPixels)
        throw EInvalidGraphicOperation("TPaintBuffer: an area of " + std::to_string(w) + " x " + std::to_string(h) +
                                       " pixels is larger than a paint buffer holds; paint it in bands");
    if (!FDC) {
        FDC = CreateCountedCompatibleDC(windowDC, "a paint buffer");
        FOriginal = GetCurrentObject(FDC, OBJ_BITMAP);
    }
    if (w > FKeptWidth || h > FKeptHeight) {
        // Grown to hold both the old and the new area, so that a text moving back and forth
        // settles on one bitmap.
        const int keptWidth = std::max(w, FKeptWidth), keptHeight = std::max(h, FKeptHeight);
        const bool fits = static_cast<long long>(keptWidth) * keptHeight <= kKeptPixels;
        HBITMAP bitmap = CountBitmap(NewPixels(windowDC, fits ? keptWidth : w, fits ? keptHeight : h), "a paint buffer");
        AllowDirectPixels(bitmap, true);
        SelectObject(FDC, bitmap);
        ForgetDirectPixels(FKept);
        DeleteCountedObject(FKept, ghBitmap);
        FKept = bitmap;
        FKeptWidth = fits ? keptWidth : w;
        FKeptHeight = fits ? keptHeight : h;
    }
    FArea = area;
    ResetState();
    SetWindowOrgEx(FDC, area.left, area.top, nullptr);
    IntersectClipRect(FDC, area.left, area.top, area.right, area.bottom);
    return FDC;
}

void TPaintBuffer::ResetState()
{
    // What a fresh DC would have: the last paint's controls may have changed any of it.
    SelectClipRgn(FDC, nullptr);
    SetWindowOrgEx(FDC, 0, 0, nullptr);
    SetViewportOrgEx(FDC, 0, 0, nullptr);
    SetBrushOrgEx(FDC, 0, 0, nullptr);
    SetTextColor(FDC, RGB(0, 0, 0));
    SetBkColor(FDC, RGB(255, 255, 255));
    SetBkMode(FDC, OPAQUE);
    SetROP2(FDC, R2_COPYPEN);
    SetStretchBltMode(FDC, BLACKONWHITE);
    SetTextAlign(FDC, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    SetPolyFillMode(FDC, ALTERNATE);
    // Selecting a font costs a look-up of the X resources under Wine: only when one is left.
    const auto selectStock = [this](UINT kind, int stock) {
        HGDIOBJ object = GetStockObject(stock);
        if (GetCurrentObject(FDC, kind) != object) SelectObject(FDC, object);
    };
    selectStock(OBJ_FONT, SYSTEM_FONT);
    selectStock(OBJ_BRUSH, WHITE_BRUSH);
    selectStock(OBJ_PEN, BLACK_PEN);
}

void TPaintBuffer::CopyTo(HDC windowDC)
{
    BitBlt(windowDC, FArea.left, FArea.top, FArea.right - FArea.left, FArea.bottom - FArea.top, FDC, FArea.left,
           FArea.top, SRCCOPY);
}
