// The saver control's dialogs inside the test program: what each mode asks of the window it
// creates, how it runs and ends it, and what it reports.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "ScrControlTestSupport.h"
#include "classlib/controls/FormDescription.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"
#include "runtime/scrb4/ScrDialog.h"
#include "runtime/scrb4/ScrForm.h"
#include "runtime/scrb4/SysSettings.h"

namespace {

using scrb4test::ControlTest;
using scrb4test::PlacedWindow;
using scrb4test::Replace;

// What a recording dialog saw of the control while it was built and while it ran.
struct DialogRecord {
    // Copied by value, because the control may withdraw its suggestions before the test looks at
    // them. An empty optional means that none were in force during construction, or that no dialog
    // was built.
    std::optional<TScrFormCreateSuggestions> atCreation;
    bool suggestionsWhileRunning = false;
    // Good only for comparing with null afterwards: the dialog it pointed to has been destroyed by
    // the time a test reads the record.
    TForm* configWhileRunning = nullptr;
    int runs = 0;
    int destroyed = 0;
};
// Global because the control builds the dialog itself from a class name, so a test has no pointer
// through which to ask the dialog anything.
DialogRecord gRecord;
TModalResult gModalResult = mrCancel;

// Runs no loop: its modal run answers at once with the result the test chose.
class TRecordingDialog : public TScrDialog {
public:
    // The base constructor has finished when the suggestions are read, so the record shows that
    // they are still in force at the end of construction. With none in force, atCreation stays
    // empty and Suggested() fails the test.
    explicit TRecordingDialog(TComponent* owner) : TScrDialog(owner)
    {
        if (TScrFormCreateSuggestions* s = gScrControl->GetFormCreateSuggestions()) gRecord.atCreation = *s;
    }
    ~TRecordingDialog() override { ++gRecord.destroyed; }
    static TClass StaticClass()
    {
        static const TClass meta = TClassBuilder<TRecordingDialog, TScrDialog>("TRecordingDialog").Build();
        return meta;
    }
    TClass ClassType() const override { return StaticClass(); }
    // Samples the control's state at the moment a real dialog would be in its modal loop.
    // Returning at once lets a test go straight through a Perform call without any user input.
    TModalResult ShowModalEx() override
    {
        ++gRecord.runs;
        gRecord.suggestionsWhileRunning = gScrControl->GetFormCreateSuggestions() != nullptr;
        gRecord.configWhileRunning = gScrConfig;
        return gModalResult;
    }
};

// Classes without a stored description: building one fails.
class TBrokenDialog : public TScrDialog {
public:
    // The class is registered by name and has the right base, so it passes the lookup and the base
    // check; what it lacks is a form description, and construction fails there.
    explicit TBrokenDialog(TComponent* owner) : TScrDialog(owner) {}
    static TClass StaticClass()
    {
        static const TClass meta = TClassBuilder<TBrokenDialog, TScrDialog>("TBrokenDialog").Build();
        return meta;
    }
    TClass ClassType() const override { return StaticClass(); }
};

class TBrokenSaver : public TScrForm {
public:
    // The same failure for the full-screen role, whose window descends from TScrForm and not from
    // TScrDialog.
    explicit TBrokenSaver(TComponent* owner) : TScrForm(owner) {}
    static TClass StaticClass()
    {
        static const TClass meta = TClassBuilder<TBrokenSaver, TScrForm>("TBrokenSaver").Build();
        return meta;
    }
    TClass ClassType() const override { return StaticClass(); }
};

// Runs during static initialisation, before gtest starts a test, so the control can find the
// classes by name. A description is registered for TRecordingDialog alone, which is what makes the
// two broken classes unbuildable.
const bool gRegistered = [] {
    RegisterClasses({TRecordingDialog::StaticClass(), TBrokenDialog::StaticClass(), TBrokenSaver::StaticClass()});
    RegisterFormDescription("TRecordingDialog", "object RecordingDialog: TRecordingDialog\r\nend\r\n");
    return true;
}();

class ScrModesTest : public ControlTest {
protected:
    // Runs anew for every test, after ControlTest has been constructed, which the use of FControl
    // relies on. It clears what an earlier test left in the globals and gives the five dialog
    // roles the recording class; the full-screen role keeps its own class name.
    ScrModesTest()
    {
        gRecord = {};
        gModalResult = mrCancel;
        for (TScrFormClass* role : {FControl->FormConfig(), FControl->FormActiveConfig(),
                                    FControl->FormPwordChange(), FControl->FormPwordVerify(),
                                    FControl->FormAbout()})
            role->SetFormClassName("TRecordingDialog");
    }

    // The reference points into gRecord, so it must be fetched again after gRecord is reset.
    // Without a record the test is marked as failed and an empty set is returned, so the caller's
    // further checks still read valid memory.
    const TScrFormCreateSuggestions& Suggested()
    {
        EXPECT_TRUE(gRecord.atCreation.has_value());
        static const TScrFormCreateSuggestions none{};
        return gRecord.atCreation ? *gRecord.atCreation : none;
    }
};

using Flags = TScrFormCreateSuggestionFlags;

TEST_F(ScrModesTest, ARegularConfigurationWithoutParentIsPlacedByThePlatform)
{
    // The place 7, 8 and the centring request are passed on purpose: a regular configuration
    // ignores them, so neither fcsPlace nor fcsCentre may turn up in Valid.
    FControl->PerformConfig(nullptr, false, 7, 8, true);
    const TScrFormCreateSuggestions& s = Suggested();
    EXPECT_EQ(s.Valid, (Flags{fcsPosition, fcsMode, fcsStyle}));
    EXPECT_EQ(s.Position, poDefaultPosOnly);
    EXPECT_EQ(s.Mode, smCRegular);
    // The mask clears the two top style bits, WS_POPUP (0x80000000) and WS_CHILD (0x40000000), and
    // StyleOr puts nothing back.
    EXPECT_EQ(s.StyleAnd, 0x3FFFFFFFu);
    EXPECT_EQ(s.StyleOr, 0u);
    // The suggestions stay in force while the dialog runs, and it is gScrConfig meanwhile.
    EXPECT_TRUE(gRecord.suggestionsWhileRunning);
    EXPECT_NE(gRecord.configWhileRunning, nullptr);
    EXPECT_EQ(gRecord.destroyed, 1);
    EXPECT_EQ(gScrConfig, nullptr);
    EXPECT_EQ(FControl->GetFormCreateSuggestions(), nullptr);
    // A regular configuration is the whole purpose of its run, so closing the dialog ends the
    // program.
    EXPECT_EQ(Terminations(), 1);
    EXPECT_EQ(TraceLines(), std::vector<std::string>{"Perform Config (regular)"});
}

TEST_F(ScrModesTest, ARegularConfigurationIsCentredOnItsParent)
{
    // Each half truncates on its own: 301 / 2 + 101 / 2 = 150 + 50.
    PlacedWindow parent({100, 101, 501, 301});
    // Centring is not requested here, yet fcsCentre is expected below: with a parent window the
    // regular mode computes the centre itself.
    FControl->PerformConfig(parent.Handle(), false, 0, 0, false);
    const TScrFormCreateSuggestions& s = Suggested();
    EXPECT_EQ(s.Valid, (Flags{fcsPosition, fcsMode, fcsStyle, fcsParent, fcsPlace, fcsCentre}));
    EXPECT_EQ(s.Position, poDesigned);
    EXPECT_EQ(s.ParentWindow, parent.Handle());
    // Horizontally 501 / 2 + 100 / 2 = 250 + 50.
    EXPECT_EQ(s.Left, 300);
    // Halving the sum instead would give (301 + 101) / 2 = 201, so the odd edges tell the two ways
    // of computing apart.
    EXPECT_EQ(s.Top, 200);
    EXPECT_EQ(Terminations(), 1);
}

TEST_F(ScrModesTest, AnActiveConfigurationGoesWhereTheSaverSaysAndTheRunGoesOn)
{
    PlacedWindow saver({0, 0, 640, 480});
    for (bool centred : {true, false}) {
        // Without the reset the second pass would count two destroyed dialogs and could pass on
        // the suggestions left by the first.
        gRecord = {};
        FControl->PerformConfig(saver.Handle(), true, 320, 240, centred);
        const TScrFormCreateSuggestions& s = Suggested();
        Flags flags{fcsPosition, fcsParent, fcsMode, fcsPlace, fcsStyle};
        if (centred) flags << fcsCentre;
        EXPECT_EQ(s.Valid, flags);
        EXPECT_EQ(s.Mode, smCActive);
        EXPECT_EQ(s.ParentWindow, saver.Handle());
        EXPECT_EQ(s.Left, 320);
        EXPECT_EQ(s.Top, 240);
        // An all-ones mask removes no style bit; the dialog only gains WS_POPUP from StyleOr.
        EXPECT_EQ(s.StyleAnd, 0xFFFFFFFFu);
        EXPECT_EQ(s.StyleOr, static_cast<std::uint32_t>(WS_POPUP));
        EXPECT_EQ(gRecord.destroyed, 1);
    }
    // The dialog belongs to a saver that is still running, so closing it must not end the program,
    // unlike the regular configuration.
    EXPECT_EQ(Terminations(), 0);
    EXPECT_EQ(TraceLines(), (std::vector<std::string>{"Perform Config (active)", "Perform Config (active)"}));
}

TEST_F(ScrModesTest, ThePasswordChangeSitsInTheUpperThirdAndEndsTheRun)
{
    // 400 / 3 + 200 / 3 = 133 + 66.
    PlacedWindow parent({100, 100, 500, 400});
    FControl->PerformChangePassword(parent.Handle());
    const TScrFormCreateSuggestions& s = Suggested();
    EXPECT_EQ(s.Valid, (Flags{fcsPosition, fcsParent, fcsMode, fcsStyle, fcsPlace, fcsCentre}));
    EXPECT_EQ(s.Mode, smPasswordChange);
    // Horizontally the dialog is still centred: 500 / 2 + 100 / 2 = 300.
    EXPECT_EQ(s.Left, 300);
    // A third of the way down from 100 to 400 is 200; the two separately truncated terms, 400 / 3
    // and 2 * 100 / 3, lose one pixel and give 199.
    EXPECT_EQ(s.Top, 199);
    EXPECT_EQ(s.StyleAnd, 0x3FFFFFFFu);
    // Withdrawn once the dialog exists.
    EXPECT_FALSE(gRecord.suggestionsWhileRunning);
    EXPECT_EQ(gRecord.destroyed, 1);
    EXPECT_EQ(Terminations(), 1);
}

TEST_F(ScrModesTest, WithoutAParentThePasswordChangeStillNamesOne)
{
    FControl->PerformChangePassword(nullptr);
    const TScrFormCreateSuggestions& s = Suggested();
    // fcsParent is set even though the parent is null, whereas the regular configuration without a
    // parent leaves the flag out. There is no fcsPlace, so Left and Top carry no meaning here.
    EXPECT_EQ(s.Valid, (Flags{fcsPosition, fcsParent, fcsMode, fcsStyle}));
    EXPECT_EQ(s.ParentWindow, nullptr);
    EXPECT_EQ(s.Position, poDefaultPosOnly);
    EXPECT_EQ(Terminations(), 1);
}

TEST_F(ScrModesTest, ThePasswordIsAcceptedOnlyWhenItsDialogEndsWithOk)
{
    PlacedWindow saver({0, 0, 640, 480});
    // mrAbort is there beside mrCancel to show that the check is for mrOk itself and not merely
    // for something other than cancel.
    const std::pair<TModalResult, bool> cases[] = {{mrOk, true}, {mrCancel, false}, {mrAbort, false}};
    for (const auto& [result, accepted] : cases) {
        gRecord = {};
        gModalResult = result;
        EXPECT_EQ(FControl->PerformVerifyPassword(saver.Handle()), accepted);
        const TScrFormCreateSuggestions& s = Suggested();
        EXPECT_EQ(s.Mode, smPasswordVerify);
        // Clears WS_CHILD (0x40000000) alone and keeps the other bits; WS_POPUP is then added
        // through StyleOr.
        EXPECT_EQ(s.StyleAnd, 0xBFFFFFFFu);
        EXPECT_EQ(s.StyleOr, static_cast<std::uint32_t>(WS_POPUP));
        EXPECT_EQ(s.Left, 320);
        // Half of the saver's height, 480 / 2. The upper-third rule of the password change would
        // have given 160.
        EXPECT_EQ(s.Top, 240);
        EXPECT_EQ(gRecord.destroyed, 1);
    }
    // Neither an accepted nor a refused password ends the run from here; the result goes back to
    // the caller, which decides.
    EXPECT_EQ(Terminations(), 0);
}

TEST_F(ScrModesTest, TheAboutDialogIsASubDialog)
{
    // Like the password change, a null parent still sets fcsParent, but closing this dialog leaves
    // the run going.
    FControl->PerformAboutDialog(nullptr);
    const TScrFormCreateSuggestions& s = Suggested();
    EXPECT_EQ(s.Valid, (Flags{fcsPosition, fcsParent, fcsMode, fcsStyle}));
    EXPECT_EQ(s.Mode, smAbout);
    EXPECT_EQ(gRecord.runs, 1);
    EXPECT_EQ(Terminations(), 0);
    EXPECT_EQ(TraceLines(), std::vector<std::string>{"Perform About Dialog"});
}

struct WrongBase {
    const char* mode;
    void (*perform)(TScrControl*);
    // Member function that yields the role's class holder, so one loop can put a wrong class into
    // a different role for each case.
    TScrFormClass* (TScrControl::*role)() const;
    const char* error;
};

TEST_F(ScrModesTest, AClassOfTheWrongBaseIsReportedAndEndsTheRun)
{
    const WrongBase cases[] = {
        {"config", [](TScrControl* c) { c->PerformConfig(nullptr, false, 0, 0, false); },
         &TScrControl::FormConfig, "Config class doesn't descend from TScrDialog"},
        {"active config", [](TScrControl* c) { c->PerformConfig(nullptr, true, 0, 0, false); },
         &TScrControl::FormActiveConfig, "Config class doesn't descend from TScrDialog"},
        {"password change", [](TScrControl* c) { c->PerformChangePassword(nullptr); },
         &TScrControl::FormPwordChange, "Change-password class doesn't descend from TScrDialog"},
        {"verification", [](TScrControl* c) { EXPECT_FALSE(c->PerformVerifyPassword(nullptr)); },
         &TScrControl::FormPwordVerify, "VerifyPassword class doesn't descend from TScrDialog"},
        {"about", [](TScrControl* c) { c->PerformAboutDialog(nullptr); }, &TScrControl::FormAbout,
         "About class doesn't descend from TScrDialog"},
    };
    // A single control serves the whole table and its terminations add up, so each case must raise
    // the count by exactly one.
    int terminations = 0;
    for (const WrongBase& c : cases) {
        SCOPED_TRACE(c.mode);
        (FControl->*c.role)()->SetFormClassName("TForm");
        c.perform(FControl);
        // Only the last line is compared, since a mode may trace its own start before the error.
        // The about and verification modes, which do not end the run on success, do end it on this
        // failure.
        EXPECT_EQ(TraceLines().back(), c.error);
        EXPECT_EQ(Terminations(), ++terminations);
    }
    // The base is checked before anything is shown: not one of the five cases reached a modal run.
    EXPECT_EQ(gRecord.runs, 0);
}

struct Unbuildable {
    const char* mode;
    std::function<void(TScrControl*)> perform;
    TScrFormClass* (TScrControl::*role)() const;
    // Varies by case because the full-screen role needs a TScrForm descendant to get past its base
    // check, while the others need a TScrDialog.
    const char* className;
    const char* error;
};

TEST_F(ScrModesTest, AWindowThatCannotBeBuiltIsReportedByItsRoleAndEndsTheRun)
{
    // Each failure reaches the user through the application's exception box first.
    scrb4test::CountedReports reports;
    // Each message names the role and the class name set for it, and the wording differs between
    // roles, so the texts are compared whole.
    const Unbuildable cases[] = {
        {"full screen", [](TScrControl* c) { c->PerformFull(); }, &TScrControl::FormFullScreen, "TBrokenSaver",
         "No saver form found. Did you include ScrSysDefs in the main project? FormFullScreen='TBrokenSaver'"},
        {"config", [](TScrControl* c) { c->PerformConfig(nullptr, false, 0, 0, false); }, &TScrControl::FormConfig,
         "TBrokenDialog",
         "No config form found. Did you include ScrSysDefs in the main project? FormConfig='TBrokenDialog'"},
        {"active config", [](TScrControl* c) { c->PerformConfig(nullptr, true, 0, 0, false); },
         &TScrControl::FormActiveConfig, "TBrokenDialog",
         "No active config form found. Did you include ScrSysDefs in the main project? "
         "FormActiveConfig='TBrokenDialog'"},
        {"password change", [](TScrControl* c) { c->PerformChangePassword(nullptr); },
         &TScrControl::FormPwordChange, "TBrokenDialog",
         "No change-password form found. Did you include ScrSysDefs in the main project? "
         "FormPwordChange='TBrokenDialog'"},
        {"verification", [](TScrControl* c) { EXPECT_FALSE(c->PerformVerifyPassword(nullptr)); },
         &TScrControl::FormPwordVerify, "TBrokenDialog",
         "No such verify-password found. Did you include ScrSysDefs in the main project? "
         "FormPwordVerify='TBrokenDialog'"},
        {"about", [](TScrControl* c) { c->PerformAboutDialog(nullptr); }, &TScrControl::FormAbout, "TBrokenDialog",
         "No such about-dialog found. Did you include ScrSysDefs in the main project? FormAbout='TBrokenDialog'"},
    };
    int terminations = 0;
    for (const Unbuildable& c : cases) {
        SCOPED_TRACE(c.mode);
        (FControl->*c.role)()->SetFormClassName(c.className);
        c.perform(FControl);
        EXPECT_EQ(TraceLines().back(), c.error);
        EXPECT_EQ(Terminations(), ++terminations);
        // One exception box per failure: the count runs in step with the terminations, so a second
        // report of the same failure would show up here.
        EXPECT_EQ(reports.count, terminations);
        // A failed construction must withdraw the suggestions too, or the next window created
        // would pick up the ones meant for this dialog.
        EXPECT_EQ(FControl->GetFormCreateSuggestions(), nullptr);
    }
    // Neither global may be left pointing at a window whose construction failed.
    EXPECT_EQ(gScrSaver, nullptr);
    EXPECT_EQ(gScrConfig, nullptr);
    EXPECT_EQ(gRecord.runs, 0);
}

TEST_F(ScrModesTest, ExecuteTracesTheRunAndRefusesACommandLineWithoutMode)
{
    // Execute repairs the system's screen-saver settings; the test leaves none behind.
    HKEY existing = nullptr;
    // Opening the key for reading is just a test of whether it exists; the handle is closed again
    // before Execute runs.
    const bool hadSettings = RegOpenKeyExA(HKEY_CURRENT_USER, kScreenSaversKey, 0, KEY_READ, &existing) == ERROR_SUCCESS;
    if (existing) RegCloseKey(existing);
    FControl->Execute();
    // Deletes the key with everything below it, and therefore only when it was absent before the
    // test; a user's own settings stay in place.
    if (!hadSettings) RegDeleteTreeA(HKEY_CURRENT_USER, kScreenSaversKey);
    const std::vector<std::string> lines = TraceLines();
    // Fatal on failure, because both lines are accessed by index below.
    ASSERT_EQ(lines.size(), 2u);
    const std::string start = std::string("====== NEW RUN EXECUTING ===== ") + GetCommandLineA() + " time=";
    ASSERT_EQ(lines[0].rfind(start, 0), 0u) << lines[0];
    // The prefix check above is fatal as well, which guarantees that start.size() lies within the
    // line. The minus sign is allowed further down because the time may be printed as a signed
    // number.
    const std::string ticks = lines[0].substr(start.size());
    EXPECT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.find_first_not_of("-0123456789"), std::string::npos) << ticks;
    EXPECT_EQ(lines[1], "Command line gave odd result");
    EXPECT_EQ(Terminations(), 1);
}

TEST_F(ScrModesTest, TheFormsOfTheRunningSaverReachTheirDialogs)
{
    // Owned by FOwner, so the test does not free it. The Execute calls take this form and pass its
    // window handle on as the dialog's parent.
    auto* saver = new TForm(FOwner, 0);
    saver->SetBounds(0, 0, 640, 480);

    FControl->ExecuteActiveConfig(saver, 10, 20, true);
    EXPECT_EQ(Suggested().ParentWindow, saver->Handle());
    EXPECT_EQ(Suggested().Mode, smCActive);
    EXPECT_EQ(Suggested().Left, 10);

    // Suggested() reads the record afresh on each call, so clearing it here makes sure that the
    // next checks see the new dialog and not the previous one.
    gRecord = {};
    gModalResult = mrOk;
    EXPECT_TRUE(FControl->ExecuteVerifyPassword(saver));
    EXPECT_EQ(Suggested().ParentWindow, saver->Handle());

    gRecord = {};
    FControl->ExecuteAboutDialog(saver);
    EXPECT_EQ(Suggested().ParentWindow, saver->Handle());
    EXPECT_EQ(Suggested().Mode, smAbout);
    EXPECT_EQ(Terminations(), 0);
}

}  // namespace
