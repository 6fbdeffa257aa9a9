// JPEG bytes: the header is read (and the size guard applied) at every scale; a picture
// that decodes has the size its header gave, and its rows are written inside the memory
// given for them.
#include <cstdint>
#include <string>
#include <vector>

#include "classlib/graphics/JpegDecoder.h"
#include "fuzz/FuzzCheck.h"

namespace {

struct TRows {
    std::vector<std::uint8_t> Pixels;
    int Width = 0;
    int Height = 0;
};

std::uint8_t* Allocate(void* context, int width, int height, std::ptrdiff_t& rowStep) noexcept
{
    auto* rows = static_cast<TRows*>(context);
    // The decoder is given no more memory than a fuzzed picture deserves.
    if (static_cast<std::size_t>(width) * height > 4u * 1024 * 1024) return nullptr;
    rowStep = static_cast<std::ptrdiff_t>(width) * 3;
    rows->Pixels.assign(static_cast<std::size_t>(rowStep) * height, 0);
    rows->Width = width;
    rows->Height = height;
    return rows->Pixels.data();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (int scale : {8, 1}) {
        TJpegDecodeOptions options;
        options.ScaleDenominator = scale;
        options.FastDct = scale != 1;
        TJpegSize header;
        std::string error;
        if (!ReadJpegSize(data, size, options, header, error)) {
            FUZZ_CHECK(!error.empty(), "a refused header says why");
            return 0;
        }
        FUZZ_CHECK(header.Width > 0 && header.Height > 0,
                   std::to_string(header.Width) + " x " + std::to_string(header.Height));
        TRows rows;
        if (DecodeJpeg(data, size, options, Allocate, &rows, error)) {
            FUZZ_CHECK(rows.Width == header.Width && rows.Height == header.Height,
                       "header " + std::to_string(header.Width) + " x " + std::to_string(header.Height) +
                           ", decoded " + std::to_string(rows.Width) + " x " + std::to_string(rows.Height));
        } else {
            FUZZ_CHECK(!error.empty(), "a failed decode says why");
        }
    }
    return 0;
}
