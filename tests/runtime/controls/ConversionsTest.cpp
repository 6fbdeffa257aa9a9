// The conversions the bound controls make between a setting and what a control shows: colour
// channels, the 100-step scale of real values, magnitudes in units, the numbers an edit
// accepts, and the colour table of the colour lists.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "classlib/core/Conversions.h"
#include "runtime/controls/ColorChannel.h"
#include "runtime/controls/ColorTable.h"
#include "runtime/controls/EditTextRules.h"
#include "runtime/controls/Magnitude.h"
#include "runtime/controls/RealScale.h"

namespace {

// Each case is checked three ways: the channel is read, a new one is written, and the written
// colour is read again at the same shift.
TEST(ColorChannelTest, ReadsAndWritesOneChannel)
{
    struct Case {
        TColor Color;
        int Shift;
        int Channel;        // read at Shift
        int NewChannel;     // written at Shift
        TColor Written;
    };
    // Red sits in the lowest byte, so shift 0 reads 86, shift 8 reads 52 and shift 16 reads 18.
    const TColor sample = RGBColor(86, 52, 18);
    // In the last case red 0xF0 and green 0x0F make 0x0FF0. Shifted right by 4 the low byte is
    // 0xFF, and writing 0 there clears the upper half of red and the lower half of green.
    const Case cases[] = {
        {sample, 0, 86, 0, RGBColor(0, 52, 18)},
        {sample, 8, 52, 255, RGBColor(86, 255, 18)},
        {sample, 16, 18, 200, RGBColor(86, 52, 200)},
        // The top byte: a system colour's marker.
        {clWindowText, 24, 0x80, 0, static_cast<TColor>(COLOR_WINDOWTEXT)},
        {clBlack, 24, 0, 0x80, static_cast<TColor>(0x80000000u)},
        {clWindowText, 0, COLOR_WINDOWTEXT, 1, static_cast<TColor>(0x80000001u)},
        // Shifts between the channels take bits of two neighbours.
        {RGBColor(0xF0, 0x0F, 0), 4, 0xFF, 0x00, RGBColor(0x00, 0x00, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("shift " + std::to_string(c.Shift) + " colour " + std::to_string(c.Color));
        EXPECT_EQ(GetColorChannelAt(c.Color, c.Shift), c.Channel);
        EXPECT_EQ(SetColorChannelAt(c.Color, c.Shift, static_cast<std::uint8_t>(c.NewChannel)), c.Written);
        EXPECT_EQ(GetColorChannelAt(c.Written, c.Shift), c.NewChannel);
    }
}

// A channel is 8 bits wide in a 32-bit colour. Shift 24 takes bits 24 to 31 and is the last that
// fits; 25 would need a bit 32.
TEST(ColorChannelTest, OnlyShiftsThatKeepTheChannelInsideTheColourAreShifts)
{
    EXPECT_TRUE(IsColorBitShift(0));
    EXPECT_TRUE(IsColorBitShift(24));
    EXPECT_FALSE(IsColorBitShift(-1));
    EXPECT_FALSE(IsColorBitShift(25));
    EXPECT_FALSE(IsColorBitShift(32));
}

TEST(RealScaleTest, RealToNearestStep)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double X, Min, Max;
        int Step;
    };
    // The step is the share of the range times 100, with halves going up: 0.125 of 0..1 is 12.5
    // and gives 13, where rounding halves to even would give 12. In 1..3 the value 2 is halfway,
    // so 50. Results too large for an int stop at its limits, and NaN as value or bound gives 0.
    const Case cases[] = {
        {0.125, 0, 1, 13},   {0.0, 0, 1, 0},        {1.0, 0, 1, 100},     {0.5, 0, 1, 50},
        {0.005, 0, 1, 1},    // half a step goes up
        {0.0049, 0, 1, 0},   {2.0, 1, 3, 50},       {0.0, -1, 1, 50},     {-1.0, -1, 1, 0},
        {2.0, 0, 1, 200},    // beyond the range: the track bar keeps it inside its own
        {-0.5, 0, 1, -50},
        {0.7, 0.5, 0.5, 0},  // no width: no division
        {1e300, 0, 1, INT_MAX}, {-1e300, 0, 1, INT_MIN}, {nan, 0, 1, 0}, {0.5, nan, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.X) + " in " + std::to_string(c.Min) + ".." + std::to_string(c.Max));
        EXPECT_EQ(RealToStep(c.X, c.Min, c.Max), c.Step);
    }
}

// The way back is Min plus Step hundredths of the width: step 25 in -1..1 is -1 + 0.25 * 2 = -0.5.
// With no width, as in 2..2, any step lands on Min.
TEST(RealScaleTest, StepToReal)
{
    EXPECT_DOUBLE_EQ(StepToReal(13, 0, 1), 0.13);
    EXPECT_DOUBLE_EQ(StepToReal(100, 0, 1), 1.0);
    EXPECT_DOUBLE_EQ(StepToReal(0, 0.25, 4), 0.25);
    EXPECT_DOUBLE_EQ(StepToReal(50, 1, 3), 2.0);
    EXPECT_DOUBLE_EQ(StepToReal(25, -1, 1), -0.5);
    EXPECT_DOUBLE_EQ(StepToReal(40, 2, 2), 2.0);
    // Every step reads back as itself.
    for (int step = 0; step <= 100; ++step) EXPECT_EQ(RealToStep(StepToReal(step, 0, 1), 0, 1), step) << step;
}

TEST(MagnitudeTest, ShownMagnitudeIsCutTowardZero)
{
    struct Case {
        int Value, Multiplier, Magnitude;
    };
    // Whole units are counted and the rest is dropped: 90 / 60 is 1 and -90 / 60 is -1, where
    // rounding down would give -2. A value below one unit, such as 59, shows as 0.
    const Case cases[] = {{300, 60, 5}, {90, 60, 1}, {60, 60, 1}, {59, 60, 0}, {-90, 60, -1},
                          {3600, 60, 60}, {3600, 1, 3600}, {INT_MIN, 1, INT_MIN}, {INT_MAX, 60, 35791394}};
    for (const Case& c : cases)
        EXPECT_EQ(MagnitudeOf(c.Value, c.Multiplier), c.Magnitude) << c.Value << " / " << c.Multiplier;
}

TEST(MagnitudeTest, TypedMagnitudeIsValidOnlyWhenTheProductLiesInTheRange)
{
    struct Case {
        int Magnitude, Multiplier, Min, Max;
        bool Valid;
        int Value;
    };
    // Several products would look valid after wrapping to 32 bits: INT_MIN * 2 becomes 0 and
    // INT_MAX * INT_MAX becomes 1, both within their ranges. In the last case 5 * -60 = -300 does
    // lie in -3600..3600, so the refusal must come from the multiplier and not from the range.
    const Case cases[] = {
        {2, 60, 0, 3600, true, 120},     {0, 60, 0, 3600, true, 0},        {60, 60, 0, 3600, true, 3600},
        {61, 60, 0, 3600, false, 0},     {-1, 60, 0, 3600, false, 0},      {3600, 1, 0, 3600, true, 3600},
        {3601, 1, 0, 3600, false, 0},
        // 71582789 minutes wrap to 44 seconds in 32 bits; in 64 bits they are far too many.
        {71582789, 60, 0, 3600, false, 0},
        {INT_MAX, INT_MAX, INT_MIN, INT_MAX, false, 0},
        {INT_MIN, 2, INT_MIN, INT_MAX, false, 0},
        {-5, 60, -3600, 0, true, -300},
        // A multiplier below 1 is no unit.
        {5, 0, 0, 3600, false, 0},       {5, -60, -3600, 3600, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Magnitude) + " x " + std::to_string(c.Multiplier));
        // No case yields this number, so finding it afterwards proves that a refused magnitude
        // leaves the caller's variable untouched.
        int value = -12345;
        EXPECT_EQ(ValueOfMagnitude(c.Magnitude, c.Multiplier, c.Min, c.Max, value), c.Valid);
        EXPECT_EQ(value, c.Valid ? c.Value : -12345);
    }
}

TEST(EditTextRulesTest, IntegerTexts)
{
    struct Case {
        const char* Text;
        bool Valid;
        int Value;
    };
    // The range is 1..60 with both ends included, so "0" and "61" fail by one. Leading zeros, a
    // plus sign and hexadecimal after a dollar sign are accepted. The last text does not fit an
    // int and is refused, not cut down.
    const Case cases[] = {{"1", true, 1},    {"60", true, 60},  {"0", false, 0},  {"61", false, 0},
                          {"", false, 0},    {"abc", false, 0}, {"007", true, 7}, {"+5", true, 5},
                          {"$A", true, 10},  {"1.5", false, 0}, {"99999999999", false, 0}};
    for (const Case& c : cases) {
        // Outside 1..60, so it cannot be mistaken for an accepted number.
        int value = -1;
        EXPECT_EQ(IntegerTextInRange(c.Text, 1, 60, value), c.Valid) << '"' << c.Text << '"';
        EXPECT_EQ(value, c.Valid ? c.Value : -1) << '"' << c.Text << '"';
    }
}

TEST(EditTextRulesTest, RealTexts)
{
    // The decimal separator is asked for at run time, so the texts built below suit whatever the
    // function under test accepts on this machine.
    const std::string sep(1, DecimalSeparator());
    struct Case {
        std::string Text;
        bool Valid;
        double Value;
    };
    // "1E-1" needs no separator and reads as 0.1. "NAN" and "INF" are refused like any other text
    // that gives no number in 0..1.
    const Case cases[] = {{"0" + sep + "5", true, 0.5}, {"1" + sep + "5", false, 0}, {"0", true, 0},
                          {"1", true, 1},                 {"1E-1", true, 0.1},        {"-0" + sep + "1", false, 0},
                          {"NAN", false, 0},              {"INF", false, 0},          {"", false, 0},
                          {"x", false, 0}};
    for (const Case& c : cases) {
        double value = -1;
        EXPECT_EQ(RealTextInRange(c.Text, 0, 1, value), c.Valid) << '"' << c.Text << '"';
        EXPECT_DOUBLE_EQ(value, c.Valid ? c.Value : -1) << '"' << c.Text << '"';
    }
}

TEST(EditTextRulesTest, ChannelTexts)
{
    struct Case {
        const char* Text;
        bool Valid;
        int Channel;
    };
    // The numbers just outside a byte must be refused and not wrapped: 256 must not become 0, nor
    // -1 become 255.
    const Case cases[] = {{"0", true, 0},     {"255", true, 255}, {"52", true, 52},
                          {"256", false, 0},  {"-1", false, 0},   {"", false, 0}};
    for (const Case& c : cases) {
        // None of the texts means 77, so it shows whether a refused text left the channel alone.
        std::uint8_t channel = 77;
        EXPECT_EQ(ChannelText(c.Text, channel), c.Valid) << '"' << c.Text << '"';
        EXPECT_EQ(channel, c.Valid ? c.Channel : 77) << '"' << c.Text << '"';
    }
}

TEST(ColorTableTest, VgaColoursInOrderWithTheGreyAliases)
{
    const auto& colors = VgaColors();
    // An ASSERT, because the loop below uses this size to index the two arrays of 18 entries.
    ASSERT_EQ(colors.size(), 18u);
    const char* names[] = {"Black", "Maroon", "Green", "Olive",   "Navy",    "Purple", "Teal",   "Gray",   "Silver",
                           "Red",   "Lime",   "Yellow", "Blue",  "Fuchsia", "Aqua",   "LtGray", "DkGray", "White"};
    // The order is part of the contract, as entries are found by index. Silver and Gray occur
    // twice: at 8 and 7 under their own names, and at 15 and 16 as the aliases just before White.
    const TColor values[] = {clBlack, clMaroon, clGreen,   clOlive, clNavy,   clPurple,
                             clTeal,  clGray,   clSilver,  clRed,   clLime,   clYellow,
                             clBlue,  clFuchsia, clAqua,   clSilver, clGray,  clWhite};
    for (size_t i = 0; i < colors.size(); ++i) {
        EXPECT_EQ(colors[i].Name, names[i]) << i;
        EXPECT_EQ(colors[i].Color, values[i]) << names[i];
    }
}

// Where a colour occurs twice the later entry wins, so a lookup gives the alias. Filling the table
// in another order would change the answers.
TEST(ColorTableTest, LooksUpTheLastEntryOfAColourAndChecksEveryIndex)
{
    TScrColorTable table;
    EXPECT_EQ(table.LastIndexOf(clBlack), -1);
    for (const auto& color : VgaColors()) table.Add(color.Color, color.Name);
    EXPECT_EQ(table.LastIndexOf(RGBColor(192, 192, 192)), 15);  // "LtGray", not "Silver"
    EXPECT_EQ(table.LastIndexOf(RGBColor(128, 128, 128)), 16);  // "DkGray", not "Gray"
    EXPECT_EQ(table.LastIndexOf(clRed), 9);
    EXPECT_EQ(table.LastIndexOf(RGBColor(1, 2, 3)), -1);
    // A system colour is compared as it stands and not turned into its RGB value first, so it is
    // not found even where windows are white.
    EXPECT_EQ(table.LastIndexOf(clWindow), -1);

    TScrNamedColor entry{clNone, "unchanged"};
    EXPECT_TRUE(table.Entry(17, entry));
    EXPECT_EQ(entry.Name, "White");
    // With 18 entries the last index is 17. One past either end fails and leaves the entry holding
    // "White" from the call before; Name answers the same indexes with an empty string.
    EXPECT_FALSE(table.Entry(18, entry));
    EXPECT_FALSE(table.Entry(-1, entry));
    EXPECT_EQ(entry.Name, "White");
    EXPECT_EQ(table.Name(0), "Black");
    EXPECT_EQ(table.Name(18), "");
    EXPECT_EQ(table.Name(-1), "");
}

}  // namespace
