/*
 * Finds the opaque pixels of a picture as runs along its rows and copies those runs straight into
 * the memory of a 32-bit DIB section. FindOpaqueRuns does the colour comparison once, and
 * CopyOpaqueRunsDirectly can reuse its result for later drawings. A target qualifies only while
 * its bitmap is in the shared list kept by AllowDirectPixels and ForgetDirectPixels, which also
 * records its row order.
 */
#include "classlib/graphics/DirectPixels.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// A window or two keeps one each: a short list.
std::vector<std::pair<HBITMAP, bool>>& Allowed()
{
    static std::vector<std::pair<HBITMAP, bool>> allowed;
    return allowed;
}

// The allowed 32-bit DIB section `dest` draws into, and whether its rows run top down.
bool TargetPixels(HDC dest, DIBSECTION& target, bool& topDown)
{
    // With MM_TEXT and no world transform, logical and device coordinates differ by an offset
    // alone, which the copying relies on.
    if (GetMapMode(dest) != MM_TEXT || GetGraphicsMode(dest) != GM_COMPATIBLE) return false;
    auto* bitmap = static_cast<HBITMAP>(GetCurrentObject(dest, OBJ_BITMAP));
    const auto& allowed = Allowed();
    const auto found = std::find_if(allowed.begin(), allowed.end(), [&](const auto& a) { return a.first == bitmap; });
    // GetObjectA fills a whole DIBSECTION only for a DIB section; for other bitmaps it returns a
    // smaller size.
    if (found == allowed.end() || GetObjectA(bitmap, sizeof target, &target) != sizeof target) return false;
    topDown = found->second;
    return target.dsBm.bmBits && target.dsBm.bmBitsPixel == 32 && target.dsBmih.biCompression == BI_RGB;
}

bool CopiesDirectly(const TDibFormat& format) { return (format.BitCount == 24 || format.BitCount == 32) && format.Compression == BI_RGB; }

}  // namespace

void AllowDirectPixels(HBITMAP dib, bool topDown)
{
    // Forgetting first keeps one entry per bitmap, so a repeated call replaces the row order.
    ForgetDirectPixels(dib);
    if (dib) Allowed().emplace_back(dib, topDown);
}

void ForgetDirectPixels(HBITMAP dib)
{
    auto& allowed = Allowed();
    allowed.erase(std::remove_if(allowed.begin(), allowed.end(), [&](const auto& a) { return a.first == dib; }),
                  allowed.end());
}

TOpaqueRuns FindOpaqueRuns(const TDibFormat& format, const std::uint8_t* bits, COLORREF transparent)
{
    TOpaqueRuns found;
    found.Transparent = transparent;
    if (!bits || !CopiesDirectly(format)) return found;
    const int step = format.BitCount / 8, stride = format.Stride();
    const std::uint8_t blue = GetBValue(transparent), green = GetGValue(transparent), red = GetRValue(transparent);
    for (int row = 0; row < format.Height; ++row) {
        // Runs count rows from the top but the bits are stored bottom up: in a picture 10 high,
        // row 0 is stored row 9.
        const std::uint8_t* pixel = bits + static_cast<std::size_t>(format.Height - 1 - row) * stride;
        int start = -1;
        // Goes one step past the last column, where no pixel is read and opaque is false, to close
        // a run that reaches the right edge. With width 5 and only column 2 transparent, the runs
        // are [0, 2) and [3, 5).
        for (int column = 0; column <= format.Width; ++column, pixel += step) {
            const bool opaque =
                column < format.Width && !(pixel[0] == blue && pixel[1] == green && pixel[2] == red);
            if (opaque && start < 0) start = column;
            if (!opaque && start >= 0) {
                found.Runs.push_back({row, start, column});
                start = -1;
            }
        }
    }
    return found;
}

bool CopyOpaqueRunsDirectly(HDC dest, int x, int y, const TDibFormat& format, const std::uint8_t* bits,
                            const TOpaqueRuns& runs)
{
    if (!bits || !CopiesDirectly(format)) return false;
    DIBSECTION target{};
    bool targetTopDown = false;
    if (!TargetPixels(dest, target, targetTopDown)) return false;
    RECT clip;
    const int clipKind = GetClipBox(dest, &clip);
    // The copy can clip to one rectangle only, so a more complex region is left to GDI.
    if (clipKind == ERROR || clipKind == COMPLEXREGION) return false;
    RECT area{x, y, x + format.Width, y + format.Height};
    // Nothing visible counts as done: true keeps the caller from drawing again through GDI.
    if (clipKind == NULLREGION || !IntersectRect(&area, &area, &clip)) return true;

    // Logical to device: the plain mapping only moves the origin.
    POINT offset{0, 0};
    LPtoDP(dest, &offset, 1);
    const int targetWidth = target.dsBm.bmWidth, targetHeight = std::abs(target.dsBmih.biHeight);
    // Keeps the writes inside the pixel memory. With offset.x = -10 and a target 100 wide, logical
    // columns 10 to 109 lie on the bitmap.
    const int left = std::max<int>(area.left, -offset.x), right = std::min<int>(area.right, targetWidth - offset.x);
    const int top = std::max<int>(area.top, -offset.y), bottom = std::min<int>(area.bottom, targetHeight - offset.y);
    if (left >= right || top >= bottom) return true;

    GdiFlush();  // what GDI drew before is in the pixels
    const int sourceStep = format.BitCount / 8, sourceStride = format.Stride();
    const int targetStride = target.dsBm.bmWidthBytes;
    auto* targetBits = static_cast<std::uint8_t*>(target.dsBm.bmBits);
    for (const TOpaqueRuns::TRun& run : runs.Runs) {
        const int row = y + run.Row;
        if (row < top || row >= bottom) continue;
        const int from = std::max(x + run.Left, left), to = std::min(x + run.Right, right);
        if (from >= to) continue;
        // Adding from - x skips the columns clipped off at the left.
        const std::uint8_t* source = bits + static_cast<std::size_t>(format.Height - 1 - run.Row) * sourceStride +
                                     static_cast<std::size_t>(from - x) * sourceStep;
        const int deviceRow = row + offset.y;
        auto* pixel = reinterpret_cast<std::uint32_t*>(
                          targetBits + static_cast<std::size_t>(targetTopDown ? deviceRow : targetHeight - 1 - deviceRow) *
                                           targetStride) +
                      (from + offset.x);
        if (sourceStep == 4) {
            std::memcpy(pixel, source, static_cast<std::size_t>(to - from) * 4);
            continue;
        }
        // Source pixels are stored blue, green, red; the joined value has blue in its low byte and
        // zero in its top byte.
        for (int column = from; column < to; ++column, source += 3, ++pixel)
            *pixel = source[0] | (source[1] << 8) | (static_cast<std::uint32_t>(source[2]) << 16);
    }
    return true;
}
