// TNotifyRadioButton: its own checked state, no automatic unchecking, and the parent's notice,
// the click and the state hook in that order, only while the window exists.
#include <string>
#include <vector>

#include "classlib/controls/Panel.h"
#include "runtime/Scrb4_controls.h"
#include "tests/classlib/controls/StdControlsTestSupport.h"

namespace {

using Steps = std::vector<std::string>;

// The parent that hears CM_CHANGED, writing into the same sequence as the buttons.
class TParentProbe : public TPanel {
public:
    using TPanel::TPanel;
    // Null until SetUp fills it in, so a notice that arrives while the panel is being built goes
    // by without being recorded.
    Steps* Log = nullptr;
    void WndProc(TMessage& message) override
    {
        // The message is tested first because LParam is read as a control pointer, which makes
        // sense for CM_CHANGED and not for other messages.
        if (message.Msg == CM_CHANGED && Log)
            Log->push_back("changed " + reinterpret_cast<TControl*>(message.LParam)->Name());
        TPanel::WndProc(message);
    }
};

// Unlike the panel, this probe uses Log without a null test, so NewRadio has to set it before
// anything changes the state.
class TRadioProbe : public TNotifyRadioButton {
public:
    using TNotifyRadioButton::TNotifyRadioButton;
    Steps* Log = nullptr;
    void Clicked(TObject*) { Log->push_back("click " + Name()); }

protected:
    void StateChanged() override
    {
        // Checked() is read inside the hook, so the entry also proves that the new state is
        // already in place when the hook runs.
        Log->push_back("state " + Name() + (Checked() ? " on" : " off"));
        TNotifyRadioButton::StateChanged();
    }
};

class NotifyRadioButtonTest : public TStdControlsTest {
protected:
    void SetUp() override
    {
        TStdControlsTest::SetUp();
        Panel = new TParentProbe(Form);
        Panel->SetParent(Form);
        Panel->SetBounds(10, 10, 300, 120);
        // Attached last, so parenting and sizing the panel leave no entries.
        Panel->Log = &Log;
    }
    TRadioProbe* NewRadio(const std::string& name, int top)
    {
        auto* radio = new TRadioProbe(Form);
        radio->SetName(name);
        radio->SetParent(Panel);
        // The ampersand makes the first letter the accelerator: "First" answers to F and "Second"
        // to S.
        radio->SetCaption("&" + name);
        radio->SetLeft(10);
        radio->SetTop(top);
        radio->Log = &Log;
        radio->OnClick = TNotifyEvent(radio, &TRadioProbe::Clicked);
        return radio;
    }
    // Handle() creates the window if there is none yet, so a test that cares whether one exists
    // has to ask HandleAllocated() before calling this.
    static bool WindowChecked(TWinControl* control)
    {
        return SendMessageA(control->Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }

    TParentProbe* Panel = nullptr;
    Steps Log;
};

TEST_F(NotifyRadioButtonTest, StartsUncheckedWithItsSizeAndStyle)
{
    auto* radio = NewRadio("First", 10);
    EXPECT_EQ(radio->Width(), 113);
    EXPECT_EQ(radio->Height(), 17);
    EXPECT_FALSE(radio->Checked());
    EXPECT_FALSE(radio->TabStop());
    EXPECT_EQ(radio->Alignment(), taRightJustify);
    EXPECT_EQ(radio->ControlStyle(), (TControlStyle{csSetCaption, csDoubleClicks}));
    const LONG style = GetWindowLongA(radio->Handle(), GWL_STYLE);
    // BS_RADIOBUTTON leaves checking to the program, while BS_AUTORADIOBUTTON would let Windows
    // uncheck the other buttons of the group. BS_LEFTTEXT lies outside the type mask and is tested
    // separately.
    EXPECT_EQ(style & BS_TYPEMASK, BS_RADIOBUTTON);
    EXPECT_FALSE(style & BS_LEFTTEXT);

    radio->SetAlignment(taLeftJustify);  // a new window with the caption on the left
    EXPECT_TRUE(GetWindowLongA(radio->Handle(), GWL_STYLE) & BS_LEFTTEXT);
}

TEST_F(NotifyRadioButtonTest, ChangesOfTheStateReportInOrderOnlyWithAWindow)
{
    struct Case {
        const char* name;
        bool window;
        bool from, to;
        Steps steps;
    } const cases[] = {
        {"checked", true, false, true, {"changed First", "click First", "state First on"}},
        {"unchecked", true, true, false, {"state First off"}},
        {"checked again", true, true, true, {}},
        {"checked without a window", false, false, true, {}},
        {"unchecked without a window", false, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh form and panel. The pair keeps the framework's own SetUp and
        // TearDown around the test balanced.
        TearDown();
        SetUp();
        auto* radio = NewRadio("First", 10);
        if (c.window) radio->HandleNeeded();
        radio->SetChecked(c.from);
        // Drops the reports of reaching the start state. For "unchecked", SetChecked(true) has
        // just logged three steps, and what remains to compare is "state First off".
        Log.clear();
        radio->SetChecked(c.to);
        EXPECT_EQ(Log, c.steps);
        EXPECT_EQ(radio->Checked(), c.to);
        EXPECT_EQ(radio->TabStop(), c.to);
        // Must precede the WindowChecked line, which creates the missing window and would turn the
        // answer to true.
        EXPECT_EQ(radio->HandleAllocated(), c.window);
        EXPECT_EQ(WindowChecked(radio), c.to);  // the window shows the state, also one made later
    }
}

TEST_F(NotifyRadioButtonTest, AClickChecksTheButtonAndUnchecksNoOther)
{
    auto* first = NewRadio("First", 10);
    auto* second = NewRadio("Second", 40);
    ShowForm();
    first->SetChecked(true);
    Log.clear();

    ClickAt(second->Handle(), 5, 8);
    EXPECT_TRUE(WaitFor([&] { return second->Checked(); }));
    // Handles whatever is still queued, so that a late or doubled report would show up in the
    // comparison below.
    Pump();
    EXPECT_EQ(Log, (Steps{"changed Second", "click Second", "state Second on"}));
    EXPECT_TRUE(first->Checked());
    EXPECT_TRUE(WindowChecked(first));
    EXPECT_TRUE(WindowChecked(second));
    SaveWindowImage(Form->Handle(), ScreenshotPath("notify-radio-buttons.bmp"));

    // A click on a checked button changes nothing.
    Log.clear();
    // Perform delivers the notification directly to the control, so the result can be checked
    // without waiting.
    second->Perform(CN_COMMAND, MAKEWPARAM(0, BN_CLICKED), 0);
    EXPECT_TRUE(Log.empty());
}

TEST_F(NotifyRadioButtonTest, ItsAcceleratorTakesTheFocus)
{
    auto* first = NewRadio("First", 10);
    auto* second = NewRadio("Second", 40);
    first->SetChecked(true);
    ShowForm();
    first->SetFocus();
    Pump();
    Log.clear();
    // The lower-case letter matches the capital S of "&Second"; a result of 1 means that a control
    // took the key.
    EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, 's'), 1);
    Pump();
    EXPECT_EQ(GetFocus(), second->Handle());
    EXPECT_EQ(Form->Perform(CM_DIALOGCHAR, 'q'), 0);  // no button's key
}

}  // namespace
