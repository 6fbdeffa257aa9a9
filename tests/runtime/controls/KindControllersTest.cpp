// Each Kind controller's conversions between its value and what its control shows, in both
// directions, at the bounds and without a value (the blank answers), without windows.

#include <gtest/gtest.h>

#include <memory>

#include "tests/runtime/controls/ControlsTestValues.h"
#include "classlib/core/Conversions.h"
#include "classlib/core/List.h"
#include "runtime/controls/CheckControllers.h"
#include "runtime/controls/EditControllers.h"
#include "runtime/controls/ListBoxControllers.h"
#include "runtime/controls/TrackBarControllers.h"
#include "runtime/controls/UnitsControllers.h"

using namespace controls_test;

namespace {

// Builds values of the various classes, links controllers to them and checks the controllers
// through their getters and setters alone, with no control attached. Data runs both ways: a value
// set from code must come out as text, position, item index or checked state, and a setter on the
// controller must end up in the value or be refused and leave it as it was. The fixture makes both
// sides from one value helper, whose module every controller is constructed with. A controller
// made without a value has to give its kind's blank answers, which differ between kinds. The
// magnitude tests add a second controller, a units list, whose chosen unit scales the number
// shown, so the two must be linked before a number can be shown or judged.
class KindControllersTest : public ::testing::Test {
protected:
    // The value goes in through SetValue, so the controller's own class check applies: a value of
    // the wrong class leaves the new controller without one. Called with no argument, this gives a
    // controller in its blank state.
    template <class C>
    C* Controller(TScrValue* value = nullptr)
    {
        auto* controller = new C(FModule);
        controller->SetValue(value);
        return controller;
    }
    template <class V>
    V* Make(const std::string& name)
    {
        return FValues.Make<V>(name);
    }
    TScrVInteger* MakeInteger(const std::string& name, int min, int max, int content)
    {
        return FValues.MakeInteger(name, min, max, content);
    }
    TScrVIndex* MakeIndex(const std::string& name, std::initializer_list<const char*> captions, int index)
    {
        return FValues.MakeIndex(name, captions, index);
    }

    // Must be declared before FModule: members are initialised in order of declaration, and
    // FModule's initialiser calls into FValues.
    TTestValues FValues;
    TComponent* FModule = FValues.Module();
};

// ------------------------------------------------------------------------------- edits

TEST_F(KindControllersTest, EditIntegerJudgesTextsByTheValuesBounds)
{
    auto* value = MakeInteger("Interval", 1, 60, 10);
    auto* edit = Controller<TScrEditIntegerController>(value);
    struct Case {
        const char* Text;
        bool Valid;
    };
    // Both bounds count as inside, so 1 and 60 pass while 0 and 61 fail. Leading zeros are
    // harmless, and the dollar form is accepted; read as hexadecimal it is 16, still within 1 to
    // 60.
    for (const Case& c : {Case{"0", false}, Case{"1", true}, Case{"60", true}, Case{"61", false}, Case{"", false},
                          Case{"abc", false}, Case{"007", true}, Case{"$10", true}})
        EXPECT_EQ(edit->IsTextValid(c.Text), c.Valid) << '"' << c.Text << '"';
    EXPECT_EQ(edit->GetText(), "10");
    edit->SetText("42");
    EXPECT_EQ(value->GetValue(), 42);
    edit->SetText("abc");  // refused: the value stays
    EXPECT_EQ(value->GetValue(), 42);
    int min = 0, max = 0, position = 0;
    // The limits come from the value's range and the position from its present number, 42, which
    // the refused text above did not disturb. Asserted, because the three variables mean nothing
    // when the answer is false.
    ASSERT_TRUE(edit->GetUpDown(min, max, position));
    EXPECT_EQ(min, 1);
    EXPECT_EQ(max, 60);
    EXPECT_EQ(position, 42);

    // Taking the value away also takes the bounds away, so even "10", which lay inside them, is no
    // longer valid.
    edit->SetValue(nullptr);
    EXPECT_EQ(edit->GetText(), "");
    EXPECT_FALSE(edit->IsTextValid("10"));
    EXPECT_FALSE(edit->GetUpDown(min, max, position));
}

TEST_F(KindControllersTest, EditKindsAcceptOnlyTheirValueClass)
{
    auto* integer = MakeInteger("Interval", 1, 60, 10);
    auto* text = Make<TScrVString>("Greeting");
    auto* edit = Controller<TScrEditStringController>(text);
    edit->SetValue(integer);  // refused without a word; the link stays
    EXPECT_EQ(edit->Value(), text);
    // Same refusal, but this controller had no earlier value to keep, so its link is still null.
    auto* number = Controller<TScrEditIntegerController>(text);
    EXPECT_EQ(number->Value(), nullptr);
    auto* check = Controller<TScrCheckBoxBooleanController>(Make<TScrVSysMute>("Mute"));
    EXPECT_NE(check->Value(), nullptr);  // every boolean, the system ones included
    auto* radio = Controller<TScrRadioButtonBooleanController>(Make<TScrVSysMute>("Mute2"));
    EXPECT_EQ(radio->Value(), nullptr);  // only the published boolean
}

TEST_F(KindControllersTest, EditStringTakesEveryText)
{
    auto* value = Make<TScrVString>("Greeting");
    // Setting the default is enough for the value to read as "Hello"; no SetValue is needed. The
    // other tests rely on this to give their values a starting content.
    value->SetDef("Hello");
    auto* edit = Controller<TScrEditStringController>(value);
    EXPECT_EQ(edit->GetText(), "Hello");
    for (const char* text : {"", " ", "any text at all", "0"}) EXPECT_TRUE(edit->IsTextValid(text));
    // An empty text is stored as an empty string here, whereas the integer edit judges it invalid.
    edit->SetText("");
    EXPECT_EQ(value->GetValue(), "");
    int min = 0, max = 0, position = 0;
    // A string has no numeric range, so there is nothing for an up-down to step through.
    EXPECT_FALSE(edit->GetUpDown(min, max, position));
}

TEST_F(KindControllersTest, EditDoubleUsesTheDecimalSeparatorAndTheRange)
{
    auto* value = Make<TScrVDouble>("Fraction");
    auto* range = value->GetRanges()->Add();
    range->SetMin(0.0);
    range->SetMax(1.0);
    value->SetDef(0.5);
    auto* edit = Controller<TScrEditDoubleController>(value);
    // Asked for at run time, so that the expected texts hold whether the separator in force is a
    // point or a comma.
    const std::string sep(1, DecimalSeparator());
    EXPECT_EQ(edit->GetText(), "0" + sep + "5");
    EXPECT_TRUE(edit->IsTextValid("0" + sep + "5"));
    // 1.5 lies above the maximum of 1.0; the bound itself is valid below and needs no separator.
    EXPECT_FALSE(edit->IsTextValid("1" + sep + "5"));
    EXPECT_TRUE(edit->IsTextValid("1"));
    // Some number parsers accept this word, and a NaN compares false with both bounds, so a check
    // that merely looks for "too small" or "too large" would let it through.
    EXPECT_FALSE(edit->IsTextValid("NAN"));
    edit->SetText("0" + sep + "25");
    EXPECT_DOUBLE_EQ(value->GetValue(), 0.25);
    // A number set from code is not held to the range: 10 is above the maximum of 1.0 and is still
    // shown. Being whole, it is written without a separator.
    value->SetValue(10.0);
    EXPECT_EQ(edit->GetText(), "10");
}

TEST_F(KindControllersTest, EditColorShowsAndSetsOneChannel)
{
    auto* value = Make<TScrVColor>("Back");
    value->SetDef(RGBColor(86, 52, 18));
    auto* edit = Controller<TScrEditColorController>(value);
    // Red sits in the lowest 8 bits, green in the next 8 and blue above them, so a shift of 8
    // picks the 52 out of (86, 52, 18).
    edit->SetBitShift(8);
    EXPECT_EQ(edit->GetText(), "52");
    // Writing a channel must replace just its own 8 bits: green goes from 52 to 255 while 86 and
    // 18 stay.
    edit->SetText("255");
    EXPECT_EQ(value->GetValue(), RGBColor(86, 255, 18));
    // The limits of a channel are 0 and 255, the numbers that fit in its 8 bits. One more would
    // spill into the next channel.
    EXPECT_FALSE(edit->IsTextValid("256"));
    EXPECT_FALSE(edit->IsTextValid("-1"));
    EXPECT_TRUE(edit->IsTextValid("0"));
    int min = 0, max = 0, position = 0;
    ASSERT_TRUE(edit->GetUpDown(min, max, position));
    EXPECT_EQ(position, 255);
    // A shift beyond the colour's 32 bits is refused; the channel stays green.
    edit->SetBitShift(32);
    edit->SetBitShift(-8);
    EXPECT_EQ(edit->BitShift(), 8);

    // Unlike the integer edit, a colour edit without a value still judges texts and still answers
    // GetUpDown: the limits of a channel are known without a value. The position is then a fixed
    // 128, while the text is blank.
    edit->SetValue(nullptr);
    EXPECT_TRUE(edit->IsTextValid("100"));
    EXPECT_EQ(edit->GetText(), "");
    ASSERT_TRUE(edit->GetUpDown(min, max, position));
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 255);
    EXPECT_EQ(position, 128);
}

TEST_F(KindControllersTest, ColorControllersOfferRedGreenAndBlue)
{
    auto* value = Make<TScrVColor>("Back");
    auto* edit = Controller<TScrEditColorController>();
    TList list;
    // A value of another class adds nothing and leaves the list usable, so the same list can take
    // the colour's entries next.
    edit->EnumControllersOfValue(FModule, MakeInteger("NotAColour", 0, 1, 0), &list);
    EXPECT_EQ(list.Count(), 0);
    edit->EnumControllersOfValue(FModule, value, &list);
    ASSERT_EQ(list.Count(), 3);
    const char* names[] = {"Red", "Green", "Blue"};
    for (int i = 0; i < 3; ++i) {
        // The list holds plain pointers, so this cast is right only because the enumerating
        // controller adds controllers of its own class.
        auto* copy = static_cast<TScrEditColorController*>(list.Items(i));
        // The entries come in the order of the bits: shifts 0, 8 and 16 for red, green and blue.
        EXPECT_EQ(copy->BitShift(), 8 * i);
        EXPECT_EQ(copy->ColorName(), names[i]);
        EXPECT_EQ(copy->Value(), value);
        // The title is the path to the value followed by the channel's name, which tells the three
        // entries of one colour apart.
        EXPECT_EQ(copy->GetTitle(), std::string("TestSettings->Back->") + names[i]);
    }
    auto* bar = Controller<TScrTrackBarColorController>();
    TList bars;
    bar->EnumControllersOfValue(FModule, value, &bars);
    ASSERT_EQ(bars.Count(), 3);
    EXPECT_EQ(static_cast<TScrTrackBarColorController*>(bars.Items(2))->BitShift(), 16);
    auto* assigned = Controller<TScrTrackBarColorController>();
    // Assign has to carry over the shift and the name together; with just one of them the
    // controller would be titled after a channel other than the one it edits.
    assigned->Assign(static_cast<TScrTrackBarColorController*>(bars.Items(1)));
    EXPECT_EQ(assigned->BitShift(), 8);
    EXPECT_EQ(assigned->ColorName(), "Green");
}

// --------------------------------------------------------------------------- magnitudes

class MagnitudeControllerTest : public KindControllersTest {
protected:
    // The password delay's shape: seconds 0..60, minutes 61..3600.
    TScrVInteger* Delay(int seconds)
    {
        auto* value = Make<TScrVInteger>("Delay");
        // The two ranges adjoin without overlapping, so together they allow every number of
        // seconds from 0 to 3600.
        AddIntegerRange(value->GetRanges(), "seconds", 0, 60, 15);
        AddIntegerRange(value->GetRanges(), "minutes", 61, 3600, 120);
        value->SetDef(seconds);
        return value;
    }
    // Links a fresh pair, with the value in place before the units controller is attached. The
    // link is made from the units side, and the magnitude controller learns of it there. A second
    // call overwrites both pointers without freeing the earlier controllers, so a test that loops
    // frees them itself.
    void Pair(TScrValue* value)
    {
        Magnitude = Controller<TScrEditIntegerMagnitudeController>(value);
        Units = Controller<TScrListBoxTwoUnitsController>();
        Units->SetMagnitudeController(Magnitude);
    }
    // Null until Pair has run; tests that use these two call it first.
    TScrEditIntegerMagnitudeController* Magnitude = nullptr;
    TScrListBoxTwoUnitsController* Units = nullptr;
};

TEST_F(MagnitudeControllerTest, TheUnitIsChosenOnceFromTheFirstNumber)
{
    struct Case {
        int Seconds;
        int Unit;
        const char* Text;
    };
    // Minutes are chosen from 60 seconds upwards, although 60 still belongs to the "seconds"
    // range. The number shown is a whole division: 90 / 60 gives 1 and the remaining 30 seconds
    // are not shown, while 300 / 60 gives 5.
    for (const Case& c : {Case{59, 0, "59"}, Case{60, 1, "1"}, Case{90, 1, "1"}, Case{300, 1, "5"}, Case{0, 0, "0"}}) {
        SCOPED_TRACE(c.Seconds);
        auto* value = Delay(c.Seconds);
        Pair(value);
        EXPECT_EQ(Units->GetItemIndex(), c.Unit);
        EXPECT_EQ(Magnitude->GetText(), c.Text);
        // 90 seconds shown as "1" would become 60 if the shown number were written back, so
        // displaying must leave the value alone.
        EXPECT_EQ(value->GetValue(), c.Seconds);  // showing never writes
        // 5 seconds would make a new pair choose seconds. This pair keeps its first choice, or the
        // unit would jump while a user is changing the number.
        value->SetValue(5);                       // the unit stays
        EXPECT_EQ(Units->GetItemIndex(), c.Unit);
        // Both controllers go before the value they work on, so neither is left linked to a freed
        // one. The next round then starts with a pair that has not chosen its unit yet.
        Units->Free();
        Magnitude->Free();
        value->Free();
    }
}

TEST_F(MagnitudeControllerTest, TypedNumbersAreJudgedAndStoredInTheUnit)
{
    auto* value = Delay(300);
    Pair(value);
    // The table below is written for minutes, so the test stops here if another unit was chosen.
    ASSERT_EQ(Units->GetValueMultiplier(), 60);
    struct Case {
        const char* Text;
        bool Valid;
    };
    // A number is judged after multiplying it by the unit: 60 minutes are 3600 seconds, the upper
    // bound, and 61 are 3660, beyond it. 71582789 * 60 is 4294967340, which is 2^32 + 44, so a
    // 32-bit product would land at 44 and pass as valid.
    for (const Case& c : {Case{"0", true}, Case{"60", true}, Case{"61", false}, Case{"-1", false},
                          Case{"71582789", false}, Case{"", false}, Case{"x", false}})
        EXPECT_EQ(Magnitude->IsTextValid(c.Text), c.Valid) << c.Text;
    Magnitude->SetText("2");
    EXPECT_EQ(value->GetValue(), 120);
    Magnitude->SetText("71582789");  // would wrap to 44 seconds in 32 bits
    EXPECT_EQ(value->GetValue(), 120);
    int min = 0, max = 0, position = 0;
    // The limits are given in the unit as well: 0 / 60 is 0, 3600 / 60 is 60, and the stored 120
    // seconds are position 2.
    ASSERT_TRUE(Magnitude->GetUpDown(min, max, position));
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 60);
    EXPECT_EQ(position, 2);

    Units->SetItemIndex(0);  // seconds (no edit linked: nothing is rewritten)
    EXPECT_EQ(Units->GetValueMultiplier(), 1);
    // With a multiplier of 1 the same bounds apply directly to the typed number, so 3600 is now
    // the largest valid text instead of 60.
    EXPECT_TRUE(Magnitude->IsTextValid("3600"));
    EXPECT_FALSE(Magnitude->IsTextValid("3601"));
    // An index outside the two units is ignored on either side, and the current unit stays.
    Units->SetItemIndex(5);  // no such unit
    Units->SetItemIndex(-1);
    EXPECT_EQ(Units->GetItemIndex(), 0);
}

TEST_F(MagnitudeControllerTest, WithoutValueOrUnitsNothingIsShownOrValid)
{
    auto* value = Delay(300);
    // This controller has a value but no units controller. It cannot tell which unit a number is
    // in, so it shows and accepts nothing; GetInteger reads the value directly and still answers
    // 300.
    auto* alone = Controller<TScrEditIntegerMagnitudeController>(value);
    EXPECT_EQ(alone->GetText(), "");
    EXPECT_FALSE(alone->IsTextValid("5"));
    int min = 0, max = 0, position = 0;
    EXPECT_FALSE(alone->GetUpDown(min, max, position));
    EXPECT_EQ(alone->GetInteger(), 300);

    Pair(nullptr);
    // -1 means "no number" here; 0 would not do, since it is a valid delay.
    EXPECT_EQ(Magnitude->GetInteger(), -1);
    EXPECT_EQ(Units->GetItemIndex(), -1);
    EXPECT_EQ(Magnitude->GetText(), "");
    // The two captions are there even though no value supplies any ranges. An index past them
    // gives an empty string.
    EXPECT_EQ(Units->GetNumRanges(), 2);
    EXPECT_EQ(Units->GetRangeString(0), "seconds");
    EXPECT_EQ(Units->GetRangeString(1), "minutes");
    EXPECT_EQ(Units->GetRangeString(2), "");
    Units->SetValue(value);  // a units box has no value
    EXPECT_EQ(Units->Value(), nullptr);
}

TEST_F(MagnitudeControllerTest, TheLargeUnitIsAtLeastOneAndTheLinkBreaksBothWays)
{
    auto* value = Delay(300);
    Pair(value);
    // The shown number is divided by this unit, so zero must never be stored. Zero and negative
    // sizes are ignored and 60 stays.
    Units->SetUnits10Value(0);
    Units->SetUnits10Value(-60);
    EXPECT_EQ(Units->Units10Value(), 60);
    // A new size takes effect at once on the linked number: 300 / 30 is 10.
    Units->SetUnits10Value(30);
    EXPECT_EQ(Magnitude->GetText(), "10");
    EXPECT_EQ(Magnitude->UnitsController(), Units);
    // Freeing the units controller must clear the pointer held by the other side, or the next
    // GetText would reach through a dead object. Without a unit the text is blank again.
    Units->Free();
    EXPECT_EQ(Magnitude->UnitsController(), nullptr);
    EXPECT_EQ(Magnitude->GetText(), "");
    auto* units = Controller<TScrListBoxTwoUnitsController>();
    units->SetMagnitudeController(Magnitude);
    // The opposite order: now the magnitude controller goes first, and the units controller has to
    // drop its pointer.
    Magnitude->Free();
    EXPECT_EQ(units->MagnitudeController(), nullptr);
}

// -------------------------------------------------------------------------- track bars

TEST_F(KindControllersTest, TrackBarKindsWithoutValueGiveTheirBlankAnswers)
{
    struct Case {
        TScrTrackBarController* Controller;
        int Min, Max, Position;
    };
    // The blank limits and positions are fixed per kind and not derived from one another: an index
    // bar reads 0 to 10 at 3, a colour bar 0 to 255 at 80.
    const Case cases[] = {
        {Controller<TScrTrackBarIntegerController>(), 0, 100, 10},
        {Controller<TScrTrackBarDoubleController>(), 0, 100, 10},
        {Controller<TScrTrackBarIndexController>(), 0, 10, 3},
        {Controller<TScrTrackBarScreenModeController>(), 0, 4, 3},
        {Controller<TScrTrackBarColorController>(), 0, 255, 80},
    };
    for (const Case& c : cases) {
        // Puts the controller's class into a failure message; otherwise a failing number in this
        // loop could belong to any row.
        SCOPED_TRACE(c.Controller->ClassName());
        EXPECT_EQ(c.Controller->GetMin(), c.Min);
        EXPECT_EQ(c.Controller->GetMax(), c.Max);
        EXPECT_EQ(c.Controller->GetPosition(), c.Position);
        c.Controller->SetPosition(7);  // nothing to write to
    }
    auto* real = Controller<TScrTrackBarDoubleController>();
    // Without a range to scale by, the conversions give blank answers too: 0.5 becomes 10, the
    // blank position, rather than a point worked out from the number.
    EXPECT_EQ(real->DtoI(0.5), 10);
    EXPECT_DOUBLE_EQ(real->ItoD(50), 0.1);
}

TEST_F(KindControllersTest, TrackBarIntegerIndexScreenModeAndColour)
{
    auto* speed = MakeInteger("Speed", 1, 21, 10);
    auto* integer = Controller<TScrTrackBarIntegerController>(speed);
    EXPECT_EQ(integer->GetMin(), 1);
    EXPECT_EQ(integer->GetMax(), 21);
    EXPECT_EQ(integer->GetPosition(), 10);
    integer->SetPosition(21);
    EXPECT_EQ(speed->GetValue(), 21);

    auto* choice = MakeIndex("Choice", {"One", "Two", "Three"}, 1);
    auto* index = Controller<TScrTrackBarIndexController>(choice);
    // Positions count from zero, so three captions give a maximum of 2.
    EXPECT_EQ(index->GetMax(), 2);
    EXPECT_EQ(index->GetPosition(), 1);
    index->SetPosition(2);
    EXPECT_EQ(choice->GetIndex(), 2);

    auto* modes = Make<TScrVScreenMode>("Mode");
    modes->SetFor3dfx(true);
    // The first read loads the value's index. It has to happen before SetPosition, or the position
    // set below would be overwritten by it.
    modes->GetIndex();
    auto* mode = Controller<TScrTrackBarScreenModeController>(modes);
    // Four modes are on offer, so the maximum is 3, unlike the blank answer of 4.
    EXPECT_EQ(mode->GetMax(), 3);
    mode->SetPosition(2);
    EXPECT_EQ(modes->GetIndex(), 2);
    EXPECT_EQ(mode->GetPosition(), 2);

    auto* colour = Make<TScrVColor>("Back");
    colour->SetDef(RGBColor(10, 20, 200));
    auto* blue = Controller<TScrTrackBarColorController>(colour);
    blue->SetBitShift(16);
    EXPECT_EQ(blue->GetPosition(), 200);
    blue->SetPosition(10);
    EXPECT_EQ(colour->GetValue(), RGBColor(10, 20, 10));
    // 263 is 0x107. Shifted by 16 without being cut, its ninth bit would land in bit 24, above the
    // three channels, and the colour would no longer equal a plain RGB one.
    blue->SetPosition(256 + 7);  // the low 8 bits
    EXPECT_EQ(colour->GetValue(), RGBColor(10, 20, 7));
}

TEST_F(KindControllersTest, TrackBarDoubleUsesAHundredStepsOverTheRange)
{
    auto* value = Make<TScrVDouble>("Fraction");
    auto* range = value->GetRanges()->Add();
    range->SetMin(0.0);
    range->SetMax(1.0);
    value->SetDef(0.125);
    auto* bar = Controller<TScrTrackBarDoubleController>(value);
    EXPECT_EQ(bar->GetMin(), 0);
    EXPECT_EQ(bar->GetMax(), 100);
    // 0.125 is exact in binary and scales to 12.5, a true half. The expected 13 shows that halves
    // go up; rounding to the even neighbour would give 12.
    EXPECT_EQ(bar->GetPosition(), 13);
    // Writing the position back stores 0 + 13 * 1.0 / 100 = 0.13, not the 0.125 it was read from.
    // A position is therefore coarser than the value, and showing one must not write it.
    bar->SetPosition(13);
    EXPECT_DOUBLE_EQ(value->GetValue(), 0.13);
    bar->SetPosition(100);
    EXPECT_DOUBLE_EQ(value->GetValue(), 1.0);
    EXPECT_EQ(bar->GetPosition(), 100);
    bar->SetPosition(0);
    EXPECT_EQ(bar->GetPosition(), 0);
    // A range without width: no division, the slider at 0.
    range->SetMax(0.0);
    EXPECT_EQ(bar->GetPosition(), 0);
    // With both ends at 0.0 every step has width 0, so position 40 still gives the minimum.
    bar->SetPosition(40);
    EXPECT_DOUBLE_EQ(value->GetValue(), 0.0);
}

// ------------------------------------------------------------------------------- lists

TEST_F(KindControllersTest, ListKindsWithoutValue)
{
    struct Case {
        TScrListBoxController* Controller;
        int Entries;
    };
    // Two kinds have entries without a value: the boolean list with its two captions and the RGB
    // list with its table of 18 colours. The rest take their entries from a value or from added
    // colours.
    const Case cases[] = {
        {Controller<TScrListBoxIntegerController>(), 0},    {Controller<TScrListBoxDoubleController>(), 0},
        {Controller<TScrListBoxBooleanController>(), 2},    {Controller<TScrListBoxStringsController>(), 0},
        {Controller<TScrListBoxIndexController>(), 0},      {Controller<TScrListBoxScreenModeController>(), 0},
        {Controller<TScrListBoxColorController>(), 0},      {Controller<TScrListBoxRGBColorController>(), 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Controller->ClassName());
        EXPECT_EQ(c.Controller->GetNumRanges(), c.Entries);
        // The boolean list is recognised here by its two entries; it answers "?" for an index
        // outside them, the others an empty string. Another kind with two blank entries would need
        // a different test.
        EXPECT_EQ(c.Controller->GetRangeString(-1), c.Controller->GetNumRanges() == 2 ? "?" : "");
        EXPECT_EQ(c.Controller->GetItemIndex(), -1);
        c.Controller->SetItemIndex(1);  // nothing to write to
    }
}

TEST_F(KindControllersTest, ListIntegerOffersTheRangesAndWritesTheirDefaults)
{
    auto* speed = Make<TScrVInteger>("Speed");
    // After the caption come the lowest number, the highest number and the default that choosing
    // the entry writes. Neighbouring ranges share an end on purpose: 7 is in "Slow" and in
    // "Medium".
    AddIntegerRange(speed->GetRanges(), "Slow", 1, 7, 4);
    AddIntegerRange(speed->GetRanges(), "Medium", 7, 14, 11);
    AddIntegerRange(speed->GetRanges(), "Fast", 14, 21, 18);
    speed->SetDef(7);
    auto* list = Controller<TScrListBoxIntegerController>(speed);
    EXPECT_EQ(list->GetNumRanges(), 3);
    EXPECT_EQ(list->GetRangeString(2), "Fast");
    EXPECT_EQ(list->GetRangeString(3), "");
    EXPECT_EQ(list->GetItemIndex(), 1);  // the later range wins
    // Choosing "Fast" writes that range's default, 18, not its lower end, 14.
    list->SetItemIndex(2);
    EXPECT_EQ(speed->GetValue(), 18);
    list->SetItemIndex(3);  // no such entry: nothing
    list->SetItemIndex(-1);
    EXPECT_EQ(speed->GetValue(), 18);
    speed->SetValue(30);  // in no range
    EXPECT_EQ(list->GetItemIndex(), -1);
}

TEST_F(KindControllersTest, ListDoubleBooleanIndexAndStrings)
{
    auto* real = Make<TScrVDouble>("Fraction");
    auto* low = real->GetRanges()->Add();
    low->SetCaption("Low");
    low->SetMin(0.0);
    low->SetMax(0.5);
    low->SetDef(0.25);
    auto* high = real->GetRanges()->Add();
    high->SetCaption("High");
    high->SetMin(0.5);
    high->SetMax(1.0);
    high->SetDef(0.75);
    // 0.1 falls between 0.0 and 0.5, so entry 0 is current although 0.1 is not that range's
    // default of 0.25.
    real->SetDef(0.1);
    auto* reals = Controller<TScrListBoxDoubleController>(real);
    EXPECT_EQ(reals->GetRangeString(1), "High");
    EXPECT_EQ(reals->GetItemIndex(), 0);
    reals->SetItemIndex(1);
    EXPECT_DOUBLE_EQ(real->GetValue(), 0.75);

    auto* flag = Make<TScrVBoolean>("Flag");
    flag->SetDef(true);
    auto* flags = Controller<TScrListBoxBooleanController>(flag);
    EXPECT_EQ(flags->GetRangeString(0), "false");
    EXPECT_EQ(flags->GetRangeString(1), "true");
    EXPECT_EQ(flags->GetRangeString(2), "?");
    EXPECT_EQ(flags->GetItemIndex(), 1);
    flags->SetItemIndex(0);
    EXPECT_FALSE(flag->GetValue());
    // -1 means no selection and must not be written. Taken as a number it is not zero and would
    // turn the flag to true.
    flags->SetItemIndex(-1);
    EXPECT_FALSE(flag->GetValue());

    auto* choice = MakeIndex("Choice", {"One", "Two", "Three"}, 0);
    auto* choices = Controller<TScrListBoxIndexController>(choice);
    EXPECT_EQ(choices->GetNumRanges(), 3);
    EXPECT_EQ(choices->GetRangeString(1), "Two");
    choices->SetItemIndex(2);
    EXPECT_EQ(choice->GetIndex(), 2);
    // Here -1 does go through and clears the choice, unlike in the integer and boolean lists,
    // which ignore it.
    choices->SetItemIndex(-1);
    EXPECT_EQ(choice->GetIndex(), -1);
    EXPECT_EQ(choices->GetItemIndex(), -1);

    auto* names = Make<TScrVStringList>("Names");
    // The second entry contains a comma and a blank, so it shows whether entries are kept whole
    // rather than split at separators.
    names->GetItems()->AddStrings(std::vector<std::string>{"a", "b, c"});
    auto* strings = Controller<TScrListBoxStringsController>(names);
    EXPECT_EQ(strings->GetNumRanges(), 2);
    EXPECT_EQ(strings->GetRangeString(1), "b, c");
    EXPECT_EQ(strings->GetRangeString(2), "");
    EXPECT_EQ(strings->GetItemIndex(), -1);
    TStringList replacement;
    replacement.AddStrings(std::vector<std::string>{"x", "y", "z"});
    // The contents are replaced and not added to: "a" and "b, c" are gone afterwards.
    strings->SetContents(&replacement);
    EXPECT_EQ(names->GetItems()->ToVector(), (std::vector<std::string>{"x", "y", "z"}));
}

TEST_F(KindControllersTest, ListScreenModesAndColours)
{
    auto* modes = Make<TScrVScreenMode>("Mode");
    modes->SetFor3dfx(true);
    modes->GetIndex();  // loaded first: a later first read would replace what was chosen
    auto* list = Controller<TScrListBoxScreenModeController>(modes);
    EXPECT_EQ(list->GetNumRanges(), 4);
    EXPECT_EQ(list->GetRangeString(1), "640x480");
    list->SetItemIndex(3);
    EXPECT_EQ(modes->GetIndex(), 3);
    EXPECT_EQ(list->GetItemIndex(), 3);

    auto* colour = Make<TScrVColor>("Back");
    colour->SetDef(RGBColor(192, 192, 192));
    auto* colours = Controller<TScrListBoxRGBColorController>(colour);
    EXPECT_EQ(colours->GetItemIndex(), 15);  // "LtGray", not "Silver"
    EXPECT_EQ(colours->GetRangeString(15), "LtGray");
    colour->SetValue(RGBColor(128, 128, 128));
    EXPECT_EQ(colours->GetItemIndex(), 16);  // "DkGray", not "Gray"
    // This names a system colour rather than a fixed mix of red, green and blue, so it matches no
    // table entry.
    colour->SetValue(clWindow);
    EXPECT_EQ(colours->GetItemIndex(), -1);
    colours->SetItemIndex(9);
    EXPECT_EQ(colour->GetValue(), clRed);
    colours->SetItemIndex(18);  // beyond the table: nothing
    EXPECT_EQ(colour->GetValue(), clRed);
    EXPECT_EQ(colours->GetTitle(), "TestSettings->Back->VGACols");
    auto* own = Controller<TScrListBoxColorController>(colour);
    EXPECT_EQ(own->GetTitle(), "TestSettings->Back->cols");
    // This list starts without entries and offers what is added to it. The value is still red from
    // the choice above, so the new entry is at once the current one.
    own->AddColor(clRed, "Mine");
    EXPECT_EQ(own->GetItemIndex(), 0);
}

// ------------------------------------------------------------- check boxes and radios

TEST_F(KindControllersTest, CheckAndRadioStatesWithAndWithoutValue)
{
    auto* check = Controller<TScrCheckBoxBooleanController>();
    EXPECT_FALSE(check->GetChecked());
    auto* flag = Make<TScrVBoolean>("Flag");
    flag->SetDef(true);
    check->SetValue(flag);
    EXPECT_TRUE(check->GetChecked());
    check->SetChecked(false);  // only with a viewer
    EXPECT_TRUE(flag->GetValue());

    auto* forTrue = Controller<TScrRadioButtonBooleanController>();
    auto* forFalse = Controller<TScrRadioButtonBooleanController>();
    forFalse->SetForTruth(false);
    // Without a value the pair behaves as if the value were false: the button for true is off and
    // the one for false is on.
    EXPECT_FALSE(forTrue->GetChecked());
    EXPECT_TRUE(forFalse->GetChecked());
    forTrue->SetValue(flag);
    forFalse->SetValue(flag);
    EXPECT_TRUE(forTrue->GetChecked());
    EXPECT_FALSE(forFalse->GetChecked());
    EXPECT_EQ(forFalse->GetTitle(), "TestSettings->Flag->False");
    EXPECT_EQ(forTrue->GetTitle(), "TestSettings->Flag->True");

    auto* choice = MakeIndex("Choice", {"One", "Two", "Three"}, 1);
    auto* second = Controller<TScrRadioButtonIndexController>(choice);
    EXPECT_FALSE(second->GetChecked());  // Index -1
    EXPECT_EQ(second->GetTitle(), "TestSettings->Choice->");
    second->SetIndex(1);
    EXPECT_TRUE(second->GetChecked());
    // The index counts from 0 but the title counts from 1, so index 1 reads "Index2".
    EXPECT_EQ(second->GetTitle(), "TestSettings->Choice->Index2");
    second->SetIndex(0);
    EXPECT_EQ(second->GetTitle(), "TestSettings->Choice->Index1");

    TList list;
    // One controller is made for every caption, with indexes from 0 to 2, whatever index the
    // asking controller has itself.
    second->EnumControllersOfValue(FModule, choice, &list);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(static_cast<TScrRadioButtonIndexController*>(list.Items(2))->Index(), 2);
    TList truths;
    // A boolean gives two controllers, true first; the order matters to whoever picks them by
    // position.
    forTrue->EnumControllersOfValue(FModule, flag, &truths);
    ASSERT_EQ(truths.Count(), 2);
    EXPECT_TRUE(static_cast<TScrRadioButtonBooleanController*>(truths.Items(0))->ForTruth());
    EXPECT_FALSE(static_cast<TScrRadioButtonBooleanController*>(truths.Items(1))->ForTruth());
    TList none;
    // An index value is no boolean, so the boolean controller adds nothing for it.
    forTrue->EnumControllersOfValue(FModule, choice, &none);
    EXPECT_EQ(none.Count(), 0);
}

}  // namespace
