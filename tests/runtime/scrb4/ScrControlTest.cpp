// The saver control and its window-class roles: names, defaults, the stored properties, the
// diagnostic settings and the system settings it reads.
#include "runtime/scrb4/ScrControl.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ScrControlTestSupport.h"
#include "classlib/controls/Form.h"
#include "classlib/core/Exceptions.h"
#include "classlib/core/FormReader.h"
#include "classlib/graphics/Font.h"
#include "runtime/scrb4/Hooks.h"
#include "runtime/scrb4/TraceWindow.h"

namespace {

using scrb4test::ControlTest;
using scrb4test::Replace;

// Filled by the hook below in the order of the calls. The hook is a plain function without an
// object, so its record has to be a global, and the test clears it before use.
std::vector<std::pair<TScrFormClass*, bool>> gRenames;
void RecordRename(TScrFormClass* formClass, bool watch) { gRenames.emplace_back(formClass, watch); }

TEST(ScrFormClass, TellsTheRenameHookOfEachNewName)
{
    gRenames.clear();
    // The hook is in place before the role is made and stays until after it is freed, so calls
    // made from the role's constructor or destructor land in the record too.
    Replace<TWatchForFormRenamesProc> hook(WatchForFormRenamesProc, RecordRename);
    auto* role = new TScrFormClass(nullptr);
    role->SetFormClassName("TConfigForm");
    role->SetFormClassName("TConfigForm");  // the same name: not again
    role->SetFormClassName("TCONFIGFORM");  // names compare case-sensitively
    role->Free();
    // By now the role is gone. Its pointer serves only as a value to compare with the recorded
    // ones and is not dereferenced.
    const std::vector<std::pair<TScrFormClass*, bool>> expected = {
        {role, true}, {role, true}, {role, true}, {role, false}};
    EXPECT_EQ(gRenames, expected);
}

// The lookup goes by the stored name at the time of the call: an empty name and an unregistered
// one both give null, and "TForm" gives the class itself. Finding the class makes no form, so
// GetForm() is still null at the end.
TEST(ScrFormClass, FindsOnlyARegisteredClassByItsName)
{
    auto* role = new TScrFormClass(nullptr);
    EXPECT_EQ(role->GetMetaClass(), nullptr);
    role->SetFormClassName("TNoSuchForm");
    EXPECT_EQ(role->GetMetaClass(), nullptr);
    role->SetFormClassName("TForm");
    EXPECT_EQ(role->GetMetaClass(), TForm::StaticClass());
    EXPECT_EQ(role->GetForm(), nullptr);
    role->Free();
}

TEST(ScrFormClass, AssignCopiesTheNameAndRefusesAnythingElse)
{
    auto* role = new TScrFormClass(nullptr);
    auto* other = new TScrFormClass(nullptr);
    other->SetFormClassName("TSaverForm");
    role->Assign(other);
    EXPECT_EQ(role->GetFormClassName(), "TSaverForm");
    // A font is an object that Assign can be handed but that is no form-class role, so the call
    // has to end in EConvertError rather than leave the role half changed without notice.
    auto* font = new TFont();
    EXPECT_THROW(role->Assign(font), EConvertError);
    font->Free();
    other->Free();
    role->Free();
}

using ScrControlTest = ControlTest;

// The fixture moves the trace to a file by calling ScrTrace().Settings, not the control's setters.
// The control therefore still shows its own defaults here, for example tlErr as its log level
// while the trace itself runs at tlMsg.
TEST_F(ScrControlTest, StartsWithEveryOptionAndNoClassNames)
{
    EXPECT_EQ(gScrControl, FControl);
    EXPECT_EQ(FControl->Options(), kScrAllControlOptions);
    EXPECT_EQ(FControl->DebugLevel(), dlFull);
    EXPECT_EQ(FControl->DebugLogLevel(), tlErr);
    EXPECT_EQ(FControl->DebugLog(), "OutputDebugString");
    for (TScrFormClass* role : {FControl->FormFullScreen(), FControl->FormPreview(), FControl->FormConfig(),
                                FControl->FormActiveConfig(), FControl->FormPwordChange(),
                                FControl->FormPwordVerify(), FControl->FormAbout()})
        EXPECT_EQ(role->GetFormClassName(), "");
    EXPECT_EQ(FControl->GetFormCreateSuggestions(), nullptr);
}

TEST_F(ScrControlTest, TakesItsSettingsFromAStoredDescription)
{
    // The description is read into the fixture's owner, next to the control already there. The
    // second control needs a name of its own to be found again, and it is freed together with the
    // owner.
    ReadComponentFromText(FOwner,
                          "object Module: TComponent\r\n"
                          "  object ScrControl2: TScrControl\r\n"
                          "    FormConfig.FormClassName = 'TConfigForm'\r\n"
                          "    FormFullScreen.FormClassName = 'TSaverForm'\r\n"
                          "    FormAbout.FormClassName = 'TAboutBox'\r\n"
                          "    DebugLevel = dlCompact\r\n"
                          "    Options = [scoHandleInput, scoAboutMenuItem]\r\n"
                          "  end\r\n"
                          "end\r\n");
    // The cast gives null for a component of another class just as for none at all, so the
    // assertion below covers both before the pointer is used.
    auto* read = dynamic_cast<TScrControl*>(FOwner->FindComponent("ScrControl2"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->FormConfig()->GetFormClassName(), "TConfigForm");
    EXPECT_EQ(read->FormFullScreen()->GetFormClassName(), "TSaverForm");
    EXPECT_EQ(read->FormAbout()->GetFormClassName(), "TAboutBox");
    // The preview role is not mentioned in the description and keeps its empty name.
    EXPECT_EQ(read->FormPreview()->GetFormClassName(), "");
    EXPECT_EQ(read->DebugLevel(), dlCompact);
    EXPECT_EQ(read->Options(), (TScrControlOptions{scoHandleInput, scoAboutMenuItem}));
}

TEST_F(ScrControlTest, EachDiagnosticSettingTakesEffectAtOnce)
{
    // The fixture left the trace at tlMsg, without a window and writing to trace.log, so each
    // value checked below differs from the starting one and must come from the setters. The window
    // is wanted while the level is still the default dlFull, and dlRelease withdraws it.
    FControl->SetDebugLogLevel(tlAll);
    EXPECT_EQ(ScrTrace().Threshold(), tlAll);
    FControl->SetDebugLog(FFolder.File("other.log"));
    EXPECT_EQ(ScrTrace().Target(), FFolder.File("other.log"));
    EXPECT_TRUE(ScrTrace().WindowWanted());
    FControl->SetDebugLevel(dlRelease);
    EXPECT_FALSE(ScrTrace().WindowWanted());
}

TEST_F(ScrControlTest, InADesignerItOnlyMakesItsFields)
{
    // Even where a run would start, a control being designed starts none.
    Replace<bool> run(gScrControlStartsRun, true);
    // The fixture's own control has already entered itself here. Without clearing the global, the
    // check below could not tell whether the designed control had done the same.
    gScrControl = nullptr;
    auto* designed = new TComponent(nullptr);
    // The owner must be in design state before the control is made, because the constructor is
    // what would enter the global and start a run.
    designed->SetDesigning(true);
    auto* control = new TScrControl(designed);
    EXPECT_EQ(gScrControl, nullptr);
    MSG msg;
    // A null window makes the peek cover the messages of all windows of this thread and those
    // posted to the thread itself. PM_NOREMOVE leaves the queue as it is.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_APP, WM_APP, PM_NOREMOVE));
    EXPECT_EQ(Terminations(), 0);

    // The setters are expected to leave the trace alone: the target stays what it was, and the
    // threshold stays at the fixture's tlMsg although tlNone was set.
    const std::string target = ScrTrace().Target();
    control->SetDebugLog(FFolder.File("designed.log"));
    control->SetDebugLogLevel(tlNone);
    EXPECT_EQ(ScrTrace().Target(), target);
    EXPECT_EQ(ScrTrace().Threshold(), tlMsg);
    designed->Free();
}

// Refuses every window of the class library's plain form class while it lives.
class RefuseFormWindows {
public:
    // The hook is limited to the current thread, so windows made elsewhere are not affected while
    // it is installed.
    RefuseFormWindows() { FHook = SetWindowsHookExA(WH_CBT, Refuse, nullptr, GetCurrentThreadId()); }
    ~RefuseFormWindows() { UnhookWindowsHookEx(FHook); }

private:
    static LRESULT CALLBACK Refuse(int code, WPARAM wParam, LPARAM lParam)
    {
        // The window handle already exists when this notice arrives, so its class can be asked
        // for. A result of 1 makes Windows abandon the window, and the creating call returns null.
        // Only the exact class name "TForm" is refused, so windows of other classes can still be
        // made.
        if (code == HCBT_CREATEWND) {
            char name[64] = {};
            GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof name);
            if (std::string(name) == "TForm") return 1;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK FHook;
};

TEST_F(ScrControlTest, AControlThatCannotBeCompletedIsNeverTheControl)
{
    // The placeholder main form cannot get its window: the constructor fails, and the global
    // must not be left pointing at what was never completed.
    ASSERT_EQ(Application->MainForm(), nullptr) << "the placeholder is made only without a main form";
    // Overrides the fixture's false, so that the constructor takes the path that starts a run and
    // needs a placeholder main form.
    Replace<bool> run(gScrControlStartsRun, true);
    Replace<TScrMessageBoxProc> boxes(ScrMessageBoxProc, ScrMessageBoxProc);
    // Both hooks are replaced by their own current values. Nothing changes at this point, but
    // whatever the constructor installs before it fails is undone when the test ends.
    Replace<TScrTraceWindowFactory> traceWindow(ScrTraceWindowFactory, ScrTraceWindowFactory);
    gScrControl = nullptr;
    // The fixture's control is already counted here. An unchanged count afterwards shows that the
    // failed control took itself off its owner's list, which would otherwise hold a dangling
    // pointer.
    const int owned = FOwner->ComponentCount();
    {
        // The refusal ends with the block, before the checks, and so covers nothing but the
        // constructor call.
        RefuseFormWindows refuse;
        EXPECT_THROW(new TScrControl(FOwner), Exception);
    }
    EXPECT_EQ(gScrControl, nullptr);
    EXPECT_EQ(Application->MainForm(), nullptr) << "a half-built placeholder stayed";
    EXPECT_EQ(FOwner->ComponentCount(), owned);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_APP, WM_APP, PM_NOREMOVE)) << "no run was started";
    // The flag belongs to the application and outlives the test, so it is set to true again for
    // the tests that follow.
    Application->SetShowMainForm(true);
}

TEST_F(ScrControlTest, TheControlWindowNeverHoldsUpTheEndOfTheSession)
{
    // The control's hidden window is a top-level window: the session-end query reaches it.
    HWND window = FControl->ControlWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetParent(window), nullptr);
    // An answer of 1 agrees to the end of the session; 0 would block it. The query alone must not
    // end the run, since another program may still refuse. Only WM_ENDSESSION with a true wParam
    // settles it.
    EXPECT_EQ(SendMessageA(window, WM_QUERYENDSESSION, 0, 0), 1);
    EXPECT_EQ(Terminations(), 0);
    SendMessageA(window, WM_ENDSESSION, FALSE, 0);
    EXPECT_EQ(Terminations(), 0) << "the session goes on";
    SendMessageA(window, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(Terminations(), 1);
}

// What the system-value hook was asked, and what it answers.
std::vector<std::pair<TScrSysValue, TComponent*>> gAsked;
std::int32_t gAnswer = 0;
// Records the question, gives the same answer to each one and returns true to say that a value was
// supplied. The owner is recorded because it shows on whose behalf the control asked.
bool AnswerSysValue(TScrSysValue which, TComponent* owner, std::int32_t& result)
{
    gAsked.emplace_back(which, owner);
    result = gAnswer;
    return true;
}

TEST_F(ScrControlTest, ReadsTheSystemSettingsThroughTheModule)
{
    gAsked.clear();
    Replace<TGetSysValueProc> hook(GetSysValueProc, AnswerSysValue);
    gAnswer = 1;
    EXPECT_TRUE(FControl->GetMute());
    EXPECT_TRUE(FControl->GetActiveConfig());
    // The password itself is the system's business: no value on the module stands in.
    EXPECT_TRUE(FControl->GetUsePassword());
    // The second answer shows how the value is converted: -1 does not count as true for the mute
    // setting, passes unchanged through the signed mouse threshold, and becomes 0xFFFFFFFF as the
    // unsigned password delay.
    gAnswer = -1;
    EXPECT_FALSE(FControl->GetMute());
    EXPECT_EQ(FControl->GetMouseThreshold(), -1);
    EXPECT_EQ(FControl->GetPasswordDelay(), 0xFFFFFFFFu);
    gAnswer = 0;
    EXPECT_FALSE(FControl->GetActiveConfig());
    // One entry for each getter call above, in the same order, so a value that was cached or asked
    // for twice would break the comparison. The password question is the one that carries no
    // owner.
    const std::vector<std::pair<TScrSysValue, TComponent*>> expected = {
        {svMute, FOwner},           {svActiveConfig, FOwner}, {svUsePassword, nullptr},
        {svMute, FOwner},           {svMouseThreshold, FOwner}, {svPasswordDelay, FOwner},
        {svActiveConfig, FOwner}};
    EXPECT_EQ(gAsked, expected);
}

std::vector<std::pair<const char*, TComponent*>> gRegistryCalls;
int RecordSave(TComponent* owner)
{
    gRegistryCalls.emplace_back("save", owner);
    return 0;
}
int RecordLoad(TComponent* owner)
{
    gRegistryCalls.emplace_back("load", owner);
    return 0;
}

TEST_F(ScrControlTest, SavesAndReloadsTheValuesOfItsModule)
{
    gRegistryCalls.clear();
    // Both registry procedures are swapped for recorders, so the test checks only that each
    // request is passed on once, in order and with the control's owner as the module.
    Replace<TValuesRegistryProc> save(SaveValuesToRegistryProc, RecordSave);
    Replace<TValuesRegistryProc> load(LoadValuesFromRegistryProc, RecordLoad);
    FControl->SaveValuesToRegistry();
    FControl->ReloadValuesFromRegistry();
    const std::vector<std::pair<const char*, TComponent*>> expected = {{"save", FOwner}, {"load", FOwner}};
    EXPECT_EQ(gRegistryCalls, expected);
}

}  // namespace
