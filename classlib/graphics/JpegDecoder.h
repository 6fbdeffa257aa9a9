#pragma once
// The bridge to libjpeg: reading a JPEG's header and decoding it into 24-bit BGR rows.
//
// libjpeg reports errors through a callback that must not return, and C++ exceptions must not
// unwind through its C frames. So these functions catch the errors with setjmp/longjmp inside
// and hand them back as text; the caller turns that into an exception.

#include <cstddef>
#include <cstdint>
#include <string>

struct TJpegDecodeOptions {
    int ScaleDenominator = 1;  // 1, 2, 4 or 8: decode at 1/n of the size (much faster)
    bool FastDct = false;      // the fast integer DCT and plain upsampling
};

struct TJpegSize {
    int Width = 0;
    int Height = 0;
};

// Where decoded rows go: given the output size, return the memory of the top row and the
// distance in bytes from one row to the next (negative for bottom-up DIBs); null when no
// memory could be had. Must not throw.
using TJpegAllocate = std::uint8_t* (*)(void* context, int width, int height, std::ptrdiff_t& rowStep) noexcept;

// The size of the picture at the given scale; false with `error` set when the data are not a
// readable JPEG.
bool ReadJpegSize(const std::uint8_t* data, std::size_t size, const TJpegDecodeOptions& options, TJpegSize& out,
                  std::string& error);

// Decodes the whole picture into the rows `allocate` provides (3 bytes per pixel, B G R).
// False with `error` set for corrupt or truncated data, colour spaces that cannot become RGB
// and allocation failures; rows already written are then incomplete.
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, const TJpegDecodeOptions& options, TJpegAllocate allocate,
                void* context, std::string& error);
