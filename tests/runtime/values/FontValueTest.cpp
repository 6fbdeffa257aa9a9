// Font settings: the shielded font, the six-item stored text, what other programs may have
// stored, and which loads raise a change.

#include <gtest/gtest.h>

#include "tests/runtime/values/ValuesTestSupport.h"

using namespace values_test;

namespace {

using Calls = std::vector<std::string>;

// The settings module's default font: Courier New, height -16, bold italic, ANSI, window text.
void MakeModuleDefault(TFont& font)
{
    font.SetName("Courier New");
    font.SetHeight(-16);
    font.SetStyle({fsBold, fsItalic});
    font.SetCharset(ANSI_CHARSET);
    font.SetColor(clWindowText);
}

// MakeFont hands over its default before anything calls GetValue, because the first GetValue does
// the load and a stored text that is refused falls back to Def.
class FontValues : public TValueFixture {
protected:
    TScrVFont* MakeFont(const std::string& name = "Font")
    {
        auto* value = TValueFixture::Make<TScrVFont>(name);
        TFont def;
        MakeModuleDefault(def);
        // SetDef has to copy, since def ends with this method while the tests go on reading Def()
        // and loading from it.
        value->SetDef(&def);
        return value;
    }
};

TEST(ShieldedFont, ReportsEveryRealChangeToItsHandlerOnly)
{
    // Two counters of one type tell the receivers apart: handler goes in through the constructor,
    // publicEvent through the assignable OnChange.
    struct TCounter {
        int Count = 0;
        void Changed(TObject*) { ++Count; }
    } handler, publicEvent;
    TScrShieldedFont font(TNotifyEvent(&handler, &TCounter::Changed));
    font.OnChange = TNotifyEvent(&publicEvent, &TCounter::Changed);
    // Writing back the name the font holds is no change, so the count is still 0. The three edits
    // after it count one each, and Assign counts once although it may replace several properties.
    font.SetName(font.Name());
    EXPECT_EQ(handler.Count, 0);
    font.SetName("Arial");
    font.SetStyle({fsUnderline});
    TFont other;
    font.Assign(&other);
    EXPECT_EQ(handler.Count, 3);
    EXPECT_EQ(publicEvent.Count, 0);
}

TEST_F(FontValues, TheModuleDefaultIsStoredAsSixItemsOnA96PixelsPerInchScreen)
{
    // Height -16 becomes size 12 only at this resolution: 16 * 72 / 96 = 12. The rest of the test
    // is pointless otherwise, hence ASSERT.
    ASSERT_EQ(ScreenPixelsPerInch(), 96) << "the stored size depends on the screen";
    TScrVFont* font = MakeFont();
    // Nothing has called GetValue yet, and the save still writes the default rather than an empty
    // font.
    font->SaveToRegistry();
    // The items are character set, colour, size, name, pitch and style. The colour is written as a
    // signed number: clWindowText is 0x80000008, which reads as -2147483640.
    EXPECT_EQ(StoredString(FKey.Path("Font")), "0,-2147483640,12,\"Courier New\",0,\"style Bold Italic \"");
    font->GetValue()->SetStyle({fsUnderline, fsStrikeOut, fsBold, fsItalic});
    font->GetValue()->SetPitch(fpFixed);
    font->GetValue()->SetCharset(SYMBOL_CHARSET);
    font->GetValue()->SetColor(RGBColor(255, 0, 0));
    // The style words come out in a fixed order, Bold Italic Underline StrikeOut, whatever order
    // the set was given in. Pure red is 255 because red is the low byte of the colour.
    font->SaveToRegistry();
    EXPECT_EQ(StoredString(FKey.Path("Font")),
              "2,255,12,\"Courier New\",2,\"style Bold Italic Underline StrikeOut \"");
}

TEST_F(FontValues, StoredTextsApplyItemByItemOrFallBackToDef)
{
    TFont def;
    MakeModuleDefault(def);
    struct Case {
        const char* What;
        std::string Stored;                  // empty: nothing stored
        std::function<void(TFont&)> Expect;  // changes to the default that the load should give
    };
    // Refused texts are dropped whole: "five items" names Arial in size 10, yet neither may reach
    // the font.
    auto asDef = [](TFont&) {};
    // The overflow case sits right at the edge: 1610612736 * 96 / 72 = 2147483648, one more than
    // an int holds. An empty quoted style clears bold and italic, while a trailing comma with
    // nothing after it leaves them as they are in the default.
    const Case cases[] = {
        {"nothing stored", "", asDef},
        {"all six", "0,255,10,Arial,1,\"style Italic \"",
         [](TFont& f) {
             f.SetColor(RGBColor(255, 0, 0));
             f.SetSize(10);
             f.SetName("Arial");
             f.SetPitch(fpVariable);
             f.SetStyle({fsItalic});
         }},
        {"style without its prefix", "0,-2147483640,12,\"Courier New\",0,Bold",
         [](TFont& f) { f.SetStyle({fsBold}); }},
        {"style words are case-sensitive", "0,-2147483640,12,\"Courier New\",0,\"style bold Italic\"",
         [](TFont& f) { f.SetStyle({fsItalic}); }},
        {"an empty style", "0,-2147483640,12,\"Courier New\",0,\"\"", [](TFont& f) { f.SetStyle({}); }},
        {"a trailing comma adds no style item", "0,-2147483640,12,\"Courier New\",0,", asDef},
        {"the low byte of the character set", "258,-2147483640,12,\"Courier New\",0,\"style Bold Italic \"",
         [](TFont& f) { f.SetCharset(2); }},
        {"a face name beyond 31 characters",
         "0,-2147483640,12,\"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789\",0,\"style Bold\"",
         [](TFont& f) {
             // 26 letters and the first five digits make the 31 characters that a Windows face
             // name can hold beside its terminator.
             f.SetName("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
             f.SetStyle({fsBold});
         }},
        {"five items", "0,-2147483640,10,Arial,1", asDef},
        {"a colour that is a word", "0,red,10,Arial,1,\"style \"", asDef},
        {"a size that is no number", "0,0,large,Arial,1,\"style \"", asDef},
        {"a pitch that does not exist", "0,0,10,Arial,7,\"style \"", asDef},
        {"a fixed pitch", "0,-2147483640,12,\"Courier New\",2,\"style Bold Italic \"",
         [](TFont& f) { f.SetPitch(fpFixed); }},
        {"the largest size", "0,0,2147483647,Arial,1,\"style \"", asDef},
        {"the smallest size", "0,0,-2147483647,Arial,1,\"style \"", asDef},
        {"a size whose height just overflows", "0,0,1610612736,Arial,1,\"style \"", asDef},
        {"unparsable", "Times New Roman bold", asDef},
        {"an empty text", "\"\"", asDef},
    };
    for (const Case& c : cases) {
        DeleteRaw(FKey.Path("Font"));
        // An empty Stored already means that nothing is written, so the two quote characters stand
        // in for a stored text of length zero.
        if (!c.Stored.empty()) WriteRawString(FKey.Path("Font"), c.Stored == "\"\"" ? "" : c.Stored);
        TScrVFont* font = MakeFont();
        TFont expected;
        // The expected font starts as the default and c.Expect changes just what the text should
        // change, so an item that wrongly leaks in shows up as a difference.
        expected.Assign(&def);
        c.Expect(expected);
        EXPECT_TRUE(font->GetValue()->SameAs(expected))
            << c.What << ": got " << FontToStoredText(*font->GetValue()) << ", expected "
            << FontToStoredText(expected);
        // The next case makes another value called "Font", so this one has to go first.
        font->Free();
    }
}

TEST_F(FontValues, DataOfAnotherTypeIsReadAsItsBytes)
{
    // The low byte is stored first: 0x31, 0x30, then zeros that end the text. One item is too few
    // for a font, so Def applies.
    WriteRawDword(FKey.Path("Font"), 0x00003031);  // "10"
    TScrVFont* font = MakeFont();
    TFont def;
    MakeModuleDefault(def);
    EXPECT_TRUE(font->GetValue()->SameAs(def)) << "one item only";
}

TEST_F(FontValues, OnlyARealChangeOfALoadedFontRaisesChange)
{
    TScrVFont* font = MakeFont();
    // The log is attached before the first GetValue, so a change raised by that load would be
    // seen.
    Watch(font);
    font->GetValue();
    EXPECT_TRUE(FLog.Take().empty()) << "the first load raises nothing";

    font->LoadFromRegistry();
    EXPECT_TRUE(FLog.Take().empty()) << "a reload that finds the same font";

    WriteRawString(FKey.Path("Font"), "0,-2147483640,20,\"Courier New\",0,\"style Bold Italic \"");
    font->LoadFromRegistry();
    EXPECT_EQ(FLog.Take(), (Calls{"change(Font)", "notify(Font){change}"}))
        << "once, though the size changed";

    font->GetValue()->SetName("Arial");
    // The second write repeats the name and must add nothing to the count of one.
    font->GetValue()->SetName("Arial");
    EXPECT_EQ(FLog.NotifyCount(), 1) << "changes in place";
    // Take empties the log, so the next count covers SetValue alone.
    FLog.Take();
    TFont other;
    font->SetValue(&other);
    EXPECT_EQ(FLog.NotifyCount(), 1);
}

TEST_F(FontValues, ChangesBeforeTheFirstLoadRaiseNothing)
{
    TScrVFont* font = MakeFont();
    Watch(font);
    TFont other;
    other.SetName("Arial");
    // No load has happened yet, so this font is written without an event and without marking the
    // value as loaded. The GetValue below then loads, finds nothing stored and puts Def in its
    // place.
    font->SetValue(&other);
    EXPECT_TRUE(FLog.Take().empty());
    EXPECT_FALSE(font->ValueLoaded());
    EXPECT_EQ(font->GetValue()->Name(), "Courier New") << "the load replaces what was set";
}

TEST_F(FontValues, DefIsACopyThatTheContentNeverShares)
{
    TScrVFont* font = MakeFont();
    // The pointers differ, so an edit in place through GetValue cannot reach Def.
    EXPECT_NE(font->GetValue(), font->Def());
    font->GetValue()->SetName("Arial");
    EXPECT_EQ(font->Def()->Name(), "Courier New");
    TFont designed;
    designed.SetName("Tahoma");
    font->SetDef(&designed);
    EXPECT_EQ(font->GetValue()->Name(), "Arial") << "at run time Def is only the default";
    // While designing, a new Def is also copied into the content, replacing the Arial set above.
    font->SetDesigning(true);
    font->SetDef(&designed);
    EXPECT_EQ(font->GetValue()->Name(), "Tahoma");
}

}  // namespace
