// TButton: clicks come back from the system's button as CN_COMMAND, a click sets the form's
// ModalResult, Enter and Escape reach the Default and Cancel buttons, access keys click.
#include "StdControlsTestSupport.h"
#include "classlib/controls/Button.h"
#include "classlib/controls/Edit.h"

namespace {

class TButtonTest : public TStdControlsTest {
protected:
    // The button belongs to Form, so tests do not free it. Watch limits the recording to
    // CN_COMMAND, the form in which the parent hands the notification back to the control.
    TRecording<TButton>* NewButton(const std::string& caption, int left)
    {
        auto* button = new TRecording<TButton>(Form);
        button->SetParent(Form);
        button->SetBounds(left, 200, 75, 25);
        button->SetCaption(caption);
        button->Watch = [](const TMessage& m) { return m.Msg == CN_COMMAND; };
        return button;
    }
};

TEST_F(TButtonTest, ClicksComeBackAsCnCommandAndRunOnClickOnce)
{
    auto* button = NewButton("Press", 10);
    TEventCounter clicks;
    button->OnClick = clicks.Event();
    ShowForm();

    SendMessageA(button->Handle(), BM_CLICK, 0, 0);
    Pump();
    // A single BN_CLICKED shows that the notification comes back once; a second one would run
    // OnClick twice.
    EXPECT_EQ(button->Codes(CN_COMMAND), (std::vector<WORD>{BN_CLICKED}));
    EXPECT_EQ(clicks.Count, 1);

    // A press and release of the mouse on the button: still one click.
    PostMessageA(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    // The point (10, 10) lies inside the button of 75 by 25. A release outside it would not count
    // as a click.
    PostMessageA(button->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    Pump();
    EXPECT_EQ(clicks.Count, 2);
    EXPECT_TRUE(button->Focused());

    // The space bar on the focused button.
    PostKey(button->Handle(), VK_SPACE);
    Pump();
    EXPECT_EQ(clicks.Count, 3);
    EXPECT_EQ(clicks.Senders.back(), button);
}

TEST_F(TButtonTest, EnterClicksTheDefaultButtonAndEscapeTheCancelButton)
{
    auto* ok = NewButton("OK", 10);
    auto* cancel = NewButton("Cancel", 100);
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    TEventCounter okClicks, cancelClicks;
    ok->OnClick = okClicks.Event();
    cancel->OnClick = cancelClicks.Event();
    ShowForm();
    // The focus is put on the edit, so Enter and Escape have to find their buttons through the
    // form and not as keys of a focused button.
    edit->SetFocus();
    Pump();

    PostKey(edit->Handle(), VK_RETURN);
    Pump();
    EXPECT_EQ(okClicks.Count, 1);
    EXPECT_EQ(Form->ModalResult(), mrOk);
    PostKey(edit->Handle(), VK_ESCAPE);
    Pump();
    EXPECT_EQ(cancelClicks.Count, 1);
    // The later click replaces the mrOk that Enter had left in ModalResult.
    EXPECT_EQ(Form->ModalResult(), mrCancel);

    // With the focus on a button, Enter clicks that button.
    cancel->SetFocus();
    Pump();
    PostKey(cancel->Handle(), VK_RETURN);
    Pump();
    // Enter goes to the focused Cancel button although OK is the default: its count rises to 2
    // while OK stays at 1.
    EXPECT_EQ(cancelClicks.Count, 2);
    EXPECT_EQ(okClicks.Count, 1);
}

TEST_F(TButtonTest, TheDefaultLookFollowsTheFocus)
{
    auto* ok = NewButton("OK", 10);
    auto* other = NewButton("Other", 100);
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    ok->SetDefault(true);
    ShowForm();
    // The kind of button is kept in the low style bits as a number, so it is masked out and
    // compared whole, not tested bit by bit.
    auto type = [](TButton* b) { return GetWindowLongA(b->Handle(), GWL_STYLE) & BS_TYPEMASK; };
    EXPECT_EQ(type(ok), BS_DEFPUSHBUTTON);
    EXPECT_EQ(type(other), BS_PUSHBUTTON);

    // A focused button takes over the default look, so that the screen shows which one Enter will
    // click. The edit is no button, so the look goes back to OK when it gets the focus.
    other->SetFocus();
    Pump();
    EXPECT_EQ(type(ok), BS_PUSHBUTTON);
    EXPECT_EQ(type(other), BS_DEFPUSHBUTTON);
    edit->SetFocus();
    Pump();
    EXPECT_EQ(type(ok), BS_DEFPUSHBUTTON);
    EXPECT_EQ(type(other), BS_PUSHBUTTON);
}

TEST_F(TButtonTest, AccessKeyClicksTheButton)
{
    auto* about = NewButton("&About", 10);
    auto* edit = new TEdit(Form);
    edit->SetParent(Form);
    TEventCounter clicks;
    about->OnClick = clicks.Event();
    ShowForm();
    edit->SetFocus();
    Pump();
    PostSysChar(edit->Handle(), 'a');  // Alt+A
    Pump();
    EXPECT_EQ(clicks.Count, 1);
    // No caption marks "b" as an access key, so the count has to stay at 1.
    PostSysChar(edit->Handle(), 'b');
    Pump();
    EXPECT_EQ(clicks.Count, 1);
}

// Escape pressed while a modal form runs: its Cancel button ends it with mrCancel.
class TModalCloser {
public:
    // The timer procedure has no parameter for an object, so the closer in use is found through
    // this pointer. The test must set it before the timer can fire.
    static TModalCloser* Current;
    WORD Key = 0;
    TButton* ToClick = nullptr;
    static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD)
    {
        // SetTimer repeats, so the timer is stopped first and each one acts a single time.
        KillTimer(nullptr, id);
        // With a button given, it is clicked; otherwise the key goes to the control that has the
        // focus at that moment.
        if (Current->ToClick)
            PostMessageA(Current->ToClick->Handle(), BM_CLICK, 0, 0);
        else
            PostKey(GetFocus(), Current->Key);
    }
};
TModalCloser* TModalCloser::Current = nullptr;

TEST_F(TButtonTest, ModalFormEndsByEscapeOnItsCancelButton)
{
    auto* ok = NewButton("OK", 10);
    auto* cancel = NewButton("Cancel", 100);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    TModalCloser closer;
    TModalCloser::Current = &closer;

    closer.Key = VK_ESCAPE;
    // ShowModal does not return until the form is closed, so the key has to come from a timer that
    // fires inside its message loop.
    SetTimer(nullptr, 0, 150, &TModalCloser::Fire);
    EXPECT_EQ(Form->ShowModal(), mrCancel);
    EXPECT_FALSE(Form->Visible());

    closer.Key = VK_RETURN;
    SetTimer(nullptr, 0, 150, &TModalCloser::Fire);
    // The same form runs a second time; the mrCancel left by the first run must be cleared at the
    // start, or it would end at once with the wrong result.
    EXPECT_EQ(Form->ShowModal(), mrOk);
}

}  // namespace
