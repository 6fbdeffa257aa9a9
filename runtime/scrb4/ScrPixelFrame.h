#pragma once
// A window-sized 32-bit picture for a saver that lights scattered pixels at every step (stars,
// sparks, snow): the pixels one step lit go dark at the next, and only the parts of the picture
// that changed are copied out to the window, in tiles. A step that changes a few thousand pixels
// then costs the same on every screen size; a step that changes most tiles is copied whole.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "classlib/graphics/Colors.h"
#include "classlib/graphics/Types.h"

class TBitmap;
class TCanvas;

class TScrPixelFrame {
public:
    TScrPixelFrame();
    ~TScrPixelFrame();
    TScrPixelFrame(const TScrPixelFrame&) = delete;
    TScrPixelFrame& operator=(const TScrPixelFrame&) = delete;

    // Makes the frame `width` x `height` (all black, nothing lit) unless it already is; the next
    // Show copies it whole. A size below 1 x 1 leaves an empty frame that lights nothing.
    void Fit(int width, int height);
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    // Darkens every pixel lit since the last Darken: the start of a step.
    void Darken();
    // Lights (x, y) with the pixel value `rgb` (0x00RRGGBB, see PixelOf); outside the frame it
    // is ignored.
    void Light(int x, int y, std::uint32_t rgb);
    static std::uint32_t PixelOf(TColor color);  // a colour's pixel value, system colours resolved

    // Copies to (0, 0) of `canvas` what changed since the last Show: after Fit the whole frame,
    // else the changed tiles, or the whole frame when that costs less (`copy` can insist on one).
    enum TCopy { fcCheapest, fcWhole, fcChangedTiles };
    void Show(TCanvas* canvas, TCopy copy = fcCheapest);
    TBitmap* Bitmap() const { return FBitmap; }

private:
    struct TLit {
        std::uint32_t* Pixel;
        std::uint32_t Tile;
    };

    TBitmap* FBitmap;
    int FWidth = 0, FHeight = 0, FTilesAcross = 0;
    std::uint32_t* FTop = nullptr;  // the top row; rows follow FPitch pixels apart
    std::ptrdiff_t FPitch = 0;
    std::vector<TLit> FLit;
    std::vector<std::uint8_t> FChanged;  // per tile, row by row
    // Show's working lists, kept so that a step allocates nothing: the parts to copy, and per
    // column of tiles the index of the last part starting there.
    std::vector<TRect> FParts;
    std::vector<int> FLastStartingAt;
    bool FWhole = true;
};
