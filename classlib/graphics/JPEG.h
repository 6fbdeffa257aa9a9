#pragma once
// TJPEGImage: a JPEG picture kept as its compressed bytes and decoded (with libjpeg-turbo)
// only when it is first drawn or its pixels are asked for; the decoded bitmap is kept.
// Width and Height read only the header.
//
// Data that are not a JPEG are rejected when loaded; damage further in (a cut file, corrupt
// scan data) shows when decoding: EInvalidGraphic "JPEG error: ..." either way. A failed
// decode is remembered, not retried: drawing reports it once and afterwards draws nothing
// (a picture on a window must not raise at every paint); DIBNeeded and Bitmap report it
// every time they are asked.
//
// Scale decodes at 1/2, 1/4 or 1/8 of the size, much faster, for pictures shown smaller;
// Performance jpBestSpeed uses the fast DCT.

#include <cstdint>
#include <string>
#include <vector>

#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Graphic.h"

enum TJPEGScale { jsFullSize, jsHalf, jsQuarter, jsEighth };

template <>
struct TTypeInfoOf<TJPEGScale> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TJPEGScale>("TJPEGScale", {"jsFullSize", "jsHalf", "jsQuarter", "jsEighth"});
    }
};

enum TJPEGPerformance { jpBestQuality, jpBestSpeed };

template <>
struct TTypeInfoOf<TJPEGPerformance> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TJPEGPerformance>("TJPEGPerformance", {"jpBestQuality", "jpBestSpeed"});
    }
};

class TJPEGImage : public TGraphic {
public:
    TJPEGImage();
    ~TJPEGImage() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // From another JPEG image (its bytes and options; decoding starts over) or null (empty).
    void Assign(TPersistent* source) override;

    bool Empty() override { return FData.empty(); }
    // The size at the current Scale, from the header.
    int Width() override;
    int Height() override;

    TJPEGScale Scale() const { return FScale; }
    void SetScale(TJPEGScale scale);
    TJPEGPerformance Performance() const { return FPerformance; }
    void SetPerformance(TJPEGPerformance performance);

    // Decodes now if not yet done; raises EInvalidGraphic for damaged data.
    void DIBNeeded();
    // The decoded picture (24 bits per pixel); decodes first.
    TBitmap* Bitmap();
    // Whether the picture has been decoded (and not dropped since).
    bool Decoded() const { return FBitmap != nullptr; }
    // The compressed bytes.
    const std::vector<std::uint8_t>& Data() const { return FData; }

    void Draw(TCanvas* canvas, const TRect& rect) override;
    // Drops the decoded picture (for a picture not shown for a while); the next draw decodes
    // again. No change is reported.
    void Dormant();
    void LoadFromStream(std::istream& stream) override;
    void LoadFromData(const std::vector<std::uint8_t>& data) override { LoadFromBytes(data); }
    // The compressed bytes as loaded.
    void SaveToStream(std::ostream& stream) override;
    // Takes the bytes of a JPEG file; raises EInvalidGraphic when they are not one.
    void LoadFromBytes(std::vector<std::uint8_t> data);

protected:
    // Into a TBitmap: the decoded picture.
    void AssignTo(TPersistent* dest) override;

private:
    void SizeNeeded();
    void FreeBitmap();

    std::vector<std::uint8_t> FData;
    TJPEGScale FScale = jsFullSize;
    TJPEGPerformance FPerformance = jpBestQuality;
    int FWidth = 0, FHeight = 0;
    bool FSizeKnown = false;
    TBitmap* FBitmap = nullptr;
    std::string FDecodeError;  // the last decode's failure, reported again until the data change
};
