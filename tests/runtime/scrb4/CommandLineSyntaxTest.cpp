/*
 * Runs two tables of literal inputs: one through the reader that splits a saver's command line
 * into mode, switch mark, argument and scrprev mark, the other through the reader that turns
 * argument text into a window number. The argument the first reader yields, such as 1234 or 0x1f,
 * is the kind of text the second takes. The rows share no state, and the input is streamed on
 * failure to tell which row broke.
 */
#include "runtime/scrb4/CommandLineSyntax.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CommandLineSyntax, SwitchesAndTheirArguments)
{
    struct Case {
        const char* Line;
        TScrMode Mode;
        // Mode alone does not tell a bare path from /c, since both give smCRegular; Given is false
        // for the first and true for the second.
        bool Given;
        const char* Argument;
        bool Scrprev;
    } const cases[] = {
        {"C:\\Test.scr", smCRegular, false, "", false},
        {"C:\\Test.scr   ", smCRegular, false, "", false},
        {"\"C:\\My Savers\\Test.scr\"/s", smSFull, true, "", false},
        {"\"C:\\My Savers\\Test.scr /s", smNone, false, "", false},
        {"C:\\Test.scr /p 1234", smSPMain, true, "1234", false},
        {"C:\\Test.scr /p : :0x1f", smSPMain, true, "0x1f", false},
        {"C:\\Test.scr -L12", smSPMain, true, "12", false},
        {"C:\\Test.scr /p", smNone, false, "", false},
        {"C:\\Test.scr /p ::", smNone, false, "", false},
        {"C:\\Test.scr /p scrprev", smSPMain, true, "scrprev", true},
        {"C:\\Test.scr /p SCRPREV", smSPMain, true, "SCRPREV", true},
        {"C:\\Test.scr /p Scrprev", smSPMain, true, "Scrprev", false},
        {"C:\\Test.scr /c:99", smCRegular, true, "99", false},
        {"C:\\Test.scr /c", smCRegular, true, "", false},
        {"C:\\Test.scr -a 5", smPasswordChange, true, "5", false},
        {"C:\\Test.scr /x", smNone, false, "", false},
        {"C:\\Test.scr --s", smNone, false, "", false},
        // A switch character that ends the line is read no further than the line.
        {"C:\\Test.scr -", smNone, false, "", false},
        {"C:\\Test.scr /", smNone, false, "", false},
        {"C:\\Test.scr -/", smNone, false, "", false},
    };
    for (const Case& c : cases) {
        const TScrSwitch given = ReadScrSwitch(c.Line);
        EXPECT_EQ(given.Mode, c.Mode) << c.Line;
        EXPECT_EQ(given.Given, c.Given) << c.Line;
        EXPECT_STREQ(given.Argument, c.Argument) << c.Line;
        EXPECT_EQ(given.Scrprev, c.Scrprev) << c.Line;
    }
}

TEST(CommandLineSyntax, WindowNumbersAsCReadsThem)
{
    struct Case {
        const char* Text;
        // The leading zero makes 017 octal, 1 * 8 + 7 = 15; +5abc stops at the a, and twenty nines
        // are held at the largest long long.
        bool Reads;
        long long Number;
    } const cases[] = {
        {"1234", true, 1234}, {"0x1F", true, 31},  {"017", true, 15},     {"+5abc", true, 5},
        {"-3", true, -3},     {"abc", false, 0},   {"", false, 0},        {" 7", true, 7},
        {"99999999999999999999", true, 9223372036854775807LL},
    };
    for (const Case& c : cases) {
        long long number = 0;
        EXPECT_EQ(ReadWindowNumber(c.Text, &number), c.Reads) << c.Text;
        if (c.Reads) EXPECT_EQ(number, c.Number) << c.Text;
    }
}

}  // namespace
