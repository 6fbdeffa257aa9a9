// The about box built from the program's own stored description: its layout, colours and
// fonts, texts that fit their labels, the OK button that appears 800 ms after activation and
// the closing animation that shrinks the picture and puts it back.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "savers/skyvane/TheBox.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/Bevel.h"
#include "classlib/controls/BitBtn.h"
#include "classlib/controls/Image.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/Memo.h"
#include "classlib/controls/Shape.h"
#include "classlib/controls/Timer.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Colors.h"
#include "classlib/graphics/Graphic.h"
#include "classlib/graphics/Picture.h"
#include "tests/support/Screenshots.h"

namespace {

using apptest::Pump;
using apptest::TDriver;
using apptest::WaitFor;
using Clock = std::chrono::steady_clock;

// The steady clock never runs backwards, so a change of the system time can't disturb a measured
// wait. The cast drops the fraction: 799.9 ms counts as 799.
long long MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

using testsupport::ScreenPixel;

// The program's version ("1.0") as its version resource gives it: the fixed part of the
// resource starts with the signature 0xFEEF04BD.
std::string ProductVersion()
{
    // A null module means the running executable, so the version comes from the program the tests
    // are linked into. A missing resource gives empty text, which the caller has to rule out
    // before comparing.
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(16) /* RT_VERSION */);
    if (!found) return {};
    const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, found)));
    const DWORD size = SizeofResource(nullptr, found);
    // The fixed part is aligned to 32 bits, so steps of 4 can't miss it. The bound keeps the whole
    // structure inside the resource; if the resource is smaller than the structure, the loop
    // doesn't run at all.
    for (DWORD at = 0; at + sizeof(VS_FIXEDFILEINFO) <= size; at += 4) {
        VS_FIXEDFILEINFO info;
        std::memcpy(&info, bytes + at, sizeof info);
        // The major number sits in the high 16 bits and the minor in the low 16, so 0x00010000
        // becomes "1.0".
        if (info.dwSignature == 0xFEEF04BD)
            return std::to_string(HIWORD(info.dwProductVersionMS)) + "." + std::to_string(LOWORD(info.dwProductVersionMS));
    }
    return {};
}

// Where the picture stood at each repaint of the box.
class TPaintLog : public TObject {
public:
    // Takes the box's OnPaint, so one rectangle is added per repaint, in the order they happen. A
    // test can clear Places to start recording at a chosen moment.
    explicit TPaintLog(TAboutBox* box) : FBox(box) { box->OnPaint = TNotifyEvent(this, &TPaintLog::Painted); }
    std::vector<TRect> Places;

private:
    void Painted(TObject*) { Places.push_back(FBox->Image1->BoundsRect()); }
    TAboutBox* FBox;
};

// What the box looked like each time it was shown.
class TShowLog : public TObject {
public:
    // The state is copied inside OnShow because a check made after the modal loop comes too late:
    // by then the button has appeared and the picture has moved.
    explicit TShowLog(TAboutBox* box) : FBox(box) { box->OnShow = TNotifyEvent(this, &TShowLog::Shown); }
    std::vector<bool> ButtonVisible;
    std::vector<TRect> PicturePlace;

private:
    void Shown(TObject*)
    {
        ButtonVisible.push_back(FBox->AboutOK->Visible());
        PicturePlace.push_back(FBox->Image1->BoundsRect());
    }
    TAboutBox* FBox;
};

// Gives each test a newly created box. CreateForm fills the global AboutBox, and Box keeps a
// second pointer to the same form, so that TearDown can free the form and then see whether the
// global was reset.
class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application->CreateForm(TAboutBox::StaticClass(), AboutBox);
        ASSERT_NE(AboutBox, nullptr);
        Box = AboutBox;
    }
    void TearDown() override
    {
        // Box stays null when SetUp stops at its assertion, so there is nothing to free then.
        if (Box) Box->Free();
        EXPECT_EQ(AboutBox, nullptr) << "the global forgets the freed box";
        // Messages still queued are handled here, so they don't run in the middle of the next
        // test.
        Pump();
    }
    // Shows the box modally; `step` runs every 20 ms inside the modal loop.
    TModalResult RunModal(const std::function<void()>& step)
    {
        // The driver's timer ticks are dispatched by the modal loop itself, which is how a test
        // can act while ShowModal blocks. The driver has to be created before the call and stays
        // alive until it returns.
        TDriver driver(step);
        return Box->ShowModal();
    }
    // Shows the box without a modal loop and waits until it is active. Activation matters more
    // than showing here, because it is what starts Timer1 and so the countdown to the OK button.
    void Activate()
    {
        Box->Show();
        SetForegroundWindow(Box->Handle());
        ASSERT_TRUE(WaitFor([this] { return Box->Active(); })) << "the box is activated";
    }

    TAboutBox* Box = nullptr;
};

TEST_F(AboutBoxTest, WindowAndComponentsStandWhereTheDescriptionPutsThem)
{
    EXPECT_EQ(Box->Caption(), "About..");
    EXPECT_EQ(Box->BorderStyle(), bsDialog);
    EXPECT_EQ(Box->ClientWidth(), 417);
    EXPECT_EQ(Box->ClientHeight(), 207);
    EXPECT_EQ(Box->Color(), static_cast<TColor>(0xA00000)) << "blue 160, no red or green";
    EXPECT_EQ(Box->Position(), poDesktopCenter);
    EXPECT_EQ(Box->Font()->Name(), "MS Sans Serif");
    // A negative height is the character height in pixels without the internal leading: 11 pixels
    // at 96 dpi are about 8 points, and the 13 used by the labels and the memo about 10.
    EXPECT_EQ(Box->Font()->Height(), -11);
    EXPECT_FALSE(Box->Visible()) << "created hidden";

    struct TPlace {
        TControl* control;
        int left, top, width, height;
    };
    const TPlace places[] = {
        {Box->Shape1, 128, 8, 281, 121},  {Box->Bevel1, 128, 8, 281, 121}, {Box->Label1, 184, 16, 165, 16},
        {Box->Bevel3, 8, 8, 113, 121},    {Box->Shape2, 8, 136, 401, 57},  {Box->Bevel2, 8, 136, 401, 65},
        {Box->Label2, 149, 40, 243, 16},  {Box->Image1, 8, 8, 112, 120},   {Box->Label3, 204, 64, 132, 16},
        {Box->AboutOK, 224, 96, 89, 25},  {Box->Memo1, 8, 136, 401, 65},
    };
    // Positions are relative to the parent, so the parent is checked along with them. The null
    // check ends the test before Name() would use a missing control.
    for (const TPlace& p : places) {
        ASSERT_NE(p.control, nullptr);
        SCOPED_TRACE(p.control->Name());
        EXPECT_EQ(p.control->Parent(), Box);
        EXPECT_EQ(p.control->Left(), p.left);
        EXPECT_EQ(p.control->Top(), p.top);
        EXPECT_EQ(p.control->Width(), p.width);
        EXPECT_EQ(p.control->Height(), p.height);
    }
    EXPECT_EQ(Box->Shape1->Brush()->Color(), clNavy);
    EXPECT_EQ(Box->Shape2->Brush()->Color(), clNavy);

    for (TLabel* label : {Box->Label1, Box->Label2, Box->Label3}) {
        SCOPED_TRACE(label->Name());
        EXPECT_EQ(label->Color(), clNavy);
        EXPECT_EQ(label->Font()->Color(), clYellow);
        EXPECT_EQ(label->Font()->Name(), "MS Sans Serif");
        EXPECT_EQ(label->Font()->Height(), -13);
        EXPECT_TRUE(label->Font()->Style().Contains(fsItalic));
    }
    EXPECT_EQ(Box->Label1->Alignment(), taCenter);
    EXPECT_EQ(Box->Label3->Cursor(), crHandPoint);
    EXPECT_TRUE(Box->Label3->Font()->Style().Contains(fsUnderline));
    EXPECT_FALSE(Box->Label3->OnClick) << "the address is shown, not followed";

    EXPECT_TRUE(Box->Image1->Center());
    EXPECT_TRUE(Box->Image1->Stretch());
    EXPECT_EQ(Box->Image1->Hint(), "Phear me :P");
    EXPECT_TRUE(Box->Image1->ShowHint());
    // This has to be fatal, because the next lines call through the graphic. The picture's own 112
    // x 120 equals the size of Image1, so Stretch doesn't scale it while the box is at rest.
    ASSERT_NE(Box->Image1->Picture()->Graphic(), nullptr);
    EXPECT_EQ(Box->Image1->Picture()->Graphic()->ClassName(), "TJPEGImage");
    EXPECT_EQ(Box->Image1->Picture()->Width(), 112);
    EXPECT_EQ(Box->Image1->Picture()->Height(), 120);

    EXPECT_FALSE(Box->AboutOK->Visible()) << "hidden at first";
    EXPECT_EQ(Box->AboutOK->Caption(), "&Ok");
    EXPECT_EQ(Box->AboutOK->Kind(), bkOK);
    EXPECT_EQ(Box->AboutOK->ModalResult(), mrOk);
    EXPECT_EQ(Box->AboutOK->Font()->Color(), clBtnText);
    EXPECT_EQ(Box->AboutOK->Font()->Height(), -11);

    EXPECT_FALSE(Box->Memo1->TabStop());
    EXPECT_TRUE(Box->Memo1->ReadOnly());
    EXPECT_FALSE(Box->Memo1->WordWrap());
    EXPECT_EQ(Box->Memo1->Color(), clNavy);
    EXPECT_EQ(Box->Memo1->Font()->Color(), clYellow);
    EXPECT_EQ(Box->Memo1->Font()->Height(), -13);
    EXPECT_EQ(Box->Memo1->Lines()->Count(), 3);

    // The timer is set up but idle after creation; it starts with activation, so the 800 ms don't
    // pass while the box is still hidden.
    EXPECT_FALSE(Box->Timer1->Enabled());
    EXPECT_EQ(Box->Timer1->Interval(), 800u);
}

TEST_F(AboutBoxTest, TextsNameTheSaverTruthfullyAndFitTheirPlaces)
{
    const std::string version = ProductVersion();
    ASSERT_FALSE(version.empty());
    EXPECT_EQ(Box->Label1->Caption(), "Skyvane " + version) << "the saver's name and its version";

    TBitmap measure;
    // Measures on a bitmap's canvas, so no window is needed. Each call selects the font again,
    // because the labels and the memo are measured one after the other on the same canvas.
    auto widthOf = [&measure](TFont* font, const std::string& text) {
        measure.Canvas()->SetFont(font);
        return measure.Canvas()->TextWidth(text);
    };
    for (TLabel* label : {Box->Label1, Box->Label2, Box->Label3}) {
        SCOPED_TRACE(label->Caption());
        EXPECT_FALSE(label->Caption().empty());
        EXPECT_LE(widthOf(label->Font(), label->Caption()), label->Width());
    }

    // The memo needs a real window before it can answer EM_GETRECT. The answer is the rectangle
    // the edit control lays its text out in, which can be narrower than the control. As the memo
    // doesn't wrap, a line wider than this would be cut off.
    Box->HandleNeeded();
    RECT format{};
    SendMessageA(Box->Memo1->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    const std::string credits = Box->Memo1->Lines()->GetText();
    // Three credits: how it was made, the framework it stands on, where its pictures come from.
    ASSERT_EQ(Box->Memo1->Lines()->Count(), 3);
    EXPECT_NE(Box->Memo1->Lines()->Strings(0).find("learning"), std::string::npos) << credits;
    EXPECT_NE(Box->Memo1->Lines()->Strings(1).find("Framework: the Skyvane screen-saver runtime, skyvane.example"),
              std::string::npos)
        << credits;
    EXPECT_NE(Box->Memo1->Lines()->Strings(2).find("pictures are drawn by its own generator"), std::string::npos)
        << credits;
    for (int i = 0; i < Box->Memo1->Lines()->Count(); ++i) {
        const std::string line = Box->Memo1->Lines()->Strings(i);
        SCOPED_TRACE(line);
        EXPECT_LE(widthOf(Box->Memo1->Font(), line), format.right - format.left);
    }

    // Every web address shown lies under the reserved .example domain.
    const std::regex address(R"([A-Za-z0-9-]+(\.[A-Za-z0-9-]+)*\.[A-Za-z]{2,})");
    // Counting the matches keeps the loop from passing merely because the pattern found nothing.
    int addresses = 0;
    for (const std::string& text : {Box->Label2->Caption(), Box->Label3->Caption(), credits}) {
        // A match is a run of dotted parts whose last part has at least two letters, so
        // "skyvane.example" is taken as an address while a version such as "1.0" is not. Since
        // ".example" is 8 characters long, a size above 8 means a name stands before it.
        for (std::sregex_iterator it(text.begin(), text.end(), address), end; it != end; ++it) {
            ++addresses;
            const std::string found = it->str();
            EXPECT_TRUE(found.size() > 8 && found.ends_with(".example")) << found;
        }
    }
    EXPECT_GE(addresses, 1) << "the layout's web address is there";
}

TEST_F(AboutBoxTest, OkButtonAppearsWithTheFocus800msAfterActivation)
{
    // The clock starts before activation, so the measured time covers the timer's whole interval
    // plus the time activation took. The limit of 700 leaves 100 ms of tolerance below the nominal
    // 800.
    const auto start = Clock::now();
    Activate();
    EXPECT_TRUE(Box->Timer1->Enabled());
    EXPECT_FALSE(Box->AboutOK->Visible());
    ASSERT_TRUE(WaitFor([this] { return Box->AboutOK->Visible(); }));
    EXPECT_GE(MillisecondsSince(start), 700) << "not before the timer's 800 ms";
    EXPECT_FALSE(Box->Timer1->Enabled()) << "the timer stops once the button shows";
    EXPECT_TRUE(IsWindowVisible(Box->AboutOK->Handle()));
    // GetFocus reports the focus of the calling thread. That works here because the test and the
    // box share one thread, with WaitFor handling the messages.
    EXPECT_EQ(GetFocus(), Box->AboutOK->Handle());
    Box->Hide();
}

TEST_F(AboutBoxTest, ABoxHiddenBeforeTheButtonShowsStopsItsTimerWithoutTakingTheFocus)
{
    Activate();
    Box->Hide();
    // Without this the wait below would succeed at once if hiding the box had already stopped the
    // timer, and the test would say nothing about the timer firing.
    ASSERT_TRUE(Box->Timer1->Enabled());
    EXPECT_TRUE(WaitFor([this] { return !Box->Timer1->Enabled(); }, 3000)) << "the timer fired once and stopped";
    // Visible() is the button's own setting and is true even though the box around it is hidden.
    // IsWindowVisible, used in the test above, also needs the parent to be visible.
    EXPECT_TRUE(Box->AboutOK->Visible());
    EXPECT_FALSE(Box->AboutOK->Focused());
}

TEST_F(AboutBoxTest, OkClosesTheModalBoxAfterThePictureShrankToAPoint)
{
    TPaintLog log(Box);
    // The step keeps running every 20 ms while the box closes, so the flag limits it to one click.
    // Clearing the log at that moment leaves the repaints from the click onwards.
    bool clicked = false;
    const TModalResult result = RunModal([&] {
        if (!clicked && Box->AboutOK->Visible()) {
            clicked = true;
            log.Places.clear();
            // Posted, not sent: the click is handled after the step has returned, so the closing
            // animation doesn't run nested inside the driver's timer handler.
            PostMessageA(Box->AboutOK->Handle(), BM_CLICK, 0, 0);
        }
    });
    EXPECT_TRUE(clicked);
    EXPECT_EQ(result, mrOk);
    EXPECT_FALSE(Box->Visible()) << "the modal box is hidden, not freed";

    // Each repaint of the animation shows a smaller picture, shrinking toward (64, 64).
    ASSERT_GE(log.Places.size(), 40u) << "the animation repaints the box at every step";
    // One more than the full width of 112, so the first animated rectangle passes the strict
    // comparison. From then on each recorded width must be smaller than the one before.
    int lastWidth = 113;
    for (const TRect& r : log.Places) {
        if (r.Width() == 112 && r.Height() == 120) continue;  // a repaint before or after the animation
        EXPECT_LT(r.Width(), lastWidth);
        // The height stays 8 more than the width, as in 112 x 120, and left and top are both 64
        // minus half the width. A width of 100 gives a 100 x 108 picture at (14, 14); the last
        // step, 2 wide, is 2 x 10 at (63, 63).
        EXPECT_EQ(r.Height(), r.Width() + 8);
        EXPECT_EQ(r.left, 8 + 56 - r.Width() / 2);
        EXPECT_EQ(r.top, 8 + 56 - r.Width() / 2);
        lastWidth = r.Width();
    }
    EXPECT_EQ(lastWidth, 2) << "the last step is 2 pixels wide";

    // TRect takes left, top, right and bottom: 8 + 112 = 120 and 8 + 120 = 128.
    EXPECT_EQ(Box->Image1->BoundsRect(), TRect(8, 8, 120, 128)) << "the picture is back in its place";
    EXPECT_FALSE(Box->AboutOK->Visible()) << "the next showing starts without the button";
    EXPECT_FALSE(Box->Timer1->Enabled());
}

TEST_F(AboutBoxTest, ClosingBeforeTheButtonShowsStillAnimatesAndTheNextShowingStartsAfresh)
{
    TPaintLog log(Box);
    bool closed = false;
    TModalResult result = RunModal([&] {
        // Closing as soon as the box is active comes well before the button's 800 ms, so Timer1 is
        // still running when the close begins.
        if (!closed && Box->Active()) {
            closed = true;
            PostMessageA(Box->Handle(), WM_CLOSE, 0, 0);  // the window's close button
        }
    });
    ASSERT_TRUE(closed);
    EXPECT_EQ(result, mrCancel);
    bool shrank = false;
    // The log isn't cleared in this test and also holds the repaints from before the close, so it
    // looks for the final 2-pixel step and doesn't check the whole sequence.
    for (const TRect& r : log.Places) shrank = shrank || r.Width() == 2;
    EXPECT_TRUE(shrank) << "the animation ran";
    EXPECT_EQ(Box->Image1->BoundsRect(), TRect(8, 8, 120, 128));
    EXPECT_FALSE(Box->AboutOK->Visible());
    EXPECT_FALSE(Box->Timer1->Enabled()) << "no button pops up after the box closed";
    // The condition is never true, so this just handles messages for a full second. That is longer
    // than the timer's 800 ms, so a timer left running would fire and show the button.
    WaitFor([] { return false; }, 1000);
    EXPECT_FALSE(Box->AboutOK->Visible()) << "not even 800 ms later";

    // Shown again: the whole picture and no button at first, the button after the pause.
    TShowLog shown(Box);
    bool sawButton = false;
    result = RunModal([&] {
        if (!sawButton && Box->AboutOK->Visible()) {
            sawButton = true;
            PostMessageA(Box->AboutOK->Handle(), BM_CLICK, 0, 0);
        }
    });
    // The log was attached after the first showing, so it holds one entry for the second. The
    // assertion also guards the two index accesses below.
    ASSERT_EQ(shown.ButtonVisible.size(), 1u);
    EXPECT_FALSE(shown.ButtonVisible[0]);
    EXPECT_EQ(shown.PicturePlace[0], TRect(8, 8, 120, 128));
    EXPECT_TRUE(sawButton);
    EXPECT_EQ(result, mrOk);
}

TEST_F(AboutBoxTest, LooksAsDesigned)
{
    Activate();
    ASSERT_TRUE(WaitFor([this] { return Box->AboutOK->Visible(); }));
    // RDW_UPDATENOW has the box and its children painted before the call returns, so the pixels
    // read below don't depend on a repaint still waiting in the queue.
    RedrawWindow(Box->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    WaitFor([] { return false; }, 200);  // lets the system finish what it draws late

    const HWND window = Box->Handle();
    // Shape1 ends at x = 128 + 281 = 409 and the client area at 417, so x = 414 falls on the bare
    // margin. The next point, (140, 110), is inside Shape1, below the labels and left of the
    // button that starts at x = 224.
    EXPECT_EQ(ScreenPixel(window, 414, 100), RGB(0, 0, 160)) << "the box's own blue";
    EXPECT_EQ(ScreenPixel(window, 140, 110), RGB(0, 0, 128)) << "the navy panel behind the labels";
    // The picture is a picture: many colours, not a flat fill.
    std::vector<COLORREF> seen;
    // Samples a 10 x 10 grid inside Image1, which covers 8 to 120 across and 8 to 128 down. Ten
    // different colours among the 100 samples are enough.
    for (int y = 20; y < 120; y += 10)
        for (int x = 20; x < 112; x += 10) {
            const COLORREF c = ScreenPixel(window, x, y);
            if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
        }
    EXPECT_GE(seen.size(), 10u);

    const std::string path = testsupport::ScreenshotPath("about-box.bmp");
    ASSERT_TRUE(testsupport::SaveWindowImage(window, path)) << path;
    std::printf("Screenshot of the about box: %s\n", path.c_str());
    Box->Hide();
}

}  // namespace
