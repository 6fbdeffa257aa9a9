// Colour values, their names and their use in form descriptions.
#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "classlib/core/FormReader.h"
#include "classlib/core/FormWriter.h"
#include "classlib/core/PropertyAccess.h"
#include "classlib/graphics/Colors.h"

TEST(Colors, NamesAndValuesMatchBothWays)
{
    struct {
        const char* Name;
        // Plain colours are laid out as 0xBBGGRR, so 0x000080 is dark red and 0x800000 dark blue.
        // System colours set the top bit and carry the GetSysColor index below it: clBtnFace is
        // 0x8000000F, index 15, which reads as -2147483633 when signed.
        std::int64_t Value;
    } const cases[] = {
        {"clBlack", 0x000000},          {"clMaroon", 0x000080},         {"clGreen", 0x008000},
        {"clOlive", 0x008080},          {"clNavy", 0x800000},           {"clPurple", 0x800080},
        {"clTeal", 0x808000},           {"clGray", 0x808080},           {"clSilver", 0xC0C0C0},
        {"clRed", 0x0000FF},            {"clLime", 0x00FF00},           {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},           {"clFuchsia", 0xFF00FF},        {"clAqua", 0xFFFF00},
        {"clWhite", 0xFFFFFF},          {"clBackground", -2147483647},  {"clWindow", -2147483643},
        {"clWindowText", -2147483640},  {"clHighlight", -2147483635},   {"clBtnFace", -2147483633},
        {"clBtnText", -2147483630},     {"clNone", 0x1FFFFFFF},         {"clDefault", 0x20000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::int64_t value = 0;
        // ASSERT ends the test on a failed lookup, so the comparison below never runs on a value
        // that was not filled in.
        ASSERT_TRUE(IdentToColor(c.Name, value));
        EXPECT_EQ(value, c.Value);
        std::string name;
        ASSERT_TRUE(ColorToIdent(c.Value, name));
        EXPECT_EQ(name, c.Name);
    }
}

TEST(Colors, NameLookupIgnoresCaseAndAliasesGiveTheMainName)
{
    std::int64_t value = 0;
    EXPECT_TRUE(IdentToColor("CLBTNFACE", value));
    EXPECT_EQ(value, clBtnFace);
    EXPECT_TRUE(IdentToColor("clLtGray", value));
    EXPECT_EQ(value, clSilver);
    std::string name;
    // Two names share this value, so the way back can give only one of them.
    EXPECT_TRUE(ColorToIdent(clLtGray, name));
    EXPECT_EQ(name, "clSilver");
    // The unsigned bit pattern of a system colour names it too.
    EXPECT_TRUE(ColorToIdent(0x8000000FLL, name));
    // As a 64-bit number 0x8000000F is 2147483663, not the negative constant, so the lookup has to
    // treat both as the same 32 bits.
    EXPECT_EQ(name, "clBtnFace");

    // Unknown names and unnamed values are ordinary results here, reported by false and not by an
    // exception.
    EXPECT_FALSE(IdentToColor("clMauve", value));
    EXPECT_FALSE(ColorToIdent(0x123456, name));
}

TEST(Colors, SystemColoursFollowTheSchemeAndRgbPassesThrough)
{
    EXPECT_TRUE(IsSystemColor(clBtnFace));
    EXPECT_FALSE(IsSystemColor(clRed));
    // The expected value is read from Windows at run time, so the check holds under any colour
    // scheme.
    EXPECT_EQ(ColorToRGB(clBtnFace), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(ColorToRGB(clWindowText), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(ColorToRGB(clHighlight), GetSysColor(COLOR_HIGHLIGHT));
    // 0xA0 is 160 and sits in the blue byte; a colour without the system bit comes back unchanged.
    EXPECT_EQ(ColorToRGB(static_cast<TColor>(0xA00000)), RGB(0, 0, 160));
    EXPECT_EQ(ColorToRGB(clYellow), RGB(255, 255, 0));
    // Red goes into the lowest byte: 1, 2, 3 give 0x03 for blue, 0x02 for green and 0x01 for red.
    EXPECT_EQ(RGBColor(1, 2, 3), static_cast<TColor>(0x030201));
}

TEST(Colors, TextFormsConvertAndBadTextIsReported)
{
    EXPECT_EQ(ColorToString(clNavy), "clNavy");
    // A value without a name is written as a dollar sign and eight hexadecimal digits, a form
    // StringToColor reads back.
    EXPECT_EQ(ColorToString(static_cast<TColor>(0xA00000)), "$00A00000");
    EXPECT_EQ(StringToColor("$00A00000"), static_cast<TColor>(0xA00000));
    EXPECT_EQ(StringToColor(" clBtnFace "), clBtnFace);
    // Signed decimal and unsigned hexadecimal both reach the system colours: -2147483640 is
    // 0x80000008, and $80000005 wraps to the negative clWindow.
    EXPECT_EQ(StringToColor("-2147483640"), clWindowText);
    EXPECT_EQ(StringToColor("$80000005"), clWindow);
    try {
        StringToColor("reddish");
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        // Only the offending text is looked for, so the rest of the message may change freely.
        EXPECT_NE(std::string(error.Message()).find("reddish"), std::string::npos);
    }
}

TEST(Colors, PublishedColourTakesNamesAndNumbers)
{
    TTestSwatch swatch(nullptr);
    SetEnumProp(&swatch, "Color", "clNavy");
    EXPECT_EQ(swatch.Color(), clNavy);
    // The value arrives as positive 2147483653 and must end up as the 32-bit clWindow,
    // -2147483643, or the name lookup below would not match.
    SetOrdProp(&swatch, "Color", 0x80000005LL);  // unsigned form of a system colour
    EXPECT_EQ(swatch.Color(), clWindow);
    EXPECT_EQ(GetEnumProp(&swatch, "Color"), "clWindow");
}

TEST(Colors, DescriptionsReadAndWriteColoursFontsPensAndBrushes)
{
    // Color = 10485760 is 0xA00000 in decimal. It has no name, so it stays a number, while named
    // colours are written as identifiers. Dotted names reach into the swatch's own font, pen and
    // brush.
    const char* text =
        "object Swatch1: TTestSwatch\n"
        "  Brush.Color = clNavy\n"
        "  Brush.Style = bsClear\n"
        "  Color = 10485760\n"
        "  Font.Charset = ANSI_CHARSET\n"
        "  Font.Color = clYellow\n"
        "  Font.Height = -13\n"
        "  Font.Name = 'Courier New'\n"
        "  Font.Style = [fsBold, fsItalic]\n"
        "  Pen.Style = psDash\n"
        "  Pen.Width = 3\n"
        "end\n";
    TComponent* read = CreateComponentFromText(text);
    auto* swatch = dynamic_cast<TTestSwatch*>(read);
    // Stops here on a wrong class or a failed read, since everything below dereferences the
    // pointer.
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->Color(), static_cast<TColor>(0xA00000));
    EXPECT_EQ(swatch->Brush()->Color(), clNavy);
    EXPECT_EQ(swatch->Brush()->Style(), bsClear);
    EXPECT_EQ(swatch->Font()->Charset(), ANSI_CHARSET);
    EXPECT_EQ(swatch->Font()->Color(), clYellow);
    EXPECT_EQ(swatch->Font()->Height(), -13);
    EXPECT_EQ(swatch->Font()->Name(), "Courier New");
    EXPECT_EQ(swatch->Font()->Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(swatch->Pen()->Style(), psDash);
    EXPECT_EQ(swatch->Pen()->Width(), 3);

    const std::string written = WriteComponentToText(swatch);
    // Each piece is searched for on its own, so the order and indentation of the written lines do
    // not matter.
    for (const char* line : {"Brush.Color = clNavy", "Color = 10485760", "Font.Charset = ANSI_CHARSET",
                             "Font.Color = clYellow", "Font.Height = -13", "Font.Style = [fsBold, fsItalic]",
                             "Pen.Style = psDash"}) {
        EXPECT_NE(written.find(line), std::string::npos) << line << " missing in\n" << written;
    }
    // Defaults (the font's size, the swatch's clBtnFace) are left out.
    EXPECT_EQ(written.find("Font.Size"), std::string::npos) << written;
    // The component was created without an owner in this test, so the test has to free it.
    swatch->Free();

    TTestSwatch plain(nullptr);
    plain.SetName("Plain");
    const std::string defaults = WriteComponentToText(&plain);
    // With every property at its default only the frame is left; the name goes into the object
    // line, not into a property of its own.
    EXPECT_EQ(defaults, "object Plain: TTestSwatch\nend\n");
}
