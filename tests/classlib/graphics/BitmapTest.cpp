// TBitmap: sizes and formats, its canvas, resources and files, and transparent drawing.
#include <gtest/gtest.h>

#include <sstream>

#include "GraphicsTestSupport.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/DirectPixels.h"
#include "classlib/graphics/GdiHandles.h"
#include "classlib/graphics/GraphicsExceptions.h"

namespace {

// Expected values for pixels read from a test surface. A COLORREF keeps red in its low byte, the
// reverse of the pixel layout in a scan line.
constexpr COLORREF kRed = RGB(255, 0, 0), kLime = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);

class TChangeCounter : public TObject {
public:
    int Count = 0;
    void Changed(TObject*) { ++Count; }
};

// A bitmap of w x h filled with one colour.
void Fill(TBitmap& bitmap, int width, int height, TColor color)
{
    // The size comes first so that there are pixels to fill. The brush keeps the colour, so a test
    // that paints a second one sets the brush again.
    bitmap.SetSize(width, height);
    bitmap.Canvas()->Brush()->SetColor(color);
    bitmap.Canvas()->FillRect(Rect(0, 0, width, height));
}

// The running executable's own module, in which the resource tests look up their bitmaps; this
// handle is not to be freed.
HINSTANCE Program() { return GetModuleHandleA(nullptr); }

}  // namespace

TEST(Bitmap, StartsEmptyAndResizingKeepsTheTopLeftPart)
{
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    EXPECT_EQ(bitmap.Handle(), nullptr);

    Fill(bitmap, 10, 8, clRed);
    EXPECT_FALSE(bitmap.Empty());
    EXPECT_EQ(bitmap.Width(), 10);
    EXPECT_EQ(bitmap.Height(), 8);
    // The two setters resize one after the other, by way of 20 x 8. The old picture ends at (9,
    // 7), so the pixels below test its two corners and the first column and row outside it.
    bitmap.SetWidth(20);
    bitmap.SetHeight(16);
    TCanvas* canvas = bitmap.Canvas();
    EXPECT_EQ(canvas->Pixels(0, 0), clRed);
    EXPECT_EQ(canvas->Pixels(9, 7), clRed);
    EXPECT_EQ(canvas->Pixels(10, 7), clBlack) << "new area";
    EXPECT_EQ(canvas->Pixels(9, 8), clBlack) << "new area";

    bitmap.SetSize(5, 3);
    EXPECT_EQ(bitmap.Canvas()->Pixels(4, 2), clRed);
    bitmap.SetSize(0, 3);
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Height(), 3);
}

TEST(Bitmap, PixelFormatsConvertThePicture)
{
    // The 15 and 16 bit formats both store 16 bits per pixel, so the bitmap itself has to tell
    // them apart. Black and white exist in all these formats, down to one bit.
    struct {
        TPixelFormat Format;
        int BitsPerPixel;
    } const cases[] = {{pf1bit, 1}, {pf4bit, 4}, {pf8bit, 8}, {pf15bit, 16}, {pf16bit, 16}, {pf32bit, 32}, {pf24bit, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Format);
        TBitmap bitmap;
        Fill(bitmap, 8, 2, clWhite);
        bitmap.Canvas()->Brush()->SetColor(clBlack);
        bitmap.Canvas()->FillRect(Rect(0, 0, 4, 2));
        bitmap.SetPixelFormat(c.Format);
        EXPECT_EQ(bitmap.PixelFormat(), c.Format);
        DIBSECTION section{};
        // GetObject fills the whole DIBSECTION only for a DIB section; for a device bitmap it
        // returns the smaller BITMAP size, and the test stops here.
        ASSERT_EQ(GetObjectA(bitmap.Handle(), sizeof section, &section), static_cast<int>(sizeof section));
        EXPECT_EQ(section.dsBm.bmBitsPixel, c.BitsPerPixel);
        EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), clBlack);
        EXPECT_EQ(bitmap.Canvas()->Pixels(6, 1), clWhite);
    }
    TBitmap bitmap;
    Fill(bitmap, 2, 2, clRed);
    bitmap.SetPixelFormat(pf4bit);
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), clRed) << "red is one of the sixteen colours";
    EXPECT_THROW(bitmap.SetPixelFormat(pfCustom), EInvalidGraphicOperation);
}

TEST(Bitmap, ScanLinesAreTopDownRows)
{
    TBitmap bitmap;
    // The format is set while the bitmap is still empty and has to hold when Fill gives it a size,
    // or the cast to 32 bit pixels below would not fit the rows.
    bitmap.SetPixelFormat(pf32bit);
    Fill(bitmap, 3, 2, clBlack);
    bitmap.Canvas()->SetPixels(2, 0, clBlue);
    const auto* top = reinterpret_cast<const std::uint32_t*>(bitmap.ScanLine(0));
    EXPECT_EQ(top[2], 0x0000FFu) << "blue is the low byte of a BGRA pixel";
    EXPECT_EQ(top[0], 0u);
    // The row was black, so setting the first byte of its first pixel turns that pixel pure blue.
    std::uint8_t* bottom = bitmap.ScanLine(1);
    bottom[0] = 0xFF;  // writing the bits changes the picture
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 1), clBlue);
    EXPECT_THROW(bitmap.ScanLine(2), EInvalidGraphicOperation);
}

TEST(Bitmap, LoadsSixteenColourResourcesByNameAndNumber)
{
    TBitmap byName, byNumber;
    byName.LoadFromResourceName(Program(), "SIXTEEN");
    byNumber.LoadFromResourceID(Program(), 101);
    for (TBitmap* bitmap : {&byName, &byNumber}) {
        EXPECT_EQ(bitmap->Width(), 8);
        EXPECT_EQ(bitmap->Height(), 4);
        EXPECT_EQ(bitmap->PixelFormat(), pf4bit);
        EXPECT_EQ(bitmap->Canvas()->Pixels(0, 0), clRed);
        EXPECT_EQ(bitmap->Canvas()->Pixels(7, 0), clBlue);
        EXPECT_EQ(bitmap->Canvas()->Pixels(0, 3), clWhite);
        EXPECT_EQ(bitmap->TransparentColor(), clWhite) << "the bottom-left pixel";
    }

    Fill(byName, 2, 2, clLime);
    try {
        byName.LoadFromResourceName(Program(), "NO_SUCH_BITMAP");
        FAIL() << "no error";
    } catch (const EInvalidGraphic& error) {
        EXPECT_EQ(error.Message(), "Resource 'NO_SUCH_BITMAP' not found");
    }
    EXPECT_EQ(byName.Width(), 2) << "a failed load keeps the picture";
    EXPECT_EQ(byName.Canvas()->Pixels(1, 1), clLime);
    EXPECT_THROW(byName.LoadFromResourceID(Program(), 999), EInvalidGraphic);
}

TEST(Bitmap, BmpStreamsRoundTripAndBadDataIsRejected)
{
    TBitmap original;
    original.LoadFromResourceName(Program(), "SIXTEEN");
    std::stringstream stream(std::ios::in | std::ios::out | std::ios::binary);
    original.SaveToStream(stream);
    const std::string bytes = stream.str();
    EXPECT_EQ(bytes.substr(0, 2), "BM");

    TBitmap copy;
    copy.LoadFromStream(stream);
    EXPECT_EQ(copy.Width(), 8);
    EXPECT_EQ(copy.PixelFormat(), pf4bit);
    EXPECT_EQ(copy.Canvas()->Pixels(6, 2), clBlue);
    EXPECT_EQ(copy.Canvas()->Pixels(0, 3), clWhite);

    // The inputs fail at different stages: nothing to read, a wrong signature, a file three bytes
    // short, and 20 bytes, which hold the 14-byte file header and just 6 bytes of the header after
    // it.
    struct {
        const char* What;
        std::string Data;
    } const bad[] = {
        {"empty", ""},
        {"not a bitmap", "GIF89a and then some more bytes to read"},
        {"cut in the pixels", bytes.substr(0, bytes.size() - 3)},
        {"cut in the header", bytes.substr(0, 20)},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.What);
        std::istringstream in(c.Data, std::ios::binary);
        try {
            // Loaded over a good picture, so the width check afterwards shows that a failed load
            // left it in place.
            copy.LoadFromStream(in);
            ADD_FAILURE() << "no error";
        } catch (const EInvalidGraphic& error) {
            EXPECT_NE(error.Message().find("TBitmap"), std::string::npos) << error.Message();
        }
        EXPECT_EQ(copy.Width(), 8) << "unchanged";
    }
}

TEST(Bitmap, DrawingOnTheCanvasReportsChanges)
{
    TBitmap bitmap;
    TChangeCounter counter;
    bitmap.OnChange = TNotifyEvent(&counter, &TChangeCounter::Changed);
    bitmap.SetSize(4, 4);
    EXPECT_EQ(counter.Count, 1);
    bitmap.Canvas()->FillRect(Rect(0, 0, 2, 2));
    bitmap.Canvas()->TextOut(0, 0, "x");
    EXPECT_EQ(counter.Count, 3);
    bitmap.Canvas()->Handle();  // a DC for drawing by hand: a change is coming, not made
    bitmap.Canvas()->Pixels(0, 0);
    // Setting the size the bitmap already has is no change either, so the count stays at 3: one
    // resize, one fill and one text.
    bitmap.SetSize(4, 4);
    EXPECT_EQ(counter.Count, 3);
    EXPECT_TRUE(bitmap.Modified());
}

TEST(Bitmap, AssignCopiesThePicture)
{
    TBitmap source;
    Fill(source, 6, 5, clNavy);
    source.SetTransparent(true);
    // Naming a colour also switches the mode to tmFixed, which the copy must take over with the
    // colour.
    source.SetTransparentColor(clNavy);
    TBitmap copy;
    copy.Assign(&source);
    EXPECT_EQ(copy.Width(), 6);
    EXPECT_EQ(copy.Canvas()->Pixels(5, 4), clNavy);
    EXPECT_TRUE(copy.Transparent());
    EXPECT_EQ(copy.TransparentMode(), tmFixed);
    EXPECT_EQ(copy.TransparentColor(), clNavy);
    source.Canvas()->SetPixels(0, 0, clRed);
    EXPECT_EQ(copy.Canvas()->Pixels(0, 0), clNavy) << "the copy has pixels of its own";

    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
    TFont font;
    EXPECT_THROW(copy.Assign(&font), EConvertError);
}

TEST(Bitmap, HandlesCanBeGivenAndTaken)
{
    const TGdiHandleCounts before = GdiHandleCounts();
    HBITMAP taken = nullptr;
    {
        HDC screen = GetDC(nullptr);
        HBITMAP device = CreateCompatibleBitmap(screen, 5, 4);
        ReleaseDC(nullptr, screen);
        TBitmap bitmap;
        bitmap.SetHandle(device);  // copied into a DIB; the device bitmap is deleted
        EXPECT_EQ(bitmap.Width(), 5);
        EXPECT_EQ(bitmap.Height(), 4);
        EXPECT_EQ(GetObjectType(device), 0u);
        // From here on the handle belongs to the test, which deletes it at the end.
        taken = bitmap.ReleaseHandle();
        EXPECT_TRUE(bitmap.Empty());
    }
    // The taken bitmap is still alive here, so a released handle must no longer be counted.
    EXPECT_EQ(GdiHandleCounts(), before);
    BITMAP description{};
    EXPECT_NE(GetObjectA(taken, sizeof description, &description), 0);
    EXPECT_EQ(description.bmWidth, 5);
    DeleteObject(taken);
}

TEST(Bitmap, TransparentBitmapOverAStretchedPicture)
{
    // The picture: 2 x 2 pixels (red, lime / blue, white) stretched over 40 x 40.
    TBitmap picture;
    picture.SetSize(2, 2);
    picture.Canvas()->SetPixels(0, 0, clRed);
    picture.Canvas()->SetPixels(1, 0, clLime);
    picture.Canvas()->SetPixels(0, 1, clBlue);
    picture.Canvas()->SetPixels(1, 1, clWhite);

    // The sprite: 10 x 10 silver with a black 4 x 4 square in the middle; silver is its
    // bottom-left pixel, so silver is transparent.
    TBitmap sprite;
    Fill(sprite, 10, 10, clSilver);
    sprite.Canvas()->Brush()->SetColor(clBlack);
    sprite.Canvas()->FillRect(Rect(3, 3, 7, 7));
    sprite.SetTransparent(true);

    TTestSurface surface(40, 40);
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    // Each source pixel becomes a 20 x 20 block, and the four samples lie well inside their
    // blocks.
    canvas.StretchDraw(Rect(0, 0, 40, 40), &picture);
    EXPECT_EQ(surface.Pixel(5, 5), kRed);
    EXPECT_EQ(surface.Pixel(35, 5), kLime);
    EXPECT_EQ(surface.Pixel(5, 35), kBlue);
    EXPECT_EQ(surface.Pixel(35, 35), kWhite);

    // Stretched twice over the middle, where the four quadrants meet.
    canvas.StretchDraw(Rect(10, 10, 30, 30), &sprite);
    // The sprite doubles from 10 to 20 pixels: its square from 3 to 7 lands at 10 + 6 = 16 up to
    // 10 + 14 = 24, which is 8 x 8 = 64 pixels. The samples at 11 and 28 fall on the silver
    // margin, one in each quadrant.
    EXPECT_EQ(surface.CountColor(Rect(16, 16, 24, 24), kBlack), 64) << "the square, scaled";
    EXPECT_EQ(surface.Pixel(11, 11), kRed) << "the picture shows through";
    EXPECT_EQ(surface.Pixel(28, 11), kLime);
    EXPECT_EQ(surface.Pixel(11, 28), kBlue);
    EXPECT_EQ(surface.Pixel(28, 28), kWhite);
    EXPECT_EQ(surface.CountColor(Rect(0, 0, 40, 40), RGB(192, 192, 192)), 0) << "no silver anywhere";

    // A fixed transparent colour: now black is left out and silver drawn.
    sprite.SetTransparentColor(clBlack);
    // Drawn at its own size, the square spans 3 to 6, so (4, 4) lies in it and keeps the red
    // already there.
    canvas.Draw(0, 0, &sprite);
    EXPECT_EQ(surface.Pixel(1, 1), RGB(192, 192, 192));
    EXPECT_EQ(surface.Pixel(4, 4), kRed) << "the black square is transparent";

    // Not transparent: the whole sprite.
    sprite.SetTransparent(false);
    canvas.Draw(30, 30, &sprite);
    EXPECT_EQ(surface.Pixel(30, 30), RGB(192, 192, 192));
    EXPECT_EQ(surface.Pixel(34, 34), kBlack);
}

TEST(Bitmap, ATransparentBitmapDrawnAgainAndAgainReusesItsMasksUntilItChanges)
{
    TBitmap sprite;
    Fill(sprite, 10, 10, clSilver);
    sprite.Canvas()->Brush()->SetColor(clBlack);
    sprite.Canvas()->FillRect(Rect(3, 3, 7, 7));
    sprite.SetTransparent(true);
    TTestSurface surface(40, 40, kRed);
    TCanvas canvas;
    canvas.SetHandle(surface.DC());

    // Taken after the sprite and the canvas are set up, so that a rise can come only from the
    // draw.
    const TGdiHandleCounts beforeMasks = GdiHandleCounts();
    canvas.Draw(0, 0, &sprite);
    const TGdiHandleCounts withMasks = GdiHandleCounts();
    EXPECT_GT(withMasks.Total(), beforeMasks.Total()) << "the masks are made on the first draw";
    for (int x = 0; x < 30; x += 2) canvas.Draw(x, x, &sprite);
    EXPECT_EQ(GdiHandleCounts(), withMasks) << "later draws reuse them";
    EXPECT_EQ(surface.Pixel(29, 29), kBlack) << "the square of the last draw, at the sprite's own size";
    EXPECT_EQ(surface.Pixel(38, 38), kRed) << "silver left out";

    // Drawing on the sprite drops its masks; the next draw shows the change.
    sprite.Canvas()->Brush()->SetColor(clBlue);
    sprite.Canvas()->FillRect(Rect(3, 3, 7, 7));
    // The count is back at its old value before the next draw, so the fill itself has to free the
    // masks.
    EXPECT_EQ(GdiHandleCounts(), beforeMasks);
    canvas.Draw(30, 0, &sprite);
    EXPECT_EQ(surface.Pixel(34, 4), kBlue);
    EXPECT_EQ(surface.Pixel(31, 1), kRed);
    canvas.SetHandle(nullptr);
}

TEST(Bitmap, ATransparentBitmapCopiedStraightIntoAllowedPixelsLooksAsDrawnThroughItsMasks)
{
    // A sprite with letters of several colours on its transparent white, drawn at the same
    // places into a surface the library may write into directly and into one it may not.
    TBitmap sprite;
    Fill(sprite, 23, 17, clWhite);
    // Eight bars, 2 wide and 9 high, at staggered heights; odd positions are navy and even ones
    // yellow. The lowest ends at 15 of 17 rows, so white remains below them all.
    for (int i = 0; i < 23; i += 3) {
        sprite.Canvas()->Brush()->SetColor(i % 2 ? clNavy : clYellow);
        sprite.Canvas()->FillRect(Rect(i, i % 7, i + 2, i % 7 + 9));
    }
    sprite.SetTransparentColor(clWhite);
    sprite.SetTransparent(true);
    TTestSurface direct(60, 50, kRed), masked(60, 50, kRed);
    // The handle is borrowed from the DC that has it selected, and just this surface's bitmap is
    // allowed; the masked one stays on the ordinary path.
    auto* directPixels = static_cast<HBITMAP>(GetCurrentObject(direct.DC(), OBJ_BITMAP));
    AllowDirectPixels(directPixels, true);
    struct TCase {
        POINT Origin;  // the DC's window origin
        RECT Clip;     // in logical coordinates; empty: none
        POINT At;
    };
    // Positions are logical: origin (100, 200) puts (110, 215) at device (10, 15). In the last
    // case the sprite starts at device x 3 and the clip at 5, so its first two columns are cut.
    const TCase cases[] = {
        {{0, 0}, {}, {5, 4}},
        {{0, 0}, {}, {-7, -5}},                 // partly off the top left
        {{0, 0}, {}, {50, 40}},                 // partly off the bottom right
        {{100, 200}, {}, {110, 215}},           // a band's origin, as the paint buffer sets it
        {{0, 0}, {10, 10, 20, 18}, {8, 6}},     // clipped to a rectangle
        {{30, 0}, {35, 5, 70, 30}, {33, 9}},    // both
    };
    for (const TCase& c : cases) {
        for (TTestSurface* surface : {&direct, &masked}) {
            HDC dc = surface->DC();
            // The origin is set first because the clip rectangle is read in logical coordinates.
            // An empty rectangle means no clip and is skipped, as it would shut out all drawing.
            SetWindowOrgEx(dc, c.Origin.x, c.Origin.y, nullptr);
            if (c.Clip.right > c.Clip.left) IntersectClipRect(dc, c.Clip.left, c.Clip.top, c.Clip.right, c.Clip.bottom);
            TCanvas canvas;
            canvas.SetHandle(dc);
            const TGdiHandleCounts before = GdiHandleCounts();
            canvas.Draw(c.At.x, c.At.y, &sprite);
            if (surface == &direct) EXPECT_EQ(GdiHandleCounts(), before) << "no masks for allowed pixels";
            canvas.SetHandle(nullptr);
            SelectClipRgn(dc, nullptr);
            SetWindowOrgEx(dc, 0, 0, nullptr);
        }
        // The surfaces are not cleared between cases, so this compares all 3000 pixels with the
        // earlier draws included.
        int differences = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 60; ++x) differences += direct.Pixel(x, y) != masked.Pixel(x, y);
        EXPECT_EQ(differences, 0) << "drawn at " << c.At.x << ", " << c.At.y;
    }
    // Two untouched surfaces would also be equal, so this proves that something was drawn.
    EXPECT_GT(direct.CountColor(Rect(0, 0, 60, 50), RGB(0, 0, 128)), 20) << "letters were drawn";
    EXPECT_EQ(direct.CountColor(Rect(0, 0, 60, 50), RGB(255, 255, 255)), 0) << "white left out";

    // Drawing on the sprite drops what it knew of its opaque pixels: the next draw shows the change.
    sprite.Canvas()->Brush()->SetColor(clLime);
    // The pixel checked below, (22, 33), is (2, 13) in the sprite, which was transparent white
    // before this fill; a stale record would skip it.
    sprite.Canvas()->FillRect(Rect(1, 12, 6, 16));
    TCanvas canvas;
    canvas.SetHandle(direct.DC());
    canvas.Draw(20, 20, &sprite);
    canvas.SetHandle(nullptr);
    EXPECT_EQ(direct.Pixel(22, 33), RGB(0, 255, 0));
    // Done while the surface still exists, since Windows may give the same handle value to another
    // bitmap later.
    ForgetDirectPixels(directPixels);
}

TEST(Bitmap, SixteenColourMaskLayoutDrawsWithAndThenPaint)
{
    // The monitor and corner pictures are drawn as mask (SRCAND) then image (SRCPAINT)
    // through a bitmap canvas's DC; the resource's colours must survive that.
    TBitmap bitmap;
    bitmap.LoadFromResourceName(Program(), "SIXTEEN");
    // A lime ground makes the AND visible: red and blue share no bits with it and give black,
    // while white leaves it as it is. The picture doubles to 16 x 8, so (0, 7) comes from the
    // bottom row.
    TTestSurface surface(16, 8, kLime);
    StretchBlt(surface.DC(), 0, 0, 16, 8, bitmap.Canvas()->Handle(), 0, 0, 8, 4, SRCAND);
    EXPECT_EQ(surface.Pixel(0, 0), kBlack) << "red AND lime";
    EXPECT_EQ(surface.Pixel(0, 7), kLime) << "white AND lime";
    EXPECT_EQ(surface.Pixel(15, 0), kBlack) << "blue AND lime";
}
