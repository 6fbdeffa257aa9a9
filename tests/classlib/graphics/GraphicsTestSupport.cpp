/*
 * Gives the graphics tests a memory DC with directly readable pixels, two small components with
 * published graphics properties, embedded resources and temporary files. Drawing goes through the
 * surface's DC into a bitmap whose memory is then read without GDI, so pending GDI work must be
 * flushed before each access. The components own their graphics objects and free them in their
 * destructors. Their classes are registered during static initialisation, so form descriptions can
 * name them without any setup in a test.
 */
#include "GraphicsTestSupport.h"

#include <cstdio>
#include <stdexcept>

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"

TTestSurface::TTestSurface(int width, int height, COLORREF background) : FWidth(width), FHeight(height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height stores the top row first, so y * width + x finds a pixel directly. At 32
    // bits per pixel the rows need no padding either.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    FBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    FDC = CreateCompatibleDC(nullptr);
    if (!FBitmap || !FDC) throw std::runtime_error("cannot create the test surface");
    FBits = static_cast<std::uint32_t*>(bits);
    // The DC's original bitmap is kept because it must be selected again before ours can be
    // deleted.
    FOldBitmap = SelectObject(FDC, FBitmap);
    Fill(background);
}

TTestSurface::~TTestSurface()
{
    SelectObject(FDC, FOldBitmap);
    DeleteDC(FDC);
    DeleteObject(FBitmap);
}

COLORREF TTestSurface::Pixel(int x, int y) const
{
    // GDI may queue drawing calls; without the flush the memory could still show the state before
    // them. The coordinates are not checked and must lie inside the surface.
    GdiFlush();
    // The bitmap holds 0xRRGGBB while a COLORREF is 0xBBGGRR, so red and blue change places:
    // stored 0xFF0000 comes back as RGB(255, 0, 0).
    const std::uint32_t bgr = FBits[y * FWidth + x];
    return RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
}

// Right and bottom are exclusive as in GDI, so an empty rectangle counts 0.
int TTestSurface::CountColor(const RECT& area, COLORREF color) const
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (Pixel(x, y) == color) ++count;
    return count;
}

void TTestSurface::Fill(COLORREF color)
{
    // Finishes queued drawing first, or it could land on top of the new background.
    GdiFlush();
    const std::uint32_t bgr = GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color);
    for (int i = 0; i < FWidth * FHeight; ++i) FBits[i] = bgr;
}

TTestSwatch::TTestSwatch(TComponent* owner)
    : TComponent(owner), FFont(new TFont), FPen(new TPen), FBrush(new TBrush)
{
}

TTestSwatch::~TTestSwatch()
{
    FFont->Free();
    FPen->Free();
    FBrush->Free();
}

TClass TTestSwatch::StaticClass()
{
    // Built once, on the first call, and shared afterwards. Default belongs to the Color property
    // just before it and lets the writer leave out clBtnFace.
    static const TClass meta = TClassBuilder<TTestSwatch, TComponent>("TTestSwatch")
        .Property("Brush", &TTestSwatch::Brush, &TTestSwatch::SetBrush)
        .Property("Color", &TTestSwatch::Color, &TTestSwatch::SetColor).Default(clBtnFace)
        .Property("Font", &TTestSwatch::Font, &TTestSwatch::SetFont)
        .Property("Pen", &TTestSwatch::Pen, &TTestSwatch::SetPen)
        .Build();
    return meta;
}

TTestImage::TTestImage(TComponent* owner) : TComponent(owner), FPicture(new TPicture) {}

TTestImage::~TTestImage() { FPicture->Free(); }

TClass TTestImage::StaticClass()
{
    static const TClass meta = TClassBuilder<TTestImage, TComponent>("TTestImage")
        .Property("Picture", &TTestImage::Picture, &TTestImage::SetPicture)
        .Build();
    return meta;
}

std::vector<std::uint8_t> TestResource(const char* name)
{
    HRSRC found = FindResourceA(nullptr, name, RT_RCDATA);
    if (!found) throw std::runtime_error(std::string("test resource missing: ") + name);
    // Resource memory belongs to the module and is not freed here; the caller gets its own copy.
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(nullptr, found)));
    return std::vector<std::uint8_t>(bytes, bytes + SizeofResource(nullptr, found));
}

TTempFile::TTempFile(const std::string& extension)
{
    char folder[MAX_PATH] = {}, name[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    GetTempFileNameA(folder, "sky", 0, name);
    // GetTempFileName creates an empty file to reserve the name. It is removed because only the
    // name is wanted, with the extension added.
    DeleteFileA(name);
    FName = std::string(name) + "." + extension;
}

TTempFile::~TTempFile() { DeleteFileA(FName.c_str()); }

void TTempFile::Write(const std::vector<std::uint8_t>& bytes) const
{
    // Binary mode keeps newline bytes unchanged, and an existing file is replaced.
    FILE* file = std::fopen(FName.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + FName);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

namespace {
// RegisterClasses: windows.h turns RegisterClass into RegisterClassA.
const bool gRegistered = (RegisterClasses({TTestSwatch::StaticClass(), TTestImage::StaticClass()}), true);
}
