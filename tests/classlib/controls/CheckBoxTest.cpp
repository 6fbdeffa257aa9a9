// TCheckBox: the state lives in the control and the window shows it; Click runs on every
// change of the state, whoever made it.
#include "StdControlsTestSupport.h"
#include "classlib/controls/CheckBox.h"
#include "classlib/controls/Edit.h"

namespace {

class TCheckBoxTest : public TStdControlsTest {
protected:
    // The default caption makes "u" the access key, which the test of user clicks relies on. Boxes
    // made here report to the shared Clicks counter.
    TRecording<TCheckBox>* NewCheckBox(const std::string& caption = "M&ute")
    {
        auto* box = new TRecording<TCheckBox>(Form);
        box->SetParent(Form);
        box->SetBounds(10, 10, 150, 17);
        box->SetCaption(caption);
        box->OnClick = Clicks.Event();
        return box;
    }
    LRESULT WindowCheck(TCheckBox* box) { return SendMessageA(box->Handle(), BM_GETCHECK, 0, 0); }

    TEventCounter Clicks;
};

TEST_F(TCheckBoxTest, EveryChangeOfStateClicksOnceAndReachesTheWindow)
{
    auto* box = NewCheckBox();
    struct TCase {
        TCheckBoxState State;
        int Clicks;
    };
    // Unchanged states click nothing.
    const TCase cases[] = {{cbChecked, 1}, {cbChecked, 1}, {cbGrayed, 2}, {cbUnchecked, 3}, {cbUnchecked, 3}};
    for (const TCase& c : cases) {
        box->SetState(c.State);
        // The cast works because the three states have the same numbers as the window's own check
        // values.
        EXPECT_EQ(WindowCheck(box), static_cast<LRESULT>(c.State));
        // The expected counts are running totals: a repeated state leaves the number as it was.
        EXPECT_EQ(Clicks.Count, c.Clicks) << "state " << c.State;
    }
    box->SetChecked(true);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(WindowCheck(box), BST_CHECKED);
    EXPECT_EQ(Clicks.Count, 4);
}

TEST_F(TCheckBoxTest, StateSetWithoutWindowIsShownWhenItIsMade)
{
    auto* box = new TCheckBox(Form);
    box->OnClick = Clicks.Event();
    box->SetChecked(true);
    // The click is counted before there is a window, so it comes from the change of state and not
    // from a notification of the system.
    EXPECT_EQ(Clicks.Count, 1);
    box->SetParent(Form);
    // The window made for the new parent has to be given the state that the control already holds.
    EXPECT_EQ(WindowCheck(box), BST_CHECKED);
    box->SetAlignment(taLeftJustify);  // a new window keeps the state
    EXPECT_TRUE(GetWindowLongA(box->Handle(), GWL_STYLE) & BS_LEFTTEXT);
    EXPECT_EQ(WindowCheck(box), BST_CHECKED);
    // Passing the state on to two new windows must not count as a change, so the total is still
    // the one click from SetChecked.
    EXPECT_EQ(Clicks.Count, 1);
}

TEST_F(TCheckBoxTest, UserClicksAdvanceTheStateThroughGrayedWhenAllowed)
{
    auto* box = NewCheckBox();
    box->Watch = [](const TMessage& m) { return m.Msg == CN_COMMAND; };
    ShowForm();
    // Sends the system's own click message, so the change starts at the window and has to find its
    // way back to the control.
    auto click = [&] {
        SendMessageA(box->Handle(), BM_CLICK, 0, 0);
        Pump();
    };
    click();
    EXPECT_EQ(box->State(), cbChecked);
    EXPECT_EQ(box->Codes(CN_COMMAND), (std::vector<WORD>{BN_CLICKED}));
    click();
    EXPECT_EQ(box->State(), cbUnchecked);
    // From here the cycle has three states: unchecked, checked, grayed and back. Two clicks lead
    // to grayed and a third to unchecked, which with the first two clicks makes five.
    box->SetAllowGrayed(true);
    click();
    click();
    EXPECT_EQ(box->State(), cbGrayed);
    EXPECT_EQ(WindowCheck(box), BST_INDETERMINATE);
    click();
    EXPECT_EQ(box->State(), cbUnchecked);
    EXPECT_EQ(Clicks.Count, 5);

    // The space bar, and the access key from another control.
    PostKey(box->Handle(), VK_SPACE);
    Pump();
    EXPECT_EQ(box->State(), cbChecked);
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    edit->SetTop(50);
    edit->SetFocus();
    Pump();
    PostSysChar(edit->Handle(), 'u');
    Pump();
    // The space bar had set the box to checked, so the access key takes it one further, to grayed,
    // and moves the focus there as well; the total is now seven.
    EXPECT_EQ(box->State(), cbGrayed);
    EXPECT_TRUE(box->Focused());
    EXPECT_EQ(Clicks.Count, 7);
}

TEST_F(TCheckBoxTest, WithoutCtl3DTheBoxIsFlat)
{
    auto* box = NewCheckBox();
    box->Watch = [](const TMessage& m) { return m.Msg == CM_CTL3DCHANGED; };
    // Checked beforehand, so the later look at the window shows that the state survives the change
    // to the flat style.
    box->SetChecked(true);
    EXPECT_FALSE(GetWindowLongA(box->Handle(), GWL_STYLE) & BS_FLAT);
    box->SetCtl3D(false);
    EXPECT_EQ(box->Count(CM_CTL3DCHANGED), 1u);
    EXPECT_TRUE(GetWindowLongA(box->Handle(), GWL_STYLE) & BS_FLAT);
    EXPECT_EQ(WindowCheck(box), BST_CHECKED);
    // Following the parent again brings back the form's value, and since that differs from the
    // box's own, a second change message is sent.
    box->SetParentCtl3D(true);  // back to the form's
    EXPECT_TRUE(box->Ctl3D());
    EXPECT_EQ(box->Count(CM_CTL3DCHANGED), 2u);
}

}  // namespace
