// The real Deepfield.scr: full screen with an empty registry the stars fly out of the centre
// in white; in its options dialog the preview follows each change at once, OK stores the
// stored form of every setting and Cancel stores nothing.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/skyvane/SkyvaneSupport.h"
#include "tests/support/Registry.h"

namespace skyvane_e2e {
namespace {

// Drives the real saver from outside through its windows, its pixels on the screen and the
// registry. The fixture clears the saver's own settings key around each test, so a run starts from
// the defaults. One test compares two screen captures taken a moment apart. The other runs the
// options dialog twice through the same helper, first closing it with Cancel and then with OK, and
// reads the registry after each run. That order matters, because the helper expects the default
// positions and OK changes them.
constexpr const char* kSettingsKey = "Software\\Drowsel\\Deepfield";
constexpr const char* kScreenSaversKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Screen Savers";
constexpr std::uint32_t kDkGray = 0x808080;  // the colour above White in the list

using testsupport::ValuesUnder;

// The lit pixels of a capture, and how many of them have exactly this colour.
struct Lit {
    int Count = 0, OfColor = 0;
};
// A pixel of value 0 counts as unlit, so OfColor equals Count exactly when every lit pixel has the
// colour. A black capture gives 0 and 0, which also compare equal, so callers check for a minimum
// as well.
Lit LitPixels(const Pixels& shot, std::uint32_t color)
{
    Lit lit;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            if (const std::uint32_t p = shot.At(x, y)) ++lit.Count, lit.OfColor += p == color;
    return lit;
}

class DeepfieldRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(capture.Ready());
        DeleteSettingsKey("Deepfield");
    }
    void TearDown() override { DeleteSettingsKey("Deepfield"); }

    // Returns the first match. A miss is recorded without ending the test, so the caller has to
    // check for null.
    HWND Control(HWND dialog, const char* className, const std::function<bool(HWND)>& which)
    {
        for (HWND window : Descendants(dialog, className))
            if (which(window)) return window;
        ADD_FAILURE() << "no such " << className;
        return nullptr;
    }

    // Every setting changed as the user would, the preview watched following the colour, then
    // the button pressed.
    void ChangeAndClose(const char* button)
    {
        // An ASSERT in here leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test too.
        SkyvaneRun run("/c", "Deepfield");
        HWND dialog = WaitForOptions(run, "TScrConfigDialog", "TDeepfieldForm");
        ASSERT_NE(dialog, nullptr);
        // Taken with the dialog already open, so whatever the start itself writes is not blamed on
        // the button.
        systemBefore = ValuesUnder(kScreenSaversKey);
        HWND preview = Descendants(dialog, "TDeepfieldForm").front();
        // The two track bars share a class, so each is told apart by the top of its range.
        const auto bar = [](LPARAM max) { return [max](HWND w) { return SendMessageA(w, TBM_GETRANGEMAX, 0, 0) == max; }; };
        HWND count = Control(dialog, "TScrTrackBar", bar(2000)), speed = Control(dialog, "TScrTrackBar", bar(100));
        HWND color = Control(dialog, "TScrComboBox", [](HWND) { return true; });
        HWND trails = ChildWithText(dialog, "TScrCheckBox", "&Trails"), crosses = ChildWithText(dialog, "TScrRadioButton", "C&rosses");
        ASSERT_TRUE(count && speed && color && trails && crosses);
        // (1.0 - 0.1) / 4.9 * 100 is about 18.4, which lands on step 18; one key press then gives
        // the 19 expected below.
        ASSERT_EQ(SendMessageA(speed, TBM_GETPOS, 0, 0), 18) << "1.0 on the scale of 0.1 to 5.0";
        EXPECT_TRUE(WaitUntil([&] { return LitPixels(CaptureRect(e2e::WindowRect(preview)), 0xFFFFFF).OfColor > 20; }))
            << "white stars";

        // The input is only queued here, so the wait below must see every control changed before
        // the preview is judged.
        PostKey(count, VK_END);
        PostKey(speed, VK_RIGHT);
        PostKey(color, VK_UP);
        PostMessageA(trails, BM_CLICK, 0, 0);
        PostMessageA(crosses, BM_CLICK, 0, 0);
        EXPECT_TRUE(WaitUntil([&] {
            return SendMessageA(count, TBM_GETPOS, 0, 0) == 2000 && SendMessageA(speed, TBM_GETPOS, 0, 0) == 19 &&
                   ControlText(color) == "DkGray" && SendMessageA(crosses, BM_GETCHECK, 0, 0) == BST_CHECKED &&
                   SendMessageA(trails, BM_GETCHECK, 0, 0) == BST_CHECKED;
        })) << "the controls took the changes";
        // Equality allows no white pixel to remain, and the minimum keeps a black preview from
        // passing.
        EXPECT_TRUE(WaitUntil([&] {
            const Lit lit = LitPixels(CaptureRect(e2e::WindowRect(preview)), kDkGray);
            return lit.OfColor > 20 && lit.OfColor == lit.Count;
        })) << "the preview draws grey stars at once";
        HWND pressed = ChildWithText(dialog, "TButton", button);
        ASSERT_NE(pressed, nullptr) << button;
        // Posted, since a sent click would hold the test until the dialog had handled it.
        PostMessageA(pressed, BM_CLICK, 0, 0);
        EXPECT_EQ(run.WaitForExit(), 0u);
        for (const std::string& line : capture.TextsOf(run.Id())) ADD_FAILURE() << "traced: " << line;
    }

    testsupport::DebugOutputCapture capture;
    testsupport::RegistryValues systemBefore;
};

TEST_F(DeepfieldRun, FullScreenTheStarsFlyOutOfTheCentreInWhite)
{
    e2e::MovePointerTo(500, 400);
    SkyvaneRun run("/s", "Deepfield");
    ASSERT_NE(run.WaitForWindow("TDeepfieldForm"), nullptr);
    Sleep(500);
    const Pixels first = CaptureScreen();
    Sleep(300);
    const Pixels later = CaptureScreen();
    later.Save(ScreenshotPath("deepfield-saver.bmp"));
    const Lit lit = LitPixels(later, 0xFFFFFF);
    EXPECT_GT(lit.Count, 300) << "400 stars";
    EXPECT_EQ(lit.OfColor, lit.Count) << "all white on black";
    // Moving: most stars have left the pixels they lit 300 ms before.
    int kept = 0;
    // Counts pixels lit in both captures, even if by different stars. With 400 lit pixels, fewer
    // than 200 may coincide.
    for (int y = 0; y < later.Height(); ++y)
        for (int x = 0; x < later.Width(); ++x) kept += later.At(x, y) && first.At(x, y);
    EXPECT_LT(kept, lit.Count / 2);
    e2e::PressKey(VK_ESCAPE);
    EXPECT_EQ(run.WaitForExit(), 0u);
    EXPECT_TRUE(ValuesUnder(kSettingsKey).empty());
}

TEST_F(DeepfieldRun, OkStoresTheStoredFormOfEverySettingAndCancelStoresNothing)
{
    // Cancel goes first: it leaves the key empty, so the second run finds speed at step 18 again.
    ASSERT_NO_FATAL_FAILURE(ChangeAndClose("Cancel"));
    EXPECT_TRUE(ValuesUnder(kSettingsKey).empty()) << "Cancel stores nothing";
    EXPECT_EQ(ValuesUnder(kScreenSaversKey), systemBefore);

    ASSERT_NO_FATAL_FAILURE(ChangeAndClose("OK"));
    const auto stored = ValuesUnder(kSettingsKey);
    EXPECT_EQ(stored.size(), 5u) << "the five settings, nothing else";
    // A missing value becomes nullopt, which fails the comparison instead of throwing from at().
    const auto dword = [&](const char* name) { return stored.count(name) ? stored.at(name).Dword() : std::nullopt; };
    const auto text = [&](const char* name) { return stored.count(name) ? stored.at(name).String() : std::nullopt; };
    EXPECT_EQ(dword("StarCount"), 2000u);
    EXPECT_EQ(dword("StarColor"), 0x808080u);
    EXPECT_EQ(dword("Trails"), 1u);
    EXPECT_EQ(text("StarShape"), "2") << "the chosen entry's number, as text";
    ASSERT_TRUE(text("Speed").has_value());
    // 0.1 + 19 * 0.049 = 1.031; the tolerance allows for rounding in the stored text.
    EXPECT_NEAR(std::atof(text("Speed")->c_str()), 0.1 + 19 * 4.9 / 100, 1e-9) << "step 19 of the scale, as text";
    // Only the presence of these values is checked here, not what they hold.
    const auto system = ValuesUnder(kScreenSaversKey);
    for (const char* name : {"Password Delay", "Mute", "Mouse Threshold", "Active Config", "Mouse Corners"})
        EXPECT_TRUE(system.count(name)) << name << " is stored by the shared page";
}

}  // namespace
}  // namespace skyvane_e2e
