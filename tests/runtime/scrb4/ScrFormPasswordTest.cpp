/*
 * Checks when the full-screen saver asks for a password before it closes or opens the active
 * configuration, and what follows from the answer. The decision passes through the platform, the
 * delay since the form's creation and the registry setting, in that order, and the trace shows how
 * far it got. The fixture sets every condition so that a password is needed after five seconds on
 * Windows 9x, and the tests then change single conditions. The last two tests do without the
 * replaced clock and platform: one starts a copy of the program in which the other runs.
 */
#include <gtest/gtest.h>

#include "ScrFormsTestSupport.h"
#include "runtime/scrb4/Platform.h"

namespace {

using scrwintest::CreateWithSuggestions;
using scrwintest::DropPrivateMessages;
using scrwintest::PasswordProvider;
using scrwintest::SuggestFullScreen;
using scrwintest::SuggestMode;
using scrwintest::TestControl;
using scrwintest::TraceCapture;
using scrwintest::TTestDialog;
using scrwintest::TTestSaverForm;

DWORD gNow = 0;
DWORD Now() { return gNow; }
// The platform identifiers that Windows reports for the 95/98/Me line and for the NT line.
std::uint32_t Windows9x() { return VER_PLATFORM_WIN32_WINDOWS; }
std::uint32_t WindowsNT() { return VER_PLATFORM_WIN32_NT; }

// The full trace of a decision for a password; a comparison with it also proves the order of the
// checks.
const std::vector<std::string> kNeeded = {"NeedPassword? Checking the timer", "NeedPassword?: checking the registry",
                                          "NeedPassword: yes registry says we do."};

class ScrFormPasswordTest : public testing::Test {
protected:
    void SetUp() override
    {
        gNow = 50000;
        TTestDialog::autoResult = mrCancel;
        TTestDialog::seen = {};
        TTestDialog::whileShown = nullptr;
        gScrMode = smSFull;
        control.values.usePassword = 1;
        // In seconds, while the clock counts milliseconds: the delay ends at 50000 + 5000 = 55000.
        control.values.passwordDelay = 5;
    }
    void TearDown() override
    {
        if (form) {
            DropPrivateMessages(form);
            form->Free();
        }
    }
    TTestSaverForm* Make(const TScrFormCreateSuggestions& s = SuggestFullScreen())
    {
        form = CreateWithSuggestions<TTestSaverForm>(TTestSaverForm::StaticClass(), s);
        form->HandleNeeded();
        return form;
    }

    TraceCapture trace;
    TestControl control;
    scrb4test::Replace<TScrTickCountProc> FClock{ScrTickCountProc, Now};
    // Without this replacement the tests would get the real platform's answer, and on NT no
    // password is asked for.
    scrb4test::Replace<TScrPlatformIdProc> FPlatform{ScrPlatformIdProc, Windows9x};
    TTestSaverForm* form = nullptr;
};

TEST_F(ScrFormPasswordTest, APasswordIsNeededOnceTheDelayHasPassed)
{
    Make();
    ASSERT_EQ(form->CreateTick(), 50000u);
    // 4900 ms after creation. The trace ends at the timer, so the registry is not consulted within
    // the delay.
    gNow = 54900;
    trace.Mark();
    EXPECT_FALSE(form->TestRequirePassword());
    EXPECT_EQ(trace.Recent(),
              (std::vector<std::string>{"NeedPassword? Checking the timer", "Nope, we're within the delay."}));
    // Exactly 5000 ms have passed, which already counts as the end of the delay.
    gNow = 55000;
    trace.Mark();
    EXPECT_TRUE(form->TestRequirePassword());
    EXPECT_EQ(trace.Recent(), kNeeded);

    control.values.usePassword = 0;
    trace.Mark();
    EXPECT_FALSE(form->TestRequirePassword());
    EXPECT_EQ(trace.Recent(), (std::vector<std::string>{"NeedPassword? Checking the timer",
                                                        "NeedPassword?: checking the registry",
                                                        "NeedPassword: no, registry says we don't"}));
    control.values.passwordDelay = 0;
    control.values.usePassword = 1;
    // Back to the creation tick, so no time at all has passed.
    gNow = 50000;
    EXPECT_TRUE(form->TestRequirePassword());  // a delay of 0 asks at once
}

TEST_F(ScrFormPasswordTest, TheDelayCountsAcrossTheWrapOfTheTickCounter)
{
    // 4096 ms before the 32-bit counter wraps to 0. The elapsed time comes out right only as an
    // unsigned difference: 0x387 - 0xFFFFF000 gives 0x1387, and comparing the two ticks directly
    // would fail.
    gNow = 0xFFFFF000;
    Make();
    gNow = 0x00000387;  // 0x1387 = 4999 ms later
    EXPECT_FALSE(form->TestRequirePassword());
    gNow = 0x00000388;
    EXPECT_TRUE(form->TestRequirePassword());
}

TEST_F(ScrFormPasswordTest, WindowsNtNeverAsks)
{
    // Takes the place of the fixture's Windows 9x answer for this test.
    scrb4test::Replace<TScrPlatformIdProc> nt(ScrPlatformIdProc, WindowsNT);
    control.values.passwordDelay = 0;
    Make();
    gNow = 900000;
    trace.Mark();
    EXPECT_FALSE(form->TestRequirePassword());
    // Not even the timer line appears, so the platform is checked before everything else.
    EXPECT_TRUE(trace.Recent().empty());
}

TEST_F(ScrFormPasswordTest, ClosingAsksTheProviderAndARefusalKeepsTheSaverRunning)
{
    PasswordProvider provider;
    // Without the provider in place, the call counts below would prove nothing.
    ASSERT_TRUE(provider.Installed());
    bool destroyed = false;
    scrb4test::Replace<bool*> flag(TTestSaverForm::destroyedFlag, &destroyed);
    Make();
    form->Show();
    gNow = 60000;

    provider.Answer(false);
    // The provider moves the pointer while it is asking, so the new reference can be told from the
    // position at creation.
    provider.MoveCursorTo(123, 234);
    trace.Mark();
    SendMessageA(form->Handle(), form->ScrMessage(), saClose, 0);
    // Gives a wrongly posted release the chance to run, so that finding the form alive means
    // something.
    scrwintest::Pump();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(provider.Calls(), 1);
    EXPECT_EQ(provider.Parent(), form->Handle());
    EXPECT_TRUE(trace.Has("Close-query checked passwords and it wasn't okay. So, cancel."));
    EXPECT_FALSE(trace.Has("CM_RELEASE: will do it in a sec."));
    // Movement is measured from where the pointer was when the dialog ended.
    EXPECT_EQ(form->StartPos().x, 123);
    EXPECT_EQ(form->StartPos().y, 234);
    EXPECT_FALSE(form->InDialog());

    provider.Answer(true);
    trace.Mark();
    SendMessageA(form->Handle(), form->ScrMessage(), saClose, 0);
    // An accepted close only posts the release; the form is destroyed when that message is pumped.
    ASSERT_TRUE(scrwintest::PumpUntil([&] { return destroyed; }));
    form = nullptr;
    EXPECT_EQ(provider.Calls(), 2);
    EXPECT_TRUE(trace.Has("Close-query checked password and it was okay."));
    EXPECT_EQ(trace.Terminations(), 1);
}

TEST_F(ScrFormPasswordTest, TheApplicationsVerificationDialogIsUsedWhenItHasOne)
{
    // A class name set here makes the form show this dialog for the password; no provider is
    // installed in this test.
    control->FormPwordVerify()->SetFormClassName("TTestDialog");
    bool inDialog = false;
    TTestDialog::whileShown = [&](TTestDialog*) { inDialog = form->InDialog(); };
    Make();
    gNow = 60000;
    TTestDialog::autoResult = mrCancel;
    EXPECT_FALSE(form->CloseQuery());
    EXPECT_TRUE(inDialog);
    EXPECT_EQ(TTestDialog::seen.mode, smPasswordVerify);
    EXPECT_EQ(TTestDialog::seen.parentWindow, form->Handle());
    TTestDialog::autoResult = mrOk;
    EXPECT_TRUE(form->CloseQuery());
    // The earlier answer is not remembered: each close query asks again.
    EXPECT_EQ(TTestDialog::seen.shown, 2);
}

TEST_F(ScrFormPasswordTest, NoPasswordForPreviewsOrWithinTheDelay)
{
    PasswordProvider provider;
    Make(SuggestMode(smSPConfig));
    // Long past the delay, so it can only be the preview mode that makes the password unnecessary.
    gNow = 900000;
    trace.Mark();
    EXPECT_TRUE(form->CloseQuery());
    EXPECT_EQ(trace.Recent(), (std::vector<std::string>{"CloseQuery", "Close-query was not full-screen: so, it's fine."}));
    form->Free();
    // Set back before the second form is made, so that its creation tick is 50000 and the query
    // comes 1 ms later.
    gNow = 50000;
    Make();
    gNow = 50001;
    trace.Mark();
    EXPECT_TRUE(form->CloseQuery());
    EXPECT_TRUE(trace.Has("Close-query doesn't require password: so, it's fine."));
    EXPECT_EQ(provider.Calls(), 0);
}

TEST_F(ScrFormPasswordTest, ActiveConfigurationAsksForThePasswordFirstWhenTheOptionSaysSo)
{
    PasswordProvider provider;
    control->FormActiveConfig()->SetFormClassName("TTestDialog");
    Make();
    gNow = 60000;
    provider.Answer(false);
    SendMessageA(form->Handle(), form->ScrMessage(), saActiveConfig, 0);
    EXPECT_EQ(provider.Calls(), 1);
    // A refused password must keep the dialog from opening at all.
    EXPECT_EQ(TTestDialog::seen.shown, 0);
    provider.Answer(true);
    SendMessageA(form->Handle(), form->ScrMessage(), saActiveConfig, 0);
    EXPECT_EQ(provider.Calls(), 2);
    EXPECT_EQ(TTestDialog::seen.shown, 1);

    TScrControlOptions options = kScrAllControlOptions;
    control->SetOptions(options.Exclude(scoCheckActivePassword));
    // The provider would refuse, but without the option it is not asked: its count stays at 2 and
    // the dialog opens.
    provider.Answer(false);
    SendMessageA(form->Handle(), form->ScrMessage(), saActiveConfig, 0);
    EXPECT_EQ(provider.Calls(), 2);
    EXPECT_EQ(TTestDialog::seen.shown, 2);
}

// The platform's own answer: a copy of this program that Wine tells it runs on Windows 98.
TEST(ScrFormPasswordPlatform, OnWindows9xTheSaverAsksAndOnNtItDoesNot)
{
    // Wine finds the settings under AppDefaults by the name of the executable, so the key and the
    // copy must use the same name.
    const std::string program = "scrb4pwd98.exe";
    const std::string key = "Software\\Wine\\AppDefaults\\" + program;
    HKEY appDefaults = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &appDefaults,
                              nullptr),
              ERROR_SUCCESS);
    // The size of 6 includes the terminating null of the five characters.
    RegSetValueExA(appDefaults, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>("win98"), 6);
    RegCloseKey(appDefaults);
    scrb4test::ScratchFolder folder;
    const auto run = scrb4test::RunTestInCopy(folder, program, "ScrFormPasswordPlatform.InTheCopy", "win98-password");
    // Removed before the checks, so the setting does not stay behind when one of them fails.
    RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
    EXPECT_EQ(run.exitCode, 0u);
    // The exit code alone is not enough, since a run whose filter matches no test can also end
    // with 0.
    EXPECT_TRUE(run.passed);
}

// Runs in the ordinary program as well, where it expects the NT behaviour: no password and a
// different trace.
TEST(ScrFormPasswordPlatform, InTheCopy)
{
    const bool inCopy = scrb4test::ChildRole() == "win98-password";
    TraceCapture trace;
    TestControl control;
    // The real clock is used here, so a delay of 0 avoids waiting.
    control.values.passwordDelay = 0;
    control.values.usePassword = 1;
    auto* form = CreateWithSuggestions<TTestSaverForm>(TTestSaverForm::StaticClass(), SuggestFullScreen());
    form->HandleNeeded();
    trace.Mark();
    EXPECT_EQ(form->TestRequirePassword(), inCopy);
    EXPECT_EQ(trace.Recent() == kNeeded, inCopy);
    form->Free();
    // The mark is set only after the checks have passed, so the parent cannot mistake a failed run
    // for a good one.
    if (inCopy && !HasFailure()) scrb4test::MarkChildTestPassed();
}

}  // namespace
