#pragma once
// The layout of device-independent bitmaps: the description TBitmap keeps of its DIB section,
// and reading and writing the bytes of .bmp files and RT_BITMAP resources.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <windows.h>

struct TDibFormat {
    int Width = 0;
    int Height = 0;
    WORD BitCount = 24;
    DWORD Compression = BI_RGB;  // or BI_BITFIELDS with Masks
    DWORD Masks[3] = {0, 0, 0};
    std::vector<RGBQUAD> Colors;  // up to 2^BitCount entries for 1, 4 and 8 bits

    int Stride() const { return ((Width * BitCount + 31) / 32) * 4; }
    std::size_t ImageSize() const { return static_cast<std::size_t>(Stride()) * static_cast<std::size_t>(Height); }
    // A BITMAPINFO (header, masks, colour table) of a bottom-up DIB of this format.
    std::vector<std::uint8_t> BitmapInfo() const;
};

struct TParsedDib {
    TDibFormat Format;
    const std::uint8_t* Bits = nullptr;  // rows as stored
    bool TopDown = false;                // rows stored top row first
};

// A DIB that starts with its BITMAPINFOHEADER (an RT_BITMAP resource): the bits follow the
// colour table. Raises EInvalidGraphic naming `what` for anything it cannot read.
TParsedDib ParseDib(const std::uint8_t* data, std::size_t size, const char* what);
// A .bmp file (BITMAPFILEHEADER first).
TParsedDib ParseBitmapFile(const std::uint8_t* data, std::size_t size, const char* what);
// The bytes of a .bmp file for bottom-up bits of the format.
std::vector<std::uint8_t> BitmapFileBytes(const TDibFormat& format, const std::uint8_t* bits);
