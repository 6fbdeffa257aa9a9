// The dialogs a running saver or an options dialog opens over themselves: the active
// configuration, the about dialog and the password check.
#include <gtest/gtest.h>

#include "E2eSupport.h"

namespace e2e {
namespace {

// The capture is a member, so it exists before any test starts a saver and outlives the SaverRun
// that refers to it. Each test gets a fresh one, and a capture that is not ready stops the test in
// SetUp.
class Dialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(capture.Ready());
        // The clicks carry no position and land wherever the pointer rests, so it is put at a
        // known place first.
        MovePointerTo(500, 400);
    }

    static POINT CentreOf(HWND window)
    {
        const RECT r = WindowRect(window);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // The saver's visible top-level windows of this class.
    static std::vector<HWND> Visible(const SaverRun& run, const std::string& className)
    {
        std::vector<HWND> found;
        for (HWND window : run.Windows())
            if (IsWindowVisible(window) && testsupport::WindowClassName(window) == className) found.push_back(window);
        return found;
    }

    DebugOutputCapture capture;
};

TEST_F(Dialogs, TheActiveConfigurationOpensOverTheSaverAndReturnsToIt)
{
    // Declared before the run so that the value is there when the saver starts. Locals are
    // destroyed in reverse order, so it is put back only after the run object is gone.
    ScreenSaverSetting activeConfig("Active Config", 1);
    SaverRun run(capture, "/s", Settings({"DebugLevel = dlFull"}));
    HWND saver = run.WaitForWindow("TE2eSaverForm");
    ASSERT_NE(saver, nullptr);
    Sleep(300);

    ClickRight();
    HWND dialog = run.WaitForWindow("TE2eDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(run.WaitForTrace("Perform Config (active)"));
    EXPECT_NE(Style(dialog) & WS_POPUP, 0);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), saver);
    // The pointer is hidden over the saver, so the dialog is centred on the screen.
    const POINT centre = CentreOf(dialog);
    // Half of 1024 x 768, the screen size this test needs. One pixel of tolerance allows for the
    // rounding of odd dialog sizes.
    EXPECT_NEAR(centre.x, 512, 1);
    EXPECT_NEAR(centre.y, 384, 1);

    PostMessageA(dialog, WM_CLOSE, 0, 0);
    // A saver that ended along with its dialog would need a moment to do so; checking at once
    // could find it still running.
    Sleep(500);
    EXPECT_TRUE(run.Running());
    EXPECT_TRUE(IsWindowVisible(saver));

    // (Without a window manager the dialog is never activated, so the saver does not get the
    // keyboard focus back when it closes: a click ends it here.)
    ClickLeft();
    EXPECT_EQ(run.WaitForExit(), 0u);
}

TEST_F(Dialogs, TheAboutItemOpensTheBuiltInAboutDialogOverTheOptions)
{
    SaverRun run(capture, "");
    HWND options = run.WaitForWindow("TE2eDialog");
    ASSERT_NE(options, nullptr);

    // Posts the command that the item in the window's system menu would send, without opening the
    // menu.
    PostMessageA(options, WM_SYSCOMMAND, 3500, 0);
    HWND about = run.WaitForMessageBox();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(testsupport::WindowText(about), "About Drowsel");
    EXPECT_TRUE(run.WaitForTrace("Perform About Dialog"));

    PressButton(about, IDOK);
    ASSERT_TRUE(run.WaitForTrace("Perform About Dialog"));
    Sleep(500);
    EXPECT_TRUE(Visible(run, "#32770").empty());
    EXPECT_TRUE(IsWindowVisible(options));

    PostMessageA(options, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitForExit(), 0u);
}

TEST_F(Dialogs, AnAboutDialogOfTheApplicationIsASubDialog)
{
    SaverRun run(capture, "", Settings({"FormAbout.FormClassName = 'TE2eDialog'"}));
    HWND options = run.WaitForWindow("TE2eDialog");
    ASSERT_NE(options, nullptr);

    PostMessageA(options, WM_SYSCOMMAND, 3500, 0);
    std::vector<HWND> dialogs;
    // Both dialogs have the same class, so WaitForWindow would be content with the options dialog
    // alone. This polls until two are visible, for about 100 * 50 ms = 5 seconds.
    for (int attempt = 0; attempt < 100 && dialogs.size() < 2; ++attempt, Sleep(50))
        dialogs = Visible(run, "TE2eDialog");
    ASSERT_EQ(dialogs.size(), 2u);
    // The order in which the windows are listed is not relied on: the about dialog is the one that
    // is not the options dialog.
    HWND about = dialogs[0] == options ? dialogs[1] : dialogs[0];
    EXPECT_NE(Style(about) & WS_POPUP, 0);
    EXPECT_EQ(GetWindow(about, GW_OWNER), options);

    PostMessageA(about, WM_CLOSE, 0, 0);
    Sleep(500);
    EXPECT_TRUE(run.Running());
    EXPECT_EQ(Visible(run, "TE2eDialog"), std::vector<HWND>{options});

    PostMessageA(options, WM_CLOSE, 0, 0);
    EXPECT_EQ(run.WaitForExit(), 0u);
}

TEST_F(Dialogs, ARefusedPasswordKeepsTheSaverRunning)
{
    // This and the two settings below have to be in the registry before the saver starts, hence
    // their place above the run.
    Windows98 platform;
    DesktopSetting usePassword("ScreenSaveUsePassword", 1);
    ScreenSaverSetting delay("Password Delay", 0);
    SaverRun run(capture, "/s", Settings({"DebugLevel = dlFull", "FormPwordVerify.FormClassName = 'TE2eDialog'"}));
    HWND saver = run.WaitForWindow("TE2eSaverForm");
    ASSERT_NE(saver, nullptr);
    Sleep(300);

    PressKey(VK_SPACE);
    HWND dialog = run.WaitForWindow("TE2eDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(run.WaitForTrace("Perform Verify Password"));
    EXPECT_NE(Style(dialog) & WS_POPUP, 0);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), saver);

    // Closing the dialog without confirming it counts as a refusal; the trace line shows that the
    // saver then cancelled its own closing.
    PostMessageA(dialog, WM_CLOSE, 0, 0);
    EXPECT_TRUE(run.WaitForTrace("Close-query checked passwords and it wasn't okay. So, cancel."));
    Sleep(300);
    EXPECT_TRUE(run.Running());
    EXPECT_TRUE(IsWindowVisible(saver));
}

TEST_F(Dialogs, AVerificationClassOfTheWrongBaseEndsTheRun)
{
    Windows98 platform;
    DesktopSetting usePassword("ScreenSaveUsePassword", 1);
    ScreenSaverSetting delay("Password Delay", 0);
    // At the release level no trace window holds the end of the run.
    SaverRun run(capture, "/s", Settings({"FormPwordVerify.FormClassName = 'TE2eSaverForm'"}));
    // The saver form itself works as usual; the same class is wrong only as the password dialog,
    // which is not needed before the key press.
    ASSERT_NE(run.WaitForWindow("TE2eSaverForm"), nullptr);
    Sleep(300);

    PressKey(VK_SPACE);
    EXPECT_EQ(run.WaitForExit(), 0u);
    // The capture belongs to the test program, so the trace can still be searched after the saver
    // has exited.
    EXPECT_TRUE(run.WaitForTrace("VerifyPassword class doesn't descend from TScrDialog"));
}

}  // namespace
}  // namespace e2e
