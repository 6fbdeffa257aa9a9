#include "classlib/graphics/DirectPixels.h"

#include <algorithm>
#include <utility>
#include <vector>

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
    if (GetMapMode(dest) != MM_TEXT || GetGraphicsMode(dest) != GM_COMPATIBLE) return false;
    auto* bitmap = static_cast<HBITMAP>(GetCurrentObject(dest, OBJ_BITMAP));
    const auto& allowed = Allowed();
    const auto found = std::find_if(allowed.begin(), allowed.end(), [&](const auto& a) { return a.first == bitmap; });
    if (found == allowed.end() || GetObjectA(bitmap, sizeof target, &target) != sizeof target) return false;
    topDown = found->second;
    return target.dsBm.bmBits && target.dsBm.bmBitsPixel == 32 && target.dsBmih.biCompression == BI_RGB;
}

}  // namespace

void AllowDirectPixels(HBITMAP dib, bool topDown)
{
    ForgetDirectPixels(dib);
    if (dib) Allowed().emplace_back(dib, topDown);
}

void ForgetDirectPixels(HBITMAP dib)
{
    auto& allowed = Allowed();
    allowed.erase(std::remove_if(allowed.begin(), allowed.end(), [&](const auto& a) { return a.first == dib; }),
                  allowed.end());
}

bool CopyOpaquePixelsDirectly(HDC dest, int x, int y, const TDibFormat& format, const std::uint8_t* bits,
                              COLORREF transparent)
{
    if (!bits || (format.BitCount != 24 && format.BitCount != 32) || format.Compression != BI_RGB) return false;
    DIBSECTION target{};
    bool targetTopDown = false;
    if (!TargetPixels(dest, target, targetTopDown)) return false;
    RECT clip;
    const int clipKind = GetClipBox(dest, &clip);
    if (clipKind == ERROR || clipKind == COMPLEXREGION) return false;
    RECT area{x, y, x + format.Width, y + format.Height};
    if (clipKind == NULLREGION || !IntersectRect(&area, &area, &clip)) return true;

    // Logical to device: the plain mapping only moves the origin.
    POINT offset{0, 0};
    LPtoDP(dest, &offset, 1);
    const int targetWidth = target.dsBm.bmWidth, targetHeight = std::abs(target.dsBmih.biHeight);
    const int left = std::max<int>(area.left, -offset.x), right = std::min<int>(area.right, targetWidth - offset.x);
    const int top = std::max<int>(area.top, -offset.y), bottom = std::min<int>(area.bottom, targetHeight - offset.y);
    if (left >= right || top >= bottom) return true;

    GdiFlush();  // what GDI drew before is in the pixels
    const int sourceStep = format.BitCount / 8, sourceStride = format.Stride();
    const int targetStride = target.dsBm.bmWidthBytes;
    auto* targetBits = static_cast<std::uint8_t*>(target.dsBm.bmBits);
    const std::uint8_t keyBlue = GetBValue(transparent), keyGreen = GetGValue(transparent),
                       keyRed = GetRValue(transparent);
    for (int row = top; row < bottom; ++row) {
        const std::uint8_t* from = bits + static_cast<std::size_t>(format.Height - 1 - (row - y)) * sourceStride +
                                   static_cast<std::size_t>(left - x) * sourceStep;
        const int deviceRow = row + offset.y;
        auto* to = reinterpret_cast<std::uint32_t*>(
                       targetBits +
                       static_cast<std::size_t>(targetTopDown ? deviceRow : targetHeight - 1 - deviceRow) * targetStride) +
                   (left + offset.x);
        for (int column = left; column < right; ++column, from += sourceStep, ++to) {
            if (from[0] == keyBlue && from[1] == keyGreen && from[2] == keyRed) continue;
            *to = from[0] | (from[1] << 8) | (static_cast<std::uint32_t>(from[2]) << 16);
        }
    }
    return true;
}
