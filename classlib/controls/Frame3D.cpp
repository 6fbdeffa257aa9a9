/*
 * Draws bevelled frames as nested one-pixel rings, each made of four pen lines, and hands the
 * remaining inner area back through the rectangle.
 */
#include "classlib/controls/Frame3D.h"

namespace {

void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF color)
{
    // One pixel wide, end point excluded, as LineTo draws.
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
}

}  // namespace

void Frame3D(HDC dc, RECT& rect, TColor topLeft, TColor bottomRight, int width)
{
    const COLORREF light = ColorToRGB(topLeft);
    const COLORREF dark = ColorToRGB(bottomRight);
    // A side of one pixel or less ends the loop early: a 3 by 3 rectangle takes one ring whatever
    // the width.
    for (int i = 0; i < width && rect.right - rect.left > 1 && rect.bottom - rect.top > 1; ++i) {
        const int right = rect.right - 1;
        const int bottom = rect.bottom - 1;
        Line(dc, rect.left, bottom, rect.left, rect.top, light);
        Line(dc, rect.left, rect.top, right, rect.top, light);
        Line(dc, right, rect.top, right, bottom, dark);
        // Ends one past the left edge because LineTo omits its end point. For 0..10 it covers x 9
        // down to 0, so the bottom left corner turns dark.
        Line(dc, right, bottom, rect.left - 1, bottom, dark);
        InflateRect(&rect, -1, -1);
    }
}
