#include "runtime/scrb4/ScrWindowRules.h"

#include <cstdlib>

TScrTickCountProc ScrTickCountProc = nullptr;

DWORD ScrTickCount() { return ScrTickCountProc ? ScrTickCountProc() : GetTickCount(); }

POINT ScrSuggestedPlace(int x, int y, int width, int height, bool centre, bool keepOnScreen, int fullScreenCx,
                        int fullScreenCy)
{
    if (centre) {
        x -= width / 2;
        y -= height / 2;
    }
    if (keepOnScreen) {
        const int right = fullScreenCx - 16;
        const int bottom = fullScreenCy - 16;
        if (x < 0) x = 0;
        if (y < 0) y = 0;
        if (x + width > right) x = right - width;
        if (y + height > bottom) y = bottom - height;
    }
    return POINT{x, y};
}

bool ScrMovedBeyondThreshold(POINT start, POINT now, int threshold)
{
    // In 64 bits: squared in 32, a stored threshold that is a multiple of 65,536 (a DWORD
    // written with the wrong byte order) would wrap to 0 and close the saver on any move.
    // A negative threshold counts as the huge unsigned number it always has.
    const std::uint64_t dx = static_cast<std::uint32_t>(std::abs(now.x - start.x));
    const std::uint64_t dy = static_cast<std::uint32_t>(std::abs(now.y - start.y));
    const std::uint64_t t = static_cast<std::uint32_t>(threshold);
    return dx * dx + dy * dy > t * t;
}
