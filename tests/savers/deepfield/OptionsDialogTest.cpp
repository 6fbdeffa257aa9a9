// Deepfield's options dialog built from the program's own description: the runtime's shared
// General page bound to the settings module's system values, the Options page first with each
// control showing its setting.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "Deepfield.h"
#include "classlib/controls/Label.h"
#include "classlib/controls/PageControl.h"
#include "runtime/Scrb4_controls.h"
#include "tests/savers/SaverTestSupport.h"
#include "tests/support/Registry.h"
#include "tests/support/Screenshots.h"

namespace {

// The runtime's about box of this process, once it shows: closed again at once.
HWND gAboutOwner = nullptr;
// Runs as a timer callback from inside the about box's own message loop, while the test is still
// waiting in its click. Ticks that come before the box exists find no window and return.
void CALLBACK CloseAbout(HWND, UINT, UINT_PTR, DWORD)
{
    HWND about = FindWindowA(nullptr, "About Drowsel");
    DWORD process = 0;
    // The comma expression fills in the process number before comparing it, so a window with the
    // same title in another process is left alone.
    if (!about || (GetWindowThreadProcessId(about, &process), process != GetCurrentProcessId())) return;
    // The owner has to be read while the window still exists. The command after it is posted, not
    // sent, so this callback returns before the box starts to close.
    gAboutOwner = GetWindow(about, GW_OWNER);
    PostMessageA(about, WM_COMMAND, IDOK, 0);
}

class DeepfieldOptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With no stored settings left from an earlier run, the module falls back on its defaults,
        // which the tests below count on, such as 400 stars.
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Drowsel\\Deepfield");
        // The settings module comes before the dialog, whose controllers are bound to its values.
        savertest::CreateSettings(Settings);
        ASSERT_NE(Settings, nullptr);
        gScrMode = smCRegular;
        Application->CreateForm(TScrConfigDialog::StaticClass(), Dialog);
        ASSERT_NE(Dialog, nullptr);
    }
    void TearDown() override
    {
        // The dialog goes first, while the values its controllers point to still exist. It may be
        // null here, because this also runs after a failed assertion in SetUp.
        if (Dialog) Dialog->Free();
        // Counted downwards because freeing a form takes it out of the application's list and
        // would shift the ones after it.
        for (int i = Application->ComponentCount() - 1; i >= 0; --i)
            if (auto* form = dynamic_cast<TDeepfieldForm*>(Application->Components(i))) form->Free();
        Settings->Free();
        Settings = nullptr;
        gScrControl = nullptr;
        gScrMode = smNone;
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Drowsel\\Deepfield");
    }
    // A missing part and one of the wrong type both give null. The failure is recorded but the
    // test goes on, so check the result before using it where the test should stop.
    template <class T>
    T* Part(const char* name)
    {
        auto* part = dynamic_cast<T*>(Dialog->FindComponent(name));
        EXPECT_NE(part, nullptr) << name;
        return part;
    }
    void Pump(int ms)
    {
        for (DWORD end = GetTickCount() + ms; GetTickCount() < end;) {
            Application->ProcessMessages();
            Sleep(10);
        }
    }

    TScrConfigDialog* Dialog = nullptr;
    // As a member it is made before SetUp and destroyed after TearDown, so it spans the whole life
    // of the dialog and the settings.
    testsupport::SavedRegistryKey FSystemSettings{kScrScreenSaversKey};
};

TEST_F(DeepfieldOptions, TheSharedGeneralPageEditsTheSystemValuesOfTheSettingsModule)
{
    auto* general = Part<TTabSheet>("tsGeneral");
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->Caption(), "General");
    // Each control of the shared page stands on it, owned by the dialog, bound to the value
    // of this saver's settings module.
    const struct {
        const char* Control;
        const char* Value;
    } bound[] = {{"cbMute", "Mute"},
                 {"cbDisableActiveConfig", "DisableActiveConfig"},
                 {"cbMouseSensitivity", "MouseThreshold"},
                 {"corCorners", "Corners"}};
    for (const auto& b : bound) {
        SCOPED_TRACE(b.Control);
        auto* control = Part<TControl>(b.Control);
        ASSERT_NE(control, nullptr);
        // Controls may sit in panels nested on the page, so the parents are climbed until the page
        // is met; null means the control is somewhere else.
        TWinControl* page = control->Parent();
        while (page && page != general) page = page->Parent();
        EXPECT_EQ(page, general) << "on the General page";
        auto* controller = dynamic_cast<TScrValueController*>(control->FindComponent("Controller1"));
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->Value(), Settings->FindComponent(b.Value));
    }
    // This controller is found through the dialog itself and not inside a control, so it does not
    // fit the table above.
    auto* magnitude = Part<TScrValueController>("conPasswordDelayMagnitude");
    ASSERT_NE(magnitude, nullptr);
    EXPECT_EQ(magnitude->Value(), Settings->FindComponent("PasswordDelay"));
}

TEST_F(DeepfieldOptions, OpensOnItsOptionsPageShowingEachSetting)
{
    EXPECT_EQ(Part<TPageControl>("PageControl")->ActivePage(), Part<TTabSheet>("tsOptions"));
    EXPECT_EQ(Part<TLabel>("lblCountValue")->Caption(), "400");
    EXPECT_EQ(Part<TLabel>("lblSpeedValue")->Caption(), "1");
    EXPECT_EQ(Part<TScrTrackBar>("tbCount")->Position(), 400);
    // (1.0 - 0.1) / (5.0 - 0.1) * 100 is 18.4, shown as position 18; the count's bar uses the
    // number of stars directly.
    EXPECT_EQ(Part<TScrTrackBar>("tbSpeed")->Position(), 18) << "1.0 on 100 steps from 0.1 to 5.0";
    EXPECT_EQ(Part<TScrComboBox>("cbColor")->Text(), "White");
    EXPECT_FALSE(Part<TScrCheckBox>("cbTrails")->Checked());
    EXPECT_TRUE(Part<TScrRadioButton>("rbPoints")->Checked());
    EXPECT_FALSE(Part<TScrRadioButton>("rbDiscs")->Checked());

    // Both pages, for people to look at (the guide shows them).
    Dialog->Show();
    Pump(1000);
    testsupport::SaveWindowImage(Dialog->Handle(), testsupport::ScreenshotPath("deepfield-options-page.bmp"));
    Part<TPageControl>("PageControl")->SetActivePage(Part<TTabSheet>("tsGeneral"));
    // The page just switched to needs its messages handled before it is painted and can be
    // captured.
    Pump(300);
    testsupport::SaveWindowImage(Dialog->Handle(), testsupport::ScreenshotPath("deepfield-general-page.bmp"));
}

TEST_F(DeepfieldOptions, TheAboutButtonShowsTheRuntimesAboutBoxOverTheDialog)
{
    Dialog->Show();
    Pump(100);
    gAboutOwner = nullptr;
    // Started before the click, since the click blocks until the box is closed and nothing else
    // here would close it. Without a window the timer belongs to this thread, so the box's message
    // loop delivers it.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, CloseAbout);
    SendMessageA(Part<TWinControl>("btnAbout")->Handle(), BM_CLICK, 0, 0);  // returns when the box closes
    KillTimer(nullptr, timer);
    EXPECT_EQ(gAboutOwner, Dialog->Handle());
}

}  // namespace
