#pragma once
// TPaintBuffer: the bitmap a window paints its invalidated area into before one copy to the
// screen. A window keeps its memory DC and a small bitmap from one paint to the next: under
// Wine each new DC, and each bitmap or font selected into one, costs more than painting a
// moving greeting. Windows paint a larger area in bands of at most kKeptPixels, so no
// screen-sized bitmap is made or kept.

#include <windows.h>

class TPaintBuffer {
public:
    // The largest bitmap kept between paints, in pixels.
    static constexpr int kKeptPixels = 512 * 512;

    TPaintBuffer() = default;
    ~TPaintBuffer();
    TPaintBuffer(const TPaintBuffer&) = delete;
    TPaintBuffer& operator=(const TPaintBuffer&) = delete;

    // A DC for `area` (at most kKeptPixels) of the window whose DC is `windowDC`: its
    // coordinates are the window's, it is clipped to the area, and its drawing attributes are
    // the defaults. Raises EInvalidGraphicOperation for a larger area or when GDI refuses.
    HDC Begin(HDC windowDC, const RECT& area);
    // Copies the area to the window.
    void CopyTo(HDC windowDC);

private:
    void ResetState();

    HDC FDC = nullptr;
    HGDIOBJ FOriginal = nullptr;  // the DC's own bitmap, selected back before it is deleted
    HBITMAP FKept = nullptr;
    int FKeptWidth = 0, FKeptHeight = 0;
    RECT FArea{};
};
