/*
 * Stages screen-saver windows for tests: a TestControl swaps the control's globals and hooks for
 * its lifetime, and the test window classes record what they meet. The hooks are plain functions
 * with no test object among their arguments, so they find the settings and counters through
 * gCurrentControl. A test builds a TestControl first, creates windows under suggestions, then
 * pumps messages until they have reacted. The dialog ends itself through a message it posts to
 * itself when shown, so a modal run returns without a user.
 */
#include "ScrFormsTestSupport.h"

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"
#include "runtime/scrb4/StartUp.h"

#include <gtest/gtest.h>

namespace scrwintest {

namespace {

// The control the hooks answer for. The destructor sets it to null, not to an earlier value, so
// one TestControl at a time may live.
TestControl* gCurrentControl = nullptr;

bool AnswerSysValue(TScrSysValue which, TComponent*, std::int32_t& result)
{
    if (!gCurrentControl) return false;
    const SysValues& v = gCurrentControl->values;
    switch (which) {
    case svPasswordDelay: result = v.passwordDelay; return true;
    case svMouseThreshold: result = v.mouseThreshold; return true;
    case svMute: result = v.mute; return true;
    case svActiveConfig: result = v.activeConfig; return true;
    case svUsePassword: result = v.usePassword; return true;
    }
    return false;
}

int CountSave(TComponent* owner)
{
    // Calls for another owner are not counted, so the counters speak for this control's module
    // alone.
    if (gCurrentControl && owner == gCurrentControl->Module()) ++gCurrentControl->saves;
    return 0;
}

int CountReload(TComponent* owner)
{
    if (gCurrentControl && owner == gCurrentControl->Module()) ++gCurrentControl->reloads;
    return 0;
}

// WM_APP + 0x51 is 0x8051, inside the range WM_USER to 0xB000 that goes to onUserMessage; Dispatch
// must therefore test for it first.
constexpr UINT kEndTestDialog = WM_APP + 0x51;

// An exception inside a window procedure fails the test running, instead of waiting in the
// application's message box.
class TExceptionsFailTests : public TObject {
public:
    // ADD_FAILURE is not fatal: it marks the test failed and returns, so the message loop goes on.
    void Report(TObject*, const std::exception& e) { ADD_FAILURE() << "exception in a message handler: " << e.what(); }
};
TExceptionsFailTests gExceptionSink;


}  // namespace

// -------------------------------------------------------------------------------- control

TestControl::TestControl()
    : FGlobal(gScrControl, nullptr),
      FMode(gScrMode, smNone),
      FHWnd(gScrHWnd, nullptr),
      FSaver(gScrSaver, nullptr),
      FSysHook(GetSysValueProc, AnswerSysValue),
      FSaveHook(SaveValuesToRegistryProc, CountSave),
      FLoadHook(LoadValuesFromRegistryProc, CountReload)
{
    // The hooks are already in place, so this must be set before the TScrControl below is built.
    gCurrentControl = this;
    Application->OnException = TExceptionEvent(&gExceptionSink, &TExceptionsFailTests::Report);
    FModule = new TComponent(nullptr);
    {
        // A control that registers itself and starts no run.
        scrb4test::Replace<bool> noRun(gScrControlStartsRun, false);
        FControl = new TScrControl(FModule);
    }
    gScrControl = FControl;
}

TestControl::~TestControl()
{
    // Frees the control too, which the module owns. The Replace members put the old globals and
    // hooks back after this body, so the hooks still find gCurrentControl here.
    FModule->Free();
    gCurrentControl = nullptr;
    Application->OnException.Clear();
}

TScrFormCreateSuggestions SuggestMode(TScrMode mode)
{
    TScrFormCreateSuggestions s;
    s.Mode = mode;
    s.Valid = {fcsMode};
    return s;
}

TScrFormCreateSuggestions SuggestFullScreen()
{
    TScrFormCreateSuggestions s;
    s.ParentWindow = nullptr;
    s.Mode = smSFull;
    s.BorderStyle = bsNone;
    s.Left = 0;
    s.Top = 0;
    s.Width = GetSystemMetrics(SM_CXSCREEN);
    s.Height = GetSystemMetrics(SM_CYSCREEN);
    s.Position = poDesigned;
    // The null ParentWindow is flagged as valid as well: it is a stated choice of no parent, not a
    // field left out.
    s.Valid = {fcsParent, fcsMode, fcsBorderStyle, fcsPlace, fcsSize, fcsPosition};
    return s;
}

// ------------------------------------------------------------------------------- messages

void Pump()
{
    for (int round = 0; round < 5; ++round) Application->ProcessMessages();
}

bool PumpUntil(const std::function<bool()>& done)
{
    // 300 waits of 10 ms give about three seconds. `done` is asked before each round and once more
    // at the end, so it must bear being called again after it has answered true.
    for (int attempt = 0; attempt < 300 && !done(); ++attempt) {
        Application->ProcessMessages();
        Sleep(10);
    }
    return done();
}

bool PrivateMessageWaiting(TScrForm* form, WPARAM* action)
{
    MSG message;
    // The same number as lower and upper limit lets just this message through. When none waits,
    // `action` is left as it was.
    if (!PeekMessageA(&message, form->Handle(), form->ScrMessage(), form->ScrMessage(), PM_NOREMOVE)) return false;
    if (action) *action = message.wParam;
    return true;
}

int DropPrivateMessages(TScrForm* form)
{
    int count = 0;
    MSG message;
    while (PeekMessageA(&message, form->Handle(), form->ScrMessage(), form->ScrMessage(), PM_REMOVE)) ++count;
    return count;
}

// --------------------------------------------------------------------------- test classes

TClass TTestSaverForm::StaticClass()
{
    static const TClass meta = TClassBuilder<TTestSaverForm, TScrForm>("TTestSaverForm").Build();
    return meta;
}

TTestSaverForm::~TTestSaverForm()
{
    // The flag is static and points into the test, so it must outlive the form or be set back to
    // null.
    if (destroyedFlag) *destroyedFlag = true;
}

void TTestSaverForm::GenScrAction(TMessage& message)
{
    generated.push_back(message.Msg);
    TScrForm::GenScrAction(message);
}

bool TTestSaverForm::HandleChildMessageQuery(TWinControl* control, HWND window, TMessage& message)
{
    return handleChildren && TScrForm::HandleChildMessageQuery(control, window, message);
}

void TTestSaverForm::Dispatch(TMessage& message)
{
    // A set onUserMessage swallows the message: the base class does not see it. Messages from
    // 0xB000 on, where the control library's own CM_ numbers start, still go to the form.
    if (message.Msg >= WM_USER && message.Msg < 0xB000 && onUserMessage) {
        onUserMessage(message);
        return;
    }
    TScrForm::Dispatch(message);
}

TClass TTestDialog::StaticClass()
{
    static const TClass meta = TClassBuilder<TTestDialog, TScrDialog>("TTestDialog").Build();
    return meta;
}

void TTestDialog::DoShow()
{
    TScrDialog::DoShow();
    seen.mode = FMode;
    seen.bounds = BoundsRect();
    seen.parentWindow = ParentWindow();
    ++seen.shown;
    // Posted, not sent, so that it is handled by the message loop after the showing has finished.
    PostMessageA(Handle(), kEndTestDialog, 0, 0);
}

void TTestDialog::Dispatch(TMessage& message)
{
    if (message.Msg == kEndTestDialog) {
        seen.style = static_cast<DWORD>(GetWindowLongA(Handle(), GWL_STYLE));
        if (seen.parentWindow) {
            // The parent may be a child control, while a modal run disables top-level windows; so
            // climb to the first ancestor without WS_CHILD and ask that one.
            HWND top = seen.parentWindow;
            while (top && (GetWindowLongA(top, GWL_STYLE) & WS_CHILD)) top = GetParent(top);
            seen.parentEnabled = IsWindowEnabled(top) != FALSE;
        }
        // Runs before autoResult is read, so the callback can still change how the dialog ends.
        if (whileShown) whileShown(this);
        if (autoResult != mrNone) SetModalResult(autoResult);
        return;
    }
    if ((message.Msg == WM_COMMAND && LOWORD(message.WParam) == IDOK) ||
        (message.Msg == CM_DIALOGKEY && message.WParam == VK_RETURN)) {
        SetModalResult(mrOk);  // what a default OK button does
        message.Result = 1;
        return;
    }
    if (message.Msg >= WM_USER && message.Msg < 0xB000 && onUserMessage) {
        onUserMessage(message);
        return;
    }
    TScrDialog::Dispatch(message);
}

// Runs during static initialisation, so both classes are registered before the first test starts.
const bool gRegistered = [] {
    RegisterClasses({TTestSaverForm::StaticClass(), TTestDialog::StaticClass()});
    return true;
}();

}  // namespace scrwintest
