// Message sequences, in the style of Wine's own tests: what each control receives, in order,
// compared with a table.
#include <gtest/gtest.h>

#include <functional>

#include "ControlsTestSupport.h"
#include "classlib/controls/Application.h"
#include "classlib/core/ClassBuilder.h"

namespace {

// A horizontal scroll bar: the system SCROLLBAR subclassed, logging what it receives.
class TTestScrollBar : public TWinControl {
public:
    explicit TTestScrollBar(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 80, 16); }
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
    void WndProc(TMessage& message) override
    {
        // Logged before the base handles it, so messages that the handling causes come later in
        // the log. gLog is null outside the logged part of a test, hence the check.
        if (gLog) gLog->Add(Name(), message.Msg);
        TWinControl::WndProc(message);
    }

protected:
    void CreateParams(TCreateParams& params) override
    {
        // The base fills in the parameters first; the subclassing and the extra style then build
        // on them, and the OR keeps the style bits already set.
        TWinControl::CreateParams(params);
        CreateSubClass(params, "SCROLLBAR");
        params.Style |= SBS_HORZ;
    }
};

TClass TTestScrollBar::StaticClass()
{
    // Built on the first call and kept, so every later call returns the same class description.
    static const TClass meta = TClassBuilder<TTestScrollBar, TWinControl>("TTestScrollBar").Build();
    return meta;
}

// Answers reflected notifications with a result of its own.
class TAnsweringRecorder : public TRecorder {
public:
    using TRecorder::TRecorder;
    // Leaves without calling the base for CN_NOTIFY, so nothing can overwrite the 42. The message
    // still shows in the expected sequence, so the recording does not depend on this call reaching
    // TRecorder::Dispatch.
    void Dispatch(TMessage& message) override
    {
        if (message.Msg == CN_NOTIFY) {
            message.Result = 42;
            return;
        }
        TRecorder::Dispatch(message);
    }
};

// Counts calls of a TNotifyEvent, so a test can tell how often a handler ran.
class TCounter : public TObject {
public:
    int Count = 0;
    void Hit(TObject*) { ++Count; }
};

template <class T>
T* Make(TWinControl* parent, const char* name, int left = 0, int top = 0)
{
    // The new control shares its parent's owner; a parent without an owner becomes the owner
    // itself.
    auto* control = new T(parent->Owner() ? parent->Owner() : parent);
    // The name is set before the parent, so messages that come with the parenting are already
    // logged under the right name.
    control->SetName(name);
    // Moves the control but keeps the size its constructor gave it, such as 80 by 16 for the
    // scroll bar.
    control->SetBounds(left, top, control->Width(), control->Height());
    control->SetParent(parent);
    return control;
}

class MessageSequence : public testing::Test {
protected:
    void SetUp() override
    {
        Form = new TRecordingForm(Application, 0);
        Form->SetName("Form");
        Form->SetBounds(60, 60, 300, 200);
        // Set last, so the setting up of the form above stays out of the log.
        gLog = &Log;
    }
    void TearDown() override
    {
        // Logging stops before the form is freed, so the messages of its destruction are not
        // recorded.
        gLog = nullptr;
        Form->Free();
    }

    TRecordingForm* Form;
    TMessageLog Log;
};

}  // namespace

TEST_F(MessageSequence, ParentNotificationsAreReflectedToTheChildAsCN)
{
    auto* parent = Make<TRecorder>(Form, "Parent");
    parent->SetBounds(0, 0, 200, 100);
    auto* button = Make<TTestButton>(parent, "Button");
    auto* scroll = Make<TTestScrollBar>(parent, "Scroll", 0, 40);
    auto* answering = Make<TAnsweringRecorder>(parent, "Answering", 100, 40);
    TCounter clicks;
    button->OnClick = TNotifyEvent(&clicks, &TCounter::Hit);
    Form->Show();
    PumpMessages();
    // Drops what creating and showing the windows logged, so the comparison starts with the
    // messages sent below.
    Log.Clear();

    SendMessageA(button->Handle(), BM_CLICK, 0, 0);  // the system button notifies its parent
    // The last parameter carries the scroll bar's handle, which is how the parent knows which
    // child to reflect to. The next call passes 0, so there is no child, and no CN_VSCROLL is
    // expected although the filter would let it through.
    SendMessageA(parent->Handle(), WM_HSCROLL, SB_LINERIGHT, reinterpret_cast<LPARAM>(scroll->Handle()));
    SendMessageA(parent->Handle(), WM_VSCROLL, SB_LINEDOWN, 0);  // the parent's own scroll bar
    // The first field names the sending window, and the parent picks the child to reflect to by
    // it.
    NMHDR header{answering->Handle(), 0, 0};
    const LRESULT answer = SendMessageA(parent->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));

    const std::vector<TLogEntry> expected = {
        {"Parent", WM_COMMAND}, {"Button", CN_COMMAND},    {"Parent", WM_HSCROLL},
        {"Scroll", CN_HSCROLL}, {"Parent", WM_VSCROLL},    {"Parent", WM_NOTIFY},
        {"Answering", CN_NOTIFY},
    };
    EXPECT_EQ(Log.Only({WM_COMMAND, CN_COMMAND, WM_HSCROLL, CN_HSCROLL, WM_VSCROLL, CN_VSCROLL, WM_NOTIFY, CN_NOTIFY}),
              expected);
    EXPECT_EQ(clicks.Count, 1);
    EXPECT_EQ(answer, 42) << "the child's result is the parent's answer";

    // Painting the button makes it ask its parent for colours, which the button answers.
    Log.Clear();
    InvalidateRect(button->Handle(), nullptr, TRUE);
    // Paints at once instead of waiting for the message loop, so the colour requests are in the
    // log when the next line reads it.
    UpdateWindow(button->Handle());
    const auto colours = Log.Only({WM_CTLCOLORBTN, CN_CTLCOLORBTN});
    // Only a minimum, as the system may ask for colours more than once in a painting. It is an
    // ASSERT because the lines below index the first two entries.
    ASSERT_GE(colours.size(), 2u);
    EXPECT_EQ(colours[0], (TLogEntry{"Parent", WM_CTLCOLORBTN}));
    EXPECT_EQ(colours[1], (TLogEntry{"Button", CN_CTLCOLORBTN}));
}

TEST_F(MessageSequence, FocusMovesReportExitsInsideOutAndEntersOutsideIn)
{
    auto* outer = Make<TRecorder>(Form, "Outer", 0, 0);
    outer->SetBounds(0, 0, 120, 80);
    auto* inner = Make<TRecorder>(outer, "Inner", 10, 10);
    auto* other = Make<TRecorder>(Form, "Other", 150, 0);
    TCounter exits;
    inner->OnExit = TNotifyEvent(&exits, &TCounter::Hit);
    Form->Show();
    Activate(Form);
    inner->SetFocus();
    ASSERT_TRUE(inner->Focused());
    Log.Clear();

    other->SetFocus();
    // The system's two focus messages come first. Then the exits climb from Inner to Outer, the
    // container that is being left too, and the enter for Other comes last.
    const std::vector<TLogEntry> leaving = {
        {"Inner", WM_KILLFOCUS}, {"Other", WM_SETFOCUS}, {"Inner", CM_EXIT}, {"Outer", CM_EXIT}, {"Other", CM_ENTER},
    };
    EXPECT_EQ(Log.Only({WM_SETFOCUS, WM_KILLFOCUS, CM_ENTER, CM_EXIT}), leaving);
    EXPECT_EQ(exits.Count, 1);
    EXPECT_EQ(Form->ActiveControl(), other);

    Log.Clear();
    inner->SetFocus();
    // The same move backwards: Other is left first, then Outer is entered before the Inner it
    // contains. The form holds both ends of the move, so it gets neither an enter nor an exit.
    const std::vector<TLogEntry> entering = {
        {"Other", WM_KILLFOCUS}, {"Inner", WM_SETFOCUS}, {"Other", CM_EXIT}, {"Outer", CM_ENTER}, {"Inner", CM_ENTER},
    };
    EXPECT_EQ(Log.Only({WM_SETFOCUS, WM_KILLFOCUS, CM_ENTER, CM_EXIT}), entering);
}

namespace {

// Keeps the focus while it holds "invalid" text, as an edit that validates its input does.
class TStubbornRecorder : public TRecorder {
public:
    using TRecorder::TRecorder;
    bool Invalid = true;
    void Dispatch(TMessage& message) override
    {
        if (message.Msg == CM_EXIT && Invalid) {
            // The base runs first, so the exit is handled as usual before the focus is pulled
            // back. This happens while the other control's SetFocus call is still under way.
            TRecorder::Dispatch(message);
            SetFocus();
            return;
        }
        TRecorder::Dispatch(message);
    }
};

}  // namespace

TEST_F(MessageSequence, AControlCanTakeTheFocusBackWhenItIsLeft)
{
    auto* stubborn = Make<TStubbornRecorder>(Form, "Stubborn", 0, 0);
    auto* other = Make<TRecorder>(Form, "Other", 100, 0);
    Form->Show();
    Activate(Form);
    stubborn->SetFocus();
    other->SetFocus();
    // No pumping is needed: by the time other->SetFocus() returns, the focus is back and
    // ActiveControl agrees with it.
    EXPECT_TRUE(stubborn->Focused());
    EXPECT_EQ(Form->ActiveControl(), stubborn);

    stubborn->Invalid = false;
    other->SetFocus();
    EXPECT_TRUE(other->Focused());
    EXPECT_EQ(Form->ActiveControl(), other);
}

// Stands outside the fixture because the form destroys itself here, while the fixture's TearDown
// would free its form. The test therefore sets and clears gLog on its own.
TEST(MessageSequenceRelease, CMReleaseArrivesThenTheFormIsDestroyed)
{
    TMessageLog log;
    gLog = &log;
    auto* form = new TRecordingForm(Application, 0);
    form->SetName("Doomed");
    form->Show();
    class TListener : public TComponent {
    public:
        using TComponent::TComponent;
        TComponent* Watched = nullptr;
        bool Gone = false;
        void Notification(TComponent* c, TOperation op) override
        {
            TComponent::Notification(c, op);
            // opRemove for the watched form is the sign that it is being destroyed. The form
            // pointer must not be used after that, so the test waits on this flag.
            if (c == Watched && op == opRemove) Gone = true;
        }
        // Goes into the same log under message number 0, which lets the event's place among the
        // window messages be compared.
        void OnDestroy(TObject*) { gLog->Add("Doomed.OnDestroy", 0); }
    };
    auto* listener = new TListener(nullptr);
    listener->Watched = form;
    // Without this request the listener, which neither owns the form nor is owned by it, would not
    // hear of its removal.
    form->FreeNotification(listener);
    form->OnDestroy = TNotifyEvent(listener, &TListener::OnDestroy);
    // Kept now, since the form can no longer be asked for its handle once it is gone.
    HWND window = form->Handle();
    log.Clear();

    form->Release();
    EXPECT_FALSE(listener->Gone) << "Release only posts";
    EXPECT_TRUE(PumpUntil([&] { return listener->Gone; }));
    EXPECT_FALSE(IsWindow(window));
    // OnDestroy comes before WM_DESTROY, so a handler still finds the form's window in place.
    const std::vector<TLogEntry> expected = {
        {"Doomed", CM_RELEASE}, {"Doomed.OnDestroy", 0}, {"Doomed", WM_DESTROY}, {"Doomed", WM_NCDESTROY}};
    EXPECT_EQ(log.Only({CM_RELEASE, 0, WM_DESTROY, WM_NCDESTROY}), expected);
    // The log is a local variable, so the global pointer has to be cleared before the test
    // returns.
    gLog = nullptr;
    listener->Free();
}

TEST_F(MessageSequence, PropertyChangesAreAnnouncedOnceAndOnlyWhenTheyChange)
{
    auto* control = Make<TRecorder>(Form, "Control");
    auto* child = Make<TRecorder>(control, "Child");
    Form->Show();
    PumpMessages();

    struct TCase {
        const char* What;
        std::function<void()> Change;
        std::vector<TLogEntry> Expected;
    };
    // The order of the rows matters. They act on one control and its state carries over: each
    // "same" row repeats the value set just before it and expects no message at all. The checks
    // after the loop rely on the final state too.
    const TCase cases[] = {
        {"caption", [&] { control->SetCaption("Hello"); }, {{"Control", CM_TEXTCHANGED}}},
        {"same caption", [&] { control->SetCaption("Hello"); }, {}},
        {"colour", [&] { control->SetColor(clRed); },
         {{"Control", CM_COLORCHANGED}, {"Child", CM_PARENTCOLORCHANGED}, {"Child", CM_COLORCHANGED}}},
        {"same colour", [&] { control->SetColor(clRed); }, {}},
        {"font", [&] { control->Font()->SetName("Arial"); },
         {{"Control", CM_FONTCHANGED}, {"Child", CM_PARENTFONTCHANGED}, {"Child", CM_FONTCHANGED}}},
        {"same font", [&] { control->Font()->SetName("Arial"); }, {}},
        {"enabled", [&] { control->SetEnabled(false); }, {{"Control", CM_ENABLEDCHANGED}}},
        {"same enabled", [&] { control->SetEnabled(false); }, {}},
        {"ctl3d", [&] { control->SetCtl3D(false); },
         {{"Control", CM_CTL3DCHANGED}, {"Child", CM_PARENTCTL3DCHANGED}, {"Child", CM_CTL3DCHANGED}}},
        {"visible", [&] { control->SetVisible(false); }, {{"Control", CM_VISIBLECHANGED}, {"Control", CM_SHOWINGCHANGED}}},
        {"same visible", [&] { control->SetVisible(false); }, {}},
    };
    for (const TCase& c : cases) {
        Log.Clear();
        c.Change();
        // Compares only the announcements of property changes; the window messages that a change
        // also causes are ignored.
        EXPECT_EQ(Log.Only({CM_TEXTCHANGED, CM_COLORCHANGED, CM_PARENTCOLORCHANGED, CM_FONTCHANGED, CM_PARENTFONTCHANGED, CM_ENABLEDCHANGED,
                            CM_CTL3DCHANGED, CM_PARENTCTL3DCHANGED, CM_VISIBLECHANGED, CM_SHOWINGCHANGED}),
                  c.Expected)
            << c.What;
    }
    EXPECT_EQ(child->Font()->Name(), "Arial") << "ParentFont follows";
    EXPECT_EQ(child->Color(), clRed) << "ParentColor follows";
    // The last checks ask the system, to show that the changes reached the window and not just the
    // control's fields.
    EXPECT_FALSE(IsWindowEnabled(control->Handle()));
    EXPECT_FALSE(IsWindowVisible(control->Handle()));
    char text[16] = {};
    GetWindowTextA(control->Handle(), text, sizeof text);
    EXPECT_STREQ(text, "Hello");
}

TEST_F(MessageSequence, EnterEscapeTabAndAcceleratorsReachTheFormAsDialogKeys)
{
    auto* edit = Make<TRecorder>(Form, "Edit", 0, 0);
    auto* ok = Make<TTestButton>(Form, "Ok", 0, 40);
    ok->SetCaption("&OK");
    ok->Default = true;
    auto* cancel = Make<TTestButton>(Form, "Cancel", 100, 40);
    cancel->SetCaption("Cancel");
    cancel->Cancel = true;
    TCounter okClicks, cancelClicks;
    ok->OnClick = TNotifyEvent(&okClicks, &TCounter::Hit);
    cancel->OnClick = TNotifyEvent(&cancelClicks, &TCounter::Hit);
    Form->Show();
    Activate(Form);
    edit->SetFocus();
    Log.Clear();

    // Posted, not sent: a sent message goes straight to the window procedure and would skip the
    // message loop, where keys are first offered as dialog keys.
    PostMessageA(edit->Handle(), WM_KEYDOWN, VK_RETURN, 0);
    PumpMessages();
    EXPECT_EQ(okClicks.Count, 1);
    // The form gets the key and passes it to its controls in the order they were made. Ok takes
    // it, so Cancel has no entry, and no WM_KEYDOWN appears although the filter includes it.
    const std::vector<TLogEntry> enter = {
        {"Edit", CN_KEYDOWN}, {"Form", CM_DIALOGKEY}, {"Edit", CM_DIALOGKEY}, {"Ok", CM_DIALOGKEY}};
    EXPECT_EQ(Log.Only({CN_KEYDOWN, CM_DIALOGKEY, WM_KEYDOWN}), enter)
        << "the key is taken before it is dispatched, and the broadcast stops at the button that took it";

    PostMessageA(edit->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    PumpMessages();
    EXPECT_EQ(cancelClicks.Count, 1);

    // The focus is still in the edit, so the character has to find its button through the form.
    PostMessageA(edit->Handle(), WM_CHAR, 'o', 0);
    PumpMessages();
    EXPECT_EQ(okClicks.Count, 2) << "the accelerator of &OK";

    PostMessageA(edit->Handle(), WM_KEYDOWN, VK_TAB, 0);
    PumpMessages();
    EXPECT_TRUE(ok->Focused()) << "Tab goes to the next tab stop";
    EXPECT_EQ(Form->ActiveControl(), ok);
}
