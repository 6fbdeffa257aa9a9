#include "runtime/scrb4/ScrPixelFrame.h"

#include <algorithm>

#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Canvas.h"

namespace {

constexpr int kTileShift = 5;  // tiles of 32 x 32 pixels
constexpr int kTile = 1 << kTileShift;
// What one more copy costs beside the pixels it copies, in pixels: under Wine a small BitBlt
// to a window takes about as long as copying 4,000 pixels of a whole frame (the field
// benchmark, bench/run.sh field, times both ways at every screen size).
constexpr long long kPartCost = 4000;

}  // namespace

TScrPixelFrame::TScrPixelFrame() : FBitmap(new TBitmap())
{
    FBitmap->SetPixelFormat(pf32bit);  // a window's own format: copied, not converted
}

TScrPixelFrame::~TScrPixelFrame() { FBitmap->Free(); }

std::uint32_t TScrPixelFrame::PixelOf(TColor color)
{
    const COLORREF c = ColorToRGB(color);
    return static_cast<std::uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c);
}

void TScrPixelFrame::Fit(int width, int height)
{
    width = std::max(0, width), height = std::max(0, height);
    if (width == FWidth && height == FHeight) return;
    FLit.clear();
    FWhole = true;
    FBitmap->SetSize(width, height);  // black
    FWidth = FBitmap->Width(), FHeight = FBitmap->Height();
    FTilesAcross = (FWidth + kTile - 1) >> kTileShift;
    FChanged.assign(static_cast<size_t>(FTilesAcross) * ((FHeight + kTile - 1) >> kTileShift), 0);
    if (FWidth == 0 || FHeight == 0) {
        FTop = nullptr;
        return;
    }
    FTop = reinterpret_cast<std::uint32_t*>(FBitmap->ScanLine(0));
    FPitch = FHeight > 1 ? reinterpret_cast<std::uint32_t*>(FBitmap->ScanLine(1)) - FTop : FWidth;
}

void TScrPixelFrame::Darken()
{
    for (const TLit& lit : FLit) {
        *lit.Pixel = 0;
        FChanged[lit.Tile] = 1;
    }
    FLit.clear();
}

void TScrPixelFrame::Light(int x, int y, std::uint32_t rgb)
{
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return;
    const auto tile = static_cast<std::uint32_t>((y >> kTileShift) * FTilesAcross + (x >> kTileShift));
    FLit.push_back({FTop + y * FPitch + x, tile});
    *FLit.back().Pixel = rgb;
    FChanged[tile] = 1;
}

void TScrPixelFrame::Show(TCanvas* canvas, TCopy copy)
{
    if (FWidth == 0 || FHeight == 0) return;
    const bool whole = FWhole || copy == fcWhole;
    // The runs of changed tiles along each row of tiles, a run joined to the one just above it
    // when both span the same columns.
    std::vector<TRect>& parts = FParts;
    parts.clear();
    FLastStartingAt.assign(static_cast<size_t>(FTilesAcross), -1);
    long long cost = 0;
    const long long wholeCost = static_cast<long long>(FWidth) * FHeight;
    const int tilesDown = FTilesAcross ? static_cast<int>(FChanged.size()) / FTilesAcross : 0;
    for (int ty = 0; ty < tilesDown && !whole && (cost < wholeCost || copy == fcChangedTiles); ++ty) {
        const std::uint8_t* changed = &FChanged[static_cast<size_t>(ty) * FTilesAcross];
        for (int tx = 0; tx < FTilesAcross; ++tx) {
            if (!changed[tx]) continue;
            const int first = tx;
            while (tx + 1 < FTilesAcross && changed[tx + 1]) ++tx;
            const TRect part(first * kTile, ty * kTile, std::min(FWidth, (tx + 1) * kTile),
                             std::min(FHeight, (ty + 1) * kTile));
            cost += static_cast<long long>(part.Width()) * part.Height();
            int& last = FLastStartingAt[static_cast<size_t>(first)];
            if (last >= 0 && parts[last].bottom == part.top && parts[last].right == part.right) {
                parts[last].bottom = part.bottom;
            } else {
                last = static_cast<int>(parts.size());
                parts.push_back(part);
                cost += kPartCost;
            }
        }
    }
    if (whole || (cost >= wholeCost && copy != fcChangedTiles)) {
        canvas->Draw(0, 0, FBitmap);
    } else if (!parts.empty()) {
        canvas->CopyParts(FBitmap->Canvas(), parts);
    }
    std::fill(FChanged.begin(), FChanged.end(), 0);
    FWhole = false;
}
