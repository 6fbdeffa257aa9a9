// The screen-saver password on the older platform family when the saver brings no dialog of
// its own: the system's provider (a stand-in in the system directory) decides, and the
// password delay and the system's switch decide whether it is asked at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "E2eSupport.h"

namespace e2e {
namespace {

const std::string kAsking = "DefaultVerifyPasswordDialog: about to call VerifyScreenSavePwd...";
const std::string kRefused = "DefaultVerifyPasswordDialog: verifypwd returned FALSE.";
const std::string kAccepted = "DefaultVerifyPasswordDialog: verifypwd returned TRUE!";
const std::string kCheckingTimer = "NeedPassword? Checking the timer";
const std::string kStaysOpen = "Close-query checked passwords and it wasn't okay. So, cancel.";
const std::string kClosesChecked = "Close-query checked password and it was okay.";
const std::string kClosesUnchecked = "Close-query doesn't require password: so, it's fine.";

class SystemPassword : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(capture.Ready());
        ASSERT_TRUE(provider.Installed());
        MovePointerTo(500, 400);
    }

    // Starts the saver and waits until its window is up and has taken its start position.
    static HWND Start(const SaverRun& run)
    {
        HWND saver = run.WaitForWindow("TE2eSaverForm");
        if (saver) Sleep(300);
        return saver;
    }

    static bool Has(const std::vector<std::string>& trace, const std::string& line)
    {
        return std::find(trace.begin(), trace.end(), line) != trace.end();
    }

    DebugOutputCapture capture;
    PasswordProvider provider;
};

TEST_F(SystemPassword, ARefusalKeepsTheSaverRunningAndTheNextKeyAsksAgain)
{
    Windows98 platform;
    DesktopSetting usePassword("ScreenSaveUsePassword", 1);
    ScreenSaverSetting delay("Password Delay", 0);
    SaverRun run(capture, "/s", Settings(), PasswordProvider::Answering(false));
    HWND saver = Start(run);
    ASSERT_NE(saver, nullptr);

    PressKey(VK_SPACE);
    ASSERT_TRUE(run.WaitForTrace(kStaysOpen));
    const std::vector<std::string> trace = run.Trace();
    EXPECT_TRUE(Has(trace, kAsking));
    EXPECT_TRUE(Has(trace, kRefused));
    Sleep(300);
    EXPECT_TRUE(run.Running());
    EXPECT_TRUE(IsWindow(saver));
    EXPECT_TRUE(IsWindowVisible(saver));

    // The saver listens again once the provider has answered.
    PressKey(VK_SPACE);
    EXPECT_TRUE(run.WaitForTraceTimes(kStaysOpen, 2));
    EXPECT_TRUE(run.WaitForTraceTimes(kAsking, 2));
    EXPECT_TRUE(run.Running());
    EXPECT_TRUE(IsWindowVisible(saver));
}

struct CloseCase {
    const char* name;
    bool windows98;
    DWORD usePassword;
    DWORD delaySeconds;
    bool providerAccepts;
    const char* decision;  // the trace line that decides whether to ask, if any
    bool asked;
};

TEST_F(SystemPassword, TheProviderIsAskedOnlyWhenTheDelayIsOverAndTheSystemWantsAPassword)
{
    // Where the provider is not to be asked it would refuse: a wrong ask keeps the saver up.
    const CloseCase cases[] = {
        {"asked and accepted", true, 1, 0, true, "NeedPassword: yes registry says we do.", true},
        {"within a long delay", true, 1, 3600, false, "Nope, we're within the delay.", false},
        {"password switched off", true, 0, 0, false, "NeedPassword: no, registry says we don't", false},
        {"the newer platform family", false, 1, 0, false, nullptr, false},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Windows98> platform;
        if (c.windows98) platform.emplace();
        DesktopSetting usePassword("ScreenSaveUsePassword", c.usePassword);
        ScreenSaverSetting delay("Password Delay", c.delaySeconds);
        SaverRun run(capture, "/s", Settings(), PasswordProvider::Answering(c.providerAccepts));
        ASSERT_NE(Start(run), nullptr);

        PressKey(VK_SPACE);
        EXPECT_EQ(run.WaitForExit(), 0u);
        EXPECT_TRUE(run.WaitForTrace(c.asked ? kClosesChecked : kClosesUnchecked));
        const std::vector<std::string> trace = run.Trace();
        EXPECT_EQ(Has(trace, kCheckingTimer), c.windows98);
        if (c.decision) {
            EXPECT_TRUE(Has(trace, c.decision));
        }
        EXPECT_EQ(Has(trace, kAsking), c.asked);
        EXPECT_EQ(Has(trace, kAccepted), c.asked);
    }
}

}  // namespace
}  // namespace e2e
