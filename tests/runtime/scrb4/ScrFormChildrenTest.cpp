/*
 * Checks how a full-screen saver form takes the input of windows inside it. Making a child sends
 * the form a parent notice; the form then puts ScrChildWatchWndProc in place of the child's
 * procedure and keeps the form and the old procedure as window properties. Input to the child
 * makes the form post itself a private message with saClose, which the tests look for in the
 * queue. When the child or the form ends, the old procedure must come back and the properties must
 * go.
 */
#include <gtest/gtest.h>

#include "ScrFormsTestSupport.h"
#include "classlib/controls/CustomControl.h"

namespace {

using scrwintest::CreateWithSuggestions;
using scrwintest::DropPrivateMessages;
using scrwintest::PrivateMessageWaiting;
using scrwintest::SuggestFullScreen;
using scrwintest::TestControl;
using scrwintest::TraceCapture;
using scrwintest::TTestSaverForm;

// The clock stands still at this value, so the outcome does not depend on how long a test takes.
DWORD Later() { return 100000; }

class ScrFormChildrenTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The trace, the control and the fixed clock are members and so already in place when the
        // form is created.
        form = CreateWithSuggestions<TTestSaverForm>(TTestSaverForm::StaticClass(), SuggestFullScreen());
        form->HandleNeeded();
    }
    void TearDown() override
    {
        if (!form) return;
        // Requests still waiting in the queue are removed while the form exists, so that none is
        // left addressed to a window that is gone.
        DropPrivateMessages(form);
        form->Free();
    }
    // Windows sends WM_PARENTNOTIFY from within CreateWindowExA, so the form has already dealt
    // with the child when this returns. The style WS_EX_NOPARENTNOTIFY suppresses that notice.
    HWND Child(const char* text, HWND parent = nullptr, DWORD exStyle = 0)
    {
        return CreateWindowExA(exStyle, "STATIC", text, WS_CHILD | WS_VISIBLE, 0, 0, 50, 50,
                               parent ? parent : form->Handle(), nullptr, nullptr, nullptr);
    }
    static bool Watched(HWND window)
    {
        // Both marks are needed: the procedure alone would not say which form the child reports
        // to.
        return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)) == &ScrChildWatchWndProc &&
               GetPropA(window, kScrChildWatchRootProp) != nullptr;
    }
    bool ClosesOn(HWND window, UINT msg)
    {
        // The character is the key code for WM_KEYDOWN; mouse messages get the same value without
        // it mattering here. The message is sent and the close request is posted, so the request
        // is already waiting when SendMessage returns.
        SendMessageA(window, msg, 'A', 0);
        WPARAM action = 0;
        const bool posted = PrivateMessageWaiting(form, &action) && action == saClose;
        // Emptied after each try, so one request cannot be taken for the answer to the next
        // message.
        DropPrivateMessages(form);
        return posted;
    }

    TraceCapture trace;
    TestControl control;
    scrb4test::Replace<TScrTickCountProc> FClock{ScrTickCountProc, Later};
    TTestSaverForm* form = nullptr;
};

TEST_F(ScrFormChildrenTest, ChildWindowsAndTheirChildrenTakeTheSaversInput)
{
    HWND panel = Child("panel");
    ASSERT_TRUE(Watched(panel));
    EXPECT_EQ(GetPropA(panel, kScrChildWatchRootProp), static_cast<HANDLE>(form));
    EXPECT_TRUE(trace.Has("SaverForm: parent-notify + hwnd:panel"));
    trace.Mark();
    EXPECT_TRUE(ClosesOn(panel, WM_LBUTTONDOWN));
    EXPECT_TRUE(trace.Has("smSFull-child WM_LBUTTONDOWN"));
    EXPECT_TRUE(ClosesOn(panel, WM_KEYDOWN));
    // A result of 1 says that the cursor has been dealt with, which keeps the child from setting
    // its own over the saver.
    EXPECT_EQ(SendMessageA(panel, WM_SETCURSOR, reinterpret_cast<WPARAM>(panel), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              1);

    HWND inner = Child("inner", panel);
    ASSERT_TRUE(Watched(inner));
    EXPECT_EQ(GetPropA(inner, kScrChildWatchRootProp), static_cast<HANDLE>(form));
    // Watched once, even when the notice reaches the form both ways.
    EXPECT_NE(reinterpret_cast<WNDPROC>(GetPropA(inner, kScrChildWatchWndProcProp)), &ScrChildWatchWndProc);
    EXPECT_TRUE(ClosesOn(inner, WM_RBUTTONDOWN));
    // Other messages reach the child's own procedure.
    EXPECT_EQ(SendMessageA(inner, WM_GETTEXTLENGTH, 0, 0), 5);
    DestroyWindow(panel);
}

TEST_F(ScrFormChildrenTest, AnEndingChildGetsItsOwnProcedureBack)
{
    HWND panel = Child("panel");
    const auto original = reinterpret_cast<WNDPROC>(GetPropA(panel, kScrChildWatchWndProcProp));
    ASSERT_NE(original, nullptr);
    // The notice is sent by hand while the window lives on. After a real destruction there would
    // be no procedure or properties left to inspect.
    SendMessageA(form->Handle(), WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, 0), reinterpret_cast<LPARAM>(panel));
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(panel, GWLP_WNDPROC)), original);
    EXPECT_EQ(GetPropA(panel, kScrChildWatchWndProcProp), nullptr);
    EXPECT_EQ(GetPropA(panel, kScrChildWatchRootProp), nullptr);
    EXPECT_TRUE(trace.Has("SaverForm: parent-notify - hwnd:panel"));
    EXPECT_FALSE(ClosesOn(panel, WM_LBUTTONDOWN));
    DestroyWindow(panel);
}

TEST_F(ScrFormChildrenTest, AChildThatOutlivesTheFormForgetsIt)
{
    HWND panel = Child("panel");
    HWND inner = Child("inner", panel);
    const auto original = reinterpret_cast<WNDPROC>(GetPropA(panel, kScrChildWatchWndProcProp));
    ASSERT_TRUE(Watched(panel));
    ASSERT_TRUE(Watched(inner));
    // Moved to a window of its own, the panel survives the form.
    HWND refuge = CreateWindowExA(0, "STATIC", "refuge", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    // The form's end destroys the windows still inside it, so the panel has to move out first. The
    // inner window goes along as the panel's child.
    SetParent(panel, refuge);
    DropPrivateMessages(form);
    form->Free();
    form = nullptr;
    for (HWND child : {panel, inner}) {
        EXPECT_EQ(GetPropA(child, kScrChildWatchRootProp), nullptr);
        EXPECT_EQ(GetPropA(child, kScrChildWatchWndProcProp), nullptr);
        // Left in place, the watching procedure would go on using a form that no longer exists.
        EXPECT_NE(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(child, GWLP_WNDPROC)), &ScrChildWatchWndProc);
    }
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(panel, GWLP_WNDPROC)), original);
    // Input to the children reaches their own procedures only (the form is gone).
    for (UINT msg : {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_KEYDOWN}) {
        SendMessageA(panel, msg, 0, 0);
        SendMessageA(inner, msg, 0, 0);
    }
    EXPECT_EQ(SendMessageA(inner, WM_GETTEXTLENGTH, 0, 0), 5);
    DestroyWindow(refuge);
}

LRESULT CALLBACK Snatcher(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, msg, wParam, lParam);
}

TEST_F(ScrFormChildrenTest, AProcedureSomeoneElseInstalledIsLeftAlone)
{
    HWND panel = Child("panel");
    // Installed over the watching procedure, as another piece of code might do. Writing the saved
    // procedure back now would cut this one out, so the form must leave it and only report the
    // fact.
    SetWindowLongPtrA(panel, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Snatcher));
    trace.Mark();
    DestroyWindow(panel);
    EXPECT_TRUE(trace.Has("SaverForm: parent-notiy oops! someone has snitched our wndproc!"));
    EXPECT_TRUE(trace.Has("SaverForm: parent-notify - hwnd:panel"));
}

TEST_F(ScrFormChildrenTest, SomeChildrenAreNotWatched)
{
    // With this style the form gets no notice of the child and cannot hook it.
    HWND quiet = Child("quiet", nullptr, WS_EX_NOPARENTNOTIFY);
    EXPECT_FALSE(Watched(quiet));
    EXPECT_FALSE(ClosesOn(quiet, WM_LBUTTONDOWN));

    TScrControlOptions options = kScrAllControlOptions;
    // The option has to be changed before the child is made, because the decision to watch falls
    // when the notice of its creation arrives.
    control->SetOptions(options.Exclude(scoHandlePanelsAlso));
    HWND unwatched = Child("unwatched");
    EXPECT_FALSE(Watched(unwatched));
    control->SetOptions(kScrAllControlOptions);

    // A window that is no child (a popup owned by the saver) is only reported.
    HWND popup = CreateWindowExA(0, "STATIC", "popup", WS_POPUP, 0, 0, 10, 10, form->Handle(), nullptr, nullptr,
                                 nullptr);
    // Windows sends no such notice for a popup, so the test sends it by hand to reach the check
    // for the child style.
    SendMessageA(form->Handle(), WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, 0), reinterpret_cast<LPARAM>(popup));
    EXPECT_FALSE(Watched(popup));
    EXPECT_TRUE(trace.Has("+ hwnd:popup not a child"));
    DestroyWindow(popup);
    DestroyWindow(quiet);
    DestroyWindow(unwatched);
}

TEST_F(ScrFormChildrenTest, TheFormMayDeclineAChildsMessage)
{
    HWND panel = Child("panel");
    // The panel is already hooked at this point and stays so. The form is asked for each message,
    // which is why the same child closes the saver again once the flag is back.
    form->handleChildren = false;
    EXPECT_FALSE(ClosesOn(panel, WM_LBUTTONDOWN));
    form->handleChildren = true;
    EXPECT_TRUE(ClosesOn(panel, WM_LBUTTONDOWN));
    DestroyWindow(panel);
}

class TTestPanel : public TCustomControl {
public:
    explicit TTestPanel(TComponent* owner) : TCustomControl(owner) {}
    void MouseDown(TMouseButton, TShiftState, int, int) override { ++presses; }
    int presses = 0;
};

TEST_F(ScrFormChildrenTest, ControlsOfTheProgramAreNamedInTheTrace)
{
    auto* panel = new TTestPanel(form);
    // The name must be set before the window is made, because the trace line for the new child is
    // written at that moment.
    panel->SetName("Panel1");
    panel->SetBounds(0, 0, 100, 100);
    panel->SetParent(form);
    // Asking for the handle creates the window, and with it comes the notice that gets the control
    // watched.
    HWND window = panel->Handle();
    ASSERT_TRUE(Watched(window));
    EXPECT_TRUE(trace.Has("SaverForm: parent-notify + Panel1"));
    trace.Mark();
    EXPECT_TRUE(ClosesOn(window, WM_LBUTTONDOWN));
    EXPECT_TRUE(trace.Has("smSFull-Panel1 WM_LBUTTONDOWN"));
    EXPECT_EQ(panel->presses, 1);  // the control still gets its messages
    panel->Free();
}

}  // namespace
