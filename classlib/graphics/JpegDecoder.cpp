#include "classlib/graphics/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// No decoded picture may exceed this many pixels (a corrupt header can claim 4 billion).
constexpr std::size_t kMaxPixels = std::size_t{64} * 1024 * 1024;

struct TErrorManager {
    jpeg_error_mgr Public;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void Fail(j_common_ptr info)
{
    auto* manager = reinterpret_cast<TErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->Message);
    std::longjmp(manager->Jump, 1);
}

void OnError(j_common_ptr info) { Fail(info); }

// Warnings that mean the picture cannot be shown whole: libjpeg would go on and fill the
// rest with grey, but a cut or damaged picture is an error here.
void OnMessage(j_common_ptr info, int level)
{
    if (level >= 0) return;  // trace messages
    switch (info->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_MUST_RESYNC:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
        Fail(info);
    default:
        break;  // tolerable oddities (extra bytes before a marker, unusual JFIF versions)
    }
}

void SetUp(jpeg_decompress_struct& info, TErrorManager& errors)
{
    info.err = jpeg_std_error(&errors.Public);
    errors.Public.error_exit = OnError;
    errors.Public.emit_message = OnMessage;
    errors.Message[0] = 0;
}

// Header read and output size fixed. Runs under the caller's setjmp.
void Prepare(jpeg_decompress_struct& info, const std::uint8_t* data, std::size_t size, const TJpegDecodeOptions& options)
{
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(options.ScaleDenominator);
    info.out_color_space = JCS_EXT_BGR;
    if (options.FastDct) {
        info.dct_method = JDCT_IFAST;
        info.do_fancy_upsampling = FALSE;
    }
    jpeg_calc_output_dimensions(&info);
}

// False when the picture may be decoded; else true with the reason. A picture of several
// scans (progressive ones) is gathered whole, at its full size, before it is scaled: its
// full size counts, or a small file could make the decoder take gigabytes.
bool TooLarge(jpeg_decompress_struct& info, std::string& error)
{
    const bool whole = jpeg_has_multiple_scans(&info);
    const std::size_t width = whole ? info.image_width : info.output_width;
    const std::size_t height = whole ? info.image_height : info.output_height;
    if (width * height <= kMaxPixels) return false;
    error = "Picture too large (" + std::to_string(width) + " x " + std::to_string(height) + " pixels)";
    return true;
}

}  // namespace

bool ReadJpegSize(const std::uint8_t* data, std::size_t size, const TJpegDecodeOptions& options, TJpegSize& out,
                  std::string& error)
{
    jpeg_decompress_struct info{};
    TErrorManager errors;
    SetUp(info, errors);
    if (setjmp(errors.Jump)) {
        jpeg_destroy_decompress(&info);
        error = errors.Message;
        return false;
    }
    Prepare(info, data, size, options);
    if (TooLarge(info, error)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    out.Width = static_cast<int>(info.output_width);
    out.Height = static_cast<int>(info.output_height);
    jpeg_destroy_decompress(&info);
    return true;
}

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, const TJpegDecodeOptions& options, TJpegAllocate allocate,
                void* context, std::string& error)
{
    jpeg_decompress_struct info{};
    TErrorManager errors;
    SetUp(info, errors);
    // Changed between setjmp and a possible longjmp, so kept in memory.
    std::uint8_t* volatile top = nullptr;
    volatile std::ptrdiff_t rowStep = 0;
    if (setjmp(errors.Jump)) {
        jpeg_destroy_decompress(&info);
        error = errors.Message;
        return false;
    }
    Prepare(info, data, size, options);
    if (TooLarge(info, error)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    std::ptrdiff_t step = 0;
    top = allocate(context, static_cast<int>(info.output_width), static_cast<int>(info.output_height), step);
    rowStep = step;
    if (!top) {
        jpeg_destroy_decompress(&info);
        error = "Not enough memory for a picture of " + std::to_string(info.output_width) + " x " +
                std::to_string(info.output_height) + " pixels";
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = top + static_cast<std::ptrdiff_t>(info.output_scanline) * rowStep;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
