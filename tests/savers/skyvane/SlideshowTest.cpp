// The slideshow window: its pictures and greeting as the stored form gives them, the greeting
// rendered and placed, the drift and its edge rules, the picture sequence shared by every
// window of the process, and the reactions to changed settings.
#include <algorithm>

#include "AppTestSupport.h"
#include "savers/skyvane/SaverErrors.h"
#include "classlib/controls/Image.h"
#include "classlib/controls/Timer.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/JPEG.h"
#include "tests/support/DebugOutput.h"
#include "tests/support/Screenshots.h"

namespace apptest {
namespace {

using Slideshow = AppTest;

// Which picture controls are visible, as their numbers k (Image(k + 1)).
std::vector<int> VisiblePictures(TSaverForm* saver)
{
    // Filled in ascending order of k, so the result can be compared directly with a literal list.
    // An empty list means that no picture is visible.
    std::vector<int> shown;
    for (int k = 1; k <= 15; ++k)
        if (saver->PictureControl(k)->Visible()) shown.push_back(k);
    return shown;
}

// The graphic the greeting is drawn into. The result is null when the picture holds no graphic or
// one of another class.
TBitmap* GreetingBitmap(TSaverForm* saver)
{
    return dynamic_cast<TBitmap*>(saver->Image1->Picture()->Graphic());
}

TEST_F(Slideshow, FifteenPicturesFillTheWindowUnderTheGreeting)
{
    TSaverForm* saver = NewSaver(640, 480);
    EXPECT_EQ(saver->Caption(), "Skyvane");
    EXPECT_EQ(saver->Color(), clSilver);
    EXPECT_EQ(saver->ClientWidth(), 640);
    EXPECT_EQ(saver->ClientHeight(), 480);

    // Created (and drawn) in this order: the pictures from Image16 down, the greeting on top.
    std::vector<std::string> names;
    // Components() gives the order of creation, which for these controls is also the order from
    // back to front. If Image1 came before a picture, that picture would cover the greeting.
    for (int i = 0; i < saver->ComponentCount(); ++i) names.push_back(saver->Components(i)->Name());
    std::vector<std::string> expected;
    // Counts down from 16 to 2, which gives fifteen names; with the six below, 21 components are
    // expected.
    for (int n = 16; n >= 2; --n) expected.push_back("Image" + std::to_string(n));
    for (const char* name : {"Image1", "Timer1", "ScrValueController1", "Timer2", "ScrValueController2",
                             "ScrValueController3"})
        expected.push_back(name);
    EXPECT_EQ(names, expected);

    // Picture 1 is Image2, because Image1 is the greeting and the numbers k start one control
    // later.
    EXPECT_EQ(VisiblePictures(saver), std::vector<int>{1});
    for (int k = 1; k <= 15; ++k) {
        SCOPED_TRACE(k);
        TImage* picture = saver->PictureControl(k);
        EXPECT_EQ(picture->Name(), "Image" + std::to_string(k + 1));
        EXPECT_EQ(picture->Align(), alClient);
        EXPECT_TRUE(picture->Stretch());
        auto* jpeg = dynamic_cast<TJPEGImage*>(picture->Picture()->Graphic());
        // Stops the test here, since the pointer is used in the checks that follow.
        ASSERT_NE(jpeg, nullptr);
        EXPECT_EQ(jpeg->Width(), 1024);
        EXPECT_EQ(jpeg->Height(), 768);
        // The window has not been shown yet, so no picture may hold its pixels. At three bytes a
        // pixel, 1024 x 768 is 2,359,296 bytes, and fifteen decoded pictures would take over 35
        // million.
        EXPECT_FALSE(jpeg->Decoded()) << "decoded when first shown";
    }
    EXPECT_EQ(saver->Image2->BoundsRect(), TRect(0, 0, 640, 480));
    EXPECT_TRUE(saver->Image1->Transparent());
    EXPECT_EQ(saver->Image1->Align(), alNone);

    EXPECT_EQ(saver->Timer1->Interval(), 25u);
    EXPECT_TRUE(saver->Timer1->Enabled());
    // The setting counts seconds and the timer milliseconds: the default of 2 gives 2000.
    EXPECT_EQ(saver->Timer2->Interval(), 2000u) << "ImgSpeed seconds";
    EXPECT_TRUE(saver->Timer2->Enabled());
    // Compares pointers, so each controller must be tied to the module's own setting object and
    // not to one with an equal value.
    EXPECT_EQ(saver->ScrValueController1->Value(), MainForm->Font);
    EXPECT_EQ(saver->ScrValueController2->Value(), MainForm->Greeting);
    EXPECT_EQ(saver->ScrValueController3->Value(), MainForm->ImgSpeed);
}

// 480 and 479 lie on the two sides of the limit: a window 480 high keeps the font at -16, one
// pixel less shrinks it to -2. The case of 112 is a very small window.
TEST_F(Slideshow, TheGreetingIsRenderedAtItsOwnSizeAndShrunkInSmallWindows)
{
    const struct {
        int height;
        int fontHeight;
    } cases[] = {{480, -16}, {479, -2}, {112, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        TSaverForm* saver = NewSaver(300, c.height);
        TCanvas* canvas = saver->Image1->Canvas();
        EXPECT_EQ(canvas->Font()->Height(), c.fontHeight);
        EXPECT_EQ(canvas->Font()->Name(), "Courier New");
        // Shrinking has to work on the window's own font. If it changed the setting, the next
        // window in this loop would start from -2 instead of -16.
        EXPECT_EQ(MainForm->Font->GetValue()->Height(), -16) << "the setting is unchanged";
        EXPECT_EQ(saver->GreetingText(), "DefaultString");
        // The text with its halo around it.
        const int halo = GreetingHaloWidth(canvas->Font()->Height());
        const TSize text = canvas->TextExtent("DefaultString");
        // The halo lies on both sides of the text, hence twice its width in each direction.
        const TSize extent(text.cx + 2 * halo, text.cy + 2 * halo);
        EXPECT_EQ(saver->Image1->Width(), extent.cx);
        EXPECT_EQ(saver->Image1->Height(), extent.cy);
        TBitmap* bitmap = GreetingBitmap(saver);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->Width(), extent.cx);
        EXPECT_EQ(bitmap->Height(), extent.cy);
        // Only the top left corner has to start inside the window. The text may reach beyond the
        // right or bottom edge, so no check is made on those.
        EXPECT_GE(saver->Image1->Left(), 0);
        EXPECT_LT(saver->Image1->Left(), 300);
        EXPECT_GE(saver->Image1->Top(), 0);
        EXPECT_LT(saver->Image1->Top(), c.height);
        EXPECT_EQ(saver->DirX(), 1);
        EXPECT_EQ(saver->DirY(), 1);
        saver->Free();
    }
}

// With a width of 0 no position satisfies 0 <= left < width, so there is no range to choose a
// start from, and zero is expected in both directions.
TEST_F(Slideshow, AnEmptyWindowPlacesTheGreetingAtZero)
{
    TSaverForm* saver = NewSaver(0, 0);
    EXPECT_EQ(saver->Image1->Left(), 0);
    EXPECT_EQ(saver->Image1->Top(), 0);
}

// The timer's handler is called directly and no message loop runs here, so each call is exactly
// one step and positions can be checked to the pixel.
TEST_F(Slideshow, TheGreetingDriftsBySpeedAndTurnsOnlyPastAnEdge)
{
    TSaverForm* saver = NewSaver(640, 480);
    TImage* text = saver->Image1;
    const int w = text->Width(), h = text->Height();

    text->SetLeft(100);
    text->SetTop(200);
    saver->Timer1Timer(saver->Timer1);
    EXPECT_EQ(text->Left(), 110) << "Speed 10 by default";
    EXPECT_EQ(text->Top(), 210);

    // Exactly touching the right and bottom edges does not turn it.
    MainForm->Speed->SetValue(5);
    // One step of 5 from here puts the right edge at 640 - 5 + 5 = 640, the window's width. The
    // turn needs an edge greater than that, not equal to it.
    text->SetLeft(640 - w - 5);
    text->SetTop(480 - h - 5);
    saver->Timer1Timer(saver->Timer1);
    EXPECT_EQ(text->Left() + w, 640);
    EXPECT_EQ(saver->DirX(), 1);
    EXPECT_EQ(saver->DirY(), 1);

    // At speed 21 it passes the edge by up to 20 pixels, unclamped, and comes back.
    MainForm->Speed->SetValue(21);
    // The right edge starts at 639, and one step of 21 takes it to 660. The move comes first and
    // the edge check after it, so the direction is already -1 when the step ends.
    text->SetLeft(640 - w - 1);
    text->SetTop(480 - h - 1);
    saver->Timer1Timer(saver->Timer1);
    EXPECT_EQ(text->Left() + w, 660);
    EXPECT_EQ(text->Top() + h, 500);
    EXPECT_EQ(saver->DirX(), -1);
    EXPECT_EQ(saver->DirY(), -1);
    saver->Timer1Timer(saver->Timer1);
    // 660 - 21 = 639: one step back brings the text inside again, so it does not turn a second
    // time at the same edge.
    EXPECT_EQ(text->Left() + w, 639);

    // Past the left and top edges it turns back right and down.
    text->SetLeft(3);
    text->SetTop(3);
    // Both directions are still -1 from the turn at the far edges, so this step goes to 3 - 21 =
    // -18. Without that earlier part the text would move away from the left and top edges.
    saver->Timer1Timer(saver->Timer1);
    EXPECT_EQ(text->Left(), -18);
    EXPECT_EQ(text->Top(), -18);
    EXPECT_EQ(saver->DirX(), 1);
    EXPECT_EQ(saver->DirY(), 1);
}

TEST_F(Slideshow, ATextWiderThanTheWindowSettlesAtTheRightEdge)
{
    TSaverForm* saver = NewSaver(640, 480);
    TImage* text = saver->Image1;
    // Only the control is widened, which is enough here because the edge rules work with its
    // position and width.
    text->SetWidth(800);
    text->SetLeft(-50);
    // In one step both horizontal rules hold; the right-edge rule comes second and wins.
    saver->Timer1Timer(saver->Timer1);
    // The step moves -50 by 10 to -40. The left edge is below 0, which asks for right; the right
    // edge is 760, past 640, which asks for left and is applied last.
    EXPECT_EQ(text->Left(), -40);
    EXPECT_EQ(saver->DirX(), -1);
    // From 760 the right edge needs 12 steps of 10 to reach 640. There only the left rule holds,
    // so the next step goes to 650, where the right rule turns it again. It then alternates
    // between 640 and 650, and 60 steps are well past the start of that.
    for (int step = 0; step < 60; ++step) saver->Timer1Timer(saver->Timer1);
    std::vector<int> rightEdges;
    for (int step = 0; step < 6; ++step) {
        saver->Timer1Timer(saver->Timer1);
        rightEdges.push_back(text->Left() + text->Width());
    }
    for (int edge : rightEdges) {
        EXPECT_GE(edge, 640 - 10);
        EXPECT_LE(edge, 640 + 10);
    }
    EXPECT_NE(*std::min_element(rightEdges.begin(), rightEdges.end()),
              *std::max_element(rightEdges.begin(), rightEdges.end()))
        << "it keeps moving back and forth";
}

TEST_F(Slideshow, PicturesFollowInOrderAndTheCountIsSharedByEveryWindow)
{
    TSaverForm* first = NewSaver(320, 240);
    std::vector<int> seen;
    for (int step = 0; step < 15; ++step) {
        first->Timer2Timer(first->Timer2);
        const std::vector<int> shown = VisiblePictures(first);
        // Exactly one picture may be visible after a step. The test stops otherwise, because
        // shown[0] is read next.
        ASSERT_EQ(shown.size(), 1u);
        seen.push_back(shown[0]);
        // The global index always names the picture just shown, which lets another window continue
        // from it.
        EXPECT_EQ(gPictureIndex, shown[0]);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1}))
        << "Image3 first; the fifteenth step shows Image2 again";

    // The sixteenth step takes the shared index from 1 to 2. The new window must not reset it: its
    // own first step then shows picture 3, although it has not shown picture 2 itself.
    first->Timer2Timer(first->Timer2);
    TSaverForm* second = NewSaver(320, 240);
    second->Timer2Timer(second->Timer2);
    EXPECT_EQ(VisiblePictures(second), std::vector<int>{3}) << "the later window goes on counting";
    EXPECT_EQ(first->PictureControl(3)->BoundsRect(), TRect(0, 0, 320, 240)) << "a shown picture fills the window";
}

TEST_F(Slideshow, ChangedSettingsReachTheWindowAtOnce)
{
    TSaverForm* saver = NewSaver(640, 480);
    TImage* text = saver->Image1;
    text->SetLeft(-5);
    text->SetTop(480);
    saver->Timer1Timer(saver->Timer1);
    // The text has to be moving up before the greeting changes, or the later check for DirY() == 1
    // would pass without any reset. The step from 480 to 490 puts it past the bottom edge and
    // turns it.
    ASSERT_EQ(saver->DirY(), -1);

    const int oldWidth = text->Width();
    // From here on no handler or redraw is called by the test: setting the value alone must bring
    // the new text, size and direction to the open window.
    MainForm->Greeting->SetValue("Clear skies over the observatory");
    EXPECT_EQ(saver->GreetingText(), "Clear skies over the observatory");
    EXPECT_GT(text->Width(), oldWidth);
    EXPECT_EQ(GreetingBitmap(saver)->Width(), text->Width());
    EXPECT_EQ(saver->DirX(), 1) << "a new greeting starts right and down";
    EXPECT_EQ(saver->DirY(), 1);

    // A font of the test's own is changed and handed over, rather than the one GetValue() returns,
    // so that the change goes through SetValue(). The test created it and frees it after the call.
    TFont* bigger = new TFont;
    bigger->Assign(MainForm->Font->GetValue());
    bigger->SetHeight(-40);
    MainForm->Font->SetValue(bigger);
    bigger->Free();
    EXPECT_EQ(text->Canvas()->Font()->Height(), -40);
    EXPECT_EQ(text->Height(), text->Canvas()->TextExtent(saver->GreetingText()).cy + 2 * GreetingHaloWidth(-40))
        << "the text and its halo";

    MainForm->ImgSpeed->SetValue(60);
    // 60 seconds become 60000 milliseconds on the running window's timer, without a new window.
    EXPECT_EQ(saver->Timer2->Interval(), 60000u);
    MainForm->ImgSpeed->SetValue(1);
    EXPECT_EQ(saver->Timer2->Interval(), 1000u);
}

TEST_F(Slideshow, SmallFontsKeepAtLeastOnePixel)
{
    // Each pair is a height and what it shrinks to. They fit an eighth rounded to the nearest
    // whole number: 13 / 8 = 1.625 gives 2. For -1 and 0 that would be 0, and -1 is expected
    // instead, since Windows takes a height of 0 as a request for its default size and the text
    // would grow.
    const int cases[][2] = {{-16, -2}, {-12, -2}, {-6, -1}, {-5, -1}, {-1, -1}, {0, -1}, {5, 1}, {13, 2}};
    for (const auto& c : cases) EXPECT_EQ(ShrunkenFontHeight(c[0]), c[1]) << c[0];

    TFont* tiny = new TFont;
    tiny->Assign(MainForm->Font->GetValue());
    tiny->SetHeight(-5);
    MainForm->Font->SetValue(tiny);
    tiny->Free();
    // A height of 112 is below 480, so the font is shrunk, and -5 becomes -1.
    TSaverForm* saver = NewSaver(152, 112);
    EXPECT_EQ(saver->Image1->Canvas()->Font()->Height(), -1);
    EXPECT_LT(saver->Image1->Height(), 10) << "not the font's default size";
}

TEST_F(Slideshow, AHugeGreetingIsCutToASaneBitmap)
{
    MainForm->Greeting->GetValue();  // loaded first, so that the new text stays
    MainForm->Greeting->SetValue(std::string(5000, 'W'));
    TSaverForm* saver = NewSaver(640, 480);
    TBitmap* bitmap = GreetingBitmap(saver);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), kMaxGreetingWidth);
    // Only the width is sure to reach its limit with one long line, so the height is checked as an
    // upper bound.
    EXPECT_LE(bitmap->Height(), kMaxGreetingHeight);
    EXPECT_EQ(saver->Image1->Width(), bitmap->Width()) << "it moves as what is drawn of it";

    // The text is made short before the font grows, so that this time the height is what exceeds
    // its limit.
    MainForm->Greeting->SetValue("Huge");
    TFont* huge = new TFont;
    huge->Assign(MainForm->Font->GetValue());
    huge->SetHeight(-3000);
    MainForm->Font->SetValue(huge);
    huge->Free();
    // The bitmap is fetched again, because the earlier pointer would only be good if the greeting
    // had not been rendered anew since.
    EXPECT_EQ(GreetingBitmap(saver)->Height(), kMaxGreetingHeight);
    EXPECT_LE(GreetingBitmap(saver)->Width(), kMaxGreetingWidth);
    EXPECT_EQ(saver->Image1->Height(), kMaxGreetingHeight);
}

// How many pixels of exactly this colour the screen shows of the window's client area.
int ShownPixelsOf(TSaverForm* saver, COLORREF colour)
{
    // The pixels are read from the screen, so the client area has to be given in screen
    // coordinates.
    const POINT origin = saver->ClientToScreen(POINT{0, 0});
    const RECT client{origin.x, origin.y, origin.x + saver->ClientWidth(), origin.y + saver->ClientHeight()};
    // A COLORREF keeps red in its lowest byte, while the pixels compared here have red in bits 16
    // to 23. RGB(255, 0, 0) is 0x0000FF and becomes 0xFF0000.
    const std::uint32_t wanted = GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
    const std::vector<std::uint32_t> pixels = testsupport::ScreenPixels(client);
    // Only exact matches count, so blended pixels at the edges of letters are left out.
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), wanted));
}

TEST_F(Slideshow, ALongGreetingStaysInSightAndSettlesAtTheRightEdge)
{
    constexpr COLORREF kRed = RGB(255, 0, 0);
    TFont* red = new TFont;
    red->Assign(MainForm->Font->GetValue());
    red->SetColor(clRed);
    MainForm->Font->SetValue(red);
    red->Free();
    MainForm->Speed->SetValue(21);
    TSaverForm* saver = NewSaver(640, 480);
    saver->HideAllPictures();  // the letters alone on the window's silver
    saver->Show();
    TCanvas* canvas = saver->Image1->Canvas();
    // The text's picture: its letters with the halo around them.
    const int halo = GreetingHaloWidth(canvas->Font()->Height());
    // Repeats the size rule of the greeting, text plus a halo on both sides, so that letter counts
    // close to the limit can be found for the font in use.
    const auto widthOf = [canvas, halo](int letters) {
        return static_cast<int>(canvas->TextExtent(std::string(letters, 'W')).cx) + 2 * halo;
    };
    // Grows until one more letter would reach the limit: widthOf(under) is below kMaxGreetingWidth
    // and widthOf(under + 1) is at or above it. The cases then lie on both sides of the limit,
    // whatever the font's letter width.
    int under = 1;
    while (widthOf(under + 1) < kMaxGreetingWidth) ++under;

    const struct {
        const char* what;
        int letters;
    } cases[] = {{"just under the cap", under}, {"at the cap", under + 1}, {"far over the cap", 1700}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MainForm->Greeting->SetValue(std::string(c.letters, 'W'));
        TImage* text = saver->Image1;
        EXPECT_EQ(text->Width(), std::min(widthOf(c.letters), kMaxGreetingWidth));
        // 1000 steps of 21 pixels are 21,000 pixels of travel, enough for the text to settle and
        // then be watched for a while.
        for (int step = 1; step <= 1000; ++step) {
            saver->Timer1Timer(saver->Timer1);
            // Drawing and reading the screen happen only at every fiftieth step, which gives 20
            // readings for each text.
            if (step % 50 != 0) continue;
            // Draws at once what the steps have invalidated; with no message loop running, the
            // screen would otherwise show an older position.
            saver->Update();
            const int letters = ShownPixelsOf(saver, kRed);
            EXPECT_GT(letters, 1000) << "red letters shown after " << step << " steps";
        }
        // Once settled, the right edge swings around 640 by no more than one step, which is 21
        // pixels at this speed.
        EXPECT_GE(text->Left() + text->Width(), 640 - 21) << "settled at the right edge";
        EXPECT_LE(text->Left() + text->Width(), 640 + 21);
    }
    EXPECT_TRUE(testsupport::SaveWindowImage(saver->Handle(), testsupport::ScreenshotPath("long-greeting.bmp")));
}

// The two shapes reveal a mix-up of width and height. If the left position were chosen from the
// height of a 600 x 150 window, it would stay below 150 and miss the 450 required below.
TEST_F(Slideshow, TheGreetingStartsAnywhereInsideAWindowThatIsNotSquare)
{
    const struct {
        int width, height;
    } windows[] = {{600, 150}, {150, 600}};
    for (const auto& w : windows) {
        SCOPED_TRACE(testing::Message() << w.width << " x " << w.height);
        TSaverForm* saver = NewSaver(w.width, w.height);
        int farthestLeft = 0, farthestTop = 0;
        for (int start = 0; start < 200; ++start) {
            // Chooses a new start position at each call, so one window is enough for 200 samples.
            saver->PrepareGreeting();
            const int left = saver->Image1->Left(), top = saver->Image1->Top();
            ASSERT_GE(left, 0);
            ASSERT_LT(left, w.width);
            ASSERT_GE(top, 0);
            ASSERT_LT(top, w.height);
            farthestLeft = std::max(farthestLeft, left);
            farthestTop = std::max(farthestTop, top);
        }
        // With evenly spread starts, the chance that 200 of them all miss the last quarter is 0.75
        // to the power of 200, about 1 in 10 to the 25th, so chance does not make this fail.
        EXPECT_GE(farthestLeft, w.width * 3 / 4) << "over the whole width";
        EXPECT_GE(farthestTop, w.height * 3 / 4) << "over the whole height";
        saver->Free();
    }
}

TEST_F(Slideshow, TheWindowShowsThePictureWithTheGreetingOnTop)
{
    TSaverForm* saver = NewSaver(400, 300);
    saver->Show();
    // Paints immediately, so that the pixels read below are those of the finished window.
    saver->Update();
    HDC dc = GetDC(saver->Handle());
    const COLORREF corner = GetPixel(dc, 2, 2);
    int dark = 0;
    const TRect text = saver->Image1->BoundsRect();
    // The greeting may start near the right edge, so the columns end at the window's width. Rows
    // below the window do no harm: GetPixel returns CLR_INVALID there, which is not black.
    for (int y = text.top; y < text.bottom; ++y)
        for (int x = text.left; x < std::min<int>(text.right, 400); ++x)
            if (GetPixel(dc, x, y) == RGB(0, 0, 0)) ++dark;
    ReleaseDC(saver->Handle(), dc);
    EXPECT_NE(corner, ColorToRGB(clSilver)) << "the first picture covers the window";
    EXPECT_GT(dark, 10) << "black letters over the picture";
    auto* first = static_cast<TJPEGImage*>(saver->Image2->Picture()->Graphic());
    auto* second = static_cast<TJPEGImage*>(saver->Image3->Picture()->Graphic());
    EXPECT_TRUE(first->Decoded()) << "the shown picture is stretched from its own pixels";

    saver->Timer2Timer(saver->Timer2);
    // The new picture is decoded by being painted, so the paint has to happen before the two
    // checks.
    saver->Update();
    EXPECT_FALSE(first->Decoded()) << "a hidden picture keeps only its file";
    EXPECT_TRUE(second->Decoded());
}

TEST_F(Slideshow, ErrorsOfTheSlideshowGoToTheTrace)
{
    TSaverForm* saver = NewSaver(320, 240);
    // In this mode only the slideshow window and the components on it count; the settings module's
    // control and a null sender do not.
    gScrMode = smCRegular;
    EXPECT_TRUE(IsSaverError(saver));
    EXPECT_TRUE(IsSaverError(saver->Image5));
    EXPECT_TRUE(IsSaverError(saver->Timer1));
    EXPECT_FALSE(IsSaverError(MainForm->ScrControl)) << "the options dialog's own errors are shown";
    EXPECT_FALSE(IsSaverError(nullptr));
    // In this mode the sender no longer matters: the same control and the same null that were
    // refused above now count.
    gScrMode = smSFull;
    EXPECT_TRUE(IsSaverError(MainForm->ScrControl));
    EXPECT_TRUE(IsSaverError(nullptr));
    gScrMode = smSPMain;
    EXPECT_TRUE(IsSaverError(nullptr));
}

TEST(ProgramEnd, WhatEscapesTheProgramBecomesOneErrorLineInTheTrace)
{
    testsupport::DebugOutputCapture capture;
    // Without a working capture, each wait below would run to its full 20 seconds before failing.
    ASSERT_TRUE(capture.Ready());
    TraceEscapedError(std::make_exception_ptr(std::runtime_error("the settings cannot be read")));
    // An int has no what() text, so the fixed words "an unknown exception" are expected in its
    // place.
    TraceEscapedError(std::make_exception_ptr(42));
    // The capture receives lines from other processes too, so the search is limited to this
    // process's id.
    const DWORD me = GetCurrentProcessId();
    EXPECT_TRUE(capture.WaitForText(me, "Skyvane ends on an error: the settings cannot be read"));
    EXPECT_TRUE(capture.WaitForText(me, "Skyvane ends on an error: an unknown exception"));
}

}  // namespace
}  // namespace apptest
