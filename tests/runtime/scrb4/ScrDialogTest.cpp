/*
 * Drives a test dialog with real window messages and checks how it behaves for its mode, the
 * control's options and the mode of the run. Make puts creation suggestions into the control,
 * creates the dialog and its window under them and withdraws them again. A test then sends
 * messages directly or calls ShowModalEx, where whileShown acts while the dialog is up and
 * autoResult sets how it ends. Outcomes are read from the trace, the control's save and reload
 * counters and the state of the windows. The fixture holds one dialog at a time, so a test frees
 * the current one before it makes the next.
 */
#include "runtime/scrb4/ScrDialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ScrFormsTestSupport.h"

namespace {

using scrwintest::CreateWithSuggestions;
using scrwintest::SuggestMode;
using scrwintest::TestControl;
using scrwintest::TraceCapture;
using scrwintest::TTestDialog;

class ScrDialogTest : public testing::Test {
protected:
    // These are static members of the dialog class and outlive a test, so each test has to start
    // by resetting them.
    void SetUp() override
    {
        TTestDialog::autoResult = mrOk;
        TTestDialog::seen = {};
        TTestDialog::whileShown = nullptr;
    }
    void TearDown() override
    {
        // The callback often captures locals of the test by reference, and those are gone by now.
        // It is dropped before the dialog is freed so that nothing can call it any more.
        TTestDialog::whileShown = nullptr;
        if (dialog) dialog->Free();
    }
    // A dialog of this mode whose window is made while the suggestions are in force.
    TTestDialog* Make(TScrFormCreateSuggestions s)
    {
        // The order matters: the suggestions must be filled in and marked valid before the form is
        // created, and HandleNeeded forces the window into being before they are withdrawn.
        // Without it the window might be made later and miss them.
        control->Suggestions() = s;
        control->SetSuggestionsValid(true);
        Application->CreateForm(TTestDialog::StaticClass(), dialog);
        dialog->HandleNeeded();
        control->SetSuggestionsValid(false);
        return dialog;
    }
    TTestDialog* Make(TScrMode mode) { return Make(SuggestMode(mode)); }

    TraceCapture trace;
    TestControl control;
    TTestDialog* dialog = nullptr;
};

// Gives an empty string when the menu has no such item, because the buffer starts zeroed and is
// then left untouched.
std::string MenuText(HMENU menu, UINT id)
{
    char text[64] = {};
    GetMenuStringA(menu, id, text, sizeof text, MF_BYCOMMAND);
    return text;
}

TEST_F(ScrDialogTest, ConfigurationDialogsGetTheAboutItemAndTheApplicationsIcon)
{
    // Here option says whether scoAboutMenuItem is set, and item says whether the About item is
    // expected. The same flag covers the application's icon: with the option off, a configuration
    // dialog gets neither, and the password and about modes get neither even with it on.
    struct Case {
        TScrMode mode;
        bool option;
        bool item;
    } const cases[] = {
        {smCRegular, true, true},        {smCActive, true, true},  {smCRegular, false, false},
        {smCActive, false, false},       {smPasswordVerify, true, false}, {smAbout, true, false},
        {smPasswordChange, true, false},
    };
    for (const Case& c : cases) {
        TScrControlOptions options = kScrAllControlOptions;
        if (!c.option) options.Exclude(scoAboutMenuItem);
        control->SetOptions(options);
        Make(c.mode);
        // FALSE asks for the window's own copy of the system menu, the one the dialog changes, and
        // does not reset it to the standard menu.
        HMENU menu = GetSystemMenu(dialog->Handle(), FALSE);
        ASSERT_NE(menu, nullptr);
        const int count = GetMenuItemCount(menu);
        // The item must be the very last one, with the separator just before it. In a menu of nine
        // entries, that means position 8 for the item and 7 for the separator.
        const bool hasItem = GetMenuItemID(menu, count - 1) == kScrAboutMenuCommand;
        EXPECT_EQ(hasItem, c.item) << ScrModeName(c.mode) << " option " << c.option;
        const auto icon = reinterpret_cast<HICON>(SendMessageA(dialog->Handle(), WM_GETICON, ICON_BIG, 0));
        EXPECT_EQ(icon == Application->IconHandle(), c.item) << ScrModeName(c.mode);
        if (hasItem) {
            EXPECT_EQ(MenuText(menu, kScrAboutMenuCommand), "&About...");
            EXPECT_EQ(GetMenuItemID(menu, count - 2), kScrAboutMenuSeparator);
            MENUITEMINFOA info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE;
            // TRUE makes the second argument a position instead of a command, so this looks at the
            // entry just above the About item.
            GetMenuItemInfoA(menu, count - 2, TRUE, &info);
            EXPECT_NE(info.fType & MFT_SEPARATOR, 0u);
            EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(dialog->Handle(), WM_GETICON, ICON_SMALL, 0)),
                      Application->IconHandle());
        }
        dialog->Free();
        // Cleared so that TearDown does not free the same dialog again if a later assertion ends
        // the test early.
        dialog = nullptr;
    }
    // A window made after the suggestions were withdrawn goes by the form's own mode.
    control->SetOptions(kScrAllControlOptions);
    for (TScrMode mode : {smCActive, smAbout}) {
        control->Suggestions() = SuggestMode(mode);
        control->SetSuggestionsValid(true);
        // Unlike Make, this does not call HandleNeeded. The window comes into being at the first
        // use of Handle() below, when the suggestions are no longer valid, and the item must still
        // follow the mode the form took over at its creation.
        Application->CreateForm(TTestDialog::StaticClass(), dialog);
        control->SetSuggestionsValid(false);
        HMENU menu = GetSystemMenu(dialog->Handle(), FALSE);
        EXPECT_EQ(GetMenuItemID(menu, GetMenuItemCount(menu) - 1) == kScrAboutMenuCommand, mode == smCActive);
        dialog->Free();
        dialog = nullptr;
    }
}

// The built-in about dialog, found and ended from a timer while it is up.
HWND gAboutOwner = nullptr;
bool gAboutSeen = false;
// The timer keeps firing until it is killed. Calls that come before the about dialog exists return
// without effect, and gAboutSeen keeps later calls from ending a dialog twice. The owner is read
// before EndDialog, while the window is still there to be asked.
void CALLBACK EndAboutDialog(HWND, UINT, UINT_PTR, DWORD)
{
    HWND about = FindWindowA(nullptr, "About Drowsel");
    if (!about || gAboutSeen) return;
    gAboutSeen = true;
    gAboutOwner = GetWindow(about, GW_OWNER);
    EndDialog(about, IDOK);
}

TEST_F(ScrDialogTest, TheAboutItemOpensTheAboutDialogOverTheDialog)
{
    // The test dialog must not end with a result of its own, because the last check wants to see
    // that the About command left it at mrNone.
    TTestDialog::autoResult = mrNone;
    Make(smCRegular);
    dialog->Show();
    gAboutSeen = false;
    gAboutOwner = nullptr;
    // The timer has to be running before the command is sent: SendMessage does not return until
    // the about dialog has closed, and its message loop is what delivers the timer calls in the
    // meantime.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, EndAboutDialog);
    trace.Mark();
    SendMessageA(dialog->Handle(), WM_SYSCOMMAND, kScrAboutMenuCommand, 0);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(gAboutSeen);
    EXPECT_EQ(gAboutOwner, dialog->Handle());
    EXPECT_TRUE(trace.Has("About system menu click: executing about dialog..."));
    EXPECT_TRUE(IsWindowVisible(dialog->Handle()));  // the dialog stays open
    EXPECT_EQ(dialog->ModalResult(), mrNone);
}

TEST_F(ScrDialogTest, AScreenSaveRequestIsSwallowedOnlyInTheFullScreenMode)
{
    Make(smSFull);
    trace.Mark();
    // The zero result tells the system that the command was dealt with, and the trace line proves
    // that the dialog itself swallowed it. An active configuration dialog below must write no such
    // line.
    EXPECT_EQ(SendMessageA(dialog->Handle(), WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);
    EXPECT_EQ(trace.Count("SC_SCREENSAVE to dialog: gobbling up!"), 1);
    dialog->Free();
    Make(smCActive);
    trace.Mark();
    SendMessageA(dialog->Handle(), WM_SYSCOMMAND, SC_SCREENSAVE, 0);
    EXPECT_EQ(trace.Count("SC_SCREENSAVE to dialog: gobbling up!"), 0);
}

TEST_F(ScrDialogTest, WhileTheSaverRunsOnlyOurOwnWindowsMayDeactivateADialog)
{
    // The desktop window stands for a window of another process, which the assertion below
    // confirms. The friendly window is made by this process and so counts as one of our own.
    HWND foreign = GetDesktopWindow();
    DWORD foreignProcess = 0;
    GetWindowThreadProcessId(foreign, &foreignProcess);
    ASSERT_NE(foreignProcess, GetCurrentProcessId()) << "the desktop window should belong to another process";
    HWND friendly = CreateWindowExA(0, "STATIC", "friend", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    Make(smPasswordVerify);
    const std::string denied = "Got a WM_NCACTIVATE deactivate request. Not one of ours, so denying it.";
    const std::string allowed = "Got a WM_NCACTIVATE from a friendly window showing: let it activate";

    gScrMode = smSFull;
    trace.Mark();
    // A zero answer to WM_NCACTIVATE with a false wParam prevents the deactivation. The second
    // message names no window at all and is denied too, which makes two denials.
    EXPECT_EQ(SendMessageA(dialog->Handle(), WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(foreign)), 0);
    EXPECT_EQ(SendMessageA(dialog->Handle(), WM_NCACTIVATE, FALSE, 0), 0);
    EXPECT_EQ(trace.Count(denied), 2);
    trace.Mark();
    SendMessageA(dialog->Handle(), WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(friendly));
    EXPECT_EQ(trace.Count(allowed), 1);
    EXPECT_EQ(trace.Count(denied), 0);

    // A dialog that has its result, or a run that is no full-screen run, is left alone.
    dialog->SetModalResult(mrCancel);
    trace.Mark();
    SendMessageA(dialog->Handle(), WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(foreign));
    // The result is cleared before the mode is changed, so each message meets a single exemption:
    // the first a dialog that already has its result, the second a run outside full screen. The
    // one mark above covers both, hence a count of 0.
    dialog->SetModalResult(mrNone);
    gScrMode = smCRegular;
    SendMessageA(dialog->Handle(), WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(foreign));
    EXPECT_EQ(trace.Count(denied), 0);
    DestroyWindow(friendly);
}

TEST_F(ScrDialogTest, TheActiveConfigurationDialogIsDraggedByItsBody)
{
    // The body counts as caption only when the mode is active configuration and the option is set.
    // Windows then drags the dialog as if its title bar had been caught, while HTCLIENT leaves the
    // mouse to the dialog's content.
    struct Case {
        TScrMode mode;
        bool option;
        LRESULT hit;
    } const cases[] = {
        {smCActive, true, HTCAPTION},
        {smCActive, false, HTCLIENT},
        {smCRegular, true, HTCLIENT},
    };
    for (const Case& c : cases) {
        TScrControlOptions options = kScrAllControlOptions;
        if (!c.option) options.Exclude(scoActiveDragging);
        control->SetOptions(options);
        Make(c.mode);
        dialog->Show();
        // WM_NCHITTEST carries screen coordinates, so a point inside the client area has to be
        // converted first.
        const POINT inside = dialog->ClientToScreen(POINT{20, 20});
        trace.Mark();
        EXPECT_EQ(SendMessageA(dialog->Handle(), WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y)), c.hit)
            << ScrModeName(c.mode) << " option " << c.option;
        EXPECT_EQ(trace.Count("Active-config nc-hittest: tell it we're in Caption country") == 1,
                  c.mode == smCActive && c.option);
        dialog->Free();
        dialog = nullptr;
    }
}

// Refuses the first activation of one window, as a system that keeps a new window of a
// background process behind the foreground one would.
class RefuseFirstActivation {
public:
    explicit RefuseFirstActivation(HWND window)
    {
        // The state is static because the hook procedure has no object to work on, so only one of
        // these can be in use at a time. It is set before the hook is installed, which lets the
        // first call see the right window.
        gWindow = window;
        gRefused = false;
        FHook = SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId());
    }
    ~RefuseFirstActivation() { UnhookWindowsHookEx(FHook); }
    static bool Refused() { return gRefused; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        // A result of 1 stops the activation. After the first refusal the flag lets further
        // attempts through, so the dialog can succeed when it tries again by itself.
        if (code == HCBT_ACTIVATE && reinterpret_cast<HWND>(wParam) == gWindow && !gRefused) {
            gRefused = true;
            return 1;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND gWindow = nullptr;
    static inline bool gRefused = false;
    HHOOK FHook;
};

TEST_F(ScrDialogTest, APasswordDialogComesToTheForeground)
{
    HWND other = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                                 nullptr);
    SetForegroundWindow(other);
    Make(smPasswordVerify);
    HWND foreground = nullptr;
    // The foreground window has to be noted while the dialog is up, since it is closed by the time
    // ShowModalEx returns.
    TTestDialog::whileShown = [&](TTestDialog*) { foreground = GetForegroundWindow(); };
    TTestDialog::autoResult = mrCancel;
    trace.Mark();
    {
        // The dialog starts behind the other window; only its own rule brings it forward.
        RefuseFirstActivation background(dialog->Handle());
        dialog->ShowModalEx();
        EXPECT_TRUE(RefuseFirstActivation::Refused());
    }
    EXPECT_EQ(foreground, dialog->Handle());
    const std::vector<std::string> lines = trace.Recent();
    // Each search starts at the line found before it, so the three lines must appear in this
    // order, though others may stand between them.
    const auto first = std::find(lines.begin(), lines.end(), "About to do a positive CM_SHOWINGCHANGED");
    ASSERT_NE(first, lines.end());
    const auto behind = std::find(first, lines.end(), "Oh dear... we're not in the foreground");
    ASSERT_NE(behind, lines.end());
    EXPECT_NE(std::find(behind, lines.end(), "At the end of a positive CM_SHOWINGCHANGED"), lines.end());
    DestroyWindow(other);
}

TEST_F(ScrDialogTest, OkIsRefusedWhileAnEditHoldsAnInvalidText)
{
    // The hook is a plain function pointer, and a lambda can only become one if it captures
    // nothing. It reaches the local answer through a static pointer, which is set afresh on each
    // run.
    bool editsOkay = false;
    static bool* answer = nullptr;
    answer = &editsOkay;
    scrb4test::Replace<TNotifyEditIsDialogOkayProc> hook(NotifyEditIsDialogOkayProc,
                                                         [](TCustomForm*) { return *answer; });
    Make(smCRegular);
    std::vector<TModalResult> afterOk;
    TTestDialog::autoResult = mrNone;
    // OK is tried in two ways, as a command and by the Return key, and both must leave the result
    // at mrNone. The callback then sets mrCancel itself, because the refused dialog would
    // otherwise stay up for ever.
    TTestDialog::whileShown = [&](TTestDialog* d) {
        SendMessageA(d->Handle(), WM_COMMAND, IDOK, 0);
        afterOk.push_back(d->ModalResult());
        d->Perform(CM_DIALOGKEY, VK_RETURN);
        afterOk.push_back(d->ModalResult());
        d->SetModalResult(mrCancel);
    };
    EXPECT_EQ(dialog->ShowModalEx(), mrCancel);
    EXPECT_EQ(afterOk, (std::vector<TModalResult>{mrNone, mrNone}));
    EXPECT_EQ(control.saves, 0);
    dialog->Free();

    // With valid edits the same command ends the dialog with mrOk, and the values are saved once.
    // The earlier cancelled round saved nothing, so the counter goes from 0 to 1.
    editsOkay = true;
    Make(smCRegular);
    afterOk.clear();
    TTestDialog::whileShown = [&](TTestDialog* d) {
        SendMessageA(d->Handle(), WM_COMMAND, IDOK, 0);
        afterOk.push_back(d->ModalResult());
    };
    EXPECT_EQ(dialog->ShowModalEx(), mrOk);
    EXPECT_EQ(afterOk, (std::vector<TModalResult>{mrOk}));
    EXPECT_EQ(control.saves, 1);

    // Outside ShowModalEx nobody is asked.
    dialog->Free();
    // The hook would refuse again, yet OK takes effect, because the question is put only during
    // ShowModalEx.
    editsOkay = false;
    Make(smCRegular);
    SendMessageA(dialog->Handle(), WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog->ModalResult(), mrOk);
}

TEST_F(ScrDialogTest, ShowModalExSavesOnOkAndTakesBackACancelledActiveConfiguration)
{
    // Saving follows from mrOk in each of the modes listed. Values are reloaded only when an
    // active configuration is cancelled: mrCancel there gives 0 saves and 1 reload, whereas
    // mrAbort gives neither, and a cancelled regular configuration reloads nothing.
    struct Case {
        TScrMode mode;
        TModalResult result;
        int saves, reloads;
    } const cases[] = {
        {smCRegular, mrOk, 1, 0}, {smCRegular, mrCancel, 0, 0}, {smCActive, mrOk, 1, 0},
        {smCActive, mrCancel, 0, 1}, {smCActive, mrAbort, 0, 0}, {smPasswordChange, mrOk, 1, 0},
    };
    for (const Case& c : cases) {
        // The control lives through all the cases, so its counters are reset for each one.
        control.saves = control.reloads = 0;
        TTestDialog::autoResult = c.result;
        Make(c.mode);
        EXPECT_EQ(dialog->ShowModalEx(), c.result);
        EXPECT_EQ(control.saves, c.saves) << ScrModeName(c.mode) << " " << c.result;
        EXPECT_EQ(control.reloads, c.reloads) << ScrModeName(c.mode) << " " << c.result;
        EXPECT_FALSE(dialog->InShowModal());
        dialog->Free();
        dialog = nullptr;
    }
}

TEST_F(ScrDialogTest, ShowModalExDisablesTheWindowAboveItsParentWhileItRuns)
{
    // A hidden owner window with a child: the dialog's parent is the child. Hidden, so that
    // only ShowModalEx (not the modal loop's disabling of visible windows) can disable it.
    HWND top = CreateWindowExA(0, "STATIC", "top", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, nullptr, nullptr, nullptr,
                               nullptr);
    HWND child = CreateWindowExA(0, "STATIC", "child", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, top, nullptr, nullptr,
                                 nullptr);
    TScrFormCreateSuggestions s = SuggestMode(smCRegular);
    // The parent handed over is the inner window, not the top one. ShowModalEx has to find the
    // top-level window above it, since disabling the child alone would leave the rest of that
    // window open to input.
    s.ParentWindow = child;
    s.StyleAnd = 0x3FFFFFFF;
    s.StyleOr = 0;
    s.Valid << fcsParent << fcsStyle;
    Make(s);
    // Shown on purpose, so that finding it hidden after ShowModalEx says something.
    ShowWindow(Application->Handle(), SW_SHOW);
    HWND activeWhileShown = nullptr;
    TTestDialog::whileShown = [&](TTestDialog*) { activeWhileShown = GetActiveWindow(); };
    dialog->ShowModalEx();
    // Over a foreign window, but no child of it: the dialog takes the keyboard.
    EXPECT_EQ(activeWhileShown, dialog->Handle());
    EXPECT_EQ(TTestDialog::seen.parentWindow, child);
    EXPECT_FALSE(TTestDialog::seen.parentEnabled);
    // The window is enabled again once the dialog has ended, because it was enabled before.
    EXPECT_TRUE(IsWindowEnabled(top));
    EXPECT_FALSE(IsWindowVisible(Application->Handle()));
    dialog->Free();

    // A window that is disabled already is nobody's business here: it stays disabled.
    EnableWindow(top, FALSE);
    Make(s);
    dialog->ShowModalEx();
    EXPECT_FALSE(IsWindowEnabled(top));
    DestroyWindow(top);
}

}  // namespace
