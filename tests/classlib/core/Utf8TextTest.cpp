// The library's text handling on UTF-8: case mapping and comparison of Greek, Cyrillic and
// other letters, character counts and cuts that never split a character, and texts in any
// script through comma text and form descriptions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FormTestClasses.h"
#include "classlib/core/FormReader.h"
#include "classlib/core/FormWriter.h"
#include "classlib/core/StrUtils.h"
#include "classlib/core/StringList.h"
#include "classlib/core/Utf8.h"

namespace {

// Two bytes for each Greek and Cyrillic letter and three for each Japanese one: 19, 27 and 12
// bytes for 10, 14 and 4 characters.
const std::string kGreek = "Καλή νύχτα";
const std::string kCyrillic = "Спокойной ночи";
const std::string kJapanese = "おやすみ";

TEST(Utf8Text, CaseMappingAndComparisonFollowTheLetters)
{
    // The Japanese row has no capitals and must come through unchanged in both directions.
    const struct {
        std::string small, capital;
    } pairs[] = {{"καλή νύχτα", "ΚΑΛΉ ΝΎΧΤΑ"},     {"спокойной ночи", "СПОКОЙНОЙ НОЧИ"},
                 {"ёжик", "ЁЖИК"},                 {"café déjà", "CAFÉ DÉJÀ"},
                 {"όψη ώρα ά", "ΌΨΗ ΏΡΑ Ά"},     {"おやすみ", "おやすみ"},
                 {"abc_xyz 09", "ABC_XYZ 09"}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.small);
        EXPECT_EQ(UpperCase(p.small), p.capital);
        EXPECT_EQ(LowerCase(p.capital), p.small);
        EXPECT_TRUE(SameText(p.small, p.capital));
        EXPECT_EQ(UpperCase(p.small).size(), p.small.size()) << "each character keeps its byte length";
    }
    // Checked upwards only: σ and ς share the capital Σ, so the way back is not unique.
    EXPECT_EQ(UpperCase("ς"), "Σ") << "the final sigma";
    EXPECT_FALSE(SameText("καλή", "καλη")) << "a letter with an accent is another letter";
    EXPECT_FALSE(SameText("ночь", "ночи"));

    // In the order of the characters, not of their bytes' parts.
    EXPECT_LT(CompareText("Z", "α"), 0);
    // α is CE B1 and Б is D0 91 in UTF-8, so the lead byte decides and the smaller second byte
    // must not.
    EXPECT_LT(CompareText("α", "Б"), 0);
    EXPECT_LT(CompareText("аб", "абв"), 0);
    EXPECT_LT(CompareText("ночи", "НОЧЬ"), 0) << "и before ь";
    EXPECT_EQ(CompareText("Ночи", "нОЧИ"), 0);
}

TEST(Utf8Text, BytesThatStartNoCharacterPassThroughAlone)
{
    // A text in a single-byte code page, cut sequences, an overlong form, a surrogate and a
    // value past Unicode: every byte stays as it is and counts as one character.
    const struct {
        std::string text, upper;
    } odd[] = {{"caf\xE9", "CAF\xE9"},         {"\xCE", "\xCE"},
               {"a\xE3\x81", "A\xE3\x81"},     {"\xC0\xAFz", "\xC0\xAFZ"},
               {"\xED\xA0\x80", "\xED\xA0\x80"}, {"\xF4\x90\x80\x80", "\xF4\x90\x80\x80"}};
    // The letters around a broken sequence are still mapped: the z after the overlong pair becomes
    // Z, and that text counts three characters for three bytes.
    for (const auto& c : odd) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(UpperCase(c.text), c.upper);
        EXPECT_EQ(Utf8Length(c.text), c.text.size());
    }
    EXPECT_TRUE(SameText("caf\xE9", "CAF\xE9"));
    EXPECT_FALSE(SameText("caf\xE9", "CAF\xC9")) << "a lone byte is not a letter to fold";
}

TEST(Utf8Text, CountsAndCutsNeverSplitACharacter)
{
    EXPECT_EQ(Utf8Length(kGreek), 10u);
    EXPECT_EQ(Utf8Length(kCyrillic), 14u);
    EXPECT_EQ(Utf8Length(kJapanese), 4u);
    EXPECT_EQ(Utf8Length("😀x"), 2u);

    // A cut falls back to the last whole character: 5 bytes of three-byte letters leave one
    // letter, and 3 bytes are too few for the emoji's four. The lone E9 is a character of its own,
    // so 4 bytes keep it.
    const struct {
        std::string text;
        std::size_t maxBytes;
        std::string prefix;
    } cuts[] = {{kJapanese, 0, ""},         {kJapanese, 2, ""},         {kJapanese, 3, "お"},
                {kJapanese, 5, "お"},       {kJapanese, 12, kJapanese}, {kJapanese, 99, kJapanese},
                {"ab" + kGreek, 3, "ab"},   {"😀x", 3, ""},             {"😀x", 4, "😀"},
                {"caf\xE9!", 4, "caf\xE9"}};
    for (const auto& c : cuts) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.maxBytes);
        EXPECT_EQ(Utf8PrefixBytes(c.text, c.maxBytes), c.prefix);
    }

    // The system's wide positions: a character past the basic plane takes two units.
    const std::string mixed = "aΚ😀b";  // bytes 1 + 2 + 4 + 1, units 1 + 1 + 2 + 1
    // An offset inside a character counts that character in full: byte 5 lies within the emoji and
    // gives 1 + 1 + 2 = 4 units. Offsets past the end give the total.
    const std::size_t unitsOfBytes[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {5, 4}, {7, 4}, {8, 5}, {99, 5}};
    for (const auto& u : unitsOfBytes) EXPECT_EQ(Utf16UnitsOfBytes(mixed, u[0]), u[1]) << u[0] << " bytes";
    // This direction rounds down instead: 3 units end between the emoji's two halves and give the
    // 3 bytes before it, so a cut there cannot split it.
    const std::size_t bytesOfUnits[][2] = {{0, 0}, {1, 1}, {2, 3}, {3, 3}, {4, 7}, {5, 8}, {99, 8}};
    for (const auto& b : bytesOfUnits) EXPECT_EQ(Utf8BytesOfUnits(mixed, b[0]), b[1]) << b[0] << " units";
}

TEST(Utf8Text, CommaTextKeepsEveryScript)
{
    TStringList list;
    list.Add(kGreek);
    list.Add(kCyrillic);
    list.Add(kJapanese);
    list.Add("a,b");
    const std::string comma = list.GetCommaText();
    EXPECT_EQ(comma, "\"" + kGreek + "\",\"" + kCyrillic + "\"," + kJapanese + ",\"a,b\"")
        << "quoted for their blanks and commas only";
    TStringList back;
    back.SetCommaText(comma);
    EXPECT_TRUE(back.Equals(list));
    EXPECT_EQ(back.IndexOf("СПОКОЙНОЙ НОЧИ"), 1) << "found ignoring case";
}

struct Utf8FormText : ::testing::Test {
    // Runs before each test of the fixture, so the family is registered by name before a form is
    // written or read.
    void SetUp() override { formtest::RegisterFormTestClasses(); }
};

TEST_F(Utf8FormText, ADescriptionWritesAndReadsTextsInAnyScript)
{
    for (const std::string& caption : {kGreek, kCyrillic, kJapanese, std::string("Ünïcödé 😀 'quoted'")}) {
        SCOPED_TRACE(caption);
        // Neither form has an owner, so both are freed by hand at the end of the round.
        auto* form = new formtest::TSampleForm(nullptr);
        form->SetName("Form1");
        form->Caption = caption;
        const std::string text = WriteComponentToText(form);
        // The caption with apostrophes makes the quoting matter: the text must hold the quoted
        // form, while the copy gets the plain caption back.
        EXPECT_NE(text.find(TWriter::QuoteString(caption)), std::string::npos);
        EXPECT_EQ(text.find('#'), std::string::npos) << "whole characters, readable in the description";
        auto* copy = new formtest::TSampleForm(nullptr);
        ReadComponentFromText(copy, text);
        EXPECT_EQ(copy->Caption, caption);
        copy->Free();
        form->Free();
    }
    // A control character leaves the quoted run and stands as its decimal code, 13 for the CR,
    // between two quoted pieces.
    EXPECT_EQ(TWriter::QuoteString("é\r" + kJapanese), "'é'#13'" + kJapanese + "'");
    EXPECT_EQ(TWriter::QuoteString("caf\xE9"), "'caf'#233") << "a lone byte by its code, read back the same";
}

}  // namespace
