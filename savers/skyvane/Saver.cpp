/*
 * Runs the slideshow window with two independent timers: one moves the greeting, the other changes
 * the picture beneath it. The greeting is rendered into Image1 when the form is initialised and
 * again when the first or second value controller reports a change, so a movement step only shifts
 * a finished image. Values are read from MainForm, which must exist before the window does. The
 * picture index and the random generator belong to the process, so several windows share them.
 */
#include "savers/skyvane/Saver.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <random>

#include "savers/skyvane/Main.h"
#include "classlib/controls/Image.h"
#include "classlib/controls/Timer.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"
#include "classlib/graphics/Bitmap.h"

// The timer advances the index before showing a picture, so the first change in a new process
// shows picture 2, Image3.
int gPictureIndex = 1;

namespace {

constexpr int kPictureCount = 15;

// Seconds to timer milliseconds; a number no timer can take stops the timer.
unsigned IntervalOf(int seconds)
{
    // Widened before multiplying, as the product can exceed an int: 10 seconds give 10000, 4294967
    // is the last number that fits, and 4294968, zero or a negative number gives 0.
    const long long ms = static_cast<long long>(seconds) * 1000;
    return ms > 0 && ms <= UINT_MAX ? static_cast<unsigned>(ms) : 0;
}

}  // namespace

int ShrunkenFontHeight(int height)
{
    // Division keeps the sign, by which Windows tells character height from cell height: -16 gives
    // -2, 5 gives 1 and -5 gives -1. A height of 0 ends as -1.
    const int shrunken = height / 6;
    if (shrunken != 0) return shrunken;
    return height > 0 ? 1 : -1;
}

COLORREF GreetingHaloColor(COLORREF text)
{
    // Perceived brightness (ITU-R BT.601 weights), 0 to 255.
    const int luma = (299 * GetRValue(text) + 587 * GetGValue(text) + 114 * GetBValue(text)) / 1000;
    // The weights add up to 1000, so grey 128 stays 128 and gets a black halo. Pure red comes to
    // 76 and gets white; pure green comes to 149 and gets black.
    return luma < 128 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

// Magenta text, for example, has brightness 105 and so a white halo; the first candidate equals
// the text and green is taken.
COLORREF GreetingKeyColor(COLORREF text, COLORREF halo)
{
    // Saturated colours no sensible greeting uses; of three, one always differs from both.
    for (COLORREF candidate : {RGB(255, 0, 255), RGB(0, 255, 0), RGB(0, 0, 255)})
        if (candidate != text && candidate != halo) return candidate;
    return RGB(255, 0, 255);  // not reached
}

int GreetingHaloWidth(int fontHeight)
{
    // Widened first, so that even the lowest int has an absolute value. Adding 8 rounds to the
    // nearest sixteenth: 23 gives 1, 24 gives 2, and 88 or more gives 6; height 0 is raised to 1.
    const long long pixels = std::llabs(static_cast<long long>(fontHeight));
    return static_cast<int>(std::clamp<long long>((pixels + 8) / 16, 1, kMaxGreetingHalo));
}

int RandomBelow(int n)
{
    static std::mt19937 generator;  // never seeded: every run starts the same way
    if (n <= 0) return 0;
    // The shift leaves 31 bits, which fit an int, so the result lies between 0 and n - 1.
    return static_cast<int>((generator() >> 1) % static_cast<unsigned>(n));
}

TClass TSaverForm::StaticClass()
{
    static const TClass meta = TClassBuilder<TSaverForm, TScrForm>("TSaverForm")
                                   .Property("Timer1", &TSaverForm::Timer1)
                                   .Property("Image1", &TSaverForm::Image1)
                                   .Property("ScrValueController1", &TSaverForm::ScrValueController1)
                                   .Property("Timer2", &TSaverForm::Timer2)
                                   .Property("ScrValueController2", &TSaverForm::ScrValueController2)
                                   .Property("Image2", &TSaverForm::Image2)
                                   .Property("Image3", &TSaverForm::Image3)
                                   .Property("Image4", &TSaverForm::Image4)
                                   .Property("Image5", &TSaverForm::Image5)
                                   .Property("Image6", &TSaverForm::Image6)
                                   .Property("Image7", &TSaverForm::Image7)
                                   .Property("Image8", &TSaverForm::Image8)
                                   .Property("Image9", &TSaverForm::Image9)
                                   .Property("Image10", &TSaverForm::Image10)
                                   .Property("Image11", &TSaverForm::Image11)
                                   .Property("Image12", &TSaverForm::Image12)
                                   .Property("Image13", &TSaverForm::Image13)
                                   .Property("Image14", &TSaverForm::Image14)
                                   .Property("Image15", &TSaverForm::Image15)
                                   .Property("Image16", &TSaverForm::Image16)
                                   .Property("ScrValueController3", &TSaverForm::ScrValueController3)
                                   .Method("FormCreate", &TSaverForm::FormCreate)
                                   .Method("Timer1Timer", &TSaverForm::Timer1Timer)
                                   .Method("Timer2Timer", &TSaverForm::Timer2Timer)
                                   .Method("ScrValueController1Change", &TSaverForm::ScrValueController1Change)
                                   .Method("ScrValueController2Change", &TSaverForm::ScrValueController2Change)
                                   .Method("ScrValueController3Change", &TSaverForm::ScrValueController3Change)
                                   .Build();
    return meta;
}

TSaverForm::TSaverForm(TComponent* owner) : TScrForm(owner) {}

TSaverForm::~TSaverForm() = default;

void TSaverForm::InitializeForm()
{
    // The base goes first, because the greeting needs Image1 and the window's client size.
    TScrForm::InitializeForm();
    FGreetingText.clear();
    PrepareGreeting();
}

// Control k is Image(k + 1), since Image1 holds the greeting. Other numbers give null, which the
// callers here do not test for, so they must stay within 1 to 15.
TImage* TSaverForm::PictureControl(int k) const
{
    TImage* const pictures[kPictureCount] = {Image2,  Image3,  Image4,  Image5,  Image6,  Image7,  Image8, Image9,
                                             Image10, Image11, Image12, Image13, Image14, Image15, Image16};
    return k >= 1 && k <= kPictureCount ? pictures[k - 1] : nullptr;
}

void TSaverForm::FormCreate(TObject*)
{
    for (int k = 1; k <= kPictureCount; ++k) PictureControl(k)->SetAlign(alClient);
    for (int k = 1; k <= kPictureCount; ++k) PictureControl(k)->SetStretch(true);
    // Sets the first interval; ScrValueController3Change repeats this when the setting is edited.
    Timer2->SetInterval(IntervalOf(MainForm->ImgSpeed->GetValue()));
}

void TSaverForm::PrepareGreeting()
{
    TCanvas* canvas = Image1->Canvas();
    TFont* font = canvas->Font();
    // Taken from the setting on every call; otherwise a small window would shrink an already
    // shrunken font again, and the last colour would carry over.
    font->Assign(MainForm->Font->GetValue());
    if (ClientHeight() < kSmallWindowHeight) font->SetHeight(ShrunkenFontHeight(font->Height()));
    // The letters are keyed out of a plain background: edges blended into it would show as
    // a fringe of the background's colour.
    font->SetQuality(fqNonAntialiased);
    FGreetingText = MainForm->Greeting->GetValue();
    const int halo = GreetingHaloWidth(font->Height());
    // Measured once the font's height and quality are final. The halo adds to both sides: a text
    // of 200 by 16 with a halo of 1 needs 202 by 18.
    const TSize text = canvas->TextExtent(FGreetingText);
    // The text moves as what is drawn of it: a text cut to the largest bitmap settles at the
    // edges by the cut size, or the window would show the empty part beyond the bitmap.
    const int width = std::min(static_cast<int>(text.cx) + 2 * halo, kMaxGreetingWidth);
    const int height = std::min(static_cast<int>(text.cy) + 2 * halo, kMaxGreetingHeight);
    Image1->SetWidth(width);
    Image1->SetHeight(height);
    // The start may lie partly beyond the right or bottom edge; the first movement step then turns
    // the greeting back.
    Image1->SetLeft(RandomBelow(ClientWidth()));
    Image1->SetTop(RandomBelow(ClientHeight()));

    auto* bitmap = static_cast<TBitmap*>(Image1->Picture()->Graphic());
    try {
        // Kept because the font takes the halo's colour first and needs its own again for the
        // letters.
        const TColor color = font->Color();
        const COLORREF haloColor = GreetingHaloColor(ColorToRGB(color));
        const COLORREF key = GreetingKeyColor(ColorToRGB(color), haloColor);
        bitmap->SetTransparentColor(static_cast<TColor>(key));
        bitmap->SetPixelFormat(pf32bit);  // the paint buffer's: the letters are copied, not converted
        bitmap->SetSize(width, height);
        // Everything not drawn over keeps the key colour and stays transparent.
        canvas->Brush()->SetColor(static_cast<TColor>(key));
        canvas->FillRect(TRect(0, 0, bitmap->Width(), bitmap->Height()));
        // The halo: the text in the contrasting colour at every offset of a small disc, so
        // the letters read on bright and dark pictures alike without a box behind them.
        canvas->Brush()->SetStyle(bsClear);
        font->SetColor(static_cast<TColor>(haloColor));
        // A halo of 1 allows squared distances up to 2, so all nine offsets are drawn; a halo of 2
        // allows up to 6, which drops only the four corners. Adding halo to each offset keeps the
        // text from starting left of or above the bitmap.
        for (int dy = -halo; dy <= halo; ++dy)
            for (int dx = -halo; dx <= halo; ++dx)
                if (dx * dx + dy * dy <= halo * halo + halo) canvas->TextOut(halo + dx, halo + dy, FGreetingText);
        font->SetColor(color);
        // Drawn last, in the middle of the halo, so the letters cover the copies beneath them.
        canvas->TextOut(halo, halo, FGreetingText);
        canvas->Brush()->SetStyle(bsSolid);
    } catch (const std::exception& e) {
        // The pictures go on without the text.
        bitmap->SetSize(0, 0);
        ScrDebug(tlErr, std::string("The greeting cannot be drawn: ") + e.what());
    }
    FDirX = 1;
    FDirY = 1;
}

// Moves first and tests afterwards, so the greeting may pass an edge by a step. In a window 800
// wide, a 200 wide greeting at 598 with speed 5 goes to 603, turns, and is back at 598 on the next
// tick. The direction is set, not flipped, so a greeting still outside does not turn outward
// again. When it is wider than the window both tests can hold, and the later one sends it left.
void TSaverForm::Timer1Timer(TObject*)
{
    int s = MainForm->Speed->GetValue();
    Image1->SetLeft(Image1->Left() + s * FDirX);
    s = MainForm->Speed->GetValue();
    Image1->SetTop(Image1->Top() + s * FDirY);
    if (Image1->Left() < 0) FDirX = std::abs(FDirX);
    if (ClientWidth() < Image1->Left() + Image1->Width()) FDirX = -std::abs(FDirX);
    if (Image1->Top() < 0) FDirY = std::abs(FDirY);
    if (ClientHeight() < Image1->Top() + Image1->Height()) FDirY = -std::abs(FDirY);
}

void TSaverForm::HideAllPictures()
{
    for (int k = 1; k <= kPictureCount; ++k) PictureControl(k)->SetVisible(false);
}

void TSaverForm::Timer2Timer(TObject*)
{
    ++gPictureIndex;
    if (gPictureIndex > kPictureCount || gPictureIndex < 1) gPictureIndex = 1;
    // All are hidden because another window may have advanced the shared index, so the picture
    // showing here need not be the previous one.
    HideAllPictures();
    PictureControl(gPictureIndex)->SetVisible(true);
}

// Renders everything anew, so the greeting also jumps to another random place and sets off right
// and down again.
void TSaverForm::ScrValueController1Change(TObject*) { PrepareGreeting(); }

void TSaverForm::ScrValueController2Change(TObject*) { PrepareGreeting(); }

void TSaverForm::ScrValueController3Change(TObject*)
{
    // Only the pace changes; the picture on show stays until the next tick.
    Timer2->SetInterval(IntervalOf(MainForm->ImgSpeed->GetValue()));
}

namespace {

// Runs before WinMain, so the window class is known by name before any saver mode starts.
const bool gRegistered = [] {
    RegisterClasses({TSaverForm::StaticClass()});
    return true;
}();

}  // namespace
