#pragma once
// TBitmap: a picture held in a DIB section, with a canvas to draw on it.
//
// Width, Height and PixelFormat can be set at any time; the picture keeps its top-left part
// (new area is black). A new bitmap is empty, 24 bits per pixel. Drawing on Canvas() fires
// OnChange. Bitmaps load from .bmp files and streams and from the program's bitmap resources
// (RT_BITMAP, any depth; a 16-colour resource stays 4 bits per pixel).
//
// Transparent drawing leaves out every pixel of the transparent colour: the bottom-left pixel
// of the picture (TransparentMode tmAuto), or TransparentColor once that is set (tmFixed).

#include <cstdint>
#include <vector>

#include "classlib/graphics/Canvas.h"
#include "classlib/graphics/DibFormat.h"
#include "classlib/graphics/DirectPixels.h"
#include "classlib/graphics/Graphic.h"

// pfDevice: the screen's depth; pf15bit is 5-5-5, pf16bit 5-6-5; pfCustom: a layout read from
// a file that none of the others describes.
enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

template <>
struct TTypeInfoOf<TPixelFormat> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TPixelFormat>(
            "TPixelFormat", {"pfDevice", "pf1bit", "pf4bit", "pf8bit", "pf15bit", "pf16bit", "pf24bit", "pf32bit", "pfCustom"});
    }
};

enum TTransparentMode { tmAuto, tmFixed };

template <>
struct TTypeInfoOf<TTransparentMode> {
    static const TTypeInfo* Get() { return EnumerationType<TTransparentMode>("TTransparentMode", {"tmAuto", "tmFixed"}); }
};

class TBitmapCanvas;

class TBitmap : public TGraphic {
public:
    TBitmap();
    ~TBitmap() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // From another bitmap (a copy of its pixels and transparency settings), from null (empty),
    // or from any graphic that can render itself into a bitmap (TJPEGImage).
    void Assign(TPersistent* source) override;

    bool Empty() override { return FHandle == nullptr; }
    int Width() override { return FFormat.Width; }
    int Height() override { return FFormat.Height; }
    void SetWidth(int width) override { SetSize(width, FFormat.Height); }
    void SetHeight(int height) override { SetSize(FFormat.Width, height); }
    void SetSize(int width, int height);
    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat format);

    TCanvas* Canvas();
    // The DIB section (null while empty); the bitmap keeps it.
    HBITMAP Handle() const { return FHandle; }
    // Takes any GDI bitmap (a DDB is copied into a DIB and deleted); the bitmap owns it now.
    void SetHandle(HBITMAP bitmap);
    // Gives the DIB section away; the bitmap is empty afterwards.
    HBITMAP ReleaseHandle();
    // The bytes of a row, top row 0.
    std::uint8_t* ScanLine(int row);

    TTransparentMode TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode mode);
    // tmAuto: the bottom-left pixel (clNone while empty); tmFixed: the colour set.
    TColor TransparentColor();
    void SetTransparentColor(TColor color);

    void Draw(TCanvas* canvas, const TRect& rect) override;
    // A .bmp file.
    void LoadFromStream(std::istream& stream) override;
    void SaveToStream(std::ostream& stream) override;
    // RT_BITMAP resources.
    void LoadFromResourceName(HINSTANCE instance, const std::string& name) override;
    void LoadFromResourceID(HINSTANCE instance, int id) override;

protected:
    void Changed(TObject* sender) override;

private:
    friend class TBitmapCanvas;

    void LoadDib(const TParsedDib& dib);
    void LoadResource(HINSTANCE instance, const char* name);
    // Makes a DIB section of `format` (rows from `rows`, bottom-up, when given) and puts it in
    // place of the current one.
    void Replace(const TDibFormat& format, TPixelFormat pixelFormat, const std::uint8_t* rows);
    // Takes over a new DIB section in place of the current image.
    void Adopt(HBITMAP dib, std::uint8_t* bits, const TDibFormat& format, TPixelFormat pixelFormat);
    void FreeImage();
    void FreeMasks();
    HDC SourceDC();
    void BuildMasks(COLORREF transparent);
    void DrawTransparent(HDC dest, const TRect& rect);
    void CanvasChanging(TObject* sender);
    void CanvasChanged(TObject* sender);

    HBITMAP FHandle = nullptr;
    std::uint8_t* FBits = nullptr;
    TDibFormat FFormat;
    TPixelFormat FPixelFormat = pf24bit;
    TBitmapCanvas* FCanvas = nullptr;
    TTransparentMode FTransparentMode = tmAuto;
    TColor FTransparentColor = clDefault;
    // For transparent drawing: 1 where the picture is transparent, and the picture with those
    // pixels black, each selected into a DC of its own. Made on the first transparent draw,
    // dropped when the picture changes; a picture drawn over and over (a moving text) reuses
    // them, DCs included.
    HBITMAP FMask = nullptr;
    HBITMAP FMaskedImage = nullptr;
    HDC FMaskDC = nullptr;
    HDC FMaskedImageDC = nullptr;
    HGDIOBJ FMaskDCOriginal = nullptr;
    HGDIOBJ FMaskedImageDCOriginal = nullptr;
    COLORREF FMaskColor = CLR_INVALID;
    // The same for drawing straight into the pixels of a window's paint buffer.
    TOpaqueRuns FOpaqueRuns;
};

// The canvas of a bitmap: a memory DC with the bitmap selected, made when first needed.
class TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap* bitmap) : FBitmap(bitmap) {}
    ~TBitmapCanvas() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Deselects everything and deletes the DC (before the bitmap's DIB is replaced).
    void FreeContext();

protected:
    void CreateHandle() override;

private:
    friend class TBitmap;
    HDC MemoryDC();

    TBitmap* FBitmap;
    HGDIOBJ FOriginalBitmap = nullptr;
};
