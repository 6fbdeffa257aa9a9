// Hints: a tooltip with the control's Hint appears while the pointer rests over a control whose
// ShowHint is on, and only over such a control.
#include "StdControlsTestSupport.h"

#include <commctrl.h>

#include "classlib/controls/Button.h"
#include "classlib/controls/Image.h"
#include "classlib/controls/Panel.h"

namespace {

// The fixture sets up three cases on one form: a graphic control and a windowed panel that both
// switch ShowHint on, and a button that has a hint text but whose ShowHint is left alone. A test
// shows the form, points at one of them and waits for the tip to change.
class THintTest : public TStdControlsTest {
protected:
    void SetUp() override
    {
        TStdControlsTest::SetUp();
        Picture = new TImage(Form);
        Picture->SetParent(Form);
        Picture->SetBounds(10, 10, 100, 80);
        Picture->SetHint("Phear me :P");
        Picture->SetShowHint(true);

        Quiet = new TButton(Form);
        Quiet->SetParent(Form);
        Quiet->SetBounds(150, 10, 100, 30);
        Quiet->SetHint("never shown");

        Framed = new TPanel(Form);
        Framed->SetParent(Form);
        Framed->SetBounds(150, 100, 150, 80);
        Framed->SetHint("A panel's own hint");
        Framed->SetShowHint(true);
    }

    // Moves the pointer as a user would: the messages go through the application's loop.
    void PointAt(TControl* control)
    {
        // SetCursorPos takes screen coordinates, so the client centre is converted first: for the
        // 100 by 80 Picture that is client point (50, 40).
        const TPoint centre = control->ClientToScreen(TPoint(control->Width() / 2, control->Height() / 2));
        // Stopping three pixels short first makes the second placing a real change of position,
        // even when the pointer already stood at the centre.
        SetCursorPos(centre.x - 3, centre.y);
        Pump();
        SetCursorPos(centre.x, centre.y);
        // A relative move with zero offsets puts a mouse input into the system's queue without
        // shifting the pointer from the centre.
        INPUT nudge{};
        nudge.type = INPUT_MOUSE;
        nudge.mi.dwFlags = MOUSEEVENTF_MOVE;
        SendInput(1, &nudge, sizeof nudge);
    }
    static bool TipShows(const std::string& text)
    {
        // The handle may be null, which counts as not showing. The text is compared as well, so a
        // tip left over from another control doesn't pass.
        HWND tip = Application->HintTip().Handle();
        return tip && IsWindowVisible(tip) && Application->HintTip().CurrentHint() == text;
    }

    TImage* Picture = nullptr;
    TButton* Quiet = nullptr;
    TPanel* Framed = nullptr;
};

TEST_F(THintTest, TheHintShowsWhileThePointerRestsOverItsControl)
{
    ShowForm();
    PointAt(Picture);
    EXPECT_TRUE(WaitFor([] { return TipShows("Phear me :P"); }, 4000)) << "graphic control's hint";

    PointAt(Framed);
    EXPECT_TRUE(WaitFor([] { return TipShows("A panel's own hint"); }, 4000)) << "windowed control's hint";
}

TEST_F(THintTest, NoTipOverAControlThatShowsNoHint)
{
    ShowForm();
    PointAt(Picture);
    // This must hold before the pointer moves on: without a tip on screen, the wait below would
    // pass without proving that one was taken away.
    ASSERT_TRUE(WaitFor([] { return TipShows("Phear me :P"); }, 4000));

    PointAt(Quiet);
    EXPECT_TRUE(WaitFor([] {
        HWND tip = Application->HintTip().Handle();
        return !IsWindowVisible(tip) && Application->HintTip().CurrentHint().empty();
    })) << "a button whose ShowHint is off";
}

}  // namespace
