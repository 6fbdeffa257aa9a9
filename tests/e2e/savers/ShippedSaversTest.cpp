// What the runtime does for every saver it ships, tried on each real one: full screen with an
// empty registry until a key, the preview in a host until the host goes (a busy one too), the options dialog on
// its Options page with the saver live in its monitor, and the password change and switches
// the saver does not know ending at once. Nothing of this writes a setting.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "tests/e2e/E2eSupport.h"
#include "tests/e2e/skyvane/SkyvaneSupport.h"
#include "tests/support/Registry.h"

namespace skyvane_e2e {
namespace {

constexpr const char* kScreenSaversKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Screen Savers";

struct Saver {
    const char* Name;         // Skyvane: Skyvane.scr, its settings under Software\Drowsel\Skyvane
    const char* SaverClass;   // its saver window, full screen and in previews
    const char* DialogClass;  // its options dialog
};

void PrintTo(const Saver& saver, std::ostream* out) { *out << saver.Name; }

class ShippedSaver : public ::testing::TestWithParam<Saver> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(capture.Ready());
        DeleteSettingsKey(GetParam().Name);
    }
    void TearDown() override
    {
        EXPECT_TRUE(testsupport::ValuesUnder(SettingsKey()).empty()) << "nothing stores a setting";
        DeleteSettingsKey(GetParam().Name);
    }
    std::string SettingsKey() const { return std::string("Software\\Drowsel\\") + GetParam().Name; }
    // The run ends by itself, leaves no window and has traced nothing (the savers trace only
    // their errors).
    void ExpectCleanEnd(const SkyvaneRun& run)
    {
        EXPECT_EQ(run.WaitForExit(), 0u);
        EXPECT_TRUE(run.Windows().empty());
        for (const std::string& line : capture.TextsOf(run.Id())) ADD_FAILURE() << "traced: " << line;
    }

    testsupport::DebugOutputCapture capture;
};

TEST_P(ShippedSaver, FullScreenWithAnEmptyRegistryUntilAKey)
{
    e2e::MovePointerTo(500, 400);
    SkyvaneRun run("/s", GetParam().Name);
    HWND saver = run.WaitForWindow(GetParam().SaverClass);
    ASSERT_NE(saver, nullptr);
    const RECT place = e2e::WindowRect(saver);
    EXPECT_EQ(place.right - place.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(place.bottom - place.top, GetSystemMetrics(SM_CYSCREEN));
    Sleep(1000);
    EXPECT_TRUE(run.Running()) << "it runs until the user comes back";
    e2e::PressKey(VK_SPACE);
    ExpectCleanEnd(run);
}

TEST_P(ShippedSaver, ThePreviewFillsTheHostAndEndsWithIt)
{
    // The size of the display settings' monitor picture, with a frame around it.
    e2e::ForeignWindow host({100, 100, 100 + 152 + 16, 100 + 112 + 39});
    SkyvaneRun run("/p " + host.Number(), GetParam().Name);
    HWND form = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        HWND proxy = FindWindowExA(host.Handle(), nullptr, "ScrPreviewProxyChild", nullptr);
        form = proxy ? FindWindowExA(proxy, nullptr, GetParam().SaverClass, nullptr) : nullptr;
        return form && IsWindowVisible(form);
    })) << "no saver window inside the host";
    RECT client{}, place{};
    GetClientRect(host.Handle(), &client);
    GetWindowRect(form, &place);
    EXPECT_EQ(place.right - place.left, client.right);
    EXPECT_EQ(place.bottom - place.top, client.bottom);
    EXPECT_TRUE(e2e::Style(form) & WS_CHILD);
    Sleep(2500);
    EXPECT_TRUE(run.Running());

    PostMessageA(host.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitForExit(10000), 0u) << "the saver did not end within a few seconds of its host";
    for (const std::string& line : capture.TextsOf(run.Id())) ADD_FAILURE() << "traced: " << line;
}

TEST_P(ShippedSaver, AHostWhoseThreadIsBusyUntilItGoesEndsThePreviewCleanly)
{
    // The host goes before, during and after the steps of the preview's start.
    for (DWORD delay = 200; delay <= 1400; delay += 200) {
        SCOPED_TRACE("host busy for " + std::to_string(delay) + " ms, then destroyed");
        e2e::ForeignWindow host({100, 100, 100 + 152 + 16, 100 + 112 + 39});
        host.BusyThenDestroy(delay);
        SkyvaneRun run("/p " + host.Number(), GetParam().Name);
        const DWORD code = run.WaitForExit(delay + 10000);
        EXPECT_EQ(code, 0u) << (code == STILL_ACTIVE ? "the preview outlived its host" : "the saver crashed");
        EXPECT_TRUE(run.Windows().empty()) << "windows left behind";
        for (const std::string& line : capture.TextsOf(run.Id())) ADD_FAILURE() << "traced: " << line;
    }
}

TEST_P(ShippedSaver, TheOptionsOpenOnTheirOwnPageWithTheSaverLiveWithOrWithoutTheSwitch)
{
    for (const char* arguments : {"", "/c"}) {
        SCOPED_TRACE(std::string("arguments: ") + arguments);
        SkyvaneRun run(arguments, GetParam().Name);
        HWND dialog = WaitForOptions(run, GetParam().DialogClass, GetParam().SaverClass);
        ASSERT_NE(dialog, nullptr);
        const testsupport::RegistryValues systemBefore = testsupport::ValuesUnder(kScreenSaversKey);
        EXPECT_EQ(testsupport::WindowText(dialog), std::string("Options for ") + GetParam().Name);
        const std::vector<HWND> tabs = Descendants(dialog, "TPageControl");
        ASSERT_EQ(tabs.size(), 1u);
        EXPECT_EQ(SendMessageA(tabs[0], TCM_GETCURSEL, 0, 0), 1) << "the Options page";
        if (std::string(arguments) == "/c") {
            RECT place{};
            GetWindowRect(dialog, &place);
            Sleep(1000);  // the preview's first frames
            std::string shot = std::string(GetParam().Name) + "-options.bmp";
            shot[0] = static_cast<char>(tolower(shot[0]));
            CaptureRect(place).Save(ScreenshotPath(shot));
        }
        PostMessageA(dialog, WM_CLOSE, 0, 0);
        ExpectCleanEnd(run);
        EXPECT_EQ(testsupport::ValuesUnder(kScreenSaversKey), systemBefore) << "closing stores nothing";
    }
}

TEST_P(ShippedSaver, APasswordChangeAndUnknownSwitchesEndAtOnceWithNothingLeft)
{
    e2e::ForeignWindow parent({100, 100, 500, 400});
    const struct {
        std::string arguments;
        std::vector<std::string> traced;
    } cases[] = {
        {"/a " + parent.Number(), {}},
        {"/x", {"Command line gave odd result"}},
        {"-q 12", {"Command line gave odd result"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        SkyvaneRun run(c.arguments, GetParam().Name);
        EXPECT_EQ(run.WaitForExit(), 0u);
        EXPECT_TRUE(run.Windows().empty());
        if (!c.traced.empty()) capture.WaitForText(run.Id(), c.traced.back());
        EXPECT_EQ(capture.TextsOf(run.Id()), c.traced);
    }
}

INSTANTIATE_TEST_SUITE_P(Both, ShippedSaver,
                         ::testing::Values(Saver{"Skyvane", "TSaverForm", "TConfigForm"},
                                           Saver{"Deepfield", "TDeepfieldForm", "TScrConfigDialog"}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace skyvane_e2e
