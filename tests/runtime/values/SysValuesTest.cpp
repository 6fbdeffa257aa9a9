// The system's screen-saver settings as values: their fixed places, read and write rules, and
// the hook through which the runtime asks them.

#include <gtest/gtest.h>

#include "tests/runtime/values/ValuesTestSupport.h"

using namespace values_test;

namespace {

std::string SaverPath(const char* name)
{
    return std::string(kScrScreenSaversKey) + "\\" + name;
}
// This setting lives under the desktop's key, not beside the other screen-saver values.
const std::string kUsePassword = "Control Panel\\Desktop\\ScreenSaveUsePassword";

class SysValues : public ::testing::Test {
protected:
    TSystemValuesScratch FScratch;
    TComponent* FModule = new TComponent(nullptr);

    // Remembered look-ups outlive a module, so they are cleared on both sides of each test.
    SysValues() { ResetSysValueLookups(); }
    ~SysValues() override
    {
        FModule->Free();
        ResetSysValueLookups();
    }

    template <class V>
    V* Make()
    {
        // The module must be the owner, because the hook searches the components of the root it is
        // given.
        return new V(FModule);
    }
};

TEST_F(SysValues, NothingStoredGivesTheSystemDefaults)
{
    auto* delay = Make<TScrVSysPasswordDelay>();
    auto* threshold = Make<TScrVSysMouseThreshold>();
    auto* mute = Make<TScrVSysMute>();
    auto* disable = Make<TScrVSysDisableActiveConfig>();
    auto* use = Make<TScrVSysUsePassword>();
    EXPECT_EQ(delay->GetValue(), 15);
    EXPECT_EQ(threshold->GetIndex(), 0);
    EXPECT_TRUE(mute->GetValue()) << "a missing Mute counts as muted";
    EXPECT_FALSE(disable->GetValue());
    EXPECT_FALSE(use->GetValue());

    // A number no setting gives here, so the checks prove that the hook really wrote its answer.
    std::int32_t answer = -5;
    EXPECT_TRUE(DoGetSysValue(svMouseThreshold, FModule, answer));
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(DoGetSysValue(svActiveConfig, FModule, answer));
    // The component holds "disabled" and the hook answers "allowed", so a value of false gives 1.
    EXPECT_EQ(answer, 1) << "active configuration allowed";
    EXPECT_TRUE(DoGetSysValue(svMute, FModule, answer));
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(DoGetSysValue(svUsePassword, FModule, answer));
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(DoGetSysValue(svPasswordDelay, FModule, answer));
    EXPECT_EQ(answer, 15);
}

TEST_F(SysValues, TheConstructorsBuildTheRangesInOneClosedBracket)
{
    auto* delay = Make<TScrVSysPasswordDelay>();
    auto* threshold = Make<TScrVSysMouseThreshold>();
    // A count of 0 shows that each constructor closed the update it opened. Left open, later
    // notifications would stay held back.
    EXPECT_EQ(delay->UpdatingCount(), 0);
    EXPECT_EQ(threshold->UpdatingCount(), 0);
    // Adding two ranges leaves a single range notification waiting, and no change.
    EXPECT_EQ(delay->PendingNotifications(), TValueNotifications{vnRange});
    ASSERT_EQ(delay->GetRanges()->Count(), 2);
    EXPECT_EQ(delay->GetRanges()->GetItem(1)->Caption(), "minutes");
    EXPECT_EQ(delay->GetRanges()->GetItem(1)->Min(), 61);
    EXPECT_EQ(delay->GetRanges()->GetItem(1)->Max(), 3600);
    EXPECT_EQ(delay->GetRanges()->GetItem(1)->Def(), 120);
    const char* captions[] = {"High", "Normal", "Low", "Ignore mouse movement"};
    const int defs[] = {0, 200, 400, 999999};
    ASSERT_EQ(threshold->GetRanges()->Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(threshold->GetRanges()->GetItem(i)->Caption(), captions[i]);
        // Turning a position into a number gives the range's default, which is also what gets
        // stored for the threshold.
        EXPECT_EQ(threshold->IntegerFromIndex(i), defs[i]);
    }
    EXPECT_EQ(GetPropInfo(delay, "Def"), nullptr);
    EXPECT_EQ(GetPropInfo(threshold, "RegistryPath"), nullptr);
}

TEST_F(SysValues, PasswordDelayIsTakenUncheckedAndWrittenWithItsUnitIndex)
{
    struct Case {
        int Stored, Index;
    };
    // 5000 lies above the top range's maximum of 3600 and -4 below zero, yet both are kept and
    // written back. The unit index changes at 60, not at the second range's minimum of 61: 60
    // gives 1 and 59 gives 0.
    for (Case c : {Case{5000, 1}, Case{60, 1}, Case{59, 0}, Case{0, 0}, Case{-4, 0}}) {
        // The cast wraps -4 to a large unsigned number, and loading reads the same bits back as
        // signed.
        WriteRawDword(SaverPath("Password Delay"), static_cast<DWORD>(c.Stored));
        auto* delay = Make<TScrVSysPasswordDelay>();
        EXPECT_EQ(delay->GetValue(), c.Stored);
        delay->SaveToRegistry();
        EXPECT_EQ(StoredDword(SaverPath("Password Delay")), static_cast<DWORD>(c.Stored));
        EXPECT_EQ(StoredDword(SaverPath("Password Delay Index")), static_cast<DWORD>(c.Index)) << c.Stored;
        delay->Free();
    }
}

TEST_F(SysValues, MouseThresholdIsStoredAsTheChosenRangesNumber)
{
    struct Case {
        DWORD Stored;
        int Position;
        DWORD Written;
    };
    // Loading finds the range a number falls in, and saving writes that range's own number. So 250
    // falls in Normal, position 1, and is written back as 200. The borders are tested from both
    // sides: 10000 is still Low, 10001 is already the last range, and a negative number counts as
    // the first.
    const Case cases[] = {
        {5, 0, 0},       {250, 1, 200},      {51, 1, 200},
        {10000, 2, 400}, {10001, 3, 999999}, {static_cast<DWORD>(-3), 0, 0},
    };
    for (const Case& c : cases) {
        WriteRawDword(SaverPath("Mouse Threshold"), c.Stored);
        auto* threshold = Make<TScrVSysMouseThreshold>();
        EXPECT_EQ(threshold->GetIndex(), c.Position) << c.Stored;
        threshold->SaveToRegistry();
        EXPECT_EQ(StoredDword(SaverPath("Mouse Threshold")), c.Written);
        EXPECT_EQ(StoredDword(SaverPath("Mouse Threshold Index")), static_cast<DWORD>(c.Position));
        threshold->Free();
    }
    WriteRawDword(SaverPath("Mouse Threshold"), 10001);
    Make<TScrVSysMouseThreshold>();
    std::int32_t answer = 0;
    EXPECT_TRUE(DoGetSysValue(svMouseThreshold, FModule, answer));
    // The hook gives the number of the chosen range, not the 10001 that was stored.
    EXPECT_EQ(answer, 999999);
}

TEST_F(SysValues, BooleansReadTheirOwnRulesAndWriteOneOrZero)
{
    struct Case {
        std::optional<DWORD> Stored;
        bool Mute, Disable, Use;
    };
    // The three rules differ. Mute is true for a missing entry and for any number but 0, Disable
    // is true for 0 alone, and Use needs a number above 0. That is why -1 mutes but does not ask
    // for a password.
    const Case cases[] = {
        {std::nullopt, true, false, false},
        {0, false, true, false},
        {1, true, false, true},
        {2, true, false, true},
        {static_cast<DWORD>(-1), true, false, false},
    };
    for (const Case& c : cases) {
        for (const std::string& path : {SaverPath("Mute"), SaverPath("Active Config"), kUsePassword}) {
            // Deleted first, so that the missing case and each later one start without the
            // previous saves.
            DeleteRaw(path);
            if (c.Stored) WriteRawDword(path, *c.Stored);
        }
        auto* mute = Make<TScrVSysMute>();
        auto* disable = Make<TScrVSysDisableActiveConfig>();
        auto* use = Make<TScrVSysUsePassword>();
        const std::string what = c.Stored ? std::to_string(static_cast<int>(*c.Stored)) : "missing";
        EXPECT_EQ(mute->GetValue(), c.Mute) << what;
        EXPECT_EQ(disable->GetValue(), c.Disable) << what;
        EXPECT_EQ(use->GetValue(), c.Use) << what;
        mute->SaveToRegistry();
        disable->SaveToRegistry();
        use->SaveToRegistry();
        // Saving reduces what was read to 1 or 0, so a stored 2 comes back as 1. Active Config is
        // written inverted.
        EXPECT_EQ(StoredDword(SaverPath("Mute")), c.Mute ? 1u : 0u);
        EXPECT_EQ(StoredDword(SaverPath("Active Config")), c.Disable ? 0u : 1u);
        EXPECT_EQ(StoredDword(kUsePassword), c.Use ? 1u : 0u);
        mute->Free();
        disable->Free();
        use->Free();
    }
    EXPECT_FALSE(ReadRaw(SaverPath("Mute Sound"))) << "mute is \"Mute\", not \"Mute Sound\"";
}

TEST_F(SysValues, TheHookAnswersFromTheFirstMatchingValueAndRemembersTheLookUp)
{
    std::int32_t answer = 0;
    EXPECT_FALSE(DoGetSysValue(svPasswordDelay, nullptr, answer));

    WriteRawDword(SaverPath("Active Config"), 0);
    // A plain component ahead of the values, which the search has to step over.
    new TComponent(FModule);
    auto* first = Make<TScrVSysDisableActiveConfig>();
    // The second value says the opposite of the first, which reads 0 from the registry. The answer
    // 0 therefore shows which of them was asked.
    Make<TScrVSysDisableActiveConfig>()->SetValue(false);
    EXPECT_TRUE(DoGetSysValue(svActiveConfig, FModule, answer));
    EXPECT_EQ(answer, 0) << "disabled: not allowed";
    // The look-up remembers the component, not its answer, so new content shows at once without a
    // save.
    first->SetValue(false);
    EXPECT_TRUE(DoGetSysValue(svActiveConfig, FModule, answer));
    EXPECT_EQ(answer, 1) << "the content the dialog set meanwhile";

    // No threshold value on this module: the answer stays "none" for the run, whatever root.
    EXPECT_FALSE(DoGetSysValue(svMouseThreshold, FModule, answer));
    TComponent other(nullptr);
    // This root does own a threshold value, yet the earlier failed search still decides the
    // answer.
    new TScrVSysMouseThreshold(&other);
    EXPECT_FALSE(DoGetSysValue(svMouseThreshold, &other, answer));
    EXPECT_TRUE(DoGetSysValue(svActiveConfig, &other, answer)) << "remembered from the first module";

    // A number outside the known questions is refused.
    EXPECT_FALSE(DoGetSysValue(static_cast<TScrSysValue>(5), FModule, answer));
}

TEST_F(SysValues, ADestroyedValueIsNoLongerAsked)
{
    auto* delay = Make<TScrVSysPasswordDelay>();
    std::int32_t answer = 0;
    // Makes the hook remember this value, so that freeing it puts the remembered look-up to the
    // test.
    EXPECT_TRUE(DoGetSysValue(svPasswordDelay, FModule, answer));
    delay->Free();
    // The look-up must be dropped with the value. Otherwise the hook would use a pointer to a
    // freed object.
    EXPECT_FALSE(DoGetSysValue(svPasswordDelay, FModule, answer));
}

TEST_F(SysValues, ChangingTheDelayNotifiesEveryLinkedController)
{
    auto* delay = Make<TScrVSysPasswordDelay>();
    // Loads the value first, so that the later write is a change from 15 to 90 and not mixed with
    // a first load.
    delay->GetValue();
    TEventLog first, second;
    for (TEventLog* log : {&first, &second}) {
        auto* controller = new TScrValueController(FModule);
        log->Attach(controller);
        controller->SetValue(delay);
        // Throws away what linking the controller raised, so the counts below cover the one write.
        log->Take();
    }
    delay->SetValue(90);
    EXPECT_EQ(first.NotifyCount(), 1);
    EXPECT_EQ(second.NotifyCount(), 1);
}

}  // namespace
