/*
 * Keeps a picture in a DIB section that GDI draws on through a memory DC and that the code also
 * reads directly through FBits. Loading, resizing, converting and assigning build a complete new
 * section first, hand it to Adopt, which frees the old one, and then call Changed. FHandle and
 * FBits are set together and are null whenever the width or height is 0. The canvas DC has the
 * section selected, so it is given up before the section is deleted, copied through another DC or
 * given away. Masks and opaque runs for transparent drawing are caches that Changed drops.
 */
#include "classlib/graphics/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>
#include <utility>

#include "classlib/core/ClassBuilder.h"
#include "classlib/graphics/DirectPixels.h"
#include "classlib/graphics/GdiHandles.h"
#include "classlib/graphics/GraphicsExceptions.h"

namespace {

constexpr DWORD kDSna = 0x00220326;  // dest AND NOT source

// Depths above 8 get an empty table. The 8-bit one has 236 entries: a 6 x 6 x 6 cube in steps of
// 51, where a colour sits at index 36r + 6g + b, then 20 greys such as 61, 71, 82 and 92 between
// 51 and 102.
std::vector<RGBQUAD> StandardColors(int bitCount)
{
    std::vector<RGBQUAD> colors;
    auto add = [&](int r, int g, int b) {
        colors.push_back(RGBQUAD{static_cast<BYTE>(b), static_cast<BYTE>(g), static_cast<BYTE>(r), 0});
    };
    if (bitCount == 1) {
        add(0, 0, 0);
        add(255, 255, 255);
    } else if (bitCount == 4) {
        // The sixteen colours of the VGA palette, in the order 16-colour pictures use.
        const int vga[16][3] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                {0, 0, 128},   {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
                                {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
        for (const auto& c : vga) add(c[0], c[1], c[2]);
    } else if (bitCount == 8) {
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b) add(r * 51, g * 51, b * 51);
        // Greys between the cube's steps, kept apart from them so that the cube's black and
        // white stay the nearest entries for colours close to them.
        for (int step = 0; step < 5; ++step)
            for (int offset : {10, 20, 31, 41}) add(step * 51 + offset, step * 51 + offset, step * 51 + offset);
    }
    return colors;
}

// pfDevice is settled by asking the screen for its depth and calling itself once with a concrete
// format; a depth other than 32 or 16 gives 24 bits. pfCustom throws, since it names no layout
// that could be built.
TDibFormat FormatOf(TPixelFormat pixelFormat, int width, int height)
{
    if (pixelFormat == pfDevice) {
        HDC screen = GetDC(nullptr);
        const int depth = GetDeviceCaps(screen, BITSPIXEL);
        ReleaseDC(nullptr, screen);
        TDibFormat format = FormatOf(depth == 32 ? pf32bit : depth == 16 ? pf16bit : pf24bit, width, height);
        return format;
    }
    TDibFormat format;
    format.Width = width;
    format.Height = height;
    switch (pixelFormat) {
    case pf1bit: format.BitCount = 1; break;
    case pf4bit: format.BitCount = 4; break;
    case pf8bit: format.BitCount = 8; break;
    case pf15bit: format.BitCount = 16; break;
    case pf16bit:
        // A 16-bit DIB without masks is 5-5-5, so 5-6-5 has to be spelled out as bit fields.
        format.BitCount = 16;
        format.Compression = BI_BITFIELDS;
        format.Masks[0] = 0xF800;
        format.Masks[1] = 0x07E0;
        format.Masks[2] = 0x001F;
        break;
    case pf24bit: format.BitCount = 24; break;
    case pf32bit: format.BitCount = 32; break;
    default: throw EInvalidGraphicOperation("TBitmap.PixelFormat cannot be set to pfCustom");
    }
    format.Colors = StandardColors(format.BitCount);
    return format;
}

// Names the layout of a loaded picture. Only 16 and 32 bits depend on the masks: bit fields that
// spell out the plain layout count as that layout, other unknown masks give pfCustom. pfDevice is
// never returned.
TPixelFormat PixelFormatOf(const TDibFormat& format)
{
    const bool plain = format.Compression == BI_RGB;
    auto masks = [&](DWORD r, DWORD g, DWORD b) {
        return format.Masks[0] == r && format.Masks[1] == g && format.Masks[2] == b;
    };
    switch (format.BitCount) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 16:
        if (plain || masks(0x7C00, 0x03E0, 0x001F)) return pf15bit;
        return masks(0xF800, 0x07E0, 0x001F) ? pf16bit : pfCustom;
    case 24: return pf24bit;
    case 32: return plain || masks(0xFF0000, 0xFF00, 0xFF) ? pf32bit : pfCustom;
    default: return pfCustom;
    }
}

// A DIB section of the format, counted; its bits are zero (black).
std::pair<HBITMAP, std::uint8_t*> CreateDib(const TDibFormat& format)
{
    const std::vector<std::uint8_t> info = format.BitmapInfo();
    void* bits = nullptr;
    // The section owns the memory behind `bits`, so the pointer lives exactly as long as the
    // bitmap does.
    HBITMAP dib = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits,
                                   nullptr, 0);
    CountBitmap(dib, "TBitmap");
    return {dib, static_cast<std::uint8_t*>(bits)};
}

// A memory DC with one bitmap selected, for the length of a block.
class TScratchDC {
public:
    explicit TScratchDC(HBITMAP bitmap)
        : FDC(CreateCountedCompatibleDC(nullptr, "TBitmap")), FOld(SelectObject(FDC, bitmap))
    {
    }
    ~TScratchDC()
    {
        // Puts the DC's first bitmap back, so that the caller's bitmap is free to be selected
        // elsewhere or deleted after the block.
        SelectObject(FDC, FOld);
        DeleteCountedDC(FDC);
    }
    TScratchDC(const TScratchDC&) = delete;
    TScratchDC& operator=(const TScratchDC&) = delete;
    operator HDC() const { return FDC; }

private:
    // Must stay declared before FOld, whose initialiser already selects into this DC.
    HDC FDC;
    HGDIOBJ FOld;
};

// A new DIB of the format holding the picture of the bitmap (GDI converts the colours).
std::pair<HBITMAP, std::uint8_t*> CopyToDib(HBITMAP source, const TDibFormat& format)
{
    // `source` must not be selected in another DC, because GDI allows a bitmap in only one memory
    // DC at a time. It stays the caller's, and the new section becomes the caller's too.
    auto [dib, bits] = CreateDib(format);
    TScratchDC from(source), to(dib);
    BitBlt(to, 0, 0, format.Width, format.Height, from, 0, 0, SRCCOPY);
    return {dib, bits};
}

}  // namespace

// ---------------------------------------------------------------------------- TBitmapCanvas

TClass TBitmapCanvas::StaticClass()
{
    static const TClass meta = TClassBuilder<TBitmapCanvas, TCanvas>("TBitmapCanvas").Build();
    return meta;
}

TBitmapCanvas::~TBitmapCanvas() { FreeContext(); }

void TBitmapCanvas::CreateHandle()
{
    HDC dc = CreateCountedCompatibleDC(nullptr, "TBitmap.Canvas");
    // For an empty bitmap nothing is selected, and the DC keeps the one-pixel monochrome bitmap
    // that every new memory DC has.
    if (FBitmap->FHandle) FOriginalBitmap = SelectObject(dc, FBitmap->FHandle);
    SetHandle(dc);
}

// Does nothing without a DC, so it can be called repeatedly. The handle is taken from the canvas
// before the DC is deleted, and the original bitmap goes back in so that the section is no longer
// selected.
void TBitmapCanvas::FreeContext()
{
    HDC dc = CurrentHandle();
    if (!dc) return;
    SetHandle(nullptr);
    if (FOriginalBitmap) SelectObject(dc, FOriginalBitmap);
    FOriginalBitmap = nullptr;
    DeleteCountedDC(dc);
}

HDC TBitmapCanvas::MemoryDC()
{
    RequireHandle();
    return CurrentHandle();
}

// ---------------------------------------------------------------------------------- TBitmap

TClass TBitmap::StaticClass()
{
    static const TClass meta = TClassBuilder<TBitmap, TGraphic>("TBitmap").Build();
    return meta;
}

TBitmap::TBitmap() { FFormat = FormatOf(pf24bit, 0, 0); }

// The canvas goes first, because its DC may still have FHandle selected.
TBitmap::~TBitmap()
{
    if (FCanvas) FCanvas->Free();
    FreeMasks();
    DeleteCountedObject(FHandle, ghBitmap);
}

// Assigning a bitmap to itself does nothing. Null empties the picture but keeps the pixel format;
// FormatOf would throw for pfCustom, so the 24-bit layout is used there. Sources that are not
// bitmaps are left to TGraphic::Assign.
void TBitmap::Assign(TPersistent* source)
{
    if (source == this) return;
    if (source == nullptr) {
        Replace(FormatOf(FPixelFormat == pfCustom ? pf24bit : FPixelFormat, 0, 0), FPixelFormat, nullptr);
        Changed(this);
        return;
    }
    auto* bitmap = dynamic_cast<TBitmap*>(source);
    if (!bitmap) {
        TGraphic::Assign(source);
        return;
    }
    // GDI may hold drawing calls back in a batch; they must reach the source's pixels before these
    // are copied through FBits.
    GdiFlush();
    Replace(bitmap->FFormat, bitmap->FPixelFormat, bitmap->FBits);
    FTransparent = bitmap->FTransparent;
    FTransparentMode = bitmap->FTransparentMode;
    FTransparentColor = bitmap->FTransparentColor;
    Changed(this);
}

// The new section is made and filled before Adopt frees the old one, so an exception on the way
// leaves the picture as it was. `rows` must hold format.ImageSize() bytes; without it the pixels
// stay zero. A size with a 0 in it is remembered without a section: width 10 set on a new bitmap
// gives 10 x 0, and height 5 then creates 10 x 5.
void TBitmap::Replace(const TDibFormat& format, TPixelFormat pixelFormat, const std::uint8_t* rows)
{
    HBITMAP dib = nullptr;
    std::uint8_t* bits = nullptr;
    if (format.Width > 0 && format.Height > 0) {
        std::tie(dib, bits) = CreateDib(format);
        if (rows) std::memcpy(bits, rows, format.ImageSize());
    }
    Adopt(dib, bits, format, pixelFormat);
}

// Takes ownership of `dib` and fires no event: callers call Changed once the new state is
// complete.
void TBitmap::Adopt(HBITMAP dib, std::uint8_t* bits, const TDibFormat& format, TPixelFormat pixelFormat)
{
    FreeImage();
    FHandle = dib;
    FBits = bits;
    FFormat = format;
    FPixelFormat = pixelFormat;
}

// Leaves FFormat as it is; Adopt overwrites it. The canvas object survives, and only its DC goes,
// to be made again for the next section.
void TBitmap::FreeImage()
{
    FreeMasks();
    if (FCanvas) FCanvas->FreeContext();
    DeleteCountedObject(FHandle, ghBitmap);
    FHandle = nullptr;
    FBits = nullptr;
}

// Also copes with a set that BuildMasks left half made. Each DC gets its original bitmap back and
// is deleted before the bitmaps are. CLR_INVALID matches no real colour, so the next masked draw
// builds anew.
void TBitmap::FreeMasks()
{
    if (FMaskDC) SelectObject(FMaskDC, FMaskDCOriginal);
    if (FMaskedImageDC) SelectObject(FMaskedImageDC, FMaskedImageDCOriginal);
    DeleteCountedDC(FMaskDC);
    DeleteCountedDC(FMaskedImageDC);
    FMaskDC = FMaskedImageDC = nullptr;
    DeleteCountedObject(FMask, ghBitmap);
    DeleteCountedObject(FMaskedImage, ghBitmap);
    FMask = FMaskedImage = nullptr;
    FMaskColor = CLR_INVALID;
    FOpaqueRuns = {};
}

// Negative sizes count as 0, and an unchanged size fires no event.
void TBitmap::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == FFormat.Width && height == FFormat.Height) return;
    TDibFormat format = FFormat;
    format.Width = width;
    format.Height = height;
    if (!FBits || width == 0 || height == 0) {
        Replace(format, FPixelFormat, nullptr);
    } else {
        // Keep the top-left part: rows are stored bottom-up.
        GdiFlush();
        std::vector<std::uint8_t> rows(format.ImageSize(), 0);
        const int keepRows = std::min(height, FFormat.Height);
        const int keepBytes = std::min(format.Stride(), FFormat.Stride());
        // Counts from the top, while storage counts from the bottom. Growing from 2 rows to 3, top
        // row 0 moves from stored row 1 to stored row 2, row 1 from 0 to 1, and stored row 0 stays
        // zero.
        for (int row = 0; row < keepRows; ++row)
            std::memcpy(&rows[static_cast<std::size_t>(height - 1 - row) * format.Stride()],
                        FBits + static_cast<std::size_t>(FFormat.Height - 1 - row) * FFormat.Stride(), keepBytes);
        Replace(format, FPixelFormat, rows.data());
    }
    Changed(this);
}

// FormatOf throws for pfCustom before anything is touched. With a picture present the canvas DC is
// released first, since CopyToDib has to select the section into a DC of its own.
void TBitmap::SetPixelFormat(TPixelFormat pixelFormat)
{
    if (pixelFormat == FPixelFormat) return;
    const TDibFormat format = FormatOf(pixelFormat, FFormat.Width, FFormat.Height);
    if (!FHandle) {
        Replace(format, pixelFormat, nullptr);
    } else {
        // GDI maps the colours, to the nearest of the colour table for the small formats.
        if (FCanvas) FCanvas->FreeContext();
        auto [dib, bits] = CopyToDib(FHandle, format);
        Adopt(dib, bits, format, pixelFormat);
    }
    Changed(this);
}

// Made on first use and kept until the bitmap is destroyed, so the pointer outlasts changes of
// picture, size and format.
TCanvas* TBitmap::Canvas()
{
    if (!FCanvas) {
        FCanvas = new TBitmapCanvas(this);
        FCanvas->OnChanging = TNotifyEvent(this, &TBitmap::CanvasChanging);
        FCanvas->OnChange = TNotifyEvent(this, &TBitmap::CanvasChanged);
    }
    return FCanvas;
}

// Runs before the canvas draws, CanvasChanged after it, so masks of the old picture are gone by
// then.
void TBitmap::CanvasChanging(TObject*) { FreeMasks(); }
void TBitmap::CanvasChanged(TObject*) { Changed(this); }

// Every change of pixels or transparency settings made by the methods here ends in this call,
// which is what keeps the cached masks true to the picture. They go before the base class is told,
// so a listener that redraws at once gets new ones.
void TBitmap::Changed(TObject* sender)
{
    FreeMasks();
    TGraphic::Changed(sender);
}

// The DC belongs to the canvas: callers must not delete it and must restore what they change in
// it. It is valid until FreeContext.
HDC TBitmap::SourceDC()
{
    Canvas();
    return FCanvas->MemoryDC();
}

// Copies the picture and then deletes the given bitmap, so Handle() differs from `bitmap`
// afterwards and the caller must not use the old handle again. If it is not a bitmap the call
// throws before anything changes. Null empties the picture.
void TBitmap::SetHandle(HBITMAP bitmap)
{
    if (bitmap == FHandle) return;
    if (!bitmap) {
        Assign(nullptr);
        return;
    }
    BITMAP description{};
    if (GetObjectA(bitmap, sizeof description, &description) == 0)
        throw EInvalidGraphicOperation("TBitmap.Handle: not a bitmap");
    // Depths other than 32 become 24 bits, so a 4-bit or 8-bit source loses its colour table here.
    const TPixelFormat pixelFormat = description.bmBitsPixel == 32 ? pf32bit : pf24bit;
    const TDibFormat format = FormatOf(pixelFormat, description.bmWidth, description.bmHeight);
    auto [dib, bits] = CopyToDib(bitmap, format);
    DeleteObject(bitmap);
    Adopt(dib, bits, format, pixelFormat);
    Changed(this);
}

// The section leaves the canvas DC first, so the caller gets a bitmap that is selected nowhere and
// has to delete it. The pixel format is kept, but the size goes to 0 to match the missing section.
HBITMAP TBitmap::ReleaseHandle()
{
    if (!FHandle) return nullptr;
    FreeMasks();
    if (FCanvas) FCanvas->FreeContext();
    HBITMAP released = FHandle;
    // Only the count is lowered; the handle itself lives on with the caller.
    NoteGdiHandleFreed(ghBitmap);
    FHandle = nullptr;
    FBits = nullptr;
    FFormat.Width = FFormat.Height = 0;
    Changed(this);
    return released;
}

// Rows are stored bottom-up: with a height of 4, row 0 is stored row 3. The flush lets the caller
// see finished drawing, and the pointer holds until the section is replaced or released.
std::uint8_t* TBitmap::ScanLine(int row)
{
    if (!FBits || row < 0 || row >= FFormat.Height)
        throw EInvalidGraphicOperation("TBitmap.ScanLine: row " + std::to_string(row) + " is outside the picture");
    GdiFlush();
    return FBits + static_cast<std::size_t>(FFormat.Height - 1 - row) * FFormat.Stride();
}

// ------------------------------------------------------------------------------ transparency

void TBitmap::SetTransparentMode(TTransparentMode mode)
{
    if (mode == FTransparentMode) return;
    FTransparentMode = mode;
    // SetTransparentColor pairs clDefault with tmAuto too, so setting clDefault again is
    // recognised as no change.
    if (mode == tmAuto) FTransparentColor = clDefault;
    Changed(this);
}

// In tmAuto the pixel is read anew at each call, so the colour follows the picture. GetPixel
// resolves colour tables, which makes this work at any depth.
TColor TBitmap::TransparentColor()
{
    if (FTransparentMode == tmFixed) return FTransparentColor;
    if (!FHandle) return clNone;
    return static_cast<TColor>(GetPixel(SourceDC(), 0, FFormat.Height - 1) & 0xFFFFFF);
}

void TBitmap::SetTransparentColor(TColor color)
{
    // clDefault is the way back to tmAuto; any other colour fixes the mode.
    const TTransparentMode mode = color == clDefault ? tmAuto : tmFixed;
    if (color == FTransparentColor && mode == FTransparentMode) return;
    FTransparentColor = color;
    FTransparentMode = mode;
    Changed(this);
}

// Expects the old masks to be freed, since it overwrites their fields. Each object goes into its
// field as soon as it exists, so FreeMasks can clean up if a later step throws.
void TBitmap::BuildMasks(COLORREF transparent)
{
    const int width = FFormat.Width, height = FFormat.Height;
    HDC source = SourceDC();
    FMask = CountBitmap(CreateBitmap(width, height, 1, 1, nullptr), "TBitmap mask");
    FMaskColor = transparent;
    FMaskDC = CreateCountedCompatibleDC(nullptr, "TBitmap mask");
    FMaskDCOriginal = SelectObject(FMaskDC, FMask);
    // Colour to monochrome: pixels of the source's background colour become 1.
    const COLORREF oldBackground = SetBkColor(source, transparent);
    BitBlt(FMaskDC, 0, 0, width, height, source, 0, 0, SRCCOPY);
    // The source DC is the canvas's own, so its background colour has to be put back.
    SetBkColor(source, oldBackground);

    TDibFormat imageFormat = FormatOf(pf32bit, width, height);
    FMaskedImage = CreateDib(imageFormat).first;
    FMaskedImageDC = CreateCountedCompatibleDC(nullptr, "TBitmap mask");
    FMaskedImageDCOriginal = SelectObject(FMaskedImageDC, FMaskedImage);
    BitBlt(FMaskedImageDC, 0, 0, width, height, source, 0, 0, SRCCOPY);
    // Monochrome to colour maps 0 to the text colour and 1 to the background colour.
    SetTextColor(FMaskedImageDC, RGB(0, 0, 0));
    SetBkColor(FMaskedImageDC, RGB(255, 255, 255));
    // Blackens the transparent pixels. Where the mask is 1 it reads as white and the pixel is
    // ANDed with 000000; where it is 0 the pixel is ANDed with FFFFFF and stays, so 123456 remains
    // 123456.
    BitBlt(FMaskedImageDC, 0, 0, width, height, FMaskDC, 0, 0, kDSna);
}

// At the picture's own size it first tries to copy the opaque runs straight into the target's
// pixels, with the runs cached per colour. If that is declined, or the size differs, it goes
// through the masks, which are cached per colour as well.
void TBitmap::DrawTransparent(HDC dest, const TRect& rect)
{
    const COLORREF transparent = ColorToRGB(TransparentColor());
    if (rect.Width() == FFormat.Width && rect.Height() == FFormat.Height) {
        if (FOpaqueRuns.Transparent != transparent) {
            GdiFlush();  // what GDI drew on the picture is in its pixels
            FOpaqueRuns = FindOpaqueRuns(FFormat, FBits, transparent);
        }
        if (CopyOpaqueRunsDirectly(dest, rect.left, rect.top, FFormat, FBits, FOpaqueRuns)) return;
    }
    if (!FMask || FMaskColor != transparent) {
        FreeMasks();
        try {
            BuildMasks(transparent);
        } catch (...) {
            // FMask and FMaskColor are set early in BuildMasks, so without this a half-made set
            // would pass the test above on the next draw.
            FreeMasks();
            throw;
        }
    }
    // These colours turn the mask into black for 0 and white for 1. On a target pixel 808080, a
    // transparent spot gives 808080 AND FFFFFF, then OR 000000, so it stays; an opaque one is
    // cleared to 000000 and then takes the picture's colour.
    const COLORREF oldText = SetTextColor(dest, RGB(0, 0, 0));
    const COLORREF oldBackground = SetBkColor(dest, RGB(255, 255, 255));
    // Clear the opaque pixels, then paint the picture (black where transparent) into them.
    if (rect.Width() == FFormat.Width && rect.Height() == FFormat.Height) {
        BitBlt(dest, rect.left, rect.top, FFormat.Width, FFormat.Height, FMaskDC, 0, 0, SRCAND);
        BitBlt(dest, rect.left, rect.top, FFormat.Width, FFormat.Height, FMaskedImageDC, 0, 0, SRCPAINT);
    } else {
        // COLORONCOLOR drops or repeats whole pixels instead of combining them, so mask and
        // picture keep matching and no mixed colours appear at the edges.
        const int oldMode = SetStretchBltMode(dest, COLORONCOLOR);
        StretchBlt(dest, rect.left, rect.top, rect.Width(), rect.Height(), FMaskDC, 0, 0, FFormat.Width,
                   FFormat.Height, SRCAND);
        StretchBlt(dest, rect.left, rect.top, rect.Width(), rect.Height(), FMaskedImageDC, 0, 0, FFormat.Width,
                   FFormat.Height, SRCPAINT);
        SetStretchBltMode(dest, oldMode);
    }
    SetBkColor(dest, oldBackground);
    SetTextColor(dest, oldText);
}

// An empty bitmap draws nothing. The canvas's CopyMode applies only to opaque drawing, as the
// transparent path needs its own raster operations.
void TBitmap::Draw(TCanvas* canvas, const TRect& rect)
{
    if (!FHandle) return;
    HDC dest = CanvasDC(canvas);
    if (FTransparent) {
        DrawTransparent(dest, rect);
        return;
    }
    if (rect.Width() == FFormat.Width && rect.Height() == FFormat.Height) {
        BitBlt(dest, rect.left, rect.top, FFormat.Width, FFormat.Height, SourceDC(), 0, 0, canvas->CopyMode());
        return;
    }
    const int oldMode = SetStretchBltMode(dest, COLORONCOLOR);
    StretchBlt(dest, rect.left, rect.top, rect.Width(), rect.Height(), SourceDC(), 0, 0, FFormat.Width,
               FFormat.Height, canvas->CopyMode());
    SetStretchBltMode(dest, oldMode);
}

// ---------------------------------------------------------------------------------- loading

void TBitmap::LoadDib(const TParsedDib& dib)
{
    const TDibFormat& format = dib.Format;
    // Sections here are always stored bottom-up, so a top-down picture is turned over: of 3 rows,
    // the first one read becomes stored row 2. Replace copies the rows, so dib.Bits need only last
    // for this call.
    if (dib.TopDown) {
        std::vector<std::uint8_t> rows(format.ImageSize());
        const std::size_t stride = format.Stride();
        for (int row = 0; row < format.Height; ++row)
            std::memcpy(&rows[(format.Height - 1 - row) * stride], dib.Bits + row * stride, stride);
        Replace(format, PixelFormatOf(format), rows.data());
    } else {
        Replace(format, PixelFormatOf(format), dib.Bits);
    }
    Changed(this);
}

void TBitmap::LoadFromStream(std::istream& stream)
{
    // Reading and parsing finish before LoadDib touches the picture, so an exception from either
    // leaves the old one in place.
    const std::vector<std::uint8_t> bytes = ReadStreamBytes(stream);
    LoadDib(ParseBitmapFile(bytes.data(), bytes.size(), "TBitmap"));
}

void TBitmap::SaveToStream(std::ostream& stream)
{
    // An empty bitmap writes nothing at all, not even a file header.
    if (!FBits) return;
    GdiFlush();
    const std::vector<std::uint8_t> bytes = BitmapFileBytes(FFormat, FBits);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void TBitmap::LoadResource(HINSTANCE instance, const char* name)
{
    // A bitmap resource holds the DIB without the header of a .bmp file, hence ParseDib here and
    // ParseBitmapFile for streams.
    const std::vector<std::uint8_t> bytes = LoadResourceBytes(instance, name, RT_BITMAP);
    // `name` may be a number packed into a pointer, so it must not be read as a string directly.
    const std::string what = "Bitmap resource " + ResourceDisplayName(name);
    LoadDib(ParseDib(bytes.data(), bytes.size(), what.c_str()));
}

void TBitmap::LoadFromResourceName(HINSTANCE instance, const std::string& name) { LoadResource(instance, name.c_str()); }

// MAKEINTRESOURCEA keeps only the low 16 bits of the id.
void TBitmap::LoadFromResourceID(HINSTANCE instance, int id) { LoadResource(instance, MAKEINTRESOURCEA(id)); }
