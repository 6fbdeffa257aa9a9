#pragma once
// Drawing straight into the pixels of a 32-bit DIB section, where the general GDI road is slow:
// under Wine a transparent picture drawn through its masks (two raster operations of a
// monochrome mask over the whole picture) costs more than anything else in a moving greeting.
// A transparent picture is copied as its runs of opaque pixels, found once per picture.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "classlib/graphics/DibFormat.h"

// A 32-bit DIB section whose pixels may be drawn into directly, with the order of its rows
// (the system does not tell it back); its maker forgets it before deleting it.
void AllowDirectPixels(HBITMAP dib, bool topDown);
void ForgetDirectPixels(HBITMAP dib);

// The pixels of a picture that are not its transparent colour, as runs along its rows.
struct TOpaqueRuns {
    struct TRun {
        int Row, Left, Right;  // row from the top; columns [Left, Right)
    };
    std::vector<TRun> Runs;  // row by row, left to right
    COLORREF Transparent = CLR_INVALID;
};

// The opaque runs of a bottom-up DIB of 24 or 32 bits; none for another layout.
TOpaqueRuns FindOpaqueRuns(const TDibFormat& format, const std::uint8_t* bits, COLORREF transparent);

// Copies the runs of the bottom-up DIB (`format`, `bits`) to (x, y) of `dest`, within its
// clipping, and returns true, when `dest` draws into an allowed DIB section with the plain
// mapping and a clip of one rectangle. Returns false, having drawn nothing, in every other
// case: the caller then draws through GDI.
bool CopyOpaqueRunsDirectly(HDC dest, int x, int y, const TDibFormat& format, const std::uint8_t* bits,
                            const TOpaqueRuns& runs);
