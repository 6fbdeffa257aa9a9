// Drawing through TCanvas on a real memory DC, read back pixel by pixel.
#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "classlib/graphics/Canvas.h"
#include "classlib/graphics/GdiHandles.h"
#include "classlib/graphics/GraphicsExceptions.h"

namespace {

// A COLORREF keeps red in its low byte, so the RGB macro has to build every value that is compared
// with a surface pixel.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Derives from TObject and gives its methods a TObject* parameter so that they can be bound to a
// TNotifyEvent. Separate counters show whether each report before drawing is matched by one after
// it.
class TCountingObserver : public TObject {
public:
    int Changes = 0, Changings = 0;
    void Changed(TObject*) { ++Changes; }
    void Changing(TObject*) { ++Changings; }
};

// A canvas that finds its DC only when it is first needed, as a control's canvas does.
class TLazyCanvas : public TCanvas {
public:
    explicit TLazyCanvas(HDC dc) : FDC(dc) {}
    int Requests = 0;

protected:
    // Runs when drawing needs a DC and none is set. SetHandle is what makes the DC stay, so later
    // drawing calls do not come back here.
    void CreateHandle() override
    {
        ++Requests;
        SetHandle(FDC);
    }

private:
    // Borrowed from the test's surface, which deletes it; this class only passes it on.
    HDC FDC;
};

}  // namespace

TEST(Canvas, FillRectRectangleAndFrameUseBrushAndPen)
{
    TTestSurface surface(40, 30);
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    canvas.Brush()->SetColor(clRed);
    canvas.FillRect(Rect(0, 0, 10, 10));
    // The rectangle covers 0 to 9 in both directions, which gives 10 * 10 = 100 pixels.
    EXPECT_EQ(surface.CountColor(Rect(0, 0, 10, 10), RGB(255, 0, 0)), 100);
    EXPECT_EQ(surface.Pixel(10, 10), kWhite) << "right and bottom are exclusive";

    canvas.Pen()->SetColor(clBlue);
    canvas.Brush()->SetColor(clLime);
    // The pen draws the outline inside the rectangle and the brush fills what is left. With right
    // = 25 and bottom = 15 exclusive, the last outlined pixel is (24, 14) and (25, 15) stays
    // untouched.
    canvas.Rectangle(Rect(15, 5, 25, 15));
    EXPECT_EQ(surface.Pixel(15, 5), RGB(0, 0, 255));
    EXPECT_EQ(surface.Pixel(24, 14), RGB(0, 0, 255));
    EXPECT_EQ(surface.Pixel(20, 10), RGB(0, 255, 0));
    EXPECT_EQ(surface.Pixel(25, 15), kWhite);

    canvas.Brush()->SetColor(clNavy);
    // The frame takes the brush's colour, not the pen's: the pen is still blue here, yet the
    // corner must come out navy.
    canvas.FrameRect(Rect(28, 2, 38, 12));
    EXPECT_EQ(surface.Pixel(28, 2), RGB(0, 0, 128));
    EXPECT_EQ(surface.Pixel(33, 7), kWhite) << "the frame leaves the inside";

    canvas.Brush()->SetStyle(bsClear);
    // The pen is still blue from the first rectangle, so it needs black before the outline can be
    // checked against kBlack.
    canvas.Pen()->SetColor(clBlack);
    canvas.Rectangle(0, 20, 10, 30);
    EXPECT_EQ(surface.Pixel(5, 25), kWhite) << "a clear brush fills nothing";
    EXPECT_EQ(surface.Pixel(0, 20), kBlack);
}

TEST(Canvas, LinesPixelsAndPenPosition)
{
    TTestSurface surface(20, 20);
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    canvas.MoveTo(2, 5);
    canvas.LineTo(12, 5);
    EXPECT_EQ(canvas.PenPos(), Point(12, 5));
    // One row high and 10 wide: x runs from 2 to 11, because GDI leaves out the end point (12, 5)
    // even though the pen position moves there.
    EXPECT_EQ(surface.CountColor(Rect(2, 5, 12, 6), kBlack), 10);
    EXPECT_EQ(surface.Pixel(12, 5), kWhite) << "a line ends before its last point";

    canvas.SetPixels(7, 9, clFuchsia);
    // Reading back gives the plain colour value, so a basic colour compares equal to its constant.
    EXPECT_EQ(canvas.Pixels(7, 9), clFuchsia);
    EXPECT_EQ(canvas.Pixels(0, 0), clWhite);
    canvas.SetPixels(1, 1, clBtnFace);  // a system colour is drawn as its RGB value
    EXPECT_EQ(surface.Pixel(1, 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(canvas.Pixels(100, 100), clNone) << "outside the surface";

    canvas.Pen()->SetMode(pmNot);
    canvas.MoveTo(0, 15);
    // No earlier step touched row 15, so the line meets the white background there.
    canvas.LineTo(20, 15);
    EXPECT_EQ(surface.Pixel(3, 15), kBlack) << "pmNot inverts white";
}

TEST(Canvas, TextIsDrawnInTheFontColourInsideItsExtent)
{
    TTestSurface surface(200, 60);
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    canvas.Font()->SetName("Arial");
    // A negative height asks for the character height without the internal leading. The measured
    // cell can therefore be taller than 24 but not shorter, hence the GE check on cy.
    canvas.Font()->SetHeight(-24);
    canvas.Font()->SetStyle({fsBold});
    canvas.Font()->SetColor(clRed);
    canvas.Brush()->SetColor(clYellow);

    const TSize extent = canvas.TextExtent("Skyvane");
    EXPECT_GT(extent.cx, 40);
    EXPECT_GE(extent.cy, 24);
    EXPECT_EQ(canvas.TextWidth("Skyvane"), extent.cx);
    EXPECT_EQ(canvas.TextHeight("Skyvane"), extent.cy);

    canvas.TextOut(10, 5, "Skyvane");
    // Bounds takes a width and a height where Rect takes right and bottom, so the box starts at
    // the text's origin and has exactly the measured size.
    const TRect box = Bounds(10, 5, extent.cx, extent.cy);
    // Smoothed edge pixels are blends and match neither pure colour, so these checks only ask for
    // a clear minimum. The exact count has to wait until smoothing is off.
    EXPECT_GT(surface.CountColor(box, RGB(255, 0, 0)), 50) << "letters in the font colour";
    EXPECT_GT(surface.CountColor(box, RGB(255, 255, 0)), 50) << "a solid brush behind them";
    EXPECT_EQ(surface.CountColor(Rect(0, 0, 200, 60), RGB(255, 0, 0)), surface.CountColor(box, RGB(255, 0, 0)))
        << "nothing red outside the extent";
    // Drawing text moves the pen to the right end of the text on the same y, ready for more text
    // to follow.
    EXPECT_EQ(canvas.PenPos(), Point(10 + extent.cx, 5));

    // Without antialiasing every pixel is either the letters' or the background's.
    canvas.Font()->SetQuality(fqNonAntialiased);
    // Wipes the blended pixels of the first drawing, which would otherwise hide behind the second
    // one and blur what the sum below proves.
    surface.Fill(kWhite);
    canvas.TextOut(10, 5, "Skyvane");
    // Uses the extent measured at the default quality, so the sum also requires the text cell to
    // keep its size when the quality changes.
    const int area = extent.cx * extent.cy;
    EXPECT_EQ(surface.CountColor(box, RGB(255, 0, 0)) + surface.CountColor(box, RGB(255, 255, 0)), area);
    canvas.Font()->SetQuality(fqDefault);

    // A bigger font measures bigger; a clear brush leaves the background.
    canvas.Font()->SetHeight(-36);
    EXPECT_GT(canvas.TextExtent("Skyvane").cx, extent.cx);
    // The yellow left by the earlier drawing must go first, or the check for no yellow would fail
    // whatever the clear brush does.
    surface.Fill(kWhite);
    canvas.Brush()->SetStyle(bsClear);
    canvas.TextOut(10, 5, "Skyvane");
    EXPECT_EQ(surface.CountColor(Rect(0, 0, 200, 60), RGB(255, 255, 0)), 0);
    EXPECT_GT(surface.CountColor(Rect(0, 0, 200, 60), RGB(255, 0, 0)), 50);
}

TEST(Canvas, TextRectClipsAndFillsWithASolidBrush)
{
    TTestSurface surface(100, 40);
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    canvas.Font()->SetName("Arial");
    canvas.Font()->SetHeight(-30);
    canvas.Font()->SetColor(clBlack);
    canvas.Brush()->SetColor(clAqua);
    // The text starts at (5, 5), above and to the left of this 20 by 20 rectangle, and six wide
    // letters run past its right edge, so clipping has work to do on several sides.
    const TRect clip = Rect(10, 10, 30, 30);
    canvas.TextRect(clip, 5, 5, "WWWWWW");
    EXPECT_EQ(surface.CountColor(Rect(0, 0, 100, 10), kBlack), 0) << "clipped above";
    EXPECT_EQ(surface.CountColor(Rect(30, 0, 100, 40), kBlack), 0) << "clipped right";
    EXPECT_GT(surface.CountColor(clip, kBlack), 0);
    // The surface starts white, so finding no white inside the rectangle means that each pixel was
    // either filled or covered by a letter.
    EXPECT_EQ(surface.CountColor(clip, kWhite), 0) << "the rest of the rectangle is filled";
    EXPECT_GT(surface.CountColor(clip, RGB(0, 255, 255)), 0);
}

TEST(Canvas, CopyRectScalesWithTheCopyMode)
{
    TTestSurface from(10, 10, RGB(0, 0, 255)), to(40, 40);
    TCanvas source, dest;
    source.SetHandle(from.DC());
    dest.SetHandle(to.DC());
    // Each source pixel becomes a 2 by 2 block: 10 * 10 pixels stretch to 20 * 20 = 400.
    dest.CopyRect(Rect(0, 0, 20, 20), &source, Rect(0, 0, 10, 10));
    EXPECT_EQ(to.CountColor(Rect(0, 0, 20, 20), RGB(0, 0, 255)), 400);
    EXPECT_EQ(to.Pixel(20, 20), kWhite);

    // This mode combines source and destination by exclusive or. The target already holds blue
    // from the first copy, so 0xFF xor 0xFF leaves 0 in the blue channel.
    dest.SetCopyMode(cmSrcInvert);
    dest.CopyRect(Rect(0, 0, 10, 10), &source, Rect(0, 0, 10, 10));
    EXPECT_EQ(to.Pixel(5, 5), kBlack) << "blue xor blue";
    EXPECT_EQ(dest.CopyMode(), cmSrcInvert);
}

TEST(Canvas, PutsTheDcsOwnObjectsBackAndDeletesNothingSelected)
{
    const TGdiHandleCounts before = GdiHandleCounts();
    TTestSurface surface(20, 20);
    // The objects a new DC starts with are noted before a canvas touches it; they are what must be
    // selected again whenever the canvas lets go.
    const HGDIOBJ ownFont = GetCurrentObject(surface.DC(), OBJ_FONT);
    const HGDIOBJ ownPen = GetCurrentObject(surface.DC(), OBJ_PEN);
    const HGDIOBJ ownBrush = GetCurrentObject(surface.DC(), OBJ_BRUSH);
    {
        TCanvas canvas;
        canvas.SetHandle(surface.DC());
        // Text brings the canvas's font into the DC and the rectangle its pen, which the next two
        // checks rely on.
        canvas.TextOut(0, 0, "x");
        canvas.Rectangle(0, 0, 5, 5);
        EXPECT_EQ(GetCurrentObject(surface.DC(), OBJ_FONT), canvas.Font()->Handle());
        EXPECT_EQ(GetCurrentObject(surface.DC(), OBJ_PEN), canvas.Pen()->Handle());

        // A change takes the old font out of the DC before it is deleted.
        canvas.Font()->SetHeight(-20);
        // The new font is not selected at once. Until the next drawing call the DC holds its own
        // font again, so the old one can be deleted without being in use.
        EXPECT_EQ(GetCurrentObject(surface.DC(), OBJ_FONT), ownFont);
        canvas.TextOut(0, 0, "y");
        EXPECT_EQ(GetCurrentObject(surface.DC(), OBJ_FONT), canvas.Font()->Handle());
        // Two fonts have been made by now, but only one may exist: the count is one above the
        // start, not two.
        EXPECT_EQ(GdiHandleCounts().Fonts, before.Fonts + 1);

        // Detaching with null has to restore all three objects while the canvas itself lives on
        // and can be attached again.
        canvas.SetHandle(nullptr);
        EXPECT_EQ(GetCurrentObject(surface.DC(), OBJ_FONT), ownFont);
        EXPECT_EQ(GetCurrentObject(surface.DC(), OBJ_PEN), ownPen);
        EXPECT_EQ(GetCurrentObject(surface.DC(), OBJ_BRUSH), ownBrush);
        // Attached again so that the scope ends with a DC still set and the destructor has to do
        // the restoring.
        canvas.SetHandle(surface.DC());
        canvas.FillRect(Rect(0, 0, 2, 2));
    }
    // Destroying the canvas puts them back too, and its objects are gone.
    EXPECT_EQ(GetCurrentObject(surface.DC(), OBJ_BRUSH), ownBrush);
    EXPECT_EQ(GdiHandleCounts(), before);
}

TEST(Canvas, GetsItsDcOnDemandOrRefusesToDraw)
{
    TTestSurface surface(10, 10);
    TLazyCanvas lazy(surface.DC());
    EXPECT_FALSE(lazy.HandleAllocated());
    lazy.Brush()->SetColor(clRed);
    // The first fill triggers CreateHandle; the second finds the DC already set, so Requests stays
    // at 1.
    lazy.FillRect(Rect(0, 0, 10, 10));
    lazy.FillRect(Rect(0, 0, 5, 5));
    EXPECT_EQ(lazy.Requests, 1);
    EXPECT_EQ(lazy.Handle(), surface.DC());
    EXPECT_EQ(surface.Pixel(9, 9), RGB(255, 0, 0));
    lazy.SetHandle(nullptr);

    // A plain TCanvas that was given no DC has no way to get one, so drawing must throw instead of
    // silently doing nothing.
    TCanvas nowhere;
    try {
        nowhere.TextOut(0, 0, "x");
        // FAIL returns from the test function rather than throwing, so the handler below sees only
        // the canvas's own error.
        FAIL() << "no error";
    } catch (const EInvalidGraphicOperation& error) {
        EXPECT_EQ(error.Message(), "Canvas does not allow drawing");
    }
}

TEST(Canvas, DrawingIsFramedByChangeEvents)
{
    TTestSurface surface(10, 10);
    TCanvas canvas;
    canvas.SetHandle(surface.DC());
    TCountingObserver observer;
    canvas.OnChange = TNotifyEvent(&observer, &TCountingObserver::Changed);
    canvas.OnChanging = TNotifyEvent(&observer, &TCountingObserver::Changing);
    canvas.FillRect(Rect(0, 0, 2, 2));
    canvas.TextOut(0, 0, "a");
    canvas.SetPixels(1, 1, clRed);
    // One report of each kind for each of the three drawing calls, whether they fill, write text
    // or set a pixel.
    EXPECT_EQ(observer.Changes, 3);
    EXPECT_EQ(observer.Changings, 3);
    canvas.TextExtent("measuring draws nothing");
    canvas.Pixels(0, 0);
    EXPECT_EQ(observer.Changes, 3);
}

TEST(Canvas, FontPenAndBrushAreCopiedIn)
{
    TCanvas canvas;
    TFont font;
    font.SetName("Courier New");
    font.SetStyle({fsItalic});
    canvas.SetFont(&font);
    // The canvas keeps its own font and copies the attributes. The font, brush and pen here are
    // declared after the canvas and destroyed before it, which works only because no pointer to
    // them is kept.
    EXPECT_NE(canvas.Font(), &font);
    EXPECT_TRUE(canvas.Font()->SameAs(font));
    TBrush brush;
    brush.SetColor(clTeal);
    canvas.SetBrush(&brush);
    EXPECT_EQ(canvas.Brush()->Color(), clTeal);
    TPen pen;
    pen.SetWidth(4);
    canvas.SetPen(&pen);
    EXPECT_EQ(canvas.Pen()->Width(), 4);
}
