/*
 * Computes an RGB night sky pixel by pixel and compresses it in memory with libjpeg. The pixels
 * depend on nothing but the size, because the random generator starts from a fixed state on each
 * call. The compressor's errors leave libjpeg by a long jump to the encoding function, which
 * cleans up and throws a runtime_error.
 */
#include "bench/SyntheticJpeg.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

namespace {

// Deterministic grain and star positions: the same picture at every run.
struct TRandom {
    std::uint32_t state = 12345;
    std::uint32_t Next()
    {
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short cycles, so the lowest eight are
        // dropped.
        return state >> 8;
    }
    // Gives 0 to limit - 1; the limit must be positive, since it is the divisor.
    int Below(int limit) { return static_cast<int>(Next() % static_cast<std::uint32_t>(limit)); }
};

// The range is cut first because converting a double outside 0 to 255 to a byte is undefined.
std::uint8_t Clamp(double value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0)); }

// RGB rows, top row first.
std::vector<std::uint8_t> SkyPixels(int width, int height)
{
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    TRandom random;
    const double cx = width * 0.62, cy = height * 0.4, radius = height * 0.45;
    for (int y = 0; y < height; ++y) {
        const double dusk = static_cast<double>(y) / height;
        for (int x = 0; x < width; ++x) {
            // The factor 1.4 makes vertical distance count for more, which flattens the cloud into
            // an ellipse wider than it is high.
            const double d = std::hypot(x - cx, (y - cy) * 1.4) / radius;
            const double cloud = std::exp(-d * d) * (0.75 + 0.25 * std::sin(x * 0.021 + y * 0.013));
            // One grain value from -12 to 12 serves all three channels, so it changes a pixel's
            // brightness and hardly its hue.
            const double grain = static_cast<double>(random.Below(25)) - 12;
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            p[0] = Clamp(10 + 40 * dusk + 170 * cloud + grain);
            p[1] = Clamp(8 + 20 * dusk + 60 * cloud + grain);
            p[2] = Clamp(40 + 50 * dusk + 140 * cloud + grain);
        }
    }
    // One star for every 400 pixels: 1024 x 768 gives 1966. Two may fall on the same pixel, where
    // the later one stays.
    for (int star = 0; star < width * height / 400; ++star) {
        const int x = random.Below(width), y = random.Below(height);
        const std::uint8_t bright = static_cast<std::uint8_t>(150 + random.Below(106));
        std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        p[0] = p[1] = p[2] = bright;
    }
    return rgb;
}

// libjpeg's error exit must not return, and exceptions must not cross its C frames: jump
// back out and throw from there.
struct TJumpingErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JumpOut(j_common_ptr info)
{
    // The cast holds because the manager is the first member, so both share one address.
    auto* errors = reinterpret_cast<TJumpingErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

}  // namespace

std::vector<std::uint8_t> SyntheticSkyJpeg(int width, int height, int quality)
{
    std::vector<std::uint8_t> rgb = SkyPixels(width, height);

    jpeg_compress_struct info{};
    TJumpingErrors errors{};
    // The standard handlers are filled in first; the other way round they would overwrite JumpOut.
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JumpOut;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Set before the compressor is created, since creation can already report an error. The zeroed
    // info lets the destroy call run even then.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        throw std::runtime_error(std::string("JPEG compression failed: ") + errors.message);
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);  // baseline, Huffman, 4:2:0
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = &rgb[static_cast<std::size_t>(info.next_scanline) * width * 3];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // Copied only after finishing, which writes out the last data and sets the final buffer and
    // size. The buffer is malloc's, hence the free below.
    std::vector<std::uint8_t> jpeg(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return jpeg;
}
