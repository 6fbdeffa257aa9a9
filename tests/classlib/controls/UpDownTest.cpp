// TUpDown: a 16-bit range and position in the window, an associated edit that shows the
// position, clicks and key presses that move it, and OnChanging that can refuse a move.
#include "StdControlsTestSupport.h"

#include <commctrl.h>

#include "classlib/controls/Edit.h"
#include "classlib/controls/UpDown.h"

namespace {

// Receives both events of the up-down control: it logs the clicked buttons in order, counts the
// questions, and answers them with whatever Allow holds at that moment.
class TUpDownRecorder {
public:
    std::vector<TUDBtnType> Buttons;
    bool Allow = true;
    int Asked = 0;
    void Clicked(TObject*, TUDBtnType button) { Buttons.push_back(button); }
    void Changing(TObject*, bool& allow)
    {
        ++Asked;
        allow = Allow;
    }
};

class TUpDownTest : public TStdControlsTest {
protected:
    void SetUp() override
    {
        // The base class makes Form, which both controls need as owner and parent, so it has to
        // run first.
        TStdControlsTest::SetUp();
        Edit = new TEdit(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(40, 48, 41, 21);
        UpDown = new TUpDown(Form);
        UpDown->SetParent(Form);
        UpDown->OnClick = TUDClickEvent(&Recorder, &TUpDownRecorder::Clicked);
        UpDown->OnChanging = TUDChangingEvent(&Recorder, &TUpDownRecorder::Changing);
    }

    TEdit* Edit = nullptr;
    TUpDown* UpDown = nullptr;
    TUpDownRecorder Recorder;
};

TEST_F(TUpDownTest, RangeAndPositionAreSixteenBitNumbersOfTheWindow)
{
    UpDown->SetMin(-5);
    UpDown->SetMax(40000);  // cut to what 16 bits hold
    UpDown->SetPosition(-3);
    EXPECT_EQ(UpDown->Max(), 32767);
    const LRESULT range = SendMessageA(UpDown->Handle(), UDM_GETRANGE, 0, 0);
    // The window packs the maximum into the low word and the minimum into the high word. The cast
    // to short restores the sign: -5 travels as 0xFFFB, which would otherwise read as 65531.
    EXPECT_EQ(static_cast<short>(LOWORD(range)), 32767);
    EXPECT_EQ(static_cast<short>(HIWORD(range)), -5);
    EXPECT_EQ(static_cast<short>(LOWORD(SendMessageA(UpDown->Handle(), UDM_GETPOS, 0, 0))), -3);
    EXPECT_EQ(UpDown->Position(), -3);
    UpDown->SetIncrement(5);
    UDACCEL accel{};
    // The 1 is the number of entries the structure passed has room for, so only the first
    // acceleration step is fetched.
    SendMessageA(UpDown->Handle(), UDM_GETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
    EXPECT_EQ(accel.nInc, 5u);
}

TEST_F(TUpDownTest, TheAssociateShowsThePositionAndGetsTheUpDownBesideIt)
{
    UpDown->SetMax(60);
    UpDown->SetAssociate(Edit);
    // The edit starts at 40 and is 41 wide, so its right edge is at 81. Top and height are taken
    // over from the edit, whose own width stays as it was.
    EXPECT_EQ(UpDown->Left(), 81);
    EXPECT_EQ(UpDown->Top(), 48);
    EXPECT_EQ(UpDown->Height(), 21);
    EXPECT_EQ(Edit->Width(), 41);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(UpDown->Handle(), UDM_GETBUDDY, 0, 0)), Edit->Handle());

    UpDown->SetPosition(7);
    EXPECT_EQ(Edit->Text(), "7");
    Edit->SetText("12");  // read back from the associate
    EXPECT_EQ(UpDown->Position(), 12);

    UpDown->SetAlignButton(udLeft);
    // On the left side it is the control's right edge that meets the edit, at 40.
    EXPECT_EQ(UpDown->Left(), 40 - UpDown->Width());

    Edit->Free();  // a freed associate is forgotten
    EXPECT_EQ(UpDown->Associate(), nullptr);
    EXPECT_EQ(SendMessageA(UpDown->Handle(), UDM_GETBUDDY, 0, 0), 0);
}

TEST_F(TUpDownTest, ArrowKeysInTheAssociateMoveThePositionUnlessRefused)
{
    UpDown->SetMax(10);
    UpDown->SetAssociate(Edit);
    UpDown->SetPosition(3);
    ShowForm();
    Edit->SetFocus();
    Pump();

    // The key goes to the edit, which has the focus, and not to the up-down window; the associate
    // passes the move on.
    PostKey(Edit->Handle(), VK_UP);
    Pump();
    EXPECT_EQ(UpDown->Position(), 4);
    EXPECT_EQ(Edit->Text(), "4");
    EXPECT_EQ(Recorder.Buttons, (std::vector<TUDBtnType>{btNext}));
    PostKey(Edit->Handle(), VK_DOWN);
    Pump();
    EXPECT_EQ(Edit->Text(), "3");
    EXPECT_EQ(Recorder.Buttons.back(), btPrev);
    EXPECT_EQ(Recorder.Asked, 2);

    Recorder.Allow = false;
    PostKey(Edit->Handle(), VK_UP);
    Pump();
    // The question is still asked, but a refused move changes no position and reports no click, so
    // the button list stays at two.
    EXPECT_EQ(Recorder.Asked, 3);
    EXPECT_EQ(UpDown->Position(), 3);
    EXPECT_EQ(Recorder.Buttons.size(), 2u);
}

}  // namespace
