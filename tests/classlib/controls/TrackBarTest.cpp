// TTrackBar: properties reach the window through TBM_* messages, moves come back as
// CN_HSCROLL/CN_VSCROLL, and OnChange runs once for each new position.
#include "StdControlsTestSupport.h"

#include <commctrl.h>

#include "classlib/controls/TrackBar.h"

namespace {

class TTrackBarTest : public TStdControlsTest {
protected:
    TRecording<TTrackBar>* NewTrackBar()
    {
        auto* bar = new TRecording<TTrackBar>(Form);
        bar->SetParent(Form);
        bar->SetBounds(10, 10, 200, 45);
        bar->OnChange = Changes.Event();
        return bar;
    }
    LRESULT Ask(TTrackBar* bar, UINT msg) { return SendMessageA(bar->Handle(), msg, 0, 0); }

    TEventCounter Changes;
};

TEST_F(TTrackBarTest, PropertiesSetBeforeTheWindowReachIt)
{
    auto* bar = new TTrackBar(Form);
    bar->SetMin(1);
    bar->SetMax(60);
    bar->SetPosition(2);
    bar->SetFrequency(5);
    bar->SetLineSize(3);
    bar->SetPageSize(10);
    bar->SetSelStart(5);
    bar->SetSelEnd(20);
    bar->SetThumbLength(20);
    bar->SetTickMarks(tmBoth);
    bar->SetParent(Form);
    bar->HandleNeeded();
    EXPECT_EQ(Ask(bar, TBM_GETRANGEMIN), 1);
    EXPECT_EQ(Ask(bar, TBM_GETRANGEMAX), 60);
    EXPECT_EQ(Ask(bar, TBM_GETPOS), 2);
    EXPECT_EQ(Ask(bar, TBM_GETLINESIZE), 3);
    EXPECT_EQ(Ask(bar, TBM_GETPAGESIZE), 10);
    EXPECT_EQ(Ask(bar, TBM_GETSELSTART), 5);
    EXPECT_EQ(Ask(bar, TBM_GETSELEND), 20);
    EXPECT_EQ(Ask(bar, TBM_GETTHUMBLENGTH), 20);
    const LONG style = GetWindowLongA(bar->Handle(), GWL_STYLE);
    EXPECT_TRUE(style & TBS_BOTH);
    EXPECT_TRUE(style & TBS_AUTOTICKS);
    bar->SetTickStyle(tsNone);
    EXPECT_TRUE(GetWindowLongA(bar->Handle(), GWL_STYLE) & TBS_NOTICKS);
    EXPECT_EQ(bar->Position(), 2);  // kept by the new window
}

TEST_F(TTrackBarTest, AKeyMovesTheThumbThroughCnHScrollAndOnChange)
{
    auto* bar = NewTrackBar();
    bar->SetMax(20);
    bar->SetLineSize(2);
    bar->Watch = [](const TMessage& m) { return m.Msg == CN_HSCROLL || m.Msg == CN_VSCROLL; };
    ShowForm();
    bar->SetFocus();
    Pump();
    bar->Seen.clear();

    PostKey(bar->Handle(), VK_RIGHT);
    Pump();
    EXPECT_EQ(bar->Position(), 2);
    ASSERT_GE(bar->Count(CN_HSCROLL), 1u);
    EXPECT_EQ(LOWORD(bar->Seen.front().WParam), TB_LINEDOWN);
    EXPECT_EQ(bar->Count(CN_VSCROLL), 0u);
    EXPECT_EQ(Changes.Count, 1);  // the end of the move (TB_ENDTRACK) is no new position

    PostKey(bar->Handle(), VK_NEXT);  // a page
    Pump();
    EXPECT_EQ(bar->Position(), 4);
    EXPECT_EQ(Changes.Count, 2);
    PostKey(bar->Handle(), VK_END);
    Pump();
    EXPECT_EQ(bar->Position(), 20);
    PostKey(bar->Handle(), VK_RIGHT);  // already at the end: nothing moves
    Pump();
    EXPECT_EQ(Changes.Count, 3);

    bar->SetOrientation(trVertical);  // turned: the bounds too, and moves come as CN_VSCROLL
    EXPECT_EQ(bar->Width(), 45);
    EXPECT_EQ(bar->Height(), 200);
    bar->Seen.clear();
    bar->SetFocus();
    Pump();
    PostKey(bar->Handle(), VK_UP);
    Pump();
    EXPECT_GE(bar->Count(CN_VSCROLL), 1u);
    EXPECT_EQ(bar->Position(), 18);
}

TEST_F(TTrackBarTest, PositionFromTheProgramIsATbmSetPosAndAChange)
{
    auto* bar = NewTrackBar();
    bar->HandleNeeded();
    bar->Watch = [](const TMessage& m) { return m.Msg == TBM_SETPOS; };
    bar->SetPosition(7);
    EXPECT_EQ(bar->Count(TBM_SETPOS), 1u);
    EXPECT_EQ(Ask(bar, TBM_GETPOS), 7);
    EXPECT_EQ(Changes.Count, 1);
    bar->SetPosition(7);
    EXPECT_EQ(Changes.Count, 1);
    bar->SetPosition(99);  // kept in the range
    EXPECT_EQ(bar->Position(), 10);
    EXPECT_EQ(Changes.Count, 2);
    bar->SetMax(5);  // a narrower range moves the thumb
    EXPECT_EQ(bar->Position(), 5);
    EXPECT_EQ(Changes.Count, 3);

    // Without a window the control keeps the position in the range itself.
    auto* loose = new TTrackBar(Form);
    loose->OnChange = Changes.Event();
    loose->SetPosition(50);
    EXPECT_EQ(loose->Position(), 10);
    EXPECT_EQ(Changes.Count, 4);
}

}  // namespace
