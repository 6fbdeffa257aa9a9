/*
 * Fixes the exact behaviour of the conversions between numbers and text, and of a few string
 * helpers. Most tests run a table of inputs through the Try, Def and throwing variants, which have
 * to agree on what counts as valid. Real numbers are checked in both directions, since text
 * written by FloatToStr must be readable by StrToFloat with the same separator. Outputs are preset
 * to values that show whether a call wrote to them.
 */
#include "classlib/core/Conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "classlib/core/Exceptions.h"

TEST(IntToStr, WritesSignAndNoGrouping)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-1234567), "-1234567");
    EXPECT_EQ(IntToStr(std::numeric_limits<int>::min()), "-2147483648");
    EXPECT_EQ(IntToStr(std::int64_t{1} << 40), "1099511627776");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    // The digit count is a minimum: 255 is padded to four digits, while -1 keeps all sixteen
    // digits of its 64-bit pattern.
    EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFFFFFFFFFF");
}

TEST(StrToInt, AcceptsTheWholeTextOnly)
{
    struct Case { const char* text; int value; };
    // Hexadecimal text gives a 32-bit pattern, so $80000000 is the smallest int and $FFFFFFFF is
    // -1, while the decimal 2147483648 is refused as too large. Blanks and tabs may lead but not
    // trail.
    const Case good[] = {
        {"0", 0}, {"42", 42}, {"  42", 42}, {"\t-7", -7}, {"+15", 15},
        {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<int>::min()},
        {"$FF", 255}, {"$ff", 255}, {"-$10", -16}, {"0x1A", 26},
        {"$7FFFFFFF", 2147483647}, {"$80000000", std::numeric_limits<int>::min()}, {"$FFFFFFFF", -1},
    };
    for (const Case& c : good) {
        // No entry in the table has this value, so a call that returned true without writing would
        // be noticed.
        int value = 12345;
        EXPECT_TRUE(TryStrToInt(c.text, value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
    }
    // "$100000000" needs 33 bits, one more than an int holds. "12 " is refused for its trailing
    // blank, which StrToFloat would accept.
    const char* bad[] = {"", " ", "-", "+", "$", "0x", "12 ", "1a", "1.0", "- 1", "--1", "2147483648",
                         "-2147483649", "$100000000", "$G", "abc", "1,000"};
    for (const char* text : bad) {
        int value = 99;
        EXPECT_FALSE(TryStrToInt(text, value)) << text;
        EXPECT_EQ(value, 99) << "a failed conversion leaves the output alone: " << text;
        EXPECT_EQ(StrToIntDef(text, -5), -5) << text;
    }
}

TEST(StrToInt, ErrorNamesTheText)
{
    try {
        StrToInt("12x");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'12x' is not a valid integer value");
    }
    // One above the largest 64-bit value in decimal, while sixteen hexadecimal F digits below are
    // read as the pattern of -1.
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
    EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
}

TEST(FloatToStr, GeneralFormat)
{
    struct Case { double value; const char* text; };
    // Values are rounded to 15 significant digits, so 0.1 + 0.2 gives 0.3 and 999999999999999.9
    // rounds up to 1E15. The exponent form starts at 1E15 and below 0.0001; the sign of a negative
    // zero is dropped.
    const Case cases[] = {
        {0.0, "0"}, {-0.0, "0"}, {2.5, "2.5"}, {10.0, "10"}, {100.0, "100"}, {0.1, "0.1"},
        {-1.25, "-1.25"}, {1.0 / 3.0, "0.333333333333333"}, {2.0 / 3.0, "0.666666666666667"},
        {123456789012345.0, "123456789012345"}, {1e15, "1E15"}, {1.5e20, "1.5E20"},
        {0.0001, "0.0001"}, {0.00012, "0.00012"}, {0.00001, "1E-5"}, {-2.5e-7, "-2.5E-7"},
        {0.1 + 0.2, "0.3"}, {999999999999999.9, "1E15"}, {1e300, "1E300"},
        {std::numeric_limits<double>::infinity(), "INF"}, {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
    };
    for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.value, '.'), c.text) << c.text;
    EXPECT_EQ(FloatToStr(2.5, ','), "2,5");
    EXPECT_EQ(FloatToStr(1.5e-9, ','), "1,5E-9");
}

TEST(StrToFloat, ReadsWithTheGivenSeparator)
{
    struct Case { const char* text; double value; };
    // A number too small for a double reads as 0, while one too large, such as 1e400 in the table
    // below, is an error.
    const Case good[] = {
        {"0", 0}, {"2.5", 2.5}, {" 2.5 ", 2.5}, {"-1", -1}, {"+.5", 0.5}, {"5.", 5}, {"1E15", 1e15},
        {"1.5e-7", 1.5e-7}, {"2E+3", 2000}, {"1e-400", 0},
    };
    for (const Case& c : good) EXPECT_DOUBLE_EQ(StrToFloat(c.text, '.'), c.value) << c.text;
    EXPECT_DOUBLE_EQ(StrToFloat("2,5", ','), 2.5);

    const char* bad[] = {"", "  ", ".", "-", "1.2.3", "1e", "1e+", "abc", "1 2", "2,5", "1e400", "0x10"};
    for (const char* text : bad) {
        double value = 7;
        EXPECT_FALSE(TryStrToFloat(text, value, '.')) << text;
        EXPECT_EQ(value, 7) << text;
    }
    double value = 0;
    EXPECT_FALSE(TryStrToFloat("2.5", value, ',')) << "only the given separator counts";
}

TEST(StrToFloat, ErrorNamesTheText)
{
    try {
        StrToFloat("1.5x", '.');
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'1.5x' is not a valid floating point value");
    }
}

TEST(StrToFloat, SpecialValuesRoundTrip)
{
    // NaN is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(StrToFloat("NAN", '.')));
    EXPECT_TRUE(std::isnan(StrToFloat("nan", '.')));
    EXPECT_EQ(StrToFloat("INF", '.'), std::numeric_limits<double>::infinity());
    EXPECT_EQ(StrToFloat("-INF", '.'), -std::numeric_limits<double>::infinity());
}

TEST(FloatToStr, SavedRealsReadBackExactly)
{
    // Each value has at most 15 significant digits, as many as FloatToStr writes, so the
    // comparison can be exact. The ends of the list lie near the smallest and largest doubles.
    const double values[] = {0.1, 0.5, 2.5, -3.75, 0.333, 12.345678901234, 1e-5, 6.02214076e23,
                             123456789012345.0, 1e-300, 4.94065645841247e-324, 1.7976931348623e308};
    for (char separator : {'.', ','}) {
        for (double v : values) {
            const std::string text = FloatToStr(v, separator);
            EXPECT_EQ(StrToFloat(text, separator), v) << text;
        }
    }
    // With the machine's own separator, as the settings store them.
    EXPECT_EQ(StrToFloat(FloatToStr(0.75)), 0.75);
}

TEST(FloatToStr, TheLargestRealsAreCutNotRoundedPastTheLargestDouble)
{
    // Rounded to 15 digits the largest double would be 1.79769313486232E308, which is beyond
    // it and reads as an overflow.
    const double largest = std::numeric_limits<double>::max();
    EXPECT_EQ(FloatToStr(largest, '.'), "1.79769313486231E308");
    EXPECT_EQ(FloatToStr(-largest, '.'), "-1.79769313486231E308");
    for (double v : {largest, -largest, std::nextafter(largest, 0.0), 1.797693134862315e308}) {
        double back = 0;
        EXPECT_TRUE(TryStrToFloat(FloatToStr(v, '.'), back, '.')) << FloatToStr(v, '.');
        // Cutting loses the digits after the fifteenth, a relative error of about 3e-15, so the
        // ratio is compared instead of the values.
        EXPECT_NEAR(back / v, 1.0, 1e-14);
    }
    EXPECT_EQ(FloatToStr(1.5e308, '.'), "1.5E308");
}

#include "classlib/core/StrUtils.h"

TEST(StrUtils, CaseInsensitiveComparisonAndIdentifiers)
{
    EXPECT_TRUE(SameText("Button1", "BUTTON1"));
    EXPECT_FALSE(SameText("Button1", "Button"));
    EXPECT_LT(CompareText("abc", "ABD"), 0);
    // When one text is the start of the other, the longer one sorts after it.
    EXPECT_GT(CompareText("abcd", "ABC"), 0);
    EXPECT_EQ(Trim(" \t x y \r\n"), "x y");
    EXPECT_EQ(UpperCase("aZ1"), "AZ1");
    for (const char* ok : {"a", "_", "Button1", "_x_9"}) EXPECT_TRUE(IsValidIdent(ok)) << ok;
    // The last entry shows that letters outside ASCII are not accepted in an identifier.
    for (const char* bad : {"", "1a", "a b", "a-b", "a.b", "ä"}) EXPECT_FALSE(IsValidIdent(bad)) << bad;
}
