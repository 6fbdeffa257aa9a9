// TImage: drawing on its own bitmap, stretching from its own pixels while it is shown, moving
// without disturbing aligned siblings, and a picture that cannot be decoded reported once.
#include "StdControlsTestSupport.h"
#include "classlib/controls/Image.h"
#include "classlib/controls/Panel.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Graphic.h"
#include "classlib/graphics/JPEG.h"

namespace {

// Reads the picture from the test program's own resources, as a null module name means the running
// executable. Each call returns its own vector, which a test may cut short without affecting later
// ones.
std::vector<std::uint8_t> QuadrantsJpeg()
{
    return LoadResourceBytes(GetModuleHandleA(nullptr), "QUADRANTS_JPG", RT_RCDATA);
}

// A panel that counts how often it lays out its aligned children.
class TCountingPanel : public TPanel {
public:
    using TPanel::TPanel;
    // Counts layout passes, not children, so a test can compare the number before and after a
    // change.
    int Aligns = 0;
    // Counts background erasures. Tests compare it with an earlier reading, because showing the
    // form may already have erased.
    int Erases = 0;

protected:
    void AlignControls(TRect& area) override
    {
        ++Aligns;
        TPanel::AlignControls(area);
    }
    void EraseBackground(HDC dc, const RECT& area) override
    {
        ++Erases;
        TPanel::EraseBackground(dc, area);
    }
};

// Takes client coordinates of the panel and reads what is on the screen now, so call Update first
// if a paint is still due.
COLORREF PanelPixel(TPanel* panel, int x, int y)
{
    HDC dc = GetDC(panel->Handle());
    const COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(panel->Handle(), dc);
    return color;
}

// Collects the text of exceptions that reach the application's OnException. The event points at
// this object, so the former handler has to be put back before the counter goes out of scope.
class TExceptionCounter {
public:
    std::vector<std::string> Messages;
    void Handle(TObject*, const std::exception& e) { Messages.push_back(e.what()); }
};

// The tests place images on the form or on a counting panel, force painting with Update and then
// read pixels back from the window. What an image holds on to is checked through HasScaledCopy and
// the JPEG's Decoded.
class TImageTest : public TStdControlsTest {
protected:
    // Coordinates are those of the form's client area, so an image's own offset must be added:
    // with the image at (10, 10), its point (5, 5) is read as Pixel(15, 15).
    COLORREF Pixel(int x, int y)
    {
        HDC dc = GetDC(Form->Handle());
        const COLORREF color = GetPixel(dc, x, y);
        ReleaseDC(Form->Handle(), dc);
        return color;
    }
    TImage* NewImage(int left, int top, int width, int height)
    {
        auto* image = new TImage(Form);
        image->SetParent(Form);
        image->SetBounds(left, top, width, height);
        return image;
    }
    // The local JPEG is freed once the picture has been given it, so the pointer is dead
    // afterwards. Tests that need the graphic ask the picture for it again.
    void LoadQuadrants(TImage* image, std::vector<std::uint8_t> bytes)
    {
        auto* jpeg = new TJPEGImage;
        jpeg->LoadFromBytes(std::move(bytes));
        image->Picture()->SetGraphic(jpeg);
        jpeg->Free();
    }
    // Invalidates the whole form and paints at once, without waiting for the message loop.
    void Repaint()
    {
        Form->Invalidate();
        Form->Update();
    }
};

// JPEG coding is lossy and scaling blends neighbours, so each channel may be off by up to 40: for
// an expected 255, 215 passes and 214 fails.
void ExpectNear(COLORREF pixel, int r, int g, int b)
{
    EXPECT_NEAR(GetRValue(pixel), r, 40);
    EXPECT_NEAR(GetGValue(pixel), g, 40);
    EXPECT_NEAR(GetBValue(pixel), b, 40);
}

TEST_F(TImageTest, ItsCanvasDrawsOnThePicturesBitmap)
{
    TImage* image = NewImage(10, 10, 40, 30);
    // Asking for the canvas is what gives the empty picture its bitmap, in the control's size of
    // 40 by 30, so this has to come before Graphic() is read.
    TCanvas* canvas = image->Canvas();
    auto* bitmap = dynamic_cast<TBitmap*>(image->Picture()->Graphic());
    ASSERT_NE(bitmap, nullptr) << "an empty picture gets a bitmap";
    EXPECT_EQ(bitmap->Width(), 40);
    EXPECT_EQ(bitmap->Height(), 30);
    EXPECT_EQ(canvas, bitmap->Canvas());

    canvas->Brush()->SetColor(clLime);
    canvas->FillRect(TRect(0, 0, 40, 30));
    EXPECT_EQ(ColorToRGB(bitmap->Canvas()->Pixels(5, 5)), RGB(0, 255, 0));
    ShowForm();
    Form->Update();
    EXPECT_EQ(Pixel(15, 15), RGB(0, 255, 0)) << "the parent shows what was drawn";

    // The canvas follows a resized bitmap.
    bitmap->SetSize(20, 10);
    // The canvas is asked for again after the resize, and the fill covers the whole new bitmap of
    // 20 by 10.
    image->Canvas()->Brush()->SetColor(clRed);
    image->Canvas()->FillRect(TRect(0, 0, 20, 10));
    Form->Update();
    EXPECT_EQ(Pixel(15, 15), RGB(255, 0, 0));
    // The bitmap now reaches from (10, 10) to (30, 20) on the form. Point (40, 30) still lies
    // inside the control but outside the bitmap, so the form's colour has to show there.
    EXPECT_EQ(Pixel(40, 30), ColorToRGB(clBtnFace));

    LoadQuadrants(image, QuadrantsJpeg());
    // A plain try block is used because the message matters too: it must name the class of graphic
    // that has no canvas.
    try {
        image->Canvas();
        ADD_FAILURE() << "a JPEG cannot be drawn on";
    } catch (const EInvalidOperation& e) {
        EXPECT_NE(std::string(e.what()).find("TJPEGImage"), std::string::npos) << e.what();
    }
}

TEST_F(TImageTest, AStretchedPictureIsDrawnFromItsOwnPixelsAndLetGoWhenHidden)
{
    TImage* scaled = NewImage(0, 0, 128, 96);
    scaled->SetStretch(true);
    LoadQuadrants(scaled, QuadrantsJpeg());
    TImage* natural = NewImage(200, 0, 64, 48);
    natural->SetStretch(true);
    LoadQuadrants(natural, QuadrantsJpeg());
    auto* scaledJpeg = static_cast<TJPEGImage*>(scaled->Picture()->Graphic());
    auto* naturalJpeg = static_cast<TJPEGImage*>(natural->Picture()->Graphic());

    ShowForm();
    Form->Update();
    ExpectNear(Pixel(32, 24), 255, 0, 0);
    ExpectNear(Pixel(96, 24), 0, 255, 0);
    ExpectNear(Pixel(32, 72), 0, 0, 255);
    ExpectNear(Pixel(96, 72), 255, 255, 255);
    EXPECT_TRUE(scaledJpeg->Decoded()) << "a shown picture keeps its pixels at their own size";
    EXPECT_TRUE(naturalJpeg->Decoded());
    ExpectNear(Pixel(216, 12), 255, 0, 0);

    scaled->SetBounds(0, 0, 64, 96);
    Form->Update();
    ExpectNear(Pixel(48, 24), 0, 255, 0);

    scaled->Hide();
    natural->Hide();
    EXPECT_FALSE(scaledJpeg->Decoded()) << "a hidden picture keeps only its file";
    EXPECT_FALSE(naturalJpeg->Decoded());
    natural->Show();
    Form->Update();
    EXPECT_TRUE(naturalJpeg->Decoded());
    ExpectNear(Pixel(216, 12), 255, 0, 0);
}

TEST_F(TImageTest, APartRepaintedIsStretchedExactlyAsTheWholePicture)
{
    // A moving greeting repaints small rectangles at any place: each must show the very pixels
    // the whole stretched picture has there, with no seam at its edges.
    TImage* scaled = NewImage(0, 0, 301, 227);  // sizes that do not divide the picture's
    scaled->SetStretch(true);
    LoadQuadrants(scaled, QuadrantsJpeg());
    ShowForm();
    Repaint();
    const auto snapshot = [&] {
        std::vector<COLORREF> pixels;
        HDC dc = GetDC(Form->Handle());
        for (int y = 0; y < 227; y += 3)
            for (int x = 0; x < 301; ++x) pixels.push_back(GetPixel(dc, x, y));
        ReleaseDC(Form->Handle(), dc);
        return pixels;
    };
    const std::vector<COLORREF> whole = snapshot();
    HDC dc = GetDC(Form->Handle());
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    RECT all{0, 0, 301, 227};
    FillRect(dc, &all, magenta);  // what is not repainted below would show
    DeleteObject(magenta);
    ReleaseDC(Form->Handle(), dc);
    for (int top = 0; top < 227; top += 17)
        for (int left = 0; left < 301; left += 23) {
            RECT part{left, top, left + 23, top + 17};
            InvalidateRect(Form->Handle(), &part, FALSE);
            Form->Update();
        }
    EXPECT_EQ(snapshot(), whole);
}

// An image aligned to the client area and a free one share a panel. Moving the free one must not
// cause a layout pass, but giving it an alignment must.
TEST_F(TImageTest, MovingAFreeControlLeavesTheAlignedOnesAlone)
{
    auto* panel = new TCountingPanel(Form);
    panel->SetParent(Form);
    panel->SetBounds(0, 0, 300, 200);
    // Without a bevel the children can use the whole client area, which the exact tops of 0 and 20
    // below depend on.
    panel->SetBevelOuter(bvNone);
    auto* back = new TImage(Form);
    back->SetParent(panel);
    back->SetAlign(alClient);
    auto* moving = new TImage(Form);
    moving->SetParent(panel);
    moving->SetBounds(10, 10, 50, 20);
    ShowForm();

    // Read after the form is shown, so that layout done while showing it doesn't count.
    const int before = panel->Aligns;
    for (int step = 0; step < 10; ++step) {
        // Left and top are set separately, giving twenty changes of bounds in ten steps. Left ends
        // at 10 + 10 * 7 = 80.
        moving->SetLeft(moving->Left() + 7);
        moving->SetTop(moving->Top() + 3);
    }
    EXPECT_EQ(moving->Left(), 80);
    EXPECT_EQ(panel->Aligns, before);

    // Aligned to the top, the image keeps its height of 20 and goes to y = 0, which pushes the
    // client-aligned one down to 20.
    moving->SetAlign(alTop);
    EXPECT_GT(panel->Aligns, before) << "an aligned control still asks";
    EXPECT_EQ(moving->Top(), 0);
    EXPECT_EQ(back->Top(), 20);
}

TEST_F(TImageTest, APictureThatCannotBeDecodedIsReportedOnce)
{
    // Whole headers, then the scan data cut short: the damage shows only when decoding.
    std::vector<std::uint8_t> cut = QuadrantsJpeg();
    // The loop stops at the first FF DA pair, the JPEG marker that opens the scan. Testing scan +
    // 1 keeps the look at the second byte inside the vector, and if there is no marker, scan ends
    // on the last byte and the assertion below fails.
    std::size_t scan = 0;
    while (scan + 1 < cut.size() && !(cut[scan] == 0xFF && cut[scan + 1] == 0xDA)) ++scan;
    // This also makes sure that resize shortens the data and doesn't pad it with zeros.
    ASSERT_LT(scan + 20, cut.size());
    cut.resize(scan + 20);
    TImage* image = NewImage(0, 0, 128, 96);
    image->SetStretch(true);
    LoadQuadrants(image, cut);

    TExceptionCounter counter;
    // The former handler is put back before the first assertion that could leave the test, so the
    // application isn't left with an event pointing at a dead counter.
    const TExceptionEvent saved = Application->OnException;
    Application->OnException = TExceptionEvent(&counter, &TExceptionCounter::Handle);
    ShowForm();
    // Every round repaints the whole form. A failure that wasn't remembered would be reported
    // again in each of the five.
    for (int paint = 0; paint < 5; ++paint) {
        Repaint();
        Pump();
    }
    Application->OnException = saved;
    ASSERT_EQ(counter.Messages.size(), 1u);
    // A result of 0 from rfind with start position 0 means that the message begins with the
    // prefix.
    EXPECT_EQ(counter.Messages[0].rfind("JPEG error: ", 0), 0u) << counter.Messages[0];
    EXPECT_EQ(Pixel(64, 48), ColorToRGB(clBtnFace)) << "nothing is drawn in its place";

    // A new picture is drawn again.
    LoadQuadrants(image, QuadrantsJpeg());
    // Nothing is invalidated here by hand: setting the new graphic has to clear the remembered
    // failure and ask for the repaint itself.
    Form->Update();
    ExpectNear(Pixel(32, 24), 255, 0, 0);
}

// Three cases in turn: the picture fills the control and no erasing is needed, the control is
// larger than the picture and its margin must be erased, and the picture turns out to be damaged
// while it is drawn.
TEST_F(TImageTest, UnderAPictureThatFillsItsPlaceNothingIsErasedFirstUnlessItFailsToDraw)
{
    auto* panel = new TCountingPanel(Form);
    panel->SetParent(Form);
    panel->SetBounds(0, 0, 200, 96);
    panel->SetBevelOuter(bvNone);
    TImage* image = NewImage(0, 0, 128, 96);
    // The image moves from the form to the panel, because the parent's erasures are what the test
    // counts.
    image->SetParent(panel);
    image->SetStretch(true);
    LoadQuadrants(image, QuadrantsJpeg());
    ShowForm();
    Form->Update();
    // The first showing may erase, so the count starts from here.
    const int erases = panel->Erases;
    image->Invalidate();
    panel->Update();
    EXPECT_EQ(panel->Erases, erases);
    ExpectNear(PanelPixel(panel, 32, 24), 255, 0, 0);

    image->SetStretch(false);
    image->SetWidth(200);  // wider than the picture: a margin to erase
    panel->Update();
    EXPECT_GT(panel->Erases, erases);
    // Unstretched, the picture is 64 wide in a control of 200, so x = 150 lies in the margin and
    // must have the panel's colour.
    EXPECT_EQ(PanelPixel(panel, 150, 24), ColorToRGB(panel->Color()));

    // Damaged scan data show only when drawing: the area is painted again, erased.
    std::vector<std::uint8_t> cut = QuadrantsJpeg();
    std::size_t scan = 0;
    while (scan + 1 < cut.size() && !(cut[scan] == 0xFF && cut[scan + 1] == 0xDA)) ++scan;
    cut.resize(scan + 20);
    // The image is to fill its 128 by 96 once more, so the first attempt to draw has no reason to
    // erase. That leaves old pixels behind unless the failure brings a second, erasing paint.
    image->SetWidth(128);
    image->SetStretch(true);
    LoadQuadrants(image, cut);
    TExceptionCounter counter;
    const TExceptionEvent saved = Application->OnException;
    Application->OnException = TExceptionEvent(&counter, &TExceptionCounter::Handle);
    // The pixel is read straight after this call with no pumping between, so both the failed
    // drawing and the erased repaint have to be finished when it returns.
    panel->Update();
    Application->OnException = saved;
    EXPECT_EQ(counter.Messages.size(), 1u);
    EXPECT_EQ(PanelPixel(panel, 32, 24), ColorToRGB(panel->Color())) << "the background, not the old picture";
}

}  // namespace
