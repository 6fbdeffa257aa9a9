// The real Skyvane.scr asked for its options: OK stores what the user changed, Cancel stores
// nothing. (How the dialog opens, with or without the c switch, is tried on every shipped saver
// in tests/e2e/savers.)
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SkyvaneSupport.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/support/Registry.h"

namespace skyvane_e2e {
namespace {

constexpr const char* kSettingsKey = "Software\\Drowsel\\Skyvane";
constexpr const char* kScreenSaversKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Screen Savers";

using testsupport::ValuesUnder;

class OptionsDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(capture.Ready());
        DeleteSettingsKey();
    }
    void TearDown() override { DeleteSettingsKey(); }

    // Opens the dialog and waits until its live preview shows.
    HWND Open(SkyvaneRun& run)
    {
        HWND dialog = WaitForOptions(run, "TConfigForm", "TSaverForm");
        if (!dialog) return nullptr;
        // The runtime has put the system's screen-saver settings in order by now; from here
        // on only OK may write.
        systemBefore = ValuesUnder(kScreenSaversKey);
        return dialog;
    }

    // The greeting typed into its edit and the speed moved one step up, as the user would.
    void ChangeGreetingAndSpeed(HWND dialog)
    {
        HWND greeting = ChildWithText(dialog, "TScrEdit", "DefaultString");
        ASSERT_NE(greeting, nullptr);
        PostMessageA(greeting, EM_SETSEL, 0, -1);
        PostMessageA(greeting, WM_CHAR, VK_BACK, 1);
        for (char c : std::string("Clear skies")) PostMessageA(greeting, WM_CHAR, static_cast<unsigned char>(c), 1);
        HWND speed = nullptr;
        for (HWND bar : Descendants(dialog, "TScrTrackBar"))
            if (SendMessageA(bar, TBM_GETRANGEMAX, 0, 0) == 21) speed = bar;
        ASSERT_NE(speed, nullptr);
        ASSERT_EQ(SendMessageA(speed, TBM_GETPOS, 0, 0), 10);
        PostKey(speed, VK_RIGHT);
        ASSERT_TRUE(WaitUntil([&] {
            return ControlText(greeting) == "Clear skies" && SendMessageA(speed, TBM_GETPOS, 0, 0) == 11;
        }));
    }

    void Press(HWND dialog, const char* caption)
    {
        HWND button = ChildWithText(dialog, "TButton", caption);
        ASSERT_NE(button, nullptr) << caption;
        PostMessageA(button, BM_CLICK, 0, 0);
    }

    // A run of the dialog: greeting and speed changed, then the button pressed; the program
    // ends and traces nothing.
    void ChangeAndClose(const char* button)
    {
        SkyvaneRun run("/c");
        HWND dialog = Open(run);
        ASSERT_NE(dialog, nullptr);
        ChangeGreetingAndSpeed(dialog);
        Press(dialog, button);
        EXPECT_EQ(run.WaitForExit(), 0u);
        for (const std::string& line : capture.TextsOf(run.Id())) ADD_FAILURE() << "traced: " << line;
    }

    testsupport::DebugOutputCapture capture;
    testsupport::RegistryValues systemBefore;
};

void StoreSystemValue(const char* name, DWORD type, const void* data, DWORD size)
{
    ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, kScreenSaversKey, name, type, data, size), ERROR_SUCCESS) << name;
}

TEST_F(OptionsDialog, OkStoresWhatTheUserChangedAndCancelStoresNothing)
{
    // System values the start leaves alone (each reads) but the dialog holds in their own
    // form, so that only OK's storing can turn them into what is checked at the end.
    testsupport::SavedRegistryKey systemSettings(kScreenSaversKey);
    const struct {
        const char* name;
        DWORD start, stored;
    } numbers[] = {
        {"Mute", 5, 1},                  // on
        {"Active Config", 7, 1},         // allowed
        {"Mouse Threshold", 120, 200},   // "Normal"
        {"Password Delay", 120, 120},    // two minutes,
        {"Password Delay Index", 0, 1},  // shown in minutes
    };
    for (const auto& n : numbers) StoreSystemValue(n.name, REG_DWORD, &n.start, sizeof n.start);
    StoreSystemValue("Mouse Corners", REG_SZ, "yN", 3);

    ASSERT_NO_FATAL_FAILURE(ChangeAndClose("Cancel"));
    EXPECT_TRUE(ValuesUnder(kSettingsKey).empty()) << "Cancel stores nothing";
    EXPECT_EQ(ValuesUnder(kScreenSaversKey), systemBefore);

    ASSERT_NO_FATAL_FAILURE(ChangeAndClose("OK"));
    const auto stored = ValuesUnder(kSettingsKey);
    const auto dword = [&](const char* name) { return stored.count(name) ? stored.at(name).Dword() : std::nullopt; };
    EXPECT_EQ(dword("Speed"), 11u);
    EXPECT_EQ(dword("ImgSpeed"), 2u) << "every setting is stored, changed or not";
    ASSERT_TRUE(stored.count("Greeting"));
    EXPECT_EQ(stored.at("Greeting").String(), "Clear skies");
    EXPECT_EQ(stored.at("Greeting").type, static_cast<DWORD>(REG_SZ));
    EXPECT_TRUE(stored.count("Font"));
    const auto system = ValuesUnder(kScreenSaversKey);
    for (const auto& n : numbers) {
        ASSERT_TRUE(system.count(n.name)) << n.name;
        EXPECT_EQ(system.at(n.name).Dword(), n.stored) << n.name << " is stored";
    }
    ASSERT_TRUE(system.count("Mouse Corners"));
    EXPECT_EQ(system.at("Mouse Corners").String(), "-N--") << "the corners are stored";
}

TEST_F(OptionsDialog, OpensWithAStoredGreetingLongerThanAnyWindowName)
{
    const std::string greeting(100000, 'x');
    ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, kSettingsKey, "Greeting", REG_SZ, greeting.c_str(),
                              static_cast<DWORD>(greeting.size() + 1)),
              ERROR_SUCCESS);
    SkyvaneRun run("/c");
    HWND dialog = Open(run);
    ASSERT_NE(dialog, nullptr) << "the options open";
    const std::vector<HWND> edits = Descendants(dialog, "TScrEdit");
    const bool whole = std::any_of(edits.begin(), edits.end(), [&](HWND edit) {
        return SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0) == static_cast<LRESULT>(greeting.size());
    });
    EXPECT_TRUE(whole) << "the greeting's edit holds the whole text";
    PostMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitForExit(), 0u);
    for (const std::string& line : capture.TextsOf(run.Id())) ADD_FAILURE() << "traced: " << line;
}

}  // namespace
}  // namespace skyvane_e2e
