// Each bound family in a live window, driven by real input: the user's change reaches the
// value (and only a valid one), a change of the value reaches the control, and the control's
// own push does not come back to it.

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>


#include "classlib/core/FormReader.h"
#include "runtime/controls/ScrCheckBox.h"
#include "runtime/controls/ScrEdit.h"
#include "runtime/controls/ScrListBox.h"
#include "runtime/controls/ScrTrackBar.h"
#include "runtime/controls/UnitsControllers.h"
#include "tests/runtime/controls/ControlsTestValues.h"
#include "tests/classlib/controls/StdControlsTestSupport.h"
#include "tests/support/Screenshots.h"

using namespace controls_test;

namespace {

// Puts bound controls on one live form, connects them through controllers to settings values and
// checks both directions of the binding. Typed text, keys and clicks travel from the window to the
// control, its controller and the value. They arrive as window messages, so their effects are
// awaited with WaitFor. A value set by the program refreshes its control within the call, so most
// of those checks follow at once. A test makes its values in Values, creates controls with Place,
// attaches a controller holding the value, and then shows the form.
class FamiliesWindowTest : public TStdControlsTest {
protected:
    // The form is passed as the owner and also set as the parent, so a test does not delete what
    // it places here. The position is in client pixels of the form.
    template <class T>
    T* Place(int left, int top, int width, int height)
    {
        auto* control = new T(Form);
        control->SetParent(Form);
        control->SetBounds(left, top, width, height);
        return control;
    }
    // The controller belongs to the control it serves. The same name can be used for each one
    // because every control is a separate owner. It gets its value here but is not yet attached:
    // the caller still has to pass it to SetController, and can first set options such as
    // ForTruth, Index or BitShift.
    template <class C>
    C* Embedded(TComponent* control, TScrValue* value)
    {
        auto* controller = new C(control);
        controller->SetName("Controller1");
        controller->SetValue(value);
        return controller;
    }
    // The password delay's pair: a magnitude edit with its up-down and a seconds/minutes box,
    // on a delay of `seconds` (ranges 0..60 and 61..3600).
    struct TDelayPair {
        TScrVInteger* Delay;
        TScrEdit* Edit;
        TScrUpDown* UpDown;
        TScrComboBox* Combo;
    };
    // The default decides the unit shown at the start: 300 lies in 61..3600 and shows as 5
    // minutes, and 90 shows as 1 minute because the rest of the division is dropped.
    TDelayPair DelayPair(int seconds)
    {
        auto* delay = Values.Make<TScrVInteger>("Delay");
        AddIntegerRange(delay->GetRanges(), "seconds", 0, 60, 15);
        AddIntegerRange(delay->GetRanges(), "minutes", 61, 3600, 120);
        delay->SetDef(seconds);
        auto* magnitude = new TScrEditIntegerMagnitudeController(Form);
        magnitude->SetValue(delay);
        auto* units = new TScrListBoxTwoUnitsController(Form);
        // The units controller gets no value of its own. It works on the delay through the
        // magnitude controller, which is how choosing another unit can store a new number of
        // seconds.
        units->SetMagnitudeController(magnitude);

        auto* edit = Place<TScrEdit>(10, 10, 60, 21);
        edit->SetController(magnitude);
        auto* upDown = Place<TScrUpDown>(70, 10, 17, 21);
        // The edit must have its controller by now, because the up-down takes its bounds and
        // position from that controller when the two are associated.
        upDown->MySetAssociate(edit);
        auto* combo = Place<TScrComboBox>(100, 10, 100, 120);
        combo->SetController(units);
        return {delay, edit, upDown, combo};
    }

    // The test framework builds a new fixture object for each test, so no value made here is
    // carried over into the next one.
    TTestValues Values;
};

TEST_F(FamiliesWindowTest, EditTakesOnlyValidTypedNumbersIntoTheValue)
{
    auto* value = Values.MakeInteger("Interval", 1, 60, 10);
    auto* edit = Place<TScrEdit>(10, 10, 80, 21);
    edit->SetController(Embedded<TScrEditIntegerController>(edit, value));
    ShowForm();
    EXPECT_EQ(edit->Text(), "10");

    // The typed text replaces the old one. The value passes through 4, which is valid as well, so
    // the wait is for the final 42.
    TypeText(edit, "42");
    EXPECT_TRUE(WaitFor([&] { return value->GetValue() == 42; }));
    EXPECT_TRUE(edit->Valid());

    TypeText(edit, "61");
    // The wait is on the text, because 61 is above the maximum of 60 and will not show up in the
    // value.
    ASSERT_TRUE(WaitFor([&] { return edit->Text() == "61"; }));
    EXPECT_FALSE(edit->Valid());
    EXPECT_EQ(value->GetValue(), 6);  // "6" on the way to "61" was valid
    EXPECT_EQ(edit->Text(), "61");

    // The leading zeros read as 0, below the minimum of 1, so the value keeps its 6 until the last
    // digit makes the number 7.
    TypeText(edit, "007");
    ASSERT_TRUE(WaitFor([&] { return value->GetValue() == 7; }));
    EXPECT_EQ(edit->Text(), "007");  // the echo of its own push leaves the text as typed

    // A change made by the program, unlike the echo above, does rewrite the text. The old "007"
    // must give way to the new number.
    value->SetValue(33);
    EXPECT_EQ(edit->Text(), "33");
    EXPECT_TRUE(edit->Valid());

    edit->Controller()->Free();  // losing the controller empties the edit
    EXPECT_EQ(edit->Text(), "");
}

// The value going away empties a bound edit; without a value no number is valid, any text is.
TEST_F(FamiliesWindowTest, EditWhoseValueGoesAwayIsEmpty)
{
    auto* greeting = Values.Make<TScrVString>("Greeting");
    greeting->SetDef("Hello");
    auto* text = Place<TScrEdit>(10, 10, 80, 21);
    text->SetController(Embedded<TScrEditStringController>(text, greeting));
    auto* interval = Values.MakeInteger("Interval", 1, 60, 10);
    auto* number = Place<TScrEdit>(10, 40, 80, 21);
    number->SetController(Embedded<TScrEditIntegerController>(number, interval));
    ShowForm();
    ASSERT_EQ(text->Text(), "Hello");
    ASSERT_EQ(number->Text(), "10");

    // Only the values are freed. Their controllers and edits live on and must let go of them, so
    // that no edit goes on showing a number or text that nothing stands behind.
    greeting->Free();
    interval->Free();
    EXPECT_EQ(text->Text(), "");
    EXPECT_TRUE(text->Valid());
    EXPECT_EQ(number->Text(), "");
    EXPECT_FALSE(number->Valid());
}

TEST_F(FamiliesWindowTest, UpDownTakesTheBoundsOfTheEditsControllerAndWritesPlainDigits)
{
    // The number has four digits because a Windows up-down control puts thousands separators into
    // its partner's text unless told not to. A "4,999" or "5,000" in the edit would fail the text
    // checks below.
    auto* value = Values.MakeInteger("Count", 0, 20000, 4999);
    auto* edit = Place<TScrEdit>(10, 10, 80, 21);
    edit->SetController(Embedded<TScrEditIntegerController>(edit, value));
    auto* upDown = Place<TScrUpDown>(90, 10, 17, 21);
    upDown->MySetAssociate(edit);
    EXPECT_EQ(upDown->Min(), 0);
    EXPECT_EQ(upDown->Max(), 20000);
    EXPECT_EQ(edit->Text(), "4999");  // the position written by the up-down went nowhere
    ShowForm();

    RECT r{};
    GetClientRect(upDown->Handle(), &r);
    // The two arrows share the height of the control, so a quarter of the way down hits the upper
    // one and three quarters hits the lower one.
    ClickAt(upDown->Handle(), r.right / 2, r.bottom / 4);  // the upper arrow
    ASSERT_TRUE(WaitFor([&] { return value->GetValue() == 5000; }));
    EXPECT_EQ(edit->Text(), "5000");
    EXPECT_TRUE(edit->Valid());
}

// Every number of the value's range is shown and stepped, beyond what 16 bits hold too: the
// arrows step across 32,767 / 32,768 (and -32,768 / -32,769) and stop at the range's ends.
TEST_F(FamiliesWindowTest, UpDownShowsAndStepsEveryNumberOfTheValuesRange)
{
    auto* value = Values.MakeInteger("Wide", -70000, 70000, 0);
    auto* edit = Place<TScrEdit>(10, 10, 80, 21);
    edit->SetController(Embedded<TScrEditIntegerController>(edit, value));
    auto* upDown = Place<TScrUpDown>(90, 10, 17, 21);
    ShowForm();
    RECT r{};
    GetClientRect(upDown->Handle(), &r);
    // Each row gives the start, the arrow clicked and the number expected. Kept in 16 signed bits,
    // 32768 would turn into -32768. The rows that start at 70000 and -70000 and step outwards must
    // stay where they are and not wrap round to the other end. The last row has to end at 70000,
    // since the check after the loop relies on it.
    const struct {
        int start;
        bool up;
        int stepped;
    } cases[] = {
        {32767, true, 32768},   {32768, false, 32767},   {-32768, false, -32769},
        {70000, true, 70000},   {-70000, false, -70000}, {69999, true, 70000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + (c.up ? " up" : " down"));
        // The value is set before the association, since the up-down reads the number at that
        // moment. The other way round it would start from the number of the previous row.
        value->SetValue(c.start);
        upDown->MySetAssociate(edit);  // takes the bounds and the position
        EXPECT_EQ(upDown->Min(), -70000);
        EXPECT_EQ(upDown->Max(), 70000);
        EXPECT_EQ(upDown->Position(), c.start);
        EXPECT_EQ(edit->Text(), std::to_string(c.start));
        ClickAt(upDown->Handle(), r.right / 2, c.up ? r.bottom / 4 : r.bottom * 3 / 4);
        EXPECT_TRUE(WaitFor([&] { return value->GetValue() == c.stepped && edit->Text() == std::to_string(c.stepped); }))
            << value->GetValue() << " shown as " << edit->Text();
        EXPECT_EQ(upDown->Position(), c.stepped);
    }
    EXPECT_TRUE(testsupport::SaveWindowImage(Form->Handle(), testsupport::ScreenshotPath("updown-wide.bmp")));
    // A new window keeps the number.
    upDown->RecreateWnd();
    // Makes sure that a window exists again after the old one was given up. The 70000 left by the
    // last row must have been carried into it, which a 16-bit position could not do.
    upDown->HandleNeeded();
    EXPECT_EQ(upDown->Position(), 70000);
}

TEST_F(FamiliesWindowTest, PasswordDelayPairKeepsTheShownNumberWhenTheUnitChanges)
{
    auto [delay, edit, upDown, combo] = DelayPair(300);
    ShowForm();
    EXPECT_EQ(edit->Text(), "5");
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Items()->Strings(1), "minutes");
    // The bound is counted in the unit shown: the delay's maximum of 3600 seconds is 60 minutes.
    EXPECT_EQ(upDown->Max(), 60);

    // 2 is valid in both units: 2 seconds lie in 0..60, and 2 minutes are 120 seconds, in
    // 61..3600. The unit can therefore be switched back and forth without the number becoming
    // invalid.
    TypeText(edit, "2");
    ASSERT_TRUE(WaitFor([&] { return delay->GetValue() == 120; }));

    // SendKey names no window, so the box needs the focus before the arrow key can change its
    // entry.
    combo->SetFocus();
    SendKey(VK_UP);  // "seconds"
    ASSERT_TRUE(WaitFor([&] { return combo->ItemIndex() == 0; }));
    // The shown 2 is kept and read in the new unit, so the delay drops from 120 to 2. Keeping the
    // delay instead would have changed the text to 120.
    EXPECT_TRUE(WaitFor([&] { return delay->GetValue() == 2; }));
    EXPECT_EQ(edit->Text(), "2");

    SendKey(VK_DOWN);  // "minutes" again
    EXPECT_TRUE(WaitFor([&] { return delay->GetValue() == 120; }));
    EXPECT_EQ(edit->Text(), "2");

    TypeText(edit, "61");  // 3660 seconds: beyond the delay's range
    ASSERT_TRUE(WaitFor([&] { return edit->Text() == "61"; }));
    EXPECT_FALSE(edit->Valid());
    EXPECT_EQ(delay->GetValue(), 360);  // "6" minutes on the way
}

// 90 seconds show as 1 minute. Neither the up-down writing that number into the edit, nor a
// range change judging it again, nor the focus passing through, nor the dialog's OK makes it
// the user's number: the delay stays 90 seconds until the user types.
class CutMagnitude : public FamiliesWindowTest, public testing::WithParamInterface<TNotifyEditNotifyImmediacy> {};

// The case turns on 90 seconds being one and a half minutes. Writing the shown 1 back would store
// 60 and lose 30 seconds without the user having done anything. The test runs once for each moment
// at which an edit can store its text.
TEST_P(CutMagnitude, IsNotStoredBackUntilTheUserTypes)
{
    auto [delay, edit, upDown, combo] = DelayPair(90);
    edit->SetNotifyImmediacy(GetParam());
    ShowForm();
    EXPECT_EQ(edit->Text(), "1");
    EXPECT_EQ(combo->Items()->Strings(combo->ItemIndex()), "minutes");
    EXPECT_EQ(upDown->Position(), 1);

    // The new range begins just above the old maximum and leaves 90 in the minutes range. The
    // shown number stays the same, but the changed ranges make the edit check it again.
    AddIntegerRange(delay->GetRanges(), "hours", 3601, 7200, 3600);  // judged again
    // Under niOnKillFocus, losing the focus is the moment at which an edit stores its text, so the
    // focus is moved in and out without anything being typed.
    edit->SetFocus();
    Pump();
    combo->SetFocus();
    Pump();
    EXPECT_TRUE(NotifyEditIsDialogOkayImplementation(Form));
    EXPECT_EQ(delay->GetValue(), 90);

    // The typed text equals the one already shown. Comparing texts would find no change, so the
    // edit has to note that the user typed: now 1 minute is meant, and 60 is stored.
    TypeText(edit, "1");
    // No step after the typing moves the focus off the edit, so under niOnKillFocus this call has
    // to get the number stored.
    EXPECT_TRUE(NotifyEditIsDialogOkayImplementation(Form));
    EXPECT_TRUE(WaitFor([&] { return delay->GetValue() == 60; }));
}

// Both ways of storing go through the same steps and must end with the same delays.
INSTANTIATE_TEST_SUITE_P(FamiliesWindowTest, CutMagnitude, testing::Values(niImmediate, niOnKillFocus),
                         [](const testing::TestParamInfo<TNotifyEditNotifyImmediacy>& info) {
                             // The names become part of the test names, where the framework
                             // accepts only letters, digits and underscores and wants no
                             // duplicates.
                             return std::string(info.param == niImmediate ? "Immediate" : "OnKillFocus");
                         });

TEST_F(FamiliesWindowTest, TrackBarFollowsTheValueAndWritesTheUsersMoves)
{
    auto* speed = Values.MakeInteger("Speed", 1, 21, 10);
    auto* bar = Place<TScrTrackBar>(10, 10, 200, 30);
    // The state of an unbound bar is checked first, because the bar has to return to it when its
    // controller is freed.
    EXPECT_EQ(bar->Max(), 100);
    EXPECT_EQ(bar->Position(), 10);
    bar->SetController(Embedded<TScrTrackBarIntegerController>(bar, speed));
    EXPECT_EQ(bar->Min(), 1);
    EXPECT_EQ(bar->Max(), 21);
    EXPECT_EQ(bar->Position(), 10);
    ShowForm();

    bar->SetFocus();
    SendKey(VK_RIGHT);
    EXPECT_TRUE(WaitFor([&] { return speed->GetValue() == 11; }));
    // The End key goes to the bar's maximum. That this stores 21 and not 100 shows that the window
    // itself took over the bounds of the value.
    SendKey(VK_END);
    EXPECT_TRUE(WaitFor([&] { return speed->GetValue() == 21; }));

    speed->SetValue(3);
    EXPECT_EQ(bar->Position(), 3);

    // The bar falls back to its unbound range and position. That position, 10, would be valid for
    // the value too, so the last check would notice if the reset were written back over the 3.
    bar->Controller()->Free();
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), 100);
    EXPECT_EQ(bar->Position(), 10);
    EXPECT_EQ(speed->GetValue(), 3);
}

// A value the program changes moves the slider's thumb, of every kind of track bar, and the
// thumb's move does not come back into the value (a real set between two steps stays).
TEST_F(FamiliesWindowTest, AValueChangedByTheProgramMovesItsSliderAndStaysAsSet)
{
    auto* speed = Values.MakeInteger("Speed", 1, 21, 10);
    auto* fraction = Values.Make<TScrVDouble>("Fraction");
    auto* range = fraction->GetRanges()->Add();
    range->SetMin(0.0);
    range->SetMax(1.0);
    fraction->SetDef(0.5);
    auto* choice = Values.MakeIndex("Choice", {"One", "Two", "Three"}, 0);
    auto* back = Values.Make<TScrVColor>("Back");
    back->SetDef(RGBColor(10, 20, 30));

    auto* speedBar = Place<TScrTrackBar>(10, 10, 200, 30);
    speedBar->SetController(Embedded<TScrTrackBarIntegerController>(speedBar, speed));
    auto* fractionBar = Place<TScrTrackBar>(10, 50, 200, 30);
    fractionBar->SetController(Embedded<TScrTrackBarDoubleController>(fractionBar, fraction));
    auto* choiceBar = Place<TScrTrackBar>(10, 90, 200, 30);
    choiceBar->SetController(Embedded<TScrTrackBarIndexController>(choiceBar, choice));
    auto* greenBar = Place<TScrTrackBar>(10, 130, 200, 30);
    auto* green = Embedded<TScrTrackBarColorController>(greenBar, back);
    // A colour holds red in its lowest byte and green in the next one, so a shift of 8 bits makes
    // this bar stand for green. It is set before the controller is attached, so the bar starts at
    // the right channel.
    green->SetBitShift(8);
    greenBar->SetController(green);
    ShowForm();

    // Asks the window for the thumb's position and not the control object, whose own field could
    // be right while the slider on the screen had not moved.
    const auto thumb = [](TScrTrackBar* bar) { return static_cast<int>(SendMessageA(bar->Handle(), TBM_GETPOS, 0, 0)); };
    // The real value is the sharpest case: 0.333 on a range of 0..1 puts the thumb at 33, and a
    // position written back would turn the value into 0.33. For the colour, 200 is the green part,
    // and red and blue must survive as well.
    const struct {
        const char* what;
        std::function<void()> set;
        TScrTrackBar* bar;
        int position;
        std::function<bool()> stays;
    } cases[] = {
        {"integer", [&] { speed->SetValue(3); }, speedBar, 3, [&] { return speed->GetValue() == 3; }},
        {"real", [&] { fraction->SetValue(0.333); }, fractionBar, 33, [&] { return fraction->GetValue() == 0.333; }},
        {"index", [&] { choice->SetIndex(2); }, choiceBar, 2, [&] { return choice->GetIndex() == 2; }},
        {"colour channel", [&] { back->SetValue(RGBColor(1, 200, 3)); }, greenBar, 200,
         [&] { return back->GetValue() == RGBColor(1, 200, 3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.set();
        // Lets messages caused by the thumb's move be handled before the checks, so that a late
        // write into the value would be seen.
        Pump();
        EXPECT_EQ(thumb(c.bar), c.position);
        EXPECT_TRUE(c.stays());
    }
}

TEST_F(FamiliesWindowTest, ListBoxSelectsTheValuesEntryAndWritesTheUsersChoice)
{
    auto* choice = Values.MakeIndex("Choice", {"One", "Two", "Three"}, 0);
    auto* list = Place<TScrListBox>(10, 10, 120, 80);
    // An entry the list had before it was bound must disappear, since the value's captions replace
    // the whole content.
    list->Items()->Add("stored entry");
    list->SetController(Embedded<TScrListBoxIndexController>(list, choice));
    EXPECT_EQ(list->Items()->ToVector(), (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_EQ(list->ItemIndex(), 0);
    ShowForm();

    const TRect third = list->ItemRect(2);
    ClickAt(list->Handle(), third.left + 5, third.top + 3);
    EXPECT_TRUE(WaitFor([&] { return choice->GetIndex() == 2; }));

    choice->SetIndex(1);
    EXPECT_EQ(list->ItemIndex(), 1);
    // A new caption changes the entries shown, and the selection has to survive that. The index of
    // the value stays 1 throughout.
    choice->GetRanges()->GetItem(0)->SetCaption("First");
    EXPECT_EQ(list->Items()->Strings(0), "First");
    EXPECT_EQ(list->ItemIndex(), 1);

    list->Controller()->Free();
    EXPECT_EQ(list->Items()->Count(), 0);
}

TEST_F(FamiliesWindowTest, StringListBoxStoresTheProgramsEntries)
{
    auto* names = Values.Make<TScrVStringList>("Names");
    names->GetItems()->AddStrings(std::vector<std::string>{"a", "b"});
    auto* list = Place<TScrListBox>(10, 10, 120, 80);
    list->SetController(Embedded<TScrListBoxStringsController>(list, names));
    ShowForm();
    EXPECT_EQ(list->Items()->ToVector(), (std::vector<std::string>{"a", "b"}));
    // A list of strings has no current entry to offer, so nothing is selected. Here the entries
    // themselves are the content of the value.
    EXPECT_EQ(list->ItemIndex(), -1);

    list->Items()->Add("c");  // one entry, outside a bulk update: stored with it
    EXPECT_EQ(names->GetItems()->ToVector(), (std::vector<std::string>{"a", "b", "c"}));

    int changes = 0;
    // A second controller on the same value serves as a listener. Its handler is connected before
    // SetValue, so the count of 1 below also requires that taking the value fires nothing.
    auto* counter = new TScrValueController(Form);
    TEventCounter events;
    counter->OnChange = events.Event();
    counter->SetValue(names);
    // Clearing and adding three entries are four changes. Between BeginUpdate and EndUpdate they
    // are held back and reach the value as one, so listeners do not see a half-filled list.
    list->Items()->BeginUpdate();
    list->Items()->Clear();
    for (const char* item : {"x", "y", "z"}) list->Items()->Add(item);
    list->Items()->EndUpdate();
    changes = events.Count;
    EXPECT_EQ(changes, 1);  // the whole refill, once
    EXPECT_EQ(names->GetItems()->ToVector(), (std::vector<std::string>{"x", "y", "z"}));
}

// The box's scroll bar comes when its entries no longer fit and goes when they fit again; the
// window resizes itself inside the very message that adds or deletes the entry, and the
// change must reach the value all the same: one entry at a time, and refilled in one go.
TEST_F(FamiliesWindowTest, StringListBoxStoresEveryChangeAcrossTheScrollBarsCount)
{
    auto* names = Values.Make<TScrVStringList>("Names");
    auto* list = Place<TScrListBox>(10, 10, 120, 80);
    list->SetController(Embedded<TScrListBoxStringsController>(list, names));
    ShowForm();
    const auto scrollBarShown = [&] { return (GetWindowLongA(list->Handle(), GWL_STYLE) & WS_VSCROLL) != 0; };
    // The whole entries that fit without a scroll bar. It is worked out from the live window
    // because the height of an entry depends on the font.
    const int fits = list->ClientHeight() / list->ItemHeight();
    ASSERT_GT(fits, 1);
    const auto entries = [](int count) {
        std::vector<std::string> result;
        for (int i = 0; i < count; ++i) result.push_back("entry " + std::to_string(i));
        return result;
    };

    // Goes two entries past the limit. If 5 entries fit, the scroll bar comes with the sixth, and
    // both that addition and the one after it must reach the value.
    for (int count = 1; count <= fits + 2; ++count) {
        list->Items()->Add(entries(count).back());
        EXPECT_EQ(names->GetItems()->ToVector(), entries(count)) << "added up to " << count;
    }
    EXPECT_TRUE(scrollBarShown());
    // The counter is both the index of the last entry and the number left after deleting it. With
    // 5 fitting, the list holds 7 entries, so index 6 goes first and 6 remain.
    for (int count = fits + 1; count >= 0; --count) {
        list->Items()->Delete(count);
        EXPECT_EQ(names->GetItems()->ToVector(), entries(count)) << "deleted down to " << count;
    }
    EXPECT_FALSE(scrollBarShown());

    // The sizes cross the limit in both directions, and include the exact fit, which needs no
    // scroll bar, and one entry more, which does.
    for (int count : {1, fits + 3, fits, fits + 1, 1}) {
        list->Items()->BeginUpdate();
        list->Items()->Clear();
        for (const std::string& entry : entries(count)) list->Items()->Add(entry);
        list->Items()->EndUpdate();
        EXPECT_EQ(names->GetItems()->ToVector(), entries(count)) << "refilled with " << count;
        EXPECT_EQ(scrollBarShown(), count > fits) << "refilled with " << count;
    }
}

TEST_F(FamiliesWindowTest, ComboBoxOfColoursSelectsTheLastEntryOfTheColour)
{
    auto* colour = Values.Make<TScrVColor>("Back");
    colour->SetDef(RGBColor(192, 192, 192));
    auto* combo = Place<TScrComboBox>(10, 10, 120, 200);
    combo->SetController(Embedded<TScrListBoxRGBColorController>(combo, colour));
    EXPECT_EQ(combo->Items()->Count(), 18);
    EXPECT_EQ(combo->ItemIndex(), 15);
    EXPECT_EQ(combo->Text(), "LtGray");
    ShowForm();

    combo->SetFocus();
    // The key moves on from the selected entry, from 15 to 16. Had an earlier entry of the same
    // colour been selected, the step would have ended on another colour.
    SendKey(VK_DOWN);
    EXPECT_TRUE(WaitFor([&] { return colour->GetValue() == RGBColor(128, 128, 128); }));
    EXPECT_EQ(combo->ItemIndex(), 16);

    // A colour without an entry clears the selection but stays in the value as it was set.
    colour->SetValue(RGBColor(1, 2, 3));  // not in the table
    EXPECT_EQ(combo->ItemIndex(), -1);

    combo->Controller()->Free();
    EXPECT_EQ(combo->Items()->Count(), 0);
    EXPECT_EQ(combo->Text(), "");
}

// A bound combo box is a drop-down list: an editable style, from a form or from code, is
// refused by name, and the box stays a list.
TEST_F(FamiliesWindowTest, ComboBoxRefusesEveryStyleButTheDropDownList)
{
    // Builds a form description as text, so that the style comes in through the form reader, the
    // same way as from a stored form.
    const auto described = [](const char* style) {
        return std::string("object StyleForm: TForm\n  object Units: TScrComboBox\n    Style = ") + style +
               "\n  end\nend\n";
    };
    for (const char* style : {"csDropDown", "csSimple"}) {
        SCOPED_TRACE(style);
        TForm* form = new TForm(nullptr, 0);
        try {
            ReadComponentFromText(form, described(style));
            ADD_FAILURE() << "read without complaint";
        } catch (const EReadError& e) {
            // The message must name the class, the property and the component, so that the faulty
            // place in a form can be found.
            EXPECT_NE(std::string(e.what()).find("TScrComboBox.Style of Units"), std::string::npos) << e.what();
        }
        // The form has no owner, so the test frees it itself, also after the reader has thrown.
        form->Free();
    }
    TForm* form = new TForm(nullptr, 0);
    ReadComponentFromText(form, described("csDropDownList"));
    auto* read = dynamic_cast<TScrComboBox*>(form->FindComponent("Units"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Style(), csDropDownList);
    form->Free();

    auto* combo = Place<TScrComboBox>(10, 10, 100, 120);
    combo->SetName("Units");
    EXPECT_THROW(combo->SetStyle(csDropDown), EPropertyError);
    EXPECT_EQ(combo->Style(), csDropDownList);
    // The two lowest style bits of a combo box hold its kind. The check asks the window and not
    // the property, to see that the refused style did not get through to it.
    EXPECT_EQ(GetWindowLongA(combo->Handle(), GWL_STYLE) & 3, CBS_DROPDOWNLIST);
}

TEST_F(FamiliesWindowTest, CheckBoxFollowsAndWritesItsBoolean)
{
    auto* flag = Values.MakeBoolean("Flag", false);
    auto* check = Place<TScrCheckBox>(10, 10, 120, 17);
    check->SetCaption("Flag");
    TEventCounter clicks;
    check->OnClick = clicks.Event();
    check->SetController(Embedded<TScrCheckBoxBooleanController>(check, flag));
    ShowForm();
    EXPECT_FALSE(check->Checked());

    ClickAt(check->Handle(), 6, 8);
    EXPECT_TRUE(WaitFor([&] { return flag->GetValue(); }));
    EXPECT_TRUE(check->Checked());

    // The user's click has already been counted, so the counter starts again for the change made
    // by the program.
    clicks.Count = 0;
    flag->SetValue(false);  // the mark follows, OnClick runs, nothing goes back
    EXPECT_FALSE(check->Checked());
    EXPECT_EQ(clicks.Count, 1);
    EXPECT_FALSE(flag->GetValue());

    check->Controller()->Free();  // the mark stays
    flag->SetValue(true);
    EXPECT_FALSE(check->Checked());
}

// The system's own boolean settings are booleans too; nothing is saved here, so the
// system's keys stay as they were.
TEST_F(FamiliesWindowTest, CheckBoxFollowsAndWritesASystemBoolean)
{
    // Made directly and not through Make, so it gets no path under the tests' key. Its starting
    // state depends on the machine, which is why the checks compare with the state found and not
    // with a fixed one.
    auto* mute = new TScrVSysMute(Values.Module());
    auto* check = Place<TScrCheckBox>(10, 10, 120, 17);
    check->SetController(Embedded<TScrCheckBoxBooleanController>(check, mute));
    ShowForm();
    const bool muted = mute->GetValue();
    EXPECT_EQ(check->Checked(), muted);

    ClickAt(check->Handle(), 6, 8);
    EXPECT_TRUE(WaitFor([&] { return mute->GetValue() != muted; }));
    EXPECT_EQ(check->Checked(), !muted);

    mute->SetValue(muted);
    EXPECT_EQ(check->Checked(), muted);
}

TEST_F(FamiliesWindowTest, RadioButtonsOfOneValueFormAGroup)
{
    auto* flag = Values.MakeBoolean("Flag", true);
    auto* yes = Place<TScrRadioButton>(10, 10, 100, 17);
    yes->SetCaption("Yes");
    yes->SetController(Embedded<TScrRadioButtonBooleanController>(yes, flag));
    auto* no = Place<TScrRadioButton>(10, 30, 100, 17);
    no->SetCaption("No");
    auto* noController = Embedded<TScrRadioButtonBooleanController>(no, flag);
    // This button stands for false. That is set before the controller is attached, so the first
    // mark is already right.
    noController->SetForTruth(false);
    no->SetController(noController);

    auto* choice = Values.MakeIndex("Choice", {"One", "Two", "Three"}, 0);
    std::vector<TScrRadioButton*> entries;
    for (int i = 0; i < 4; ++i) {
        auto* button = Place<TScrRadioButton>(150, 10 + 20 * i, 100, 17);
        auto* controller = Embedded<TScrRadioButtonIndexController>(button, choice);
        // The value has the indexes 0 to 2, so 5 matches none of them.
        controller->SetIndex(i == 3 ? 5 : i);  // the last stands for no entry of the value
        button->SetController(controller);
        entries.push_back(button);
    }
    ShowForm();
    EXPECT_TRUE(yes->Checked());
    EXPECT_FALSE(no->Checked());
    // Two buttons on the same form are marked at once, one for each value. The group is made by
    // the shared value and not by the shared parent.
    EXPECT_TRUE(entries[0]->Checked());

    ClickAt(no->Handle(), 6, 8);
    EXPECT_TRUE(WaitFor([&] { return !flag->GetValue(); }));
    EXPECT_TRUE(no->Checked());
    EXPECT_FALSE(yes->Checked());

    ClickAt(entries[1]->Handle(), 6, 8);
    EXPECT_TRUE(WaitFor([&] { return choice->GetIndex() == 1; }));
    EXPECT_FALSE(entries[0]->Checked());
    EXPECT_TRUE(entries[1]->Checked());
    EXPECT_FALSE(entries[2]->Checked());

    ClickAt(entries[3]->Handle(), 6, 8);  // Index 5: never written
    Pump();
    EXPECT_EQ(choice->GetIndex(), 1);
    // Index 5 is no valid choice, so the mark has to end up on the button that stands for the
    // unchanged value.
    EXPECT_TRUE(WaitFor([&] { return entries[1]->Checked(); }));

    noController->SetForTruth(true);  // now it stands for false no more
    EXPECT_FALSE(no->Checked());
}

// Changing what a bound radio button stands for fires its controller's OnChange once, and the
// mark follows at once; setting what it already stands for fires nothing.
TEST_F(FamiliesWindowTest, ForTruthAndIndexFireOnChangeOnceAndMoveTheMark)
{
    auto* flag = Values.MakeBoolean("Flag", true);
    auto* choice = Values.MakeIndex("Choice", {"One", "Two", "Three"}, 1);
    auto* truthButton = Place<TScrRadioButton>(10, 10, 100, 17);
    auto* truth = Embedded<TScrRadioButtonBooleanController>(truthButton, flag);
    truthButton->SetController(truth);
    auto* entryButton = Place<TScrRadioButton>(10, 30, 100, 17);
    auto* entry = Embedded<TScrRadioButtonIndexController>(entryButton, choice);
    entryButton->SetController(entry);
    ShowForm();
    // The handlers are connected after the binding, so what happened while it was set up is not
    // counted.
    TEventCounter truthChanges, entryChanges;
    truth->OnChange = truthChanges.Event();
    entry->OnChange = entryChanges.Event();

    // The steps run in order and build on each other: an "again" row repeats the setting of the
    // row before it and so expects a count of 0. The flag stays true and the choice stays 1, so
    // the mark depends only on what the button stands for.
    const struct {
        const char* what;
        std::function<void()> change;
        TEventCounter& changes;
        TScrRadioButton* button;
        int count;
        bool checked;
    } steps[] = {
        {"ForTruth false", [&] { truth->SetForTruth(false); }, truthChanges, truthButton, 1, false},
        {"ForTruth false again", [&] { truth->SetForTruth(false); }, truthChanges, truthButton, 0, false},
        {"ForTruth true", [&] { truth->SetForTruth(true); }, truthChanges, truthButton, 1, true},
        {"Index 1", [&] { entry->SetIndex(1); }, entryChanges, entryButton, 1, true},
        {"Index 1 again", [&] { entry->SetIndex(1); }, entryChanges, entryButton, 0, true},
        {"Index 5", [&] { entry->SetIndex(5); }, entryChanges, entryButton, 1, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.changes.Count = 0;
        step.change();
        Pump();
        EXPECT_EQ(step.changes.Count, step.count);
        EXPECT_EQ(step.button->Checked(), step.checked);
    }
    // The marks came and went, but a button that changes its meaning must not write into the
    // value.
    EXPECT_TRUE(flag->GetValue());
    EXPECT_EQ(choice->GetIndex(), 1);
}

// Only the user's click is a choice: a program that unchecks a bound button sees its
// change stand, without a click, and the value keeps its state (unchecking writes nothing).
TEST_F(FamiliesWindowTest, RadioButtonUncheckedByTheProgramStaysUncheckedWithoutAClick)
{
    auto* flag = Values.MakeBoolean("Flag", true);
    auto* choice = Values.MakeIndex("Choice", {"One", "Two"}, 1);
    auto* yes = Place<TScrRadioButton>(10, 10, 100, 17);
    yes->SetController(Embedded<TScrRadioButtonBooleanController>(yes, flag));
    auto* second = Place<TScrRadioButton>(10, 30, 100, 17);
    auto* secondController = Embedded<TScrRadioButtonIndexController>(second, choice);
    // Matches the index of the value, so this button too starts out checked.
    secondController->SetIndex(1);
    second->SetController(secondController);
    ShowForm();

    for (TScrRadioButton* button : {yes, second}) {
        ASSERT_TRUE(button->Checked());
        TEventCounter clicks;
        button->OnClick = clicks.Event();
        button->SetChecked(false);
        Pump();
        EXPECT_FALSE(button->Checked()) << button->Top();
        // The window is asked as well, since the control and its window could disagree about the
        // mark.
        EXPECT_EQ(SendMessageA(button->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED) << button->Top();
        EXPECT_EQ(clicks.Count, 0) << button->Top();
    }
    EXPECT_TRUE(flag->GetValue());
    EXPECT_EQ(choice->GetIndex(), 1);
}

}  // namespace
