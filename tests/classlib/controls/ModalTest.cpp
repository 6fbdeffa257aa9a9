// Modal forms: closed by Enter, Escape, a button's ModalResult and WM_CLOSE, refused by
// OnCloseQuery; the application's other windows disabled meanwhile; Terminate ending a modal
// loop and then the main loop.
#include <gtest/gtest.h>

#include "ControlsTestSupport.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/Timer.h"

namespace {

// The fixture builds a hidden dialog with three buttons, each with its own ModalResult, and
// records every close query and close action. A test prepares what will end the dialog before
// calling ShowModal, because that call blocks until the modal loop ends: it posts a message, sets
// a timer or hooks OnShow. The result, the recorded events and the state of the windows are
// checked afterwards. The last test runs the whole application loop instead, with a timer that
// starts a modal form inside it. These tests share the global Application, so each must leave it
// without a main form and not terminated.
class TDialogFixture : public TObject {
public:
    TForm* Dialog;
    TTestButton* Ok;
    TTestButton* Cancel;
    TTestButton* Yes;
    // The number of closes still to be refused; CloseQuery counts it down and then lets them pass.
    int Refusals = 0;
    int CloseQueries = 0;
    bool VisibleWhenAsked = false;
    std::vector<TCloseAction> CloseActions;

    TDialogFixture()
    {
        Dialog = new TForm(Application, 0);
        Dialog->SetBorderStyle(bsDialog);
        Dialog->SetBounds(100, 100, 260, 120);
        Ok = AddButton("Ok", "OK", 10, mrOk);
        Ok->Default = true;
        Cancel = AddButton("Cancel", "Cancel", 90, mrCancel);
        Cancel->Cancel = true;
        Yes = AddButton("Yes", "&Yes", 170, mrYes);
        Dialog->OnCloseQuery = TCloseQueryEvent(this, &TDialogFixture::CloseQuery);
        Dialog->OnClose = TCloseEvent(this, &TDialogFixture::Closing);
    }
    // The application owns the dialog, but the fixture frees it here, so no test leaves one
    // behind. The buttons belong to the dialog.
    ~TDialogFixture() override { Dialog->Free(); }

    TTestButton* AddButton(const char* name, const char* caption, int left, TModalResult result)
    {
        auto* button = new TTestButton(Dialog);
        button->SetName(name);
        button->SetCaption(caption);
        button->SetBounds(left, 50, 75, 25);
        button->ModalResult = result;
        button->SetParent(Dialog);
        return button;
    }

    void CloseQuery(TObject*, bool& canClose)
    {
        ++CloseQueries;
        // Taken at each query, so it tells of the latest one.
        VisibleWhenAsked = IsWindowVisible(Dialog->Handle());
        if (Refusals > 0) {
            --Refusals;
            // Written only to refuse; otherwise the value the caller passed in stands.
            canClose = false;
        }
    }
    void Closing(TObject*, TCloseAction& action) { CloseActions.push_back(action); }
};

}  // namespace

TEST(Modal, ClosedByEnterEscapeAButtonOrWMClose)
{
    TDialogFixture f;
    struct TCase {
        const char* What;
        std::function<void()> Post;
        TModalResult Expected;
    };
    const TCase cases[] = {
        {"Enter presses the default button", [&] { PostMessageA(f.Dialog->Handle(), WM_KEYDOWN, VK_RETURN, 0); }, mrOk},
        {"Escape presses the cancel button", [&] { PostMessageA(f.Dialog->Handle(), WM_KEYDOWN, VK_ESCAPE, 0); },
         mrCancel},
        {"a button's ModalResult", [&] { PostMessageA(f.Yes->Handle(), BM_CLICK, 0, 0); }, mrYes},
        {"the button's accelerator", [&] { PostMessageA(f.Dialog->Handle(), WM_CHAR, 'y', 0); }, mrYes},
        {"WM_CLOSE", [&] { PostMessageA(f.Dialog->Handle(), WM_CLOSE, 0, 0); }, mrCancel},
    };
    for (const TCase& c : cases) {
        f.CloseActions.clear();
        // Posted before the loop exists: the message waits in the queue, and the modal loop picks
        // it up as one of its first.
        c.Post();
        EXPECT_EQ(f.Dialog->ShowModal(), c.Expected) << c.What;
        EXPECT_FALSE(f.Dialog->Visible()) << c.What;
        EXPECT_FALSE(IsWindowVisible(f.Dialog->Handle())) << c.What;
        // Exactly one entry is expected, so OnClose must have run once. The list is cleared for
        // each case because all of them share one dialog, which also shows that it can be run
        // again and again.
        EXPECT_EQ(f.CloseActions, std::vector<TCloseAction>{caHide}) << c.What << ": a modal form's close hides it";
        EXPECT_FALSE(f.Dialog->Modal());
    }
}

TEST(Modal, ItsWindowDestroyedByAnotherHandEndsTheLoopAsCancelled)
{
    TDialogFixture f;
    // A parent or owner going destroys the window without the form's own code.
    static HWND target;
    // Static, like the handle above, because a timer callback must be a plain function and its
    // lambda cannot capture. Both are set anew below, since statics outlive the test.
    static bool safetyFired;
    target = f.Dialog->Handle();
    safetyFired = false;
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
        // A system timer repeats until it is killed, so it is stopped before it does its single
        // job.
        KillTimer(nullptr, id);
        DestroyWindow(target);
    });
    // A loop that missed it would wait for ever: end it after a while and say so.
    const UINT_PTR safety = SetTimer(nullptr, 0, 10000, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        safetyFired = true;
        Application->Terminate();
    });
    EXPECT_EQ(f.Dialog->ShowModal(), mrCancel);
    // Stops the watchdog; left running, it would terminate the application during a later test. If
    // it did fire, the next line clears the flag it set.
    KillTimer(nullptr, safety);
    Application->ResetTerminated();
    EXPECT_FALSE(safetyFired) << "the modal loop went on without its window";
    EXPECT_FALSE(IsWindow(target));
    EXPECT_FALSE(f.Dialog->Modal());
    EXPECT_FALSE(f.Dialog->Visible());
    EXPECT_TRUE(f.CloseActions.empty()) << "nothing closed it";

    // The form makes a new window and runs modally again.
    PostMessageA(f.Dialog->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(f.Dialog->ShowModal(), mrCancel);
    EXPECT_EQ(f.CloseActions, std::vector<TCloseAction>{caHide});
}

TEST(Modal, OnCloseQueryCanRefuseAndTheLoopGoesOn)
{
    TDialogFixture f;
    // Enter uses up the one refusal, taking the count from 1 to 0, so Escape is the second query
    // and goes through. Both keys are queued before the loop starts.
    f.Refusals = 1;
    PostMessageA(f.Dialog->Handle(), WM_KEYDOWN, VK_RETURN, 0);
    PostMessageA(f.Dialog->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(f.Dialog->ShowModal(), mrCancel) << "Enter was refused, Escape then accepted";
    EXPECT_EQ(f.CloseQueries, 2);
    EXPECT_TRUE(f.VisibleWhenAsked);
    EXPECT_EQ(f.CloseActions.size(), 1u) << "OnClose only for the accepted close";
}

TEST(Modal, TheOtherWindowsAreDisabledWhileItRuns)
{
    TForm* other = NewShownForm();
    TDialogFixture f;
    // Starts as true, so the check below also fails if OnShow never runs.
    bool otherEnabledDuring = true;
    class TProbe : public TObject {
    public:
        TForm* Other;
        bool* Enabled;
        void Show(TObject* sender)
        {
            *Enabled = IsWindowEnabled(Other->Handle()) != FALSE;
            // Queues the key that ends the dialog; without it ShowModal would not return.
            PostMessageA(static_cast<TForm*>(sender)->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
        }
    } probe;
    probe.Other = other;
    probe.Enabled = &otherEnabledDuring;
    f.Dialog->OnShow = TNotifyEvent(&probe, &TProbe::Show);
    f.Dialog->ShowModal();
    EXPECT_FALSE(otherEnabledDuring);
    EXPECT_TRUE(IsWindowEnabled(other->Handle()));
    other->Free();
}

TEST(Modal, AVisibleFormCannotBeMadeModal)
{
    TForm* form = NewShownForm();
    // The form is already shown, so ShowModal must throw instead of starting a loop.
    EXPECT_THROW(form->ShowModal(), EInvalidOperation);
    form->Free();
}

namespace {

class TTerminateScript : public TObject {
public:
    std::vector<std::string> Steps;
    TTimer* Starter = nullptr;
    TForm* Dialog = nullptr;

    void Start(TObject*)
    {
        // The timer goes on ticking inside the modal loop. If it stayed on, the next tick would
        // call ShowModal again on a form that is already visible.
        Starter->SetEnabled(false);
        Steps.push_back("modal starts");
        const TModalResult result = Dialog->ShowModal();
        Steps.push_back("modal returned " + std::to_string(result));
    }
    void DialogShown(TObject*)
    {
        Application->Terminate();
        // Records that Terminate returns to its caller, and whether Terminated() is already true
        // at that moment.
        Steps.push_back(Application->Terminated() ? "terminated at once" : "code after Terminate runs");
    }
};

}  // namespace

TEST(Modal, TerminateEndsTheModalLoopAndThenTheMainLoop)
{
    // Asserted first because the form created next is expected to become the main form, which
    // fails if an earlier one is still there.
    ASSERT_EQ(Application->MainForm(), nullptr) << "the tests before left a main form";
    TForm* main = nullptr;
    Application->CreateForm(TForm::StaticClass(), main);
    ASSERT_EQ(Application->MainForm(), main);
    main->SetBorderStyle(bsNone);
    main->SetBounds(0, 0, 100, 100);

    TTerminateScript script;
    script.Dialog = new TForm(Application, 0);
    script.Dialog->SetBounds(20, 20, 100, 80);
    script.Dialog->OnShow = TNotifyEvent(&script, &TTerminateScript::DialogShown);
    script.Starter = new TTimer(main);
    script.Starter->SetInterval(10);
    // Run blocks until the application ends, so the script has to be started from within it by a
    // timer.
    script.Starter->OnTimer = TNotifyEvent(&script, &TTerminateScript::Start);

    Application->Run();
    script.Steps.push_back("Run returned");
    EXPECT_TRUE(Application->Terminated());
    // The order is the point: the modal loop ends first, Start runs to its end, and only then does
    // Run return.
    EXPECT_EQ(script.Steps, (std::vector<std::string>{"modal starts", "code after Terminate runs",
                                                       "modal returned 2", "Run returned"}));
    EXPECT_TRUE(main->Showing()) << "Run showed the main form";

    // The flag stays set after Run, and Application is shared, so it is reset for the tests that
    // follow.
    Application->ResetTerminated();
    script.Dialog->Free();
    main->Free();
    EXPECT_EQ(Application->MainForm(), nullptr);
}
