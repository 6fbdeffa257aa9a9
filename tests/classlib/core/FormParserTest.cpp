/*
 * Feeds short texts to the form parser and checks the tokens, decoded values and line numbers that
 * come back. The parser holds one current token, available as soon as it is constructed; Next
 * moves on, while the Expect and Read calls check or decode the current token and then move past
 * it. Line() therefore tells where the following token stands. Errors must carry the line both as
 * a number and at the start of their message.
 */
#include <gtest/gtest.h>

#include <string>

#include "classlib/core/FormParser.h"

namespace {

TEST(FormParserTest, TokensOfAnObjectHeaderAndProperties)
{
    TFormParser p("object Form1: TForm1\n  Left = -16\n  Color = $00A00000\n  Scale = 1.5E-3\nend");
    EXPECT_TRUE(p.IsSymbol("OBJECT"));
    p.Next();
    EXPECT_EQ(p.ExpectSymbol(), "Form1");
    p.ExpectChar(':');
    EXPECT_EQ(p.ExpectSymbol(), "TForm1");
    // TForm1 has been consumed, so the current token is already Left on the second line.
    EXPECT_EQ(p.Line(), 2);
    EXPECT_EQ(p.ExpectSymbol(), "Left");
    p.ExpectChar('=');
    ASSERT_EQ(p.Token(), TFormToken::Integer);
    EXPECT_EQ(p.TokenInt(), -16);
    // Three steps pass -16, Color and the equals sign. The minus belongs to the integer token, so
    // it needs no step of its own.
    p.Next();
    p.Next();
    p.Next();
    ASSERT_EQ(p.Token(), TFormToken::Integer);
    EXPECT_EQ(p.TokenInt(), 0xA00000);
    p.Next();
    p.Next();
    p.Next();
    ASSERT_EQ(p.Token(), TFormToken::Float);
    EXPECT_DOUBLE_EQ(p.TokenFloat(), 1.5e-3);
    p.Next();
    EXPECT_TRUE(p.IsSymbol("end"));
    EXPECT_EQ(p.Line(), 5);
    p.Next();
    EXPECT_EQ(p.Token(), TFormToken::EndOfText);
}

TEST(FormParserTest, StringsDecodeQuotesCodesAndContinuations)
{
    struct Case {
        const char* text;
        std::string value;
    };
    // Quoted parts and character codes join directly, while a plus sign continues the string, even
    // on the next line. Codes are decimal or, after a dollar sign, hexadecimal: #39#$41'x' is a
    // quote, an A and an x. #200 becomes a single byte.
    const Case cases[] = {
        {"'plain'", "plain"},
        {"'It''s'", "It's"},
        {"''", ""},
        {"'a'#13#10'b'", "a\r\nb"},
        {"#39#$41'x'", "'Ax"},
        {"'first ' +\n  'second' + #9", "first second\t"},
        {"#200", std::string(1, static_cast<char>(200))},
    };
    for (const auto& c : cases) {
        TFormParser p(c.text);
        EXPECT_EQ(p.ReadString(), c.value) << c.text;
        EXPECT_EQ(p.Token(), TFormToken::EndOfText) << c.text;
    }
}

TEST(FormParserTest, WindowsLineEndsAndByteOrderMark)
{
    // The byte order mark is skipped, and a carriage return with its line feed counts as one line
    // end, so the text has three lines.
    TFormParser p("\xEF\xBB\xBFobject\r\n  X = 'a'\r\nend");
    EXPECT_TRUE(p.IsSymbol("object"));
    p.Next();
    EXPECT_EQ(p.Line(), 2);
    p.Next();
    p.Next();
    EXPECT_EQ(p.ReadString(), "a");
    EXPECT_TRUE(p.IsSymbol("end"));
    EXPECT_EQ(p.Line(), 3);
}

TEST(FormParserTest, BinaryDataReadsHexAcrossLines)
{
    TFormParser p("{ 0A1b\n  FF00 } end");
    auto data = p.ReadBinary();
    // Digits pair up across blanks and line ends, in either case. The closing brace is consumed
    // too, leaving "end" as the current token.
    EXPECT_EQ(data, (std::vector<std::uint8_t>{0x0A, 0x1B, 0xFF, 0x00}));
    EXPECT_TRUE(p.IsSymbol("end"));
    EXPECT_EQ(p.Line(), 2);
}

TEST(FormParserTest, ErrorsNameTheLine)
{
    struct Case {
        const char* text;
        int line;
        const char* part;
    };
    const Case cases[] = {
        {"\n'unterminated", 2, "Unterminated string"},
        {"'a' +\n\n 12", 3, "String expected after '+'"},
        {"#", 1, "Character code"},
        {"#256", 1, "out of range"},
        {"12abc", 1, "Invalid number"},
        {"99999999999999999999", 1, "out of range"},
        {"{ 0A\n 1 }", 2, "Odd number"},
        {"{ 0A\n zz }", 2, "Invalid character"},
        {"{ 0A\n", 2, "Unterminated binary"},
    };
    for (const auto& c : cases) {
        try {
            // The constructor already loads the first token, so a bad one may throw right here;
            // this line has to stay inside the try.
            TFormParser p(c.text);
            if (p.IsChar('{'))
                p.ReadBinary();
            else
                p.ReadString();
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const EParserError& e) {
            EXPECT_EQ(e.Line(), c.line) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
            // rfind with position 0 matches only at the start of the message, so this is a prefix
            // test.
            EXPECT_EQ(std::string(e.what()).rfind("Line " + std::to_string(c.line) + ":", 0), 0u) << e.what();
        }
    }
}

TEST(FormParserTest, ExpectReportsWhatWasFound)
{
    TFormParser p("object = ");
    p.Next();
    try {
        p.ExpectChar(':');
        FAIL();
    } catch (const EParserError& e) {
        EXPECT_STREQ(e.what(), "Line 1: ':' expected but '=' found");
    }
}

}  // namespace
