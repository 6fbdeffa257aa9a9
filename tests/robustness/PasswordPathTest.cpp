// The password path of the older platform family (the saver asks the system's provider, a
// stand-in here that refuses every password): no input, message or window event ends the
// saver without the provider's yes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>

#include "RobustnessSupport.h"
#include "tests/e2e/E2eSupport.h"

namespace {

using robust::kSeed;

// The provider is set to refuse every password, so the one orderly end is the session end at the
// bottom. The random events in between may make the saver ask, and after each of them it has to be
// running still.
TEST(PasswordPath, NothingEndsTheSaverWithoutTheProvidersYes)
{
    e2e::DebugOutputCapture capture;
    ASSERT_TRUE(capture.Ready());
    e2e::PasswordProvider provider;
    ASSERT_TRUE(provider.Installed());
    e2e::Windows98 platform;
    e2e::DesktopSetting usePassword("ScreenSaveUsePassword", 1);
    e2e::ScreenSaverSetting delay("Password Delay", 0);
    e2e::ScreenSaverSetting activeConfig("Active Config", 1);
    // Locals go in reverse order of declaration: run, declared last, is destroyed first, while
    // this window, the settings, the platform and the provider still exist.
    e2e::ForeignWindow other({600, 100, 900, 300});
    e2e::MovePointerTo(500, 400);
    e2e::SaverRun run(capture, "/s", e2e::Settings({"DebugLevel = dlFull"}),
                      e2e::PasswordProvider::Answering(false));
    HWND saver = run.WaitForWindow("TE2eSaverForm");
    ASSERT_NE(saver, nullptr);
    Sleep(300);

    std::mt19937 random(kSeed + 7);
    // 60 events at the default scale; with SKYVANE_ROBUST_SCALE set to 3, 180.
    const int events = robust::Scaled(60);
    // If the saver ends between the assertion below and this condition, the loop just stops; the
    // check after the loop then reports it.
    for (int i = 0; i < events && run.Running(); ++i) {
        std::string what;
        // The draw gives 0 to 13: cases 0 to 12 are named and default takes 13, so a new case
        // needs a larger divisor as well.
        switch (random() % 14) {
        case 0: what = "key"; PostMessageA(saver, WM_KEYDOWN, 'A' + random() % 26, 0); break;
        case 1: what = "control key"; PostMessageA(saver, WM_KEYDOWN, VK_SHIFT, 0); break;
        case 2: what = "left button"; PostMessageA(saver, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10)); break;
        case 3: what = "right button"; PostMessageA(saver, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10)); break;
        case 4: what = "middle button"; PostMessageA(saver, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(10, 10)); break;
        // Lands at x 100 to 899 and y 100 to 699.
        case 5: what = "far move"; e2e::MovePointerTo(100 + random() % 800, 100 + random() % 600); break;
        case 6: what = "close"; PostMessageA(saver, WM_CLOSE, 0, 0); break;
        case 7: what = "system close"; PostMessageA(saver, WM_SYSCOMMAND, SC_CLOSE, 0); break;
        case 8: what = "screen save"; PostMessageA(saver, WM_SYSCOMMAND, SC_SCREENSAVE, 0); break;
        case 9: what = "deactivation"; PostMessageA(saver, WM_ACTIVATE, WA_INACTIVE, 0); break;
        case 10: what = "application switch"; PostMessageA(saver, WM_ACTIVATEAPP, FALSE, 0); break;
        case 11: what = "another window in front"; SetForegroundWindow(other.Handle()); break;
        // Goes through the input helper with no window named, unlike the posted key messages
        // above, which address the saver's window directly.
        case 12: what = "real key"; e2e::PressKey(VK_SPACE); break;
        default: {
            what = "session-end query";
            DWORD_PTR answer = 0;
            // Sent rather than posted, so the call waits for a reply, at most 5 seconds and less
            // if the window hangs. The answer itself is not checked, just that the query alone
            // does not end the saver.
            SendMessageTimeoutA(saver, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
            break;
        }
        }
        // Posted messages return before they are handled; without this pause the dialog search and
        // the check below would run too early.
        Sleep(100);
        // A dialog the event opened (active configuration after a password) is cancelled.
        if (HWND dialog = FindWindowA("TE2eDialog", nullptr)) PostMessageA(dialog, WM_CLOSE, 0, 0);
        ASSERT_TRUE(run.Running()) << "ended by a " << what << " without the password";
    }
    Sleep(500);
    EXPECT_TRUE(run.Running());
    const std::vector<std::string> trace = run.Trace();
    const auto asked = std::count(trace.begin(), trace.end(),
                                  std::string("DefaultVerifyPasswordDialog: about to call VerifyScreenSavePwd..."));
    // Without this the test could pass with events that never reached the password check at all.
    EXPECT_GT(asked, 0) << "the provider was never asked";
    EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string("DefaultVerifyPasswordDialog: verifypwd returned TRUE!")), 0);
    std::printf("password path: %d events, the provider asked %d times, the saver still running\n", events,
                static_cast<int>(asked));
    // The end of the session ends it in order.
    for (HWND window : run.Windows()) {
        DWORD_PTR answer = 0;
        // A wParam of TRUE says the session really is ending, unlike the query in the loop, so
        // here the saver must leave without a password and with exit code 0.
        SendMessageTimeoutA(window, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, &answer);
    }
    EXPECT_EQ(run.WaitForExit(), 0u);
}

}  // namespace
