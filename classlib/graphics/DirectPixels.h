#pragma once
// Drawing straight into the pixels of a 32-bit DIB section, where the general GDI road is slow:
// under Wine a transparent picture drawn through its masks (two raster operations of a
// monochrome mask over the whole picture) costs more than anything else in a moving greeting.

#include <windows.h>

#include <cstdint>

#include "classlib/graphics/DibFormat.h"

// A 32-bit DIB section whose pixels may be drawn into directly, with the order of its rows
// (the system does not tell it back); its maker forgets it before deleting it.
void AllowDirectPixels(HBITMAP dib, bool topDown);
void ForgetDirectPixels(HBITMAP dib);

// Copies every pixel of a bottom-up DIB of 24 or 32 bits (`format`, `bits`) that is not
// `transparent` to (x, y) of `dest`, within its clipping, and returns true, when `dest` draws
// into an allowed DIB section with the plain mapping and a clip of one rectangle. Returns
// false, having drawn nothing, in every other case: the caller then draws through GDI.
bool CopyOpaquePixelsDirectly(HDC dest, int x, int y, const TDibFormat& format, const std::uint8_t* bits,
                              COLORREF transparent);
