// Creating and freeing graphics over and over leaves no GDI handle behind.
#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Canvas.h"
#include "classlib/graphics/GdiHandles.h"
#include "classlib/graphics/GraphicsExceptions.h"
#include "classlib/graphics/Icon.h"
#include "classlib/graphics/JPEG.h"

namespace {

// One round of everything the graphics classes make handles for; returns the handle count
// at its busiest, to show that the round did create some.
int UseEverything(TTestSurface& surface, const std::vector<std::uint8_t>& jpegBytes)
{
    // The canvas only borrows the surface's DC. It lives until the function returns, so what it
    // makes for its fonts, pen and brush is still counted in `busiest` and must be gone when the
    // caller counts again.
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    canvas.Font()->SetName("Arial");
    canvas.Font()->SetHeight(-14);
    canvas.TextOut(0, 0, "Skyvane");
    canvas.Font()->SetStyle({fsBold});  // a second font for the same canvas
    canvas.TextOut(0, 20, "Skyvane");
    canvas.Pen()->SetWidth(2);
    canvas.Brush()->SetColor(clNavy);
    canvas.Rectangle(5, 5, 30, 30);

    auto* text = new TBitmap;
    text->Canvas()->Font()->Assign(canvas.Font());
    const TSize extent = text->Canvas()->TextExtent("Greeting");
    text->SetSize(extent.cx, extent.cy);
    text->Canvas()->TextOut(0, 0, "Greeting");
    text->SetTransparent(true);
    canvas.Draw(10, 10, text);  // makes the transparency masks
    text->SetPixelFormat(pf8bit);

    auto* picture = new TPicture;
    picture->LoadFromResourceName(GetModuleHandleA(nullptr), "QUADRANTS_JPG");
    canvas.StretchDraw(Rect(0, 0, 64, 64), picture->Graphic());  // decodes
    auto* copy = new TPicture;
    copy->Assign(picture);
    // Bitmap() swaps the copied JPEG for an empty bitmap, which then takes over `text`; the line
    // below likewise loads an icon over a JPEG. Both replace a graphic that has already been in
    // use.
    copy->Bitmap()->Assign(text);
    picture->LoadFromResourceName(GetModuleHandleA(nullptr), "MAINICON");
    canvas.Draw(0, 0, picture->Graphic());
    auto* icon = new TIcon;
    icon->Assign(picture->Graphic());

    auto* broken = new TJPEGImage;
    // Losing the last 20 bytes leaves the header whole, so loading works and the error comes only
    // while drawing. That puts the failing path of the decoder into the handle count too.
    broken->LoadFromBytes(std::vector<std::uint8_t>(jpegBytes.begin(), jpegBytes.end() - 20));
    try {
        canvas.Draw(0, 0, broken);
    } catch (const EInvalidGraphic&) {
    }
    // Counted before the first Free, while all the objects of the round are still alive.
    const int busiest = GdiHandleCounts().Total();

    broken->Free();
    icon->Free();
    copy->Free();
    picture->Free();
    text->Free();
    return busiest;
}

}  // namespace

TEST(HandleLeaks, TwoHundredRoundsLeaveTheCountsFlat)
{
    TTestSurface surface(64, 64);
    const std::vector<std::uint8_t> jpegBytes = TestResource("QUADRANTS_JPG");
    // Taken after the surface exists, so its own DC and bitmap are in both counts and cancel out.
    const TGdiHandleCounts before = GdiHandleCounts();
    const int busiest = UseEverything(surface, jpegBytes);
    EXPECT_GE(busiest, before.Total() + 8) << "fonts, pens, brushes, bitmaps, DCs and an icon were counted";
    EXPECT_EQ(GdiHandleCounts(), before);

    // Together with the round above this makes 200, so one handle lost per round would show as a
    // difference of 200.
    for (int round = 1; round < 200; ++round) UseEverything(surface, jpegBytes);
    const TGdiHandleCounts after = GdiHandleCounts();
    EXPECT_EQ(after.Fonts, before.Fonts);
    EXPECT_EQ(after.Pens, before.Pens);
    EXPECT_EQ(after.Brushes, before.Brushes);
    EXPECT_EQ(after.Bitmaps, before.Bitmaps);
    EXPECT_EQ(after.DCs, before.DCs);
    EXPECT_EQ(after.Icons, before.Icons);
}
