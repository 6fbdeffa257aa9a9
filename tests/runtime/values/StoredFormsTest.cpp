/*
 * Checks the text forms in which fonts, reals, indexes, screen modes and corner strings are
 * stored, by reading literal texts and by writing values out and comparing. The readers return
 * whether the text was understood and put the result in an argument, so the tests fill that
 * argument beforehand to tell a field that was read from one left alone. Nothing here touches the
 * registry; texts go straight in and out of the functions.
 */
#include "runtime/values/StoredForms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(StoredForms, FontsReadItemByItem)
{
    // No field here is zero or empty, so a skipped item shows up as its old value: "x,1,y,Tahoma"
    // keeps 7, 9, 1 and Underline and takes over just the 1 and the name. A bare "style" does
    // count as read and clears the styles to 0.
    const TStoredFont before{7, 5, 9, "Arial", 1, TStoredFont::Underline};
    struct Case {
        const char* Text;
        bool Whole;
        TStoredFont Expected;
    } const cases[] = {
        {"0,-2147483640,12,\"Courier New\",0,\"style Bold Italic \"", true,
         {0, -2147483640, 12, "Courier New", 0, TStoredFont::Bold | TStoredFont::Italic}},
        {"300,1,2,Tahoma,2,style", true, {300 & 0xFF, 1, 2, "Tahoma", 2, 0}},
        // What does not read leaves its field and the rest is still read.
        {"x,1,y,Tahoma", false, {7, 1, 9, "Tahoma", 1, TStoredFont::Underline}},
        {"0,0,10,Tahoma,3,\"style StrikeOut\"", false, {0, 0, 10, "Tahoma", 1, TStoredFont::StrikeOut}},
        {"", false, before},
        // A size whose height overflows at 96 pixels per inch is unreadable.
        {"0,0,2147483647,Tahoma,0,style", false, {0, 0, 9, "Tahoma", 0, 0}},
        {"0,0,-2147483647,Tahoma,0,style", false, {0, 0, 9, "Tahoma", 0, 0}},
        {"0,0,1610612735,Tahoma,0,style", true, {0, 0, 1610612735, "Tahoma", 0, 0}},
    };
    for (const Case& c : cases) {
        TStoredFont font = before;
        // At 96 pixels per inch a height is 4/3 of the point size: 1610612735 gives about
        // 2147483647, which still fits an int, while 2147483647 gives about 2863311529 and is
        // refused, leaving the size at 9.
        EXPECT_EQ(ReadStoredFontText(c.Text, 96, font), c.Whole) << c.Text;
        EXPECT_EQ(font, c.Expected) << c.Text << " gave " << StoredFontText(font);
    }
}

TEST(StoredForms, FontsAreStoredAsTheyRead)
{
    const TStoredFont font{0, -2147483640, 12, "Courier New", 0, TStoredFont::Bold | TStoredFont::Italic};
    EXPECT_EQ(StoredFontText(font), "0,-2147483640,12,\"Courier New\",0,\"style Bold Italic \"");
    TStoredFont named = font;
    // Quotes and commas also delimit the items of the stored text, so this name survives only if
    // the writer escapes what the reader splits on.
    named.Name = "a \"quoted\", odd name";
    TStoredFont back;
    ASSERT_TRUE(ReadStoredFontText(StoredFontText(named), 96, back));
    EXPECT_EQ(back, named);
}

TEST(StoredForms, RealsReadBackAsTheSameNumber)
{
    for (double value : {0.0, 0.1, 1.0 / 3.0, -2.5e-300, 1e300, 123456789012345678.0,
                         std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        const std::string text = StoredRealText(value);
        double back = 0;
        ASSERT_TRUE(ReadStoredReal(text, back)) << text;
        EXPECT_EQ(back, value) << text;
    }
    // NaN compares unequal even to itself, so it cannot join the loop above.
    double nan = 0;
    ASSERT_TRUE(ReadStoredReal(StoredRealText(std::nan("")), nan));
    EXPECT_TRUE(std::isnan(nan));
    double untouched = 4;
    // Infinity has a stored form, but a number past the largest double, about 1.8e308, is refused
    // instead of becoming infinity. A decimal comma fails the whole text; it is not read as 1.
    EXPECT_FALSE(ReadStoredReal("1e400", untouched));
    EXPECT_FALSE(ReadStoredReal("1,5", untouched));
}

TEST(StoredForms, IndexesAreNoneOrAnInteger)
{
    bool none = false;
    int number = 0;
    ASSERT_TRUE(ReadStoredIndex("none", none, number));
    EXPECT_TRUE(none);
    ASSERT_TRUE(ReadStoredIndex("-12", none, number));
    EXPECT_FALSE(none);
    EXPECT_EQ(number, -12);
    // The word is matched with its case, and an empty text is neither none nor a number.
    EXPECT_FALSE(ReadStoredIndex("None", none, number));
    EXPECT_FALSE(ReadStoredIndex("", none, number));
    EXPECT_EQ(StoredIndexText(true, 5), "none");
    EXPECT_EQ(StoredIndexText(false, 5), "5");
}

TEST(StoredForms, ScreenModes)
{
    struct Case {
        const char* Text;
        bool Reads;
        TScrScreenModeRec Expected;
    } const cases[] = {
        {"640x480", true, {640, 480, -1}},
        {"800x600x16", true, {800, 600, 16}},
        {"default", true, {0, 0, 0}},
        {"normal", false, {1, 2, 3}},
        {"abcx480", false, {1, 2, 3}},
        {"640x480x", false, {1, 2, 3}},
        {"640x480x16x2", false, {1, 2, 3}},
        {"x", false, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        // Refilled for each case, since a refused text must leave all three numbers as they were.
        // Two numbers alone are accepted and set the third to -1.
        TScrScreenModeRec mode{1, 2, 3};
        EXPECT_EQ(ReadStoredScreenMode(c.Text, mode), c.Reads) << c.Text;
        EXPECT_EQ(mode, c.Expected) << c.Text;
    }
    // The writer's "normal" is a word ReadStoredScreenMode refuses, so callers have to handle it
    // themselves. The flag drops the third number from the text.
    EXPECT_EQ(StoredScreenModeText({}, false), "normal");
    EXPECT_EQ(StoredScreenModeText({800, 600, 16}, false), "800x600x16");
    EXPECT_EQ(StoredScreenModeText({800, 600, 16}, true), "800x600");
}

TEST(StoredForms, CornersAreFourCleanCharacters)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "----"}, {"Y", "Y---"}, {"YNyn", "YN--"}, {"NNNNNN", "NNNN"}, {"a\tY-", "--Y-"}};
    for (auto [text, corners] : cases) EXPECT_EQ(CleanCornersText(text), corners) << text;
}

}  // namespace
