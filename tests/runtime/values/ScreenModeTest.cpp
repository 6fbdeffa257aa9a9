// The screen-mode value on display-mode tables: the mode list, nearest-mode scoring, captions,
// the stored text, and the changes of IgnoreBpp and For3dfx.

#include <gtest/gtest.h>

#include "tests/runtime/values/ValuesTestSupport.h"

using namespace values_test;

namespace {

using Modes = std::vector<TScrScreenModeRec>;

// The display the value sees: a table of modes in enumeration order and the current screen.
struct TDisplay {
    // The members are static because the two hooks below are lambdas without captures and have no
    // object to reach. It follows that one display can be in use at a time, and that each
    // construction must set the members afresh.
    static inline Modes Table;
    static inline TScrScreenModeRec Current{1024, 768, 32};
    static inline int CurrentQueries = 0;

    explicit TDisplay(Modes table, TScrScreenModeRec current = {1024, 768, 32})
    {
        Table = std::move(table);
        Current = current;
        CurrentQueries = 0;
        ScrEnumDisplayModeProc = [](int number, TScrScreenModeRec& mode) {
            // A number past the end returns false, which tells the caller that the enumeration is
            // over. The mode is left untouched in that case.
            if (number < 0 || number >= static_cast<int>(Table.size())) return false;
            mode = Table[static_cast<size_t>(number)];
            return true;
        };
        ScrCurrentScreenModeProc = [] {
            ++CurrentQueries;
            return Current;
        };
    }
    ~TDisplay()
    {
        // Clearing the hooks hands the value back to the real display.
        // TheSystemListUnderThisDisplayIsReadThroughWin32 relies on it, or it would go on reading
        // the last table.
        ScrEnumDisplayModeProc = nullptr;
        ScrCurrentScreenModeProc = nullptr;
    }
};

// Out of order on purpose, with 800x600x16 twice and sizes that differ only in depth, so that
// sorting and both ways of dropping duplicates have something to do.
const Modes kDesktopModes = {
    {1024, 768, 32}, {640, 480, 8},   {800, 600, 16}, {800, 600, 32},
    {640, 480, 32},  {1024, 768, 16}, {800, 600, 16},
};

class ScreenMode : public TValueFixture {
protected:
    TScrVScreenMode* Make(bool ignoreBpp = true, const std::string& name = "Mode")
    {
        // The qualified name is needed because this Make hides the fixture's template of the same
        // name.
        auto* value = TValueFixture::Make<TScrVScreenMode>(name);
        value->SetIgnoreBpp(ignoreBpp);
        return value;
    }
    static std::vector<std::string> Captions(TScrVScreenMode* value)
    {
        std::vector<std::string> captions;
        for (int i = 0; i < value->GetCount(); ++i)
            captions.push_back(value->StringFromIndex(i));
        return captions;
    }
};

TEST_F(ScreenMode, TheListIsNormalThenTheSortedModesWithoutDuplicates)
{
    TDisplay display(kDesktopModes);
    // Without depths the seven entries fold into three sizes. With depths just the repeated
    // 800x600x16 goes, leaving six modes and "normal".
    EXPECT_EQ(Captions(Make(true)), (std::vector<std::string>{"normal", "640x480", "800x600", "1024x768"}));
    TScrVScreenMode* withDepths = Make(false, "Depths");
    EXPECT_EQ(Captions(withDepths),
              (std::vector<std::string>{"normal", "640x480x8", "640x480x32", "800x600x16", "800x600x32",
                                        "1024x768x16", "1024x768x32"}));
    // Positions count "normal" as 0, so 3 is the first mode after the two of 640x480. "normal"
    // itself and positions past the end both give a record of -1s, so the record alone cannot tell
    // them apart.
    EXPECT_EQ(withDepths->GetModes(3), (TScrScreenModeRec{800, 600, 16}));
    EXPECT_EQ(withDepths->GetModes(0), (TScrScreenModeRec{-1, -1, -1}));
    EXPECT_EQ(withDepths->GetModes(99), (TScrScreenModeRec{-1, -1, -1}));
    EXPECT_EQ(withDepths->StringFromIndex(99), "");
}

TEST_F(ScreenMode, WithoutSystemModesOnlyNormalIsOffered)
{
    TDisplay display({});
    TScrVScreenMode* value = Make();
    EXPECT_EQ(value->GetCount(), 1);
    // With "normal" as the sole entry, even a request for a concrete size ends there.
    EXPECT_EQ(value->IndexFromDimensions(800, 600, 16), 0);
    EXPECT_EQ(value->GetCaption(), "normal");
}

TEST_F(ScreenMode, TheFixedListHasFourModesAndPrefers800x600)
{
    TDisplay display(kDesktopModes);
    TScrVScreenMode* value = Make(false);
    // The fixed list replaces what the display offers: 512x384 is not in the table, "normal" is
    // gone, and no depth appears in the captions although IgnoreBpp is false.
    value->SetFor3dfx(true);
    EXPECT_EQ(Captions(value), (std::vector<std::string>{"512x384", "640x480", "800x600", "1024x768"}));
    // There is no "normal" to fall back on, so a request without any dimension picks 800x600 at
    // position 2. A request of zeros is measured like any other size and lands on the smallest
    // mode.
    EXPECT_EQ(value->IndexFromDimensions(-1, -1, -1), 2);
    EXPECT_EQ(value->IndexFromDimensions(0, 0, 0), 0) << "\"default\" with the fixed list";
}

TEST_F(ScreenMode, TheNearestModeWinsAndADepthOutweighsAnySize)
{
    // The current depth is 16 here; the requests below that leave the depth open are matched
    // against it.
    TDisplay display(kDesktopModes, {1024, 768, 16});
    TScrVScreenMode* sizes = Make(true);
    struct Case {
        TScrScreenModeRec Request;
        std::string Caption;
    };
    // The distance is the sum of the differences in width and height, and on a tie the earlier
    // entry stays. "normal" takes part as -1 by -1, which is why 0 by 0 is at distance 2 from it
    // and 1120 from 640x480.
    const Case sizeCases[] = {
        {{-1, -1, -1}, "normal"},      {{800, 600, -1}, "800x600"},
        {{1000, 700, -1}, "1024x768"},  // 24 + 68 against 300 for 800x600
        {{700, 500, -1}, "640x480"},    // 80 against 200: the nearer one
        {{720, 540, -1}, "640x480"},    // 80 + 60 against 80 + 60: the earlier one
        {{0, 0, 0}, "normal"},          // 2 against 1120
        {{-1, 600, -1}, "1024x768"},    // 2 + 168 against 226 + 0 for 800x600
    };
    for (const Case& c : sizeCases)
        EXPECT_EQ(sizes->StringFromIndex(
                      sizes->IndexFromDimensions(c.Request.Width, c.Request.Height, c.Request.Bpp)),
                  c.Caption)
            << c.Request.Width << "x" << c.Request.Height;

    TScrVScreenMode* depths = Make(false, "Depths");
    // For 1024x768x8 the small 640x480x8 costs 384 + 288 = 672, while the right size at 16 bits
    // costs 8 * 5000 = 40000. For 640x480x24 the 32-bit mode costs 40000, 800x600x16 costs 40280
    // and the 8-bit mode 80000.
    const Case depthCases[] = {
        {{-1, -1, -1}, "normal"},
        {{640, 480, 8}, "640x480x8"},
        {{1024, 768, 8}, "640x480x8"},  // every bit of depth costs 5000
        {{640, 480, 24}, "640x480x32"},
        {{800, 600, -1}, "800x600x16"},  // the current depth when none is asked for
        {{0, 0, 0}, "normal"},           // 5002 with depths
    };
    for (const Case& c : depthCases)
        EXPECT_EQ(depths->StringFromIndex(
                      depths->IndexFromDimensions(c.Request.Width, c.Request.Height, c.Request.Bpp)),
                  c.Caption)
            << c.Request.Width << "x" << c.Request.Height << "x" << c.Request.Bpp;
}

TEST_F(ScreenMode, TheStoredTextIsTheCaptionAndReadsBackNearTheRequest)
{
    TDisplay display(kDesktopModes, {1024, 768, 16});
    struct Case {
        const char* What;
        bool IgnoreBpp;
        // An absent optional leaves the value out of the registry, which is a different case from
        // any stored text.
        std::optional<std::string> Stored;
        std::string Caption;
    };
    // A text that parses is treated as a request and goes through the nearest-mode search: depth 9
    // is one step from 8 and seven from 16. A text that does not parse gives the defaults, which
    // are unset here and therefore "normal".
    const Case cases[] = {
        {"nothing", true, std::nullopt, "normal"},
        {"normal", true, "normal", "normal"},
        {"a mode", true, "800x600", "800x600"},
        {"a mode and depth without depths", true, "800x600x16", "800x600"},
        {"no depth with depths: the current one", false, "1024x768", "1024x768x16"},
        {"no such depth", false, "640x480x24", "640x480x32"},
        {"no such depth, nearer below", false, "640x480x9", "640x480x8"},
        {"default", false, "default", "normal"},
        {"a width that is no number", true, "abcx480", "normal"},
        {"three x", true, "1x2x3x4", "normal"},
        {"upper case X is no separator", true, "800X600", "normal"},
    };
    for (const Case& c : cases) {
        DeleteRaw(FKey.Path("Mode"));
        if (c.Stored) WriteRawString(FKey.Path("Mode"), *c.Stored);
        TScrVScreenMode* value = Make(c.IgnoreBpp);
        EXPECT_EQ(value->GetCaption(), c.Caption) << c.What;
        // Saving writes the caption of the mode that was found, so a stored "640x480x24" is
        // replaced by "640x480x32".
        value->SaveToRegistry();
        EXPECT_EQ(StoredString(FKey.Path("Mode")), c.Caption) << c.What;
        value->Free();
    }
}

TEST_F(ScreenMode, TheDefaultsAreUsedWhenTheTextGivesNoMode)
{
    TDisplay display(kDesktopModes);
    auto* value = new TScrVScreenMode(FModule);
    value->SetName("Mode");
    // The defaults are set before GetCaption, the call that loads.
    value->SetDefWidth(800);
    value->SetDefHeight(600);
    // "normal" gives no dimensions, so the default size steps in even though the list has an entry
    // with that caption. The depth has no default set and stays -1.
    WriteRawString(FKey.Path("Mode"), "normal");
    EXPECT_EQ(value->GetCaption(), "800x600");
    EXPECT_EQ(value->Width(), 800);
    EXPECT_EQ(value->Height(), 600);
    EXPECT_EQ(value->Bpp(), -1);

    // The same value reloaded from a text that gives a mode takes it, not the defaults: the
    // defaults above came from the text, not from a read that failed.
    WriteRawString(FKey.Path("Mode"), "1024x768");
    value->LoadFromRegistry();
    EXPECT_EQ(value->Width(), 1024);
    EXPECT_EQ(value->Height(), 768);
}

TEST_F(ScreenMode, WritersChooseRecordsAndRaiseOnlyRealChanges)
{
    TDisplay display(kDesktopModes);
    TScrVScreenMode* value = Make();
    // Loads first, so that the writers below act on loaded content and have changes to report.
    value->GetIndex();
    auto* controller = new TScrValueController(FModule);
    FLog.Attach(controller);
    controller->SetValue(value);
    // An empty update bracket, followed by Take, gets whatever attaching the controller raised out
    // of the log before the counting starts.
    value->SetUpdating(true);
    value->SetUpdating(false);
    FLog.Take();

    value->SetDimensions(1000, 700, -1);
    EXPECT_EQ(value->GetCaption(), "1024x768");
    EXPECT_EQ(value->Width(), 1000) << "the request is kept, not the record's size";
    EXPECT_EQ(FLog.NotifyCount(), 1);
    FLog.Take();

    // 1024x768 is already the chosen entry, so nothing is raised, yet the kept request changes
    // from 1000x700 to the size of the record. Events follow the position and not the request.
    value->SetIndex(3);
    EXPECT_TRUE(FLog.Take().empty()) << "the current position";
    EXPECT_EQ(value->Width(), 1024) << "but the request is now the record's";

    value->SetWidth(1024);
    EXPECT_TRUE(FLog.Take().empty());
    // The request is now 640x768, whose nearest mode is already 640x480: 288 away, against 328 for
    // 800x600 and 384 for 1024x768. The height below completes the request without moving the
    // position.
    value->SetWidth(640);
    value->SetHeight(480);
    EXPECT_EQ(value->GetCaption(), "640x480");
    // Moves the position to "normal" and leaves the request alone, so the width still reads 640.
    // This is the second of the two notifications counted below.
    value->SetIndexLightly(0);
    EXPECT_EQ(value->Width(), 640);
    EXPECT_EQ(FLog.NotifyCount(), 2);
}

TEST_F(ScreenMode, ChangingIgnoreBppRebuildsTheListAndReportsRangeAndChangeTogether)
{
    TDisplay display(kDesktopModes, {1024, 768, 16});
    TScrVScreenMode* value = Make(true);
    value->GetIndex();
    // The depth is left open, so once depths count the current 16 decides between the two 800x600
    // modes.
    value->SetDimensions(800, 600, -1);
    auto* controller = new TScrValueController(FModule);
    FLog.Attach(controller);
    controller->SetValue(value);
    value->SetUpdating(true);
    value->SetUpdating(false);
    FLog.Take();

    value->SetIgnoreBpp(true);
    EXPECT_TRUE(FLog.Take().empty());
    // The rebuilt list has other positions: 800x600 stood at 2 of 4 entries, and 800x600x16 stands
    // at 3 of 7. The request is looked up again, and both effects arrive in a single delivery.
    value->SetIgnoreBpp(false);
    EXPECT_EQ(FLog.Take(),
              (std::vector<std::string>{"range(Mode)", "change(Mode)", "notify(Mode){range,change}"}));
    EXPECT_EQ(value->GetCaption(), "800x600x16");
    EXPECT_EQ(value->GetCount(), 7);

    // The switch to the fixed list is again one delivery, and the same request now finds 800x600
    // without a depth.
    value->SetFor3dfx(true);
    EXPECT_EQ(FLog.NotifyCount(), 1);
    EXPECT_EQ(value->GetCaption(), "800x600");

    // Not loaded yet: only the range is reported.
    TScrVScreenMode* fresh = Make(true, "Fresh");
    auto* freshController = new TScrValueController(FModule);
    // A log of its own keeps these events apart from those of the first value.
    TEventLog freshLog;
    freshLog.Attach(freshController);
    freshController->SetValue(fresh);
    fresh->SetUpdating(true);
    fresh->SetUpdating(false);
    freshLog.Take();
    // Without a load there is no content to change, and rebuilding the list must not cause one.
    fresh->SetFor3dfx(true);
    EXPECT_EQ(freshLog.Take(), (std::vector<std::string>{"range(Fresh)", "notify(Fresh){range}"}));
    EXPECT_FALSE(fresh->ValueLoaded());
}

TEST_F(ScreenMode, TheSystemListUnderThisDisplayIsReadThroughWin32)
{
    // No table installed: whatever the display offers, "normal" comes first and every other
    // record is a real size.
    TScrVScreenMode* value = Make(false);
    // Holds even on a display that reports no modes; the loop below then has nothing to check.
    ASSERT_GE(value->GetCount(), 1);
    EXPECT_EQ(value->StringFromIndex(0), "normal");
    // Starts at 1 because the record of "normal" holds -1s and would fail the checks.
    for (int i = 1; i < value->GetCount(); ++i) {
        EXPECT_GT(value->GetModes(i).Width, 0);
        EXPECT_GT(value->GetModes(i).Bpp, 0);
    }
    EXPECT_EQ(value->IndexFromDimensions(-1, -1, -1), 0);
}

}  // namespace
