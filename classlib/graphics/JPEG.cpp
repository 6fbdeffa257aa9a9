/*
 * Keeps the compressed bytes as the real state and treats the size and the decoded bitmap as
 * caches derived from them. SizeNeeded fills the size from the header; DIBNeeded fills the bitmap
 * through DecodeJpeg, whose rows land directly in a TBitmap prepared by AllocateRows. New data or
 * a new scale drops the old bitmap before the change is reported. The text of a decode failure is
 * cached too. Static initialization registers the class and its file extensions.
 */
#include "classlib/graphics/JPEG.h"

#include <istream>
#include <ostream>

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"
#include "classlib/graphics/GraphicsExceptions.h"
#include "classlib/graphics/JpegDecoder.h"
#include "classlib/graphics/Picture.h"

namespace {

[[noreturn]] void JpegError(const std::string& reason) { throw EInvalidGraphic("JPEG error: " + reason); }

TJpegDecodeOptions OptionsOf(TJPEGScale scale, TJPEGPerformance performance)
{
    TJpegDecodeOptions options;
    // The enum's order is the exponent: jsFullSize (0) gives 1, jsQuarter (2) gives 4, jsEighth
    // (3) gives 8.
    options.ScaleDenominator = 1 << static_cast<int>(scale);
    options.FastDct = performance == jpBestSpeed;
    return options;
}

// Rows of a bottom-up 24-bit DIB: the top row is the last in memory.
std::uint8_t* AllocateRows(void* context, int width, int height, std::ptrdiff_t& rowStep) noexcept
{
    auto* bitmap = static_cast<TBitmap*>(context);
    try {
        bitmap->SetPixelFormat(pf24bit);
        bitmap->SetSize(width, height);
        std::uint8_t* top = bitmap->ScanLine(0);
        // Measured from the bitmap because DIB rows are padded to 4 bytes: a row 5 pixels wide
        // takes 16 bytes, so the step is -16. A single row has no second one to measure.
        rowStep = height > 1 ? bitmap->ScanLine(1) - top : 0;
        return top;
    } catch (...) {
        // The function is noexcept, so an escaping exception would end the program; null makes
        // DecodeJpeg report a lack of memory instead.
        return nullptr;
    }
}

const bool gRegistered = [] {
    RegisterClasses({TJPEGImage::StaticClass()});
    // Only this entry carries the leading bytes of the format; the two below add extensions alone.
    TPicture::RegisterFileFormat("jpg", "JPEG Image File", TJPEGImage::StaticClass(), std::string("\xFF\xD8\xFF", 3));
    TPicture::RegisterFileFormat("jpeg", "JPEG Image File", TJPEGImage::StaticClass());
    TPicture::RegisterFileFormat("jpe", "JPEG Image File", TJPEGImage::StaticClass());
    return true;
}();

}  // namespace

TClass TJPEGImage::StaticClass()
{
    static const TClass meta = TClassBuilder<TJPEGImage, TGraphic>("TJPEGImage").Build();
    return meta;
}

TJPEGImage::TJPEGImage() = default;

TJPEGImage::~TJPEGImage() { FreeBitmap(); }

void TJPEGImage::FreeBitmap() { FreeAndNil(FBitmap); }

void TJPEGImage::Assign(TPersistent* source)
{
    if (source == this) return;
    if (source == nullptr) {
        FData.clear();
        FSizeKnown = false;
        FDecodeError.clear();
        FreeBitmap();
        Changed(this);
        return;
    }
    auto* jpeg = dynamic_cast<TJPEGImage*>(source);
    if (!jpeg) {
        TGraphic::Assign(source);
        return;
    }
    FData = jpeg->FData;
    FScale = jpeg->FScale;
    FPerformance = jpeg->FPerformance;
    FWidth = jpeg->FWidth;
    FHeight = jpeg->FHeight;
    FSizeKnown = jpeg->FSizeKnown;
    // The failure comes along, so a copy of damaged data does not decode it again.
    FDecodeError = jpeg->FDecodeError;
    FTransparent = jpeg->FTransparent;
    FreeBitmap();
    Changed(this);
}

void TJPEGImage::AssignTo(TPersistent* dest)
{
    if (auto* bitmap = dynamic_cast<TBitmap*>(dest)) {
        // Bitmap() raises for an empty image, so emptiness is passed on as null.
        if (Empty()) bitmap->Assign(nullptr);
        else bitmap->Assign(Bitmap());
        return;
    }
    TGraphic::AssignTo(dest);
}

void TJPEGImage::SizeNeeded()
{
    if (FSizeKnown || FData.empty()) return;
    TJpegSize size;
    std::string error;
    if (!ReadJpegSize(FData.data(), FData.size(), OptionsOf(FScale, FPerformance), size, error)) JpegError(error);
    FWidth = size.Width;
    FHeight = size.Height;
    FSizeKnown = true;
}

int TJPEGImage::Width()
{
    SizeNeeded();
    // Assign(nullptr) leaves the old FWidth in place, so emptiness has to be tested here.
    return FData.empty() ? 0 : FWidth;
}

int TJPEGImage::Height()
{
    SizeNeeded();
    return FData.empty() ? 0 : FHeight;
}

void TJPEGImage::SetScale(TJPEGScale scale)
{
    if (scale == FScale) return;
    FScale = scale;
    // The size depends on the scale: 800 x 600 at jsQuarter becomes 200 x 150. The header is read
    // again on the next request.
    FSizeKnown = false;
    FDecodeError.clear();
    FreeBitmap();
    Changed(this);
}

void TJPEGImage::SetPerformance(TJPEGPerformance performance)
{
    if (performance == FPerformance) return;
    FPerformance = performance;
    // Forgetting the failure allows one new attempt with the other options. The size stays known,
    // since this setting does not affect it.
    FDecodeError.clear();
    FreeBitmap();
    Changed(this);
}

void TJPEGImage::DIBNeeded()
{
    if (FBitmap || FData.empty()) return;
    if (!FDecodeError.empty()) JpegError(FDecodeError);
    auto* bitmap = new TBitmap;
    std::string error;
    if (!DecodeJpeg(FData.data(), FData.size(), OptionsOf(FScale, FPerformance), AllocateRows, bitmap, error)) {
        // FBitmap is set only after a complete decode, so a partly filled bitmap is freed here and
        // never drawn.
        bitmap->Free();
        FDecodeError = error;
        JpegError(error);
    }
    FBitmap = bitmap;
    FWidth = bitmap->Width();
    FHeight = bitmap->Height();
    FSizeKnown = true;
}

TBitmap* TJPEGImage::Bitmap()
{
    if (FData.empty()) throw EInvalidGraphicOperation("TJPEGImage.Bitmap: the image is empty");
    DIBNeeded();
    return FBitmap;
}

void TJPEGImage::Draw(TCanvas* canvas, const TRect& rect)
{
    if (FData.empty() || !FDecodeError.empty()) return;  // a failure was reported by the first draw
    DIBNeeded();
    // Passed on at each draw, because the bitmap may have just been decoded anew.
    FBitmap->SetTransparent(Transparent());
    FBitmap->Draw(canvas, rect);
}

// The bytes, size and any remembered failure stay, so Width and Height still answer without
// decoding.
void TJPEGImage::Dormant() { FreeBitmap(); }

void TJPEGImage::LoadFromBytes(std::vector<std::uint8_t> data)
{
    TJpegSize size;
    std::string error;
    // Checked before any member changes, so rejected data leave the old picture intact. Only the
    // header is read; later damage shows in DIBNeeded.
    if (!ReadJpegSize(data.data(), data.size(), OptionsOf(FScale, FPerformance), size, error)) JpegError(error);
    FData = std::move(data);
    FWidth = size.Width;
    FHeight = size.Height;
    FSizeKnown = true;
    FDecodeError.clear();
    FreeBitmap();
    Changed(this);
}

void TJPEGImage::LoadFromStream(std::istream& stream) { LoadFromBytes(ReadStreamBytes(stream)); }

void TJPEGImage::SaveToStream(std::ostream& stream)
{
    stream.write(reinterpret_cast<const char*>(FData.data()), static_cast<std::streamsize>(FData.size()));
}
