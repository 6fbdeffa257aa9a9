// Integer, real, index and boolean settings with their ranges: change reporting of the ranges,
// bounds and look-ups, the writers, and the stored forms including data other programs left.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "classlib/core/Conversions.h"
#include "tests/runtime/values/ValuesTestSupport.h"

using namespace values_test;

namespace {

// Plain numbers for one range item, shared by the integer, index and real tests so that a case
// table can be written in one line per case.
struct TRange {
    const char* Caption;
    int Min, Max, Def;
};
// Neighbours share their bounds: 7 belongs to Slow and Medium, 14 to Medium and Fast. The look-up
// tests depend on this overlap. The overall bounds are 1 and 21.
const std::vector<TRange> kSpeedRanges = {{"Slow", 1, 7, 4}, {"Medium", 7, 14, 11}, {"Fast", 14, 21, 18}};

// Takes the common base of the integer and index collections, so both kinds can be filled with it.
// Real-valued ranges are filled item by item in the tests.
void AddRanges(TScrVRanges* ranges, const std::vector<TRange>& items)
{
    for (const TRange& r : items)
        AddIntegerRange(ranges, r.Caption, r.Min, r.Max, r.Def);
}

// What another program left under the value's name.
using TStored = std::function<void(const std::string& path)>;
// Leaves the name absent, because each case loop deletes the raw data before it calls the
// function.
TStored Nothing()
{
    return [](const std::string&) {};
}
TStored Dword(DWORD v)
{
    return [v](const std::string& path) { WriteRawDword(path, v); };
}
TStored Text(std::string t)
{
    // The text is captured by copy, as the lambda runs long after the parameter is gone.
    return [t](const std::string& path) { WriteRawString(path, t); };
}

class NumericValues : public TValueFixture {
protected:
    // Number of deliveries, each expected to hold vnRange only.
    int RangeDeliveries()
    {
        // Take empties the log, so each call counts the deliveries since the previous one. Other
        // entries, such as "range(...)", are skipped; rfind at position 0 is a test for the
        // prefix.
        int count = 0;
        for (const std::string& call : FLog.Take())
            if (call.rfind("notify", 0) == 0) {
                EXPECT_EQ(call, "notify(Setting){range}");
                ++count;
            }
        return count;
    }
};

// ------------------------------------------------------------------------------------ ranges

TEST_F(NumericValues, EveryRealEditOfTheRangesRaisesOneRangeNotification)
{
    auto* value = Make<TScrVInteger>();
    AddRanges(value->GetRanges(), kSpeedRanges);
    Watch(value);
    // The pointer follows the item and not its position, so it stays usable while other items are
    // added, moved and deleted.
    TScrVIntegerRange* slow = value->GetRanges()->GetItem(0);

    // These four calls write exactly what kSpeedRanges put into the item.
    slow->SetCaption("Slow");
    slow->SetMin(1);
    slow->SetMax(7);
    slow->SetDef(4);
    EXPECT_EQ(RangeDeliveries(), 0) << "writing what an item holds raises nothing";

    slow->SetCaption("slow");
    EXPECT_EQ(RangeDeliveries(), 1) << "captions compare case-sensitively";
    slow->SetMin(2);
    slow->SetMax(8);
    slow->SetDef(5);
    EXPECT_EQ(RangeDeliveries(), 3);

    value->GetRanges()->Add();
    // The new item at position 3 moves to the front and is deleted there, which leaves the three
    // speed ranges and keeps slow alive for the edits below.
    value->GetRanges()->GetItem(3)->SetIndex(0);
    value->GetRanges()->Delete(0);
    EXPECT_EQ(RangeDeliveries(), 3) << "add, move, delete";

    // Two caption edits and an added item fall inside the bracket, and EndUpdate turns them into a
    // single delivery.
    value->GetRanges()->BeginUpdate();
    slow->SetCaption("A");
    slow->SetCaption("B");
    value->GetRanges()->Add();
    value->GetRanges()->EndUpdate();
    EXPECT_EQ(RangeDeliveries(), 1) << "a collection update bracket reports once";
}

TEST_F(NumericValues, AssigningRangesCopiesTheItemsForIntegersAndIndicesOnly)
{
    // Declared first so that it is destroyed after the collections that name it as their owner.
    TComponent scratchOwner(nullptr);
    TScrVIntegerRanges source(&scratchOwner, {});
    AddRanges(&source, kSpeedRanges);

    auto* integer = Make<TScrVInteger>();
    Watch(integer);
    // Three items are copied under one notification, not one for each item.
    integer->SetRanges(&source);
    ASSERT_EQ(integer->GetRanges()->Count(), 3);
    EXPECT_EQ(integer->GetRanges()->GetItem(2)->Caption(), "Fast");
    EXPECT_EQ(integer->GetRanges()->GetItem(2)->Def(), 18);
    EXPECT_NE(integer->GetRanges()->GetItem(2), source.GetItem(2)) << "copies, not the items themselves";
    EXPECT_EQ(RangeDeliveries(), 1);

    auto* index = Make<TScrVIndex>("Index");
    TScrVIndexRanges indexSource(&scratchOwner, {});
    AddRanges(&indexSource, kSpeedRanges);
    index->SetRanges(&indexSource);
    EXPECT_EQ(index->GetRanges()->Count(), 3);

    auto* real = Make<TScrVDouble>("Real");
    TScrVDoubleRanges doubleSource(&scratchOwner, {});
    doubleSource.Add();
    real->SetRanges(&doubleSource);
    EXPECT_EQ(real->GetRanges()->Count(), 0) << "the real-valued kind's writer does nothing";
}

TEST_F(NumericValues, RealRangeItemsIgnoreNaNAndEqualNumbers)
{
    auto* value = Make<TScrVDouble>();
    TScrVDoubleRange* item = value->GetRanges()->Add();
    Watch(value);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A new real item holds 0, 1 and 0.5, so 0.0 is the minimum it already has. NaN compares
    // unequal to every number, itself included, so a plain inequality test would take it for a
    // change; the setters have to drop it explicitly.
    item->SetMin(0.0);
    item->SetMax(nan);
    item->SetDef(nan);
    EXPECT_EQ(RangeDeliveries(), 0);
    EXPECT_EQ(item->Max(), 1.0);
    item->SetDef(0.25);
    EXPECT_EQ(RangeDeliveries(), 1);
    EXPECT_EQ(item->Def(), 0.25);
}

TEST_F(NumericValues, ItemsStartWithTheirDefaults)
{
    auto* integer = Make<TScrVInteger>();
    TScrVIntegerRange* item = integer->GetRanges()->Add();
    EXPECT_EQ(item->Caption(), "");
    EXPECT_EQ(item->Min(), 0);
    // Together with the minimum of 0, this gives a fresh integer item the same span, 0 to 100,
    // that a value without ranges uses as its bounds.
    EXPECT_EQ(item->Max(), 100);
    EXPECT_EQ(item->Def(), 10);
    TScrVDoubleRange* real = Make<TScrVDouble>("Real")->GetRanges()->Add();
    EXPECT_EQ(real->Min(), 0.0);
    EXPECT_EQ(real->Max(), 1.0);
    EXPECT_EQ(real->Def(), 0.5);
}

// Bounds are the smallest and the largest number found among both ends of the ranges. A reversed
// range therefore still counts properly: 50 to -5 gives -5 and 50. Gaps between ranges play no
// part, and without ranges the bounds are 0 and 100.
TEST_F(NumericValues, BoundsTakeEveryMinAndMaxAndLookupsLetTheLaterRangeWin)
{
    struct Case {
        std::vector<TRange> Ranges;
        int Min, Max;
    };
    const Case cases[] = {
        {{}, 0, 100},
        {kSpeedRanges, 1, 21},
        {{{"a", 1, 5, 3}, {"b", 10, 20, 15}}, 1, 20},
        {{{"reversed", 50, -5, 0}}, -5, 50},
        {{{"x", 30, 40, 35}, {"y", 3, 4, 3}}, 3, 40},
    };
    for (const Case& c : cases) {
        auto* value = new TScrVInteger(FModule);
        AddRanges(value->GetRanges(), c.Ranges);
        EXPECT_EQ(value->GetMin(), c.Min);
        EXPECT_EQ(value->GetMax(), c.Max);
        auto* real = new TScrVDouble(FModule);
        for (const TRange& r : c.Ranges) {
            TScrVDoubleRange* item = real->GetRanges()->Add();
            // Both ends are written over the item's initial 0 and 1, so the bounds come from the
            // case alone.
            item->SetMin(r.Min);
            item->SetMax(r.Max);
        }
        EXPECT_EQ(real->GetMin(), c.Min);
        EXPECT_EQ(real->GetMax(), c.Ranges.empty() ? 100.0 : c.Max);
    }

    auto* speed = Make<TScrVInteger>();
    AddRanges(speed->GetRanges(), kSpeedRanges);
    // 7 lies in Slow and in Medium and gives position 1; 14 lies in Medium and in Fast and gives
    // 2. 0 and 22 lie outside every range and give -1.
    const std::pair<int, int> lookups[] = {{7, 1}, {14, 2}, {10, 1}, {1, 0}, {21, 2}, {0, -1}, {22, -1}};
    for (auto [n, position] : lookups)
        EXPECT_EQ(speed->IndexFromInteger(n), position) << n;
    // The way back from a position yields the item's Def, 11 for Medium, and not one of its
    // bounds.
    EXPECT_EQ(speed->IntegerFromIndex(1), 11);
    speed->GetValue();
    speed->SetValue(14);
    EXPECT_EQ(speed->IndexFromCurrentInteger(), 2);
}

// ---------------------------------------------------------------------------------- integers

TEST_F(NumericValues, IntegerWritersStoreAnyNumberAndRaiseOnlyRealChanges)
{
    auto* value = Make<TScrVInteger>();
    AddRanges(value->GetRanges(), kSpeedRanges);
    // Nothing is stored, so the load takes the initial Def of 0, although 0 lies below the lowest
    // range. Def is not held to the bounds that stored numbers must meet.
    value->GetValue();
    Watch(value);
    value->SetValue(0);
    EXPECT_TRUE(FLog.Take().empty()) << "the content it has";
    // 1000 is far above the overall maximum of 21. The writer takes it, and SaveToRegistry writes
    // it as it is; the bounds matter when a number is loaded.
    value->SetValue(1000);
    EXPECT_EQ(FLog.Take(), (std::vector<std::string>{"change(Setting)", "notify(Setting){change}"}));
    EXPECT_EQ(value->GetValue(), 1000) << "no clamping";
    value->SaveToRegistry();
    EXPECT_EQ(StoredDword(FKey.Path("Setting")), 1000u);
}

// Stored numbers are judged by the overall bounds, not range by range: 7 lies between 1 to 5 and
// 10 to 20 and is accepted, because it is within 1 to 20. The text "12" is stored as the bytes
// 0x31, 0x32, 0. Whatever the fourth byte holds, the number is either at least 12849 or negative,
// so it misses 0 to 100. "12345" takes six bytes and cannot be read as an integer at all.
TEST_F(NumericValues, IntegerStoredFormsFallBackToDefOutsideTheBounds)
{
    struct Case {
        const char* What;
        std::vector<TRange> Ranges;
        int Def;
        TStored Stored;
        int Expected;
    };
    const Case cases[] = {
        {"nothing stored", kSpeedRanges, 10, Nothing(), 10},
        {"above the overall maximum", kSpeedRanges, 10, Dword(25), 10},
        {"below the overall minimum", kSpeedRanges, 10, Dword(0), 10},
        {"on a shared bound", kSpeedRanges, 10, Dword(21), 21},
        {"one range", {{"Range0", 1, 60, 2}}, 2, Dword(60), 60},
        {"in the gap between ranges", {{"a", 1, 5, 3}, {"b", 10, 20, 15}}, 3, Dword(7), 7},
        {"no ranges: 0", {}, 50, Dword(0), 0},
        {"no ranges: 100", {}, 50, Dword(100), 100},
        {"no ranges: 101", {}, 50, Dword(101), 50},
        {"negative", {}, 50, Dword(static_cast<DWORD>(-1)), 50},
        {"a text of three characters (read as its bytes)", {}, 50, Text("12"), 50},
        {"a text too long for four bytes", {}, 50, Text("12345"), 50},
    };
    for (const Case& c : cases) {
        DeleteRaw(FKey.Path("Setting"));
        c.Stored(FKey.Path("Setting"));
        auto* value = new TScrVInteger(FModule);
        // Ranges, name and Def must be in place before GetValue, since that call loads: the name
        // tells it where to read, the ranges what to accept, and Def what to use instead.
        AddRanges(value->GetRanges(), c.Ranges);
        value->SetName("Setting");
        value->SetDef(c.Def);
        EXPECT_EQ(value->GetValue(), c.Expected) << c.What;
        value->Free();
    }
}

TEST_F(NumericValues, DefChangesTheContentOnlyAtDesignTime)
{
    auto* value = Make<TScrVInteger>();
    // Set before the first GetValue, this Def still decides the content, as the load finds nothing
    // stored. The 20 below comes after the load and changes Def alone.
    value->SetDef(9);
    EXPECT_EQ(value->GetValue(), 9);
    value->SetDef(20);
    EXPECT_EQ(value->Def(), 20);
    EXPECT_EQ(value->GetValue(), 9) << "at run time Def is only the default";
    value->SetDesigning(true);
    value->SetDef(12);
    EXPECT_EQ(value->GetValue(), 12);

    auto* index = Make<TScrVIndex>("Index");
    // Loads first, so the 2 seen below comes from the design-time SetDef. There it is used
    // directly as a position, even with no ranges present, whereas a load treats Def as a number
    // to look up in the ranges.
    index->GetIndex();
    index->SetDesigning(true);
    index->SetDef(2);
    EXPECT_EQ(index->GetIndex(), 2) << "the number is given to SetIndex unchanged";
}

// ------------------------------------------------------------------------------------- reals

TEST_F(NumericValues, RealStoredFormsRoundTripAndRejectWhatDoesNotConvertOrFit)
{
    struct Case {
        const char* What;
        TStored Stored;
        double Expected;
    };
    // Inside the bounds -1 to 2 and different from the other expected numbers, so a fallback
    // cannot pass for a successful read.
    const double def = 0.75;
    // The number texts are made by FloatToStr so that they have the form the value reads. The
    // bound itself is accepted, 2.0, while 2.5 is not. DWORD 1 taken as text is a single control
    // character, which converts to no number.
    const Case cases[] = {
        {"nothing stored", Nothing(), def},
        {"a number in range", Text(FloatToStr(0.25)), 0.25},
        {"on the upper bound", Text(FloatToStr(2.0)), 2.0},
        {"above the bounds", Text(FloatToStr(2.5)), def},
        {"not a number", Text("abc"), def},
        {"NaN", Text("NAN"), def},
        {"a DWORD", Dword(1), def},
    };
    for (const Case& c : cases) {
        DeleteRaw(FKey.Path("Setting"));
        c.Stored(FKey.Path("Setting"));
        auto* value = new TScrVDouble(FModule);
        TScrVDoubleRange* range = value->GetRanges()->Add();
        // The bounds are widened past the item's initial 0 to 1 so that 2.0 can be tested as the
        // upper end.
        range->SetMin(-1.0);
        range->SetMax(2.0);
        value->SetName("Setting");
        value->SetDef(def);
        EXPECT_EQ(value->GetValue(), c.Expected) << c.What;
        value->Free();
    }

    auto* value = Make<TScrVDouble>();
    value->GetValue();
    // Within the default bounds 0 to 100. Numbers of up to 15 digits are written as
    // FloatToStr gives them; the others with the digits they need to read back the same.
    for (double x : {0.1, 12.5, 99.999999999, 1.0 / 3.0, 2.0 / 3.0 * 100}) {
        value->SetValue(x);
        value->SaveToRegistry();
        // Skipped for numbers such as 1.0 / 3.0, whose short text reads back as a slightly
        // different double. For those, the comparison after the reload is the check.
        if (StrToFloat(FloatToStr(x)) == x) EXPECT_EQ(StoredString(FKey.Path("Setting")), FloatToStr(x));
        // The reload makes the number come from the stored text; a text that was refused would
        // leave Def here instead of x.
        value->LoadFromRegistry();
        EXPECT_EQ(value->GetValue(), x) << StoredString(FKey.Path("Setting"));
    }
}

TEST_F(NumericValues, RealWritersIgnoreNaNAndTheCurrentNumber)
{
    auto* value = Make<TScrVDouble>();
    value->GetValue();
    Watch(value);
    value->SetValue(std::numeric_limits<double>::quiet_NaN());
    // The content is 0.0 after a load with nothing stored, so this repeats it and must stay silent
    // like the NaN before it.
    value->SetValue(0.0);
    EXPECT_TRUE(FLog.Take().empty());
    EXPECT_EQ(value->GetValue(), 0.0);
    value->SetValue(0.5);
    EXPECT_EQ(FLog.NotifyCount(), 1);
    EXPECT_EQ(value->IndexFromDouble(0.5), -1);
    // The added item spans 0 to 1 by default, so 0.5 now has a range and its position turns from
    // -1 to 0. Going back from position 0 gives the item's Def, 0.3, and not the 0.5 that was
    // looked up.
    value->GetRanges()->Add()->SetDef(0.3);
    EXPECT_EQ(value->IndexFromDouble(0.5), 0);
    EXPECT_EQ(value->DoubleFromIndex(0), 0.3);
}

// ----------------------------------------------------------------------------------- indices

TEST_F(NumericValues, IndexStoredFormsLookTheNumberUpInTheRanges)
{
    struct Case {
        const char* What;
        int Def;
        TStored Stored;
        int Expected;
    };
    const std::vector<TRange> ranges = {{"a", 1, 5, 3}, {"b", 10, 20, 15}};
    // A stored number becomes the position of the range that holds it. If it lies in no range, or
    // the text is no number, Def is looked up the same way: 15 is in b and gives 1, 3 is in a and
    // gives 0, and 7 is in neither and gives -1. The exact word "none" gives -1 without asking
    // Def. The DWORD case has the bytes of "12", which is in b; its Def of 3 would give 0, so a 1
    // proves the text was read.
    const Case cases[] = {
        {"none", 15, Text("none"), -1},
        {"None is not none", 15, Text("None"), 1},
        {"a number in the first range", 15, Text("4"), 0},
        {"a number in the gap", 15, Text("7"), 1},
        {"a number in the gap, Def in no range", 7, Text("7"), -1},
        {"not a number", 3, Text("fast"), 0},
        {"nothing stored", 15, Nothing(), 1},
        {"a DWORD read as its bytes", 3, Dword('1' | ('2' << 8)), 1},
    };
    for (const Case& c : cases) {
        DeleteRaw(FKey.Path("Setting"));
        c.Stored(FKey.Path("Setting"));
        auto* value = new TScrVIndex(FModule);
        AddRanges(value->GetRanges(), ranges);
        value->SetName("Setting");
        // Def is a number here and not a position, and it has to be set before GetIndex loads.
        value->SetDef(c.Def);
        EXPECT_EQ(value->GetIndex(), c.Expected) << c.What;
        value->Free();
    }
}

TEST_F(NumericValues, AnIndexIsStoredAsTheChosenItemsDefAndSurvivesReordering)
{
    auto* value = Make<TScrVIndex>();
    AddRanges(value->GetRanges(), {{"Slow", 1, 7, 4}, {"Fast", 8, 20, 12}});
    value->GetIndex();
    value->SetIndex(1);
    value->SaveToRegistry();
    // The chosen item's Def is stored instead of its position. That is what lets the choice
    // survive the move below: 12 still falls into 8 to 20, wherever that range stands.
    EXPECT_EQ(StoredString(FKey.Path("Setting")), "12");
    // Fast moves from position 1 to 0, so a stored position would now pick the wrong item.
    value->GetRanges()->GetItem(1)->SetIndex(0);
    value->LoadFromRegistry();
    EXPECT_EQ(value->GetIndex(), 0);
    EXPECT_EQ(value->GetRanges()->GetItem(value->GetIndex())->Caption(), "Fast");
    EXPECT_EQ(value->IntegerFromCurrentIndex(), 12);

    value->SetIndex(-1);
    value->SaveToRegistry();
    EXPECT_EQ(StoredString(FKey.Path("Setting")), "none");
    // Another position is set first, so the -1 after the reload has to come from the stored
    // "none".
    value->SetIndex(0);
    value->LoadFromRegistry();
    EXPECT_EQ(value->GetIndex(), -1);
}

TEST_F(NumericValues, IndexWritersStoreAnyPositionUnchecked)
{
    auto* value = Make<TScrVIndex>();
    EXPECT_EQ(value->GetIndex(), -1) << "Def 0 lies in no range";
    Watch(value);
    value->SetIndex(-1);
    EXPECT_TRUE(FLog.Take().empty());
    // There are no ranges here at all, and the position is still kept and reported as a change.
    // Callers that use it to fetch an item must check it themselves.
    value->SetIndex(7);
    EXPECT_EQ(value->GetIndex(), 7);
    EXPECT_EQ(FLog.NotifyCount(), 1);
    EXPECT_EQ(value->IntegerFromIndex(7), 0) << "a position outside the items stands for 0";
}

// ---------------------------------------------------------------------------------- booleans

TEST_F(NumericValues, BooleansReadOnlyZeroAndOne)
{
    struct Case {
        const char* What;
        bool Def;
        TStored Stored;
        bool Expected;
    };
    // Numbers other than 0 and 1 are not taken as true but replaced by Def. The two cases with 2
    // show it: the same stored number gives false or true depending on Def.
    const Case cases[] = {
        {"nothing stored, Def true", true, Nothing(), true},
        {"nothing stored, Def false", false, Nothing(), false},
        {"0", true, Dword(0), false},
        {"1", false, Dword(1), true},
        {"2", false, Dword(2), false},
        {"2, Def true", true, Dword(2), true},
        {"-1", false, Dword(static_cast<DWORD>(-1)), false},
    };
    for (const Case& c : cases) {
        DeleteRaw(FKey.Path("Setting"));
        c.Stored(FKey.Path("Setting"));
        auto* value = new TScrVBoolean(FModule);
        value->SetName("Setting");
        value->SetDef(c.Def);
        EXPECT_EQ(value->GetValue(), c.Expected) << c.What;
        value->Free();
    }
    auto* value = Make<TScrVBoolean>();
    // Def is true until it is set, so after the load the content is true and SetValue(false) is a
    // real edit.
    EXPECT_TRUE(value->Def());
    value->GetValue();
    value->SetValue(false);
    value->SaveToRegistry();
    EXPECT_EQ(StoredDword(FKey.Path("Setting")), 0u);
    value->SetValue(true);
    value->SaveToRegistry();
    EXPECT_EQ(StoredDword(FKey.Path("Setting")), 1u);
}

}  // namespace
