// Fonts, pens and brushes: defaults, sizes, change reports, Assign and their GDI objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "classlib/graphics/Brush.h"
#include "classlib/graphics/Font.h"
#include "classlib/graphics/GdiHandles.h"
#include "classlib/graphics/GraphicsExceptions.h"
#include "classlib/graphics/Pen.h"

namespace {

// Counts the change reports of a graphics object.
class TChangeCounter : public TObject {
public:
    // Goes up by one for each report, so a test can tell one combined report from several.
    int Count = 0;
    void Changed(TObject*) { ++Count; }
    // Binds this counter as the object's OnChange handler, replacing whatever handler was set
    // there. It is a template because fonts, pens and brushes are all watched in the same way.
    template <class T>
    void Watch(T* object) { object->OnChange = TNotifyEvent(this, &TChangeCounter::Changed); }
};

// A font that sends its change report elsewhere and never fires OnChange.
class TRedirectedFont : public TFont {
public:
    int Reports = 0;

protected:
    // The override does not call the inherited method, which is why OnChange stays silent for this
    // class.
    void Changed() override { ++Reports; }
};

// Asks GDI what the font object really holds, rather than trusting the attributes TFont keeps for
// itself.
LOGFONTA FontOf(HFONT font)
{
    LOGFONTA description{};
    GetObjectA(font, sizeof description, &description);
    return description;
}

}  // namespace

TEST(Font, StartsWithTheLibraryDefaults)
{
    TFont font;
    EXPECT_EQ(font.Name(), "MS Sans Serif");
    // A negative height measures the characters without internal leading. -11 is 8 points at 96
    // pixels per inch: 8 * 96 / 72 = 10.67, rounded to 11.
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Style(), TFontStyles{});
    EXPECT_EQ(font.Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(font.Color(), clWindowText);
    EXPECT_EQ(font.Pitch(), fpDefault);
    EXPECT_EQ(font.PixelsPerInch(), ScreenPixelsPerInch());
}

TEST(Font, SizeAndHeightConvertThroughPixelsPerInch)
{
    // The height is -(size * pixels per inch / 72), rounded to the nearest pixel: 10 points at 96
    // give 13.33, so -13. The way back must round as well: 13 * 72 / 96 = 9.75 has to give 10,
    // where cutting off the fraction would give 9.
    struct {
        int PixelsPerInch, Size, Height;
    } const cases[] = {{96, 12, -16}, {96, 8, -11}, {96, 10, -13}, {120, 12, -20}, {72, 10, -10}, {96, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.PixelsPerInch << " ppi, " << c.Size << " pt");
        TFont font;
        // This has to come before SetSize, which converts points to pixels with the resolution set
        // at that moment.
        font.SetPixelsPerInch(c.PixelsPerInch);
        font.SetSize(c.Size);
        EXPECT_EQ(font.Height(), c.Height);
        font.SetHeight(c.Height);
        EXPECT_EQ(font.Size(), c.Size);
    }
    TFont font;
    // Zero would become the divisor when a height is turned back into points.
    EXPECT_THROW(font.SetPixelsPerInch(0), EInvalidGraphicOperation);
}

TEST(Font, EachRealChangeIsReportedOnceAndRepeatsAreSilent)
{
    // Each change runs on a fresh font, so its value must differ from the default or the first
    // call would report nothing. Size 20, for instance, gives a height of about -27 at 96 pixels
    // per inch, not the default -11.
    struct {
        const char* What;
        std::function<void(TFont&)> Change;
    } const cases[] = {
        {"Name", [](TFont& f) { f.SetName("Courier New"); }},
        {"Height", [](TFont& f) { f.SetHeight(-16); }},
        {"Size", [](TFont& f) { f.SetSize(20); }},
        {"Style", [](TFont& f) { f.SetStyle({fsBold, fsUnderline}); }},
        {"Charset", [](TFont& f) { f.SetCharset(ANSI_CHARSET); }},
        {"Color", [](TFont& f) { f.SetColor(clRed); }},
        {"Pitch", [](TFont& f) { f.SetPitch(fpFixed); }},
        {"Quality", [](TFont& f) { f.SetQuality(fqNonAntialiased); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TFont font;
        TChangeCounter counter;
        counter.Watch(&font);
        c.Change(font);
        EXPECT_EQ(counter.Count, 1);
        c.Change(font);
        EXPECT_EQ(counter.Count, 1) << "the same value again";
    }
}

TEST(Font, NameKeepsThirtyOneCharacters)
{
    TFont font;
    TChangeCounter counter;
    counter.Watch(&font);
    // A LOGFONT face name has 32 bytes including the terminating null, which leaves 31 for the
    // name.
    const std::string longName(40, 'x');
    font.SetName(longName);
    EXPECT_EQ(font.Name(), std::string(31, 'x'));
    EXPECT_EQ(counter.Count, 1);
    // The new name must be cut before it is compared with the stored one. Comparing the uncut text
    // would find a difference and report a change that nobody can see.
    font.SetName(std::string(31, 'x') + "different tail");
    EXPECT_EQ(counter.Count, 1) << "same first 31 characters: no change";
    EXPECT_STREQ(font.LogFont().lfFaceName, std::string(31, 'x').c_str());

    // A name in UTF-8 is cut between characters: eleven of three bytes make 33, ten are kept.
    std::string japanese;
    for (int i = 0; i < 11; ++i) japanese += "ゴ";
    // The limit of 31 bytes falls one byte into the eleventh character. Keeping that byte would
    // leave an incomplete UTF-8 sequence, so the name ends after 30.
    font.SetName(japanese);
    EXPECT_EQ(font.Name(), japanese.substr(0, 30));
}

TEST(Font, OverriddenChangeReportReplacesOnChange)
{
    TRedirectedFont font;
    TChangeCounter counter;
    counter.Watch(&font);
    font.SetStyle({fsBold});
    font.SetStyle({fsBold});
    font.SetSize(14);
    TFont other;
    other.SetName("Arial");
    font.Assign(&other);  // several attributes differ: one report
    // One report comes from the first SetStyle, none from its repeat, one from SetSize and one
    // from Assign.
    EXPECT_EQ(font.Reports, 3);
    EXPECT_EQ(counter.Count, 0);
}

TEST(Font, AssignCopiesEverythingWithOneReportOrNone)
{
    // Every attribute set here differs from its default, so one that Assign forgot to copy would
    // show up in the checks below.
    TFont source;
    source.SetName("Courier New");
    source.SetHeight(-16);
    source.SetStyle({fsBold, fsItalic});
    source.SetCharset(ANSI_CHARSET);
    source.SetColor(clNavy);
    source.SetPitch(fpFixed);
    source.SetQuality(fqNonAntialiased);

    TFont target;
    TChangeCounter counter;
    counter.Watch(&target);
    target.Assign(&source);
    EXPECT_EQ(counter.Count, 1);
    EXPECT_TRUE(target.SameAs(source));
    EXPECT_EQ(target.Name(), "Courier New");
    EXPECT_EQ(target.Height(), -16);
    EXPECT_EQ(target.Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(target.Charset(), ANSI_CHARSET);
    EXPECT_EQ(target.Color(), clNavy);
    EXPECT_EQ(target.Pitch(), fpFixed);
    EXPECT_EQ(target.Quality(), fqNonAntialiased);
    EXPECT_EQ(target.LogFont().lfQuality, NONANTIALIASED_QUALITY);

    target.Assign(&source);
    EXPECT_EQ(counter.Count, 1) << "assigning an equal font";

    TPen pen;
    // The message is checked as well as the type, hence no EXPECT_THROW. FAIL returns from the
    // test instead of throwing, so the handler below cannot swallow it.
    try {
        target.Assign(&pen);
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.Message(), "Cannot assign a TPen to a TFont");
    }
}

TEST(Font, HandleIsMadeOnDemandAndRemadeAfterAChange)
{
    // Other objects in the process may hold GDI handles, so the test compares with this starting
    // count. The inner block destroys the font before the final comparison.
    const TGdiHandleCounts before = GdiHandleCounts();
    {
        TFont font;
        EXPECT_FALSE(font.HandleAllocated());
        font.SetName("Courier New");
        font.SetHeight(-20);
        font.SetStyle({fsBold, fsItalic, fsUnderline});
        // The first call makes the GDI font from the attributes set so far; further calls return
        // the same handle until one of the attributes it was made from changes.
        HFONT first = font.Handle();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(font.Handle(), first);
        EXPECT_EQ(GdiHandleCounts().Fonts, before.Fonts + 1);
        LOGFONTA made = FontOf(first);
        EXPECT_EQ(made.lfHeight, -20);
        EXPECT_EQ(made.lfWeight, FW_BOLD);
        EXPECT_TRUE(made.lfItalic);
        EXPECT_TRUE(made.lfUnderline);
        EXPECT_STREQ(made.lfFaceName, "Courier New");

        font.SetColor(clRed);  // the colour is not part of the GDI font
        EXPECT_EQ(font.Handle(), first);

        // GDI may give a new object the value of a deleted handle, so the test looks at the new
        // font's height and the handle count instead of comparing the two handles.
        font.SetHeight(-30);
        HFONT second = font.Handle();
        EXPECT_EQ(FontOf(second).lfHeight, -30);
        EXPECT_EQ(GdiHandleCounts().Fonts, before.Fonts + 1) << "the old font is deleted";
    }
    EXPECT_EQ(GdiHandleCounts(), before);
}

TEST(Font, TakesTheAttributesOfAGdiFont)
{
    LOGFONTA description{};
    description.lfHeight = -15;
    description.lfWeight = FW_BOLD;
    description.lfStrikeOut = TRUE;
    description.lfCharSet = SYMBOL_CHARSET;
    // Pitch and family share this byte. Only the pitch part is expected back, as fpVariable.
    description.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    lstrcpyA(description.lfFaceName, "Arial");
    HFONT gdiFont = CreateFontIndirectA(&description);

    TFont font;
    TChangeCounter counter;
    counter.Watch(&font);
    font.SetHandle(gdiFont);
    // The font is deleted before the attributes are checked: SetHandle takes over the description,
    // while the handle still belongs to the caller.
    DeleteObject(gdiFont);
    EXPECT_EQ(counter.Count, 1);
    EXPECT_EQ(font.Name(), "Arial");
    EXPECT_EQ(font.Height(), -15);
    EXPECT_EQ(font.Style(), (TFontStyles{fsBold, fsStrikeOut}));
    EXPECT_EQ(font.Charset(), SYMBOL_CHARSET);
    EXPECT_EQ(font.Pitch(), fpVariable);
    EXPECT_THROW(font.SetHandle(nullptr), EInvalidGraphicOperation);
}

TEST(PenAndBrush, ChangesAreReportedOnceAndHandlesFollow)
{
    const TGdiHandleCounts before = GdiHandleCounts();
    {
        TPen pen;
        TBrush brush;
        EXPECT_EQ(pen.Color(), clBlack);
        EXPECT_EQ(pen.Width(), 1);
        EXPECT_EQ(pen.Style(), psSolid);
        EXPECT_EQ(pen.Mode(), pmCopy);
        EXPECT_EQ(brush.Color(), clWhite);
        EXPECT_EQ(brush.Style(), bsSolid);

        TChangeCounter penChanges, brushChanges;
        penChanges.Watch(&pen);
        brushChanges.Watch(&brush);
        pen.SetColor(clRed);
        pen.SetColor(clRed);
        pen.SetWidth(3);
        pen.SetWidth(0);  // drawn as 1
        EXPECT_EQ(pen.Width(), 1);
        pen.SetStyle(psDot);
        pen.SetMode(pmXor);
        // Red counts once, width 3 once, width 0 once because it changes 3 to 1, then style and
        // mode: five in all.
        EXPECT_EQ(penChanges.Count, 5);
        brush.SetColor(clNavy);
        brush.SetStyle(bsCross);
        brush.SetStyle(bsCross);
        EXPECT_EQ(brushChanges.Count, 2);

        LOGPEN madePen{};
        // The width is back at 1 here, which matters: CreatePen gives a solid pen when a dotted
        // one is wider than that. The mode cannot be read back this way, as LOGPEN has no field
        // for it.
        GetObjectA(pen.Handle(), sizeof madePen, &madePen);
        EXPECT_EQ(madePen.lopnStyle, static_cast<UINT>(PS_DOT));
        EXPECT_EQ(madePen.lopnColor, RGB(255, 0, 0));
        LOGBRUSH madeBrush{};
        GetObjectA(brush.Handle(), sizeof madeBrush, &madeBrush);
        // A hatched brush keeps its pattern in lbHatch, so bsCross shows up as two values.
        EXPECT_EQ(madeBrush.lbStyle, static_cast<UINT>(BS_HATCHED));
        EXPECT_EQ(madeBrush.lbHatch, static_cast<ULONG_PTR>(HS_CROSS));
        EXPECT_EQ(madeBrush.lbColor, RGB(0, 0, 128));

        TPen copy;
        TBrush brushCopy;
        copy.Assign(&pen);
        brushCopy.Assign(&brush);
        EXPECT_EQ(copy.Color(), clRed);
        EXPECT_EQ(copy.Style(), psDot);
        EXPECT_EQ(copy.Mode(), pmXor);
        EXPECT_EQ(brushCopy.Color(), clNavy);
        EXPECT_EQ(brushCopy.Style(), bsCross);
        // Nobody has asked the copies for a handle, so only the originals' pen and brush are
        // counted. Assign copies attributes without adding GDI objects.
        EXPECT_EQ(GdiHandleCounts().Pens, before.Pens + 1);
        EXPECT_EQ(GdiHandleCounts().Brushes, before.Brushes + 1);
    }
    EXPECT_EQ(GdiHandleCounts(), before);
}
