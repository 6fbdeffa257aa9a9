#pragma once
// Shared by the graphics tests: a 32-bit memory surface whose pixels can be read back, and a
// component publishing a colour, a font, a pen and a brush, for form descriptions.

#include <windows.h>

#include <cstdint>

#include "classlib/core/Component.h"
#include "classlib/graphics/Brush.h"
#include "classlib/graphics/Colors.h"
#include "classlib/graphics/Font.h"
#include "classlib/graphics/Pen.h"
#include "classlib/graphics/Picture.h"

#include <string>
#include <vector>

// A top-down 32-bit DIB selected into a memory DC, filled with `background`.
class TTestSurface {
public:
    TTestSurface(int width, int height, COLORREF background = RGB(255, 255, 255));
    ~TTestSurface();
    TTestSurface(const TTestSurface&) = delete;
    TTestSurface& operator=(const TTestSurface&) = delete;

    HDC DC() const { return FDC; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // The pixel as a COLORREF (red in the low byte).
    COLORREF Pixel(int x, int y) const;
    // How many pixels of the rectangle have exactly this colour.
    int CountColor(const RECT& area, COLORREF color) const;
    void Fill(COLORREF color);

private:
    int FWidth, FHeight;
    HDC FDC = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FOldBitmap = nullptr;
    std::uint32_t* FBits = nullptr;
};

class TTestSwatch : public TComponent {
public:
    explicit TTestSwatch(TComponent* owner);
    ~TTestSwatch() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }
    TFont* Font() const { return FFont; }
    void SetFont(TFont* font) { FFont->Assign(font); }
    TPen* Pen() const { return FPen; }
    void SetPen(TPen* pen) { FPen->Assign(pen); }
    TBrush* Brush() const { return FBrush; }
    void SetBrush(TBrush* brush) { FBrush->Assign(brush); }

private:
    TColor FColor = clBtnFace;
    TFont* FFont;
    TPen* FPen;
    TBrush* FBrush;
};

// A component publishing a picture, as an image control does.
class TTestImage : public TComponent {
public:
    explicit TTestImage(TComponent* owner);
    ~TTestImage() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    TPicture* Picture() const { return FPicture; }
    void SetPicture(TPicture* picture) { FPicture->Assign(picture); }

private:
    TPicture* FPicture;
};

// The bytes of an RCDATA resource of the test program.
std::vector<std::uint8_t> TestResource(const char* name);
// A file name in the temporary folder, deleted by the destructor.
class TTempFile {
public:
    explicit TTempFile(const std::string& extension);
    ~TTempFile();
    const std::string& Name() const { return FName; }
    void Write(const std::vector<std::uint8_t>& bytes) const;

private:
    std::string FName;
};
