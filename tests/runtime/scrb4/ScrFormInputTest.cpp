/*
 * Checks how a saver window turns mouse, keyboard, activation and system-command messages into a
 * close, an active configuration dialog or nothing. The fixture makes a real window on a clock the
 * tests set, and a test sends messages straight to it. The window does not act on a decision at
 * once but posts its private message with the action. A test then either takes that message out
 * with Posted(), which leaves the saver running, or lets it be handled and watches the result. A
 * test that lets the form be freed must set `form` to null, because TearDown frees whatever is
 * still there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ScrFormsTestSupport.h"
#include "runtime/scrb4/MessageNames.h"

namespace {

using scrwintest::CreateWithSuggestions;
using scrwintest::DropPrivateMessages;
using scrwintest::PrivateMessageWaiting;
using scrwintest::SuggestFullScreen;
using scrwintest::SuggestMode;
using scrwintest::TestControl;
using scrwintest::TraceCapture;
using scrwintest::TTestDialog;
using scrwintest::TTestSaverForm;

// The form's close query handler of a test.
struct CloseVeto {
    // While this is true the query answers false through canClose, so the close stops there.
    bool refuse = true;
    void Query(TObject*, bool& canClose) { canClose = !refuse; }
};

// The tick count the saver code reads once FClock has put Now() in place of the real clock. Time
// stands still between assignments, so a test can hit a limit to the exact tick.
DWORD gNow = 0;
DWORD Now() { return gNow; }

// Where the pointer stands before a form is made. The form takes it as the reference for movement,
// so the distances in the tests are counted from here.
constexpr POINT kStart{300, 300};

// Holds one form at a time, made by Make() and freed by TearDown() unless the test gave it up. The
// dialog's static fields, the clock and the pointer outlive a test, so SetUp() sets them anew for
// each one.
class ScrFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        gNow = 1000;
        SetCursorPos(kStart.x, kStart.y);
        // The dialog ends itself with this result once shown, so sending the private message
        // returns without a user.
        TTestDialog::autoResult = mrCancel;
        TTestDialog::seen = {};
        TTestDialog::whileShown = nullptr;
        gScrMode = smSFull;
    }
    void TearDown() override
    {
        // The hook may hold references to locals of the test body, which are gone by now.
        TTestDialog::whileShown = nullptr;
        if (form && formDestroyed) {
            // Touching it now would work on freed memory; the test must let go of a form it closed.
            ADD_FAILURE() << "the form was freed during the test, yet the test still holds it";
        } else if (form) {
            // This needs the living form, so it comes before Free(). A private message left in the
            // queue could otherwise reach a later test.
            DropPrivateMessages(form);
            form->Free();
        }
    }
    TTestSaverForm* Make(const TScrFormCreateSuggestions& s)
    {
        // A test may free one form and make another. The first one's destructor has set the flag
        // by then, and without this reset TearDown would take the new form for a freed one.
        formDestroyed = false;
        form = CreateWithSuggestions<TTestSaverForm>(TTestSaverForm::StaticClass(), s);
        // Creates the window without showing it, so messages can be sent to it right away.
        form->HandleNeeded();
        return form;
    }
    TTestSaverForm* MakeFull() { return Make(SuggestFullScreen()); }
    HWND Window() { return form->Handle(); }
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessageA(Window(), msg, wParam, lParam); }
    // The action posted since the last call (saNone when none), and no more than one.
    TScrAction Posted()
    {
        // PrivateMessageWaiting only looks at the queue and leaves the message there. The next
        // call removes it, so a second Posted() without new input answers saNone.
        WPARAM action = saNone;
        PrivateMessageWaiting(form, &action);
        EXPECT_LE(DropPrivateMessages(form), 1);
        return static_cast<TScrAction>(action);
    }
    void HaveActiveConfigClass() { control->FormActiveConfig()->SetFormClassName("TTestDialog"); }
    void SetDebugLevel(TScrDebugLevel level)
    {
        control->SetDebugLevel(level);
        trace.Reapply();
    }

    // Members are destroyed in reverse order and after TearDown, so a form freed there still finds
    // its control, the test clock and the destroyed flag in place.
    TraceCapture trace;
    TestControl control;
    scrb4test::Replace<TScrTickCountProc> FClock{ScrTickCountProc, Now};
    TTestSaverForm* form = nullptr;
    // Set when the form is freed behind the test's back (a close that released it).
    bool formDestroyed = false;
    // The form's destructor reports through this static pointer, which is how TearDown can tell a
    // freed form without touching it.
    scrb4test::Replace<bool*> FDestroyed{TTestSaverForm::destroyedFlag, &formDestroyed};
};

// Runs each input through one form. The right button and the Ctrl, Shift and Scroll Lock keys open
// the configuration only when a dialog class is named and the system setting is on; if either is
// missing they close the saver like other input. Posted() takes every decision out of the queue,
// so the form survives all the rows.
TEST_F(ScrFormTest, ButtonsAndKeysDecideBetweenClosingAndActiveConfiguration)
{
    struct Case {
        const char* what;
        UINT msg;
        WPARAM key;
        bool activeClass;
        int activeOn;
        TScrAction action;
        const char* line;
    } const cases[] = {
        {"left button", WM_LBUTTONDOWN, 0, true, 1, saClose, "Full mouse down: closing..."},
        {"middle button", WM_MBUTTONDOWN, 0, true, 1, saClose, "Full mouse down: closing..."},
        {"right button, no class", WM_RBUTTONDOWN, 0, false, 1, saClose, "Full right mouse: closing..."},
        {"right button, switched off", WM_RBUTTONDOWN, 0, true, 0, saClose, "Full right mouse: closing..."},
        {"right button", WM_RBUTTONDOWN, 0, true, 1, saActiveConfig, "Full right mouse: active config..."},
        {"a letter", WM_KEYDOWN, 'A', true, 1, saClose, "Full key down: closing..."},
        {"Ctrl", WM_KEYDOWN, VK_CONTROL, true, 1, saActiveConfig, "Full control key down: active config..."},
        {"Shift", WM_KEYDOWN, VK_SHIFT, true, 1, saActiveConfig, "Full control key down: active config..."},
        {"Scroll Lock", WM_KEYDOWN, VK_SCROLL, true, 1, saActiveConfig, "Full control key down: active config..."},
        {"Shift, no class", WM_KEYDOWN, VK_SHIFT, false, 1, saClose, "Full key down: closing..."},
        {"Ctrl, switched off", WM_KEYDOWN, VK_CONTROL, true, 0, saClose, "Full key down: closing..."},
        // Alt, F10 and keys held with Alt come as system keys, by the same rules.
        {"Alt", WM_SYSKEYDOWN, VK_MENU, true, 1, saClose, "Full key down: closing..."},
        {"F10", WM_SYSKEYDOWN, VK_F10, true, 1, saClose, "Full key down: closing..."},
        {"Shift with Alt", WM_SYSKEYDOWN, VK_SHIFT, true, 1, saActiveConfig, "Full control key down: active config..."},
    };
    MakeFull();
    for (const Case& c : cases) {
        control->FormActiveConfig()->SetFormClassName(c.activeClass ? "TTestDialog" : "");
        control.values.activeConfig = c.activeOn;
        trace.Mark();
        Send(c.msg, c.key, MAKELPARAM(10, 20));
        EXPECT_EQ(Posted(), c.action) << c.what;
        // The decision is pending only while the message is being handled; once it is posted,
        // nothing may be left over for the next row.
        EXPECT_EQ(form->PendingAction(), saNone) << c.what;
        const std::string posting = c.action == saClose ? "saClose... posting message" : "saActiveConfig... posting message";
        const std::vector<std::string> lines = trace.Recent();
        // The message line, the decision and the posting make three. Stopping here also keeps
        // lines[0] from reading an empty list.
        ASSERT_GE(lines.size(), 3u) << c.what;
        EXPECT_EQ(lines[0], "smSFull " + MessageName(c.msg)) << c.what;
        EXPECT_EQ(trace.Count(c.line), 1) << c.what;
        EXPECT_EQ(trace.Count(posting), 1) << c.what;
    }
    // GenScrAction must have run exactly once for each message sent, system keys included.
    EXPECT_EQ(form->generated.size(), std::size(cases));
}

// Opens the dialog three times from one form, each time with another rule for its place. The
// expected corner is worked out from the size the dialog really had, so the test does not depend
// on fonts or frame widths.
TEST_F(ScrFormTest, ActiveConfigurationOpensWhereTheUserPointed)
{
    HaveActiveConfigClass();
    MakeFull();
    const int cx = GetSystemMetrics(SM_CXFULLSCREEN), cy = GetSystemMetrics(SM_CYFULLSCREEN);
    // Where the dialog's top left corner must be, worked out by hand from its size.
    const auto expectAt = [&](std::function<POINT(int width, int height)> expected, const char* what) {
        const RECT& b = TTestDialog::seen.bounds;
        const POINT corner = expected(b.right - b.left, b.bottom - b.top);
        EXPECT_EQ(b.left, corner.x) << what;
        EXPECT_EQ(b.top, corner.y) << what;
    };
    // Recorded from inside the dialog, since InDialog() is false again by the time the sent
    // message returns.
    bool inDialog = false;
    TTestDialog::whileShown = [&](TTestDialog*) { inDialog = form->InDialog(); };

    // A visible pointer: at the click.
    form->SetCursor(crCross);
    // The dialog is centred on the click: if it were 120 by 80, its corner would be at 200 - 60 =
    // 140 and 150 - 40 = 110. The form covers the screen from its origin, so client and screen
    // coordinates agree.
    Send(WM_RBUTTONDOWN, 0, MAKELPARAM(200, 150));
    ASSERT_EQ(Posted(), saActiveConfig);
    trace.Mark();
    // Posted() has removed the queued message, so the test delivers it by hand. The call returns
    // only after the dialog has ended, and what the dialog saw can then be read.
    Send(form->ScrMessage(), saActiveConfig, 0);
    EXPECT_EQ(TTestDialog::seen.shown, 1);
    EXPECT_EQ(TTestDialog::seen.mode, smCActive);
    EXPECT_EQ(TTestDialog::seen.parentWindow, Window());
    EXPECT_TRUE(inDialog);
    EXPECT_FALSE(form->InDialog());
    EXPECT_TRUE(trace.Has("got the saActiveConfig at last..."));
    expectAt([](int w, int h) { return POINT{200 - w / 2, 150 - h / 2}; }, "click");

    // A hidden pointer: the middle of the screen, and the pointer goes there.
    form->SetCursor(crDefault);
    const POINT middle{GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2};
    Send(WM_RBUTTONDOWN, 0, MAKELPARAM(200, 150));
    ASSERT_EQ(Posted(), saActiveConfig);
    // Read before the private message is delivered: the pointer moves when the click is decided
    // on, not when the dialog opens.
    POINT pointer{};
    GetCursorPos(&pointer);
    EXPECT_EQ(pointer.x, middle.x);
    EXPECT_EQ(pointer.y, middle.y);
    Send(form->ScrMessage(), saActiveConfig, 0);
    expectAt([&](int w, int h) { return POINT{middle.x - w / 2, middle.y - h / 2}; }, "hidden pointer");
    // The movement reference is where the pointer was when the dialog ended.
    EXPECT_EQ(form->StartPos().x, middle.x);

    // A control key: the form's bottom-right corner, pulled back onto the screen.
    Send(WM_KEYDOWN, VK_SHIFT, 0);
    ASSERT_EQ(Posted(), saActiveConfig);
    Send(form->ScrMessage(), saActiveConfig, 0);
    // The form covers the screen, so its corner pulls the dialog to the bottom-right margin.
    expectAt([&](int w, int h) { return POINT{cx - 16 - w, cy - 16 - h}; }, "key");
    // SetUp cleared the count, so this proves that each of the three messages opened one dialog
    // and no more.
    EXPECT_EQ(TTestDialog::seen.shown, 3);
}

// Needs a shown form with the real keyboard focus, hence the wait before the key is sent. The
// active window is noted while the dialog is up and must be neither the saver nor null; afterwards
// both activation and focus must be back on the saver.
TEST_F(ScrFormTest, TheActiveConfigurationDialogHasTheKeyboardAndHandsItBack)
{
    HaveActiveConfigClass();
    MakeFull();
    form->Show();
    SetForegroundWindow(Window());
    ASSERT_TRUE(scrwintest::PumpUntil([&] { return GetFocus() == Window(); }));
    HWND activeWhileShown = nullptr;
    TTestDialog::whileShown = [&](TTestDialog* d) { activeWhileShown = GetActiveWindow(); };
    Send(WM_KEYDOWN, VK_CONTROL, 0);
    ASSERT_EQ(Posted(), saActiveConfig);
    Send(form->ScrMessage(), saActiveConfig, 0);
    ASSERT_EQ(TTestDialog::seen.shown, 1);
    EXPECT_NE(activeWhileShown, Window());
    EXPECT_NE(activeWhileShown, nullptr);
    scrwintest::Pump();
    EXPECT_EQ(GetActiveWindow(), Window());
    EXPECT_EQ(GetFocus(), Window());
}

// The same right click with a hidden pointer would move the pointer to the middle of the screen at
// another level. Here only the action may follow.
TEST_F(ScrFormTest, AtTheCompactLevelThePointerStaysWhereItIs)
{
    HaveActiveConfigClass();
    SetDebugLevel(dlCompact);
    MakeFull();
    Send(WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(Posted(), saActiveConfig);
    POINT pointer{};
    GetCursorPos(&pointer);
    EXPECT_EQ(pointer.x, kStart.x);
    EXPECT_EQ(pointer.y, kStart.y);
}

// The level is changed on a living form, so the rule has to look at it for each message. The
// dialog row only marks the form as being under a dialog and opens none.
TEST_F(ScrFormTest, DeactivationClosesExceptAtTheCompactLevelOrUnderADialog)
{
    struct Case {
        const char* what;
        UINT msg;
        WPARAM wParam;
        TScrDebugLevel level;
        bool inDialog;
        TScrAction action;
    } const cases[] = {
        {"window deactivated", WM_ACTIVATE, WA_INACTIVE, dlFull, false, saClose},
        {"application deactivated", WM_ACTIVATEAPP, FALSE, dlRelease, false, saClose},
        {"frame deactivated", WM_NCACTIVATE, FALSE, dlFullTopmost, false, saClose},
        {"application activated", WM_ACTIVATEAPP, TRUE, dlFull, false, saNone},
        {"compact level", WM_ACTIVATE, WA_INACTIVE, dlCompact, false, saNone},
        {"frame at the compact level", WM_NCACTIVATE, FALSE, dlCompact, false, saNone},
        {"dialog over the saver", WM_ACTIVATEAPP, FALSE, dlFull, true, saNone},
    };
    MakeFull();
    for (const Case& c : cases) {
        SetDebugLevel(c.level);
        if (c.inDialog) form->ScrBeginDialog();
        trace.Mark();
        const LRESULT result = Send(c.msg, c.wParam, 0);
        // Ends the dialog state before the checks, so that the next row starts without it.
        if (c.inDialog) form->ScrEndDialog(false);
        EXPECT_EQ(Posted(), c.action) << c.what;
        EXPECT_EQ(trace.Has("Full activation message: closing..."), c.action == saClose) << c.what;
        // Answering 0 to WM_NCACTIVATE with a false wParam tells Windows not to go on with the
        // deactivation.
        if (c.msg == WM_NCACTIVATE && c.action == saClose) EXPECT_EQ(result, 0) << c.what;
    }
}

// WM_CLOSE and SC_SCREENSAVE are answered with 0 and lead to no action, while SC_CLOSE becomes the
// saver's own saClose.
TEST_F(ScrFormTest, OnlyItsOwnActionClosesTheFullScreenSaver)
{
    MakeFull();
    trace.Mark();
    EXPECT_EQ(Send(WM_CLOSE), 0);
    EXPECT_EQ(Send(WM_SYSCOMMAND, SC_SCREENSAVE), 0);
    EXPECT_EQ(Posted(), saNone);
    EXPECT_TRUE(trace.Has("WM_CLOSE: but we're ignoring it, since it wasn't legit"));
    EXPECT_TRUE(trace.Has("SC_SCREENSAVE: gobbling up!"));
    EXPECT_TRUE(IsWindow(Window()));

    EXPECT_EQ(Send(WM_SYSCOMMAND, SC_CLOSE), 0);
    EXPECT_TRUE(trace.Has("SC_CLOSE: saClosing it"));
    EXPECT_EQ(Posted(), saClose);
    // GenScrAction sees the refused messages too, so being called does not mean that an action
    // follows.
    EXPECT_EQ(form->generated, (std::vector<UINT>{WM_CLOSE, WM_SYSCOMMAND, WM_SYSCOMMAND}));
}

// Windows keeps details in the low four bits of a WM_SYSCOMMAND wParam. SC_MOVE | HTCAPTION is
// 0xF010 | 2 = 0xF012, and the rule must still know it as SC_MOVE; a plain comparison with the
// constant would let a drag through.
TEST_F(ScrFormTest, TheFullScreenSaverCannotBeMovedSizedMinimisedMaximisedOrRestored)
{
    const struct {
        WPARAM command;
        const char* line;
    } cases[] = {
        {SC_MINIMIZE, "SC_MINIMIZE: gobbling up!"},
        {SC_MAXIMIZE, "SC_MAXIMIZE: gobbling up!"},
        {SC_RESTORE, "SC_RESTORE: gobbling up!"},
        {SC_MOVE, "SC_MOVE: gobbling up!"},
        {SC_MOVE | HTCAPTION, "SC_MOVE: gobbling up!"},  // a drag by the caption
        {SC_SIZE, "SC_SIZE: gobbling up!"},
        {SC_SIZE | WMSZ_BOTTOMRIGHT, "SC_SIZE: gobbling up!"},
    };
    MakeFull();
    form->Show();
    RECT before{};
    GetWindowRect(Window(), &before);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        trace.Mark();
        // Should the command reach the system's move or size loop, this key ends it.
        PostMessageA(Window(), WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_EQ(Send(WM_SYSCOMMAND, c.command), 0);
        MSG key;
        // When the command was swallowed, the Escape key is still waiting. It is taken out here so
        // that it cannot act as input in a later row.
        PeekMessageA(&key, Window(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE);
        EXPECT_EQ(trace.Count(c.line), 1);
        EXPECT_FALSE(IsIconic(Window()));
        EXPECT_FALSE(IsZoomed(Window()));
        EXPECT_TRUE(IsWindowVisible(Window()));
        RECT after{};
        GetWindowRect(Window(), &after);
        EXPECT_TRUE(EqualRect(&before, &after)) << "still covering the same screen";
        EXPECT_EQ(Posted(), saNone) << "and not closing either";
    }
}

// Alt+F4 gives two decisions to close: one from the key itself and one from the SC_CLOSE that the
// default handling of the key makes. Each must be traced once, so the key rule may not swallow the
// message.
TEST_F(ScrFormTest, AltF4StillArrivesAsTheSystemsCloseCommand)
{
    MakeFull();
    trace.Mark();
    // The shift binds before the or: the value is a repeat count of 1 plus bit 29, which marks Alt
    // as held down.
    Send(WM_SYSKEYDOWN, VK_F4, 1 | KF_ALTDOWN << 16);  // a system key is passed on after its rule
    // The close it decides on ends the saver: the form is released and freed.
    ASSERT_TRUE(scrwintest::PumpUntil([&] { return formDestroyed; }));
    // The form is gone, so TearDown must not see the old pointer.
    form = nullptr;
    EXPECT_EQ(trace.Count("Full key down: closing..."), 1);
    EXPECT_EQ(trace.Count("SC_CLOSE: saClosing it"), 1);
}

// The clock is past the creation tick and the pointer is 200 pixels away against a threshold of
// 10, so with input handling on, this input would close the saver. Deactivation is a rule of the
// window, not input, and still does.
TEST_F(ScrFormTest, WithoutInputHandlingNothingButTheRulesOfTheWindowCloseIt)
{
    TScrControlOptions options = kScrAllControlOptions;
    control->SetOptions(options.Exclude(scoHandleInput));
    MakeFull();
    gNow = 5000;
    SetCursorPos(kStart.x + 200, kStart.y);
    // Two moves, because the first one examined is swallowed in any case and would prove nothing
    // alone.
    for (UINT msg : {WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN, WM_KEYDOWN, WM_MOUSEMOVE, WM_MOUSEMOVE})
        Send(msg, 'A', 0);
    EXPECT_EQ(Posted(), saNone);
    // The pointer is still hidden.
    EXPECT_EQ(Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(Window()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), 1);
    Send(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(Posted(), saClose);
}

// Uses input that would close the saver without a dialog, and a pointer that has moved far away.
TEST_F(ScrFormTest, InputUnderADialogIsIgnored)
{
    MakeFull();
    gNow = 5000;
    form->ScrBeginDialog();
    SetCursorPos(kStart.x + 200, kStart.y + 100);
    for (UINT msg : {WM_LBUTTONDOWN, WM_KEYDOWN, WM_MOUSEMOVE, WM_MOUSEMOVE})
        Send(msg, 'A', 0);
    EXPECT_NE(Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(Window()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), 1);
    EXPECT_EQ(Posted(), saNone);
    // Passing true makes the present pointer position the new reference, here (500, 400).
    // Otherwise the movement made under the dialog would count against the user afterwards.
    form->ScrEndDialog(true);
    EXPECT_EQ(form->StartPos().x, kStart.x + 200);
    EXPECT_EQ(form->StartPos().y, kStart.y + 100);
}

TEST_F(ScrFormTest, ThePointerIsHiddenOverTheClientAreaWithTheDefaultCursor)
{
    MakeFull();
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    // Whether the pointer is hidden after the window was asked for its cursor.
    const auto hides = [&](WORD hit) {
        ::SetCursor(arrow);
        const LRESULT result =
            Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(Window()), MAKELPARAM(hit, WM_MOUSEMOVE));
        return GetCursor() == nullptr && result == 1;
    };
    EXPECT_TRUE(hides(HTCLIENT));
    EXPECT_FALSE(hides(HTCAPTION));
    form->SetCursor(crCross);
    EXPECT_FALSE(hides(HTCLIENT));
    form->Free();
    form = nullptr;
    Make(SuggestMode(smSPConfig));
    EXPECT_FALSE(hides(HTCLIENT));
}

// Distance is measured in a straight line from StartPos, and only more than the threshold closes.
// With a threshold of 10, (6, 8) is exactly 10 away and passes, while (7, 8) is about 10.6 away
// and closes. Going from (6, 8) to (-6, -8) covers 20 pixels but still ends 10 from the start, so
// it passes as well.
TEST_F(ScrFormTest, MovementBeyondTheThresholdCloses)
{
    control.values.mouseThreshold = 10;
    MakeFull();
    EXPECT_EQ(form->StartPos().x, kStart.x);
    EXPECT_EQ(form->CreateTick(), 1000u);
    const auto moveTo = [&](int dx, int dy) {
        SetCursorPos(kStart.x + dx, kStart.y + dy);
        // Marked before each move, so the trace checks below concern the latest move alone.
        trace.Mark();
        Send(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));  // the message's own coordinates do not count
        return Posted();
    };
    // Still the creation tick: not examined, not traced.
    EXPECT_EQ(moveTo(50, 50), saNone);
    EXPECT_EQ(trace.Recent(), (std::vector<std::string>{"smSFull WM_MOUSEMOVE"}));
    gNow = 1001;
    // The first examined move is swallowed.
    EXPECT_EQ(moveTo(50, 50), saNone);
    EXPECT_TRUE(trace.Has("Mouse movement, but we guzzled it because of that recent mode-change. 0 left."));
    EXPECT_EQ(moveTo(6, 8), saNone);
    EXPECT_TRUE(trace.Has("Mouse movement, but it wasn't enough to be a problem."));
    EXPECT_EQ(moveTo(-6, -8), saNone);
    EXPECT_EQ(moveTo(7, 8), saClose);
    EXPECT_TRUE(trace.Has("Full mouse move: closing..."));

    // The threshold is read again for a living form: one pixel closes now, and no movement at all
    // still does not.
    control.values.mouseThreshold = 0;
    EXPECT_EQ(moveTo(0, 0), saNone);
    EXPECT_EQ(moveTo(1, 0), saClose);
}

// A mode change can move the pointer by itself. The form therefore skips moves for 3000 ticks and
// then swallows four more, before the movement rule applies again.
TEST_F(ScrFormTest, AfterADisplayChangeMovementIsIgnoredForAWhile)
{
    control.values.mouseThreshold = 0;
    MakeFull();
    gNow = 2000;
    // The pointer stays 40 pixels off the start from here on, so with a threshold of 0 any move
    // that is really examined would close.
    SetCursorPos(kStart.x + 40, kStart.y);
    Send(WM_MOUSEMOVE);  // the swallowed first move
    gNow = 5000;
    Send(WM_DISPLAYCHANGE, 32, MAKELPARAM(1024, 768));
    EXPECT_EQ(form->IgnoreUntil(), 8000u);
    trace.Mark();
    // The limit is inclusive: at tick 8000 a move is still skipped without using up one of the
    // four, and at 8001 the counting begins.
    for (DWORD t : {5000u, 6500u, 8000u}) {
        gNow = t;
        Send(WM_MOUSEMOVE);
    }
    EXPECT_EQ(trace.Recent(), std::vector<std::string>(3, "smSFull WM_MOUSEMOVE"));
    EXPECT_EQ(Posted(), saNone);
    gNow = 8001;
    for (const char* left : {"3", "2", "1", "0"}) {
        trace.Mark();
        Send(WM_MOUSEMOVE);
        EXPECT_TRUE(trace.Has(std::string("Mouse movement, but we guzzled it because of that recent mode-change. ") +
                              left + " left."));
        EXPECT_EQ(Posted(), saNone);
    }
    // The fifth move after the wait finds the count used up and closes.
    Send(WM_MOUSEMOVE);
    EXPECT_EQ(Posted(), saClose);
}

// Decisions made while another message is still being handled are only remembered. The private
// message is posted once, when the outermost message is done, and carries the latest decision: the
// click asks for saClose, then Shift replaces it with saActiveConfig.
TEST_F(ScrFormTest, AnActionDecidedInsideANestedMessageWaitsForTheOutermost)
{
    HaveActiveConfigClass();
    MakeFull();
    HWND window = Window();
    std::vector<bool> waitingInside;
    TScrAction pendingInside = saNone;
    form->onUserMessage = [&](TMessage& message) {
        // The form keeps this handler until TearDown, when the captured locals no longer exist.
        // Other messages return here before a capture is touched.
        if (message.Msg != WM_USER + 1) return;
        SendMessageA(window, WM_LBUTTONDOWN, 0, 0);
        waitingInside.push_back(PrivateMessageWaiting(form));
        // A later decision in the same handling replaces the earlier one.
        SendMessageA(window, WM_KEYDOWN, VK_SHIFT, 0);
        waitingInside.push_back(PrivateMessageWaiting(form));
        pendingInside = form->PendingAction();
    };
    Send(WM_USER + 1);
    EXPECT_EQ(waitingInside, (std::vector<bool>{false, false}));
    EXPECT_EQ(pendingInside, saActiveConfig);
    EXPECT_EQ(Posted(), saActiveConfig);
    EXPECT_EQ(form->PendingAction(), saNone);
}

// Follows a key press to the end of the run through the real message queue: the private message,
// the close query, the release and the destructor, which must also leave gScrSaver null.
TEST_F(ScrFormTest, ThePrivateMessageClosesReleasesAndEndsTheRun)
{
    bool destroyed = false;
    // Sends the destructor's report to the local flag, so formDestroyed stays false here. TearDown
    // could not notice a stale `form`, which makes setting it to null below essential.
    scrb4test::Replace<bool*> flag(TTestSaverForm::destroyedFlag, &destroyed);
    MakeFull();
    gScrSaver = form;
    form->Show();
    Send(WM_KEYDOWN, 'Q', 0);
    // Marked after the key was sent, so the decision and posting lines are left out and the steps
    // start with the private message.
    trace.Mark();
    ASSERT_TRUE(scrwintest::PumpUntil([&] { return destroyed; }));
    form = nullptr;
    EXPECT_EQ(gScrSaver, nullptr);
    EXPECT_EQ(trace.Terminations(), 1);
    std::vector<std::string> steps;
    for (const std::string& line : trace.Recent()) {
        // Leading dots are stripped only to recognise message lines. The line is stored as
        // written, so the comparison below also checks that the five steps carry no dots.
        const std::string undotted = line.substr(line.find_first_not_of('.'));
        if (undotted.rfind("smSFull ", 0) != 0) steps.push_back(line);  // not a message line
    }
    // Only the first five steps are compared. Taking the minimum keeps a shorter list from being
    // filled up with empty strings.
    steps.resize(std::min<std::size_t>(steps.size(), 5));
    EXPECT_EQ(steps, (std::vector<std::string>{"got the saClose at last...", "CloseQuery",
                                               "Close-query doesn't require password: so, it's fine.",
                                               "CM_RELEASE: will do it in a sec.", "Just now doing the CM_RELEASE"}));
}

// A refusal by the close handler must stop everything after it: no password check, no release and
// no request to end the run, even after the queue has been worked off.
TEST_F(ScrFormTest, AnUnknownActionOrARefusedCloseLeavesTheSaverRunning)
{
    MakeFull();
    form->Show();
    trace.Mark();
    Send(form->ScrMessage(), 3, 0);
    EXPECT_FALSE(trace.Has("got the saClose at last..."));
    CloseVeto veto;
    form->OnCloseQuery = TCloseQueryEvent(&veto, &CloseVeto::Query);
    Send(form->ScrMessage(), saClose, 0);
    scrwintest::Pump();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(IsWindow(Window()));
    EXPECT_FALSE(trace.Has("CloseQuery"));  // the handler refused before any password check
    EXPECT_EQ(trace.Terminations(), 0);
}

// Records the runs of OnClose and keeps the form (a main form's close would end the program).
struct CloseRecorder {
    int Runs = 0;
    void Close(TObject*, TCloseAction& action)
    {
        ++Runs;
        action = caNone;
    }
};

// Sends a preview the input that would end a full-screen saver, then tries both ways of closing
// it. Close() passes the close query but leaves the window standing, whereas WM_CLOSE goes on to
// OnClose.
TEST_F(ScrFormTest, PreviewsIgnoreInputAndTheSaversCloseButAWindowCloseClosesThem)
{
    Make(SuggestMode(smSPConfig));
    gNow = 9000;
    SetCursorPos(kStart.x + 300, kStart.y);
    // WM_SYSCOMMAND needs a command in wParam, so it gets SC_SCREENSAVE; the others get a letter,
    // which only the key message uses as a key.
    for (UINT msg : {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_KEYDOWN, WM_MOUSEMOVE, WM_MOUSEMOVE, WM_SYSCOMMAND})
        Send(msg, msg == WM_SYSCOMMAND ? SC_SCREENSAVE : 'A', 0);
    Send(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(Posted(), saNone);
    trace.Mark();
    form->Close();
    EXPECT_TRUE(trace.Has("Close-query was not full-screen: so, it's fine."));
    scrwintest::Pump();
    EXPECT_TRUE(IsWindow(Window()));

    // WM_CLOSE is the host's request: the preview closes as any form does, through the close
    // query and OnClose.
    CloseRecorder closes;
    form->OnClose = TCloseEvent(&closes, &CloseRecorder::Close);
    trace.Mark();
    Send(WM_CLOSE, 0, 0);
    EXPECT_TRUE(trace.Has("Close-query was not full-screen: so, it's fine."));
    EXPECT_EQ(closes.Runs, 1);
    // Freed by hand, since the recorder answered caNone and the form is still alive.
    form->Free();
    form = nullptr;
    EXPECT_EQ(trace.Terminations(), 0);  // a preview in the options dialog ends nothing
    // Only the mode differs from the first preview, so the single request to end the run comes
    // from freeing this one.
    Make(SuggestMode(smSPMain));
    form->Free();
    form = nullptr;
    EXPECT_EQ(trace.Terminations(), 1);  // the system's preview is the run
}

}  // namespace
