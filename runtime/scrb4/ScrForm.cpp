/*
 * Handles the saver window's messages in two stages, so that nothing closes the form or opens a
 * dialog from inside an input handler. WndProc and CommonWndProc merely record a wish in
 * FPendingAction. DoScrAction posts it as FScrMsg once no WndProc call is running, and
 * HandlePrivateMessage carries it out when it returns from the queue. FInDialog mutes the input
 * rules while a dialog is open, and FReleased stops further posting once the form is on its way
 * out.
 */
#include "runtime/scrb4/ScrForm.h"

#include "classlib/core/ClassBuilder.h"
#include "runtime/scrb4/MessageNames.h"
#include "runtime/scrb4/ScrControl.h"
#include "runtime/scrb4/ScrFormSettings.h"
#include "runtime/scrb4/ScrWindowRules.h"
#include "runtime/scrb4/Trace.h"

TClass TScrForm::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrForm, TScrBase>("TScrForm").Build();
    return meta;
}

TScrForm::TScrForm(TComponent* owner) : TScrBase(owner), FScrMsg(RegisterWindowMessageA(kScrPrivateMessageName)) {}

TScrForm::TScrForm(TComponent* owner, int dummy)
    : TScrBase(owner, dummy), FScrMsg(RegisterWindowMessageA(kScrPrivateMessageName))
{
}

TScrForm::~TScrForm()
{
    // Done before the rest of the teardown: a watched child's window procedure finds this form
    // through a stored pointer and would call into a half-destroyed object.
    ReleaseWatchedChildren();
    // The program ends when its main saver window goes.
    if (FMode == smSPMain || FMode == smSFull) ScrDebugTerminate();
    // Cleared only if it points here, so the end of one form does not drop another that has taken
    // the role.
    if (gScrSaver == this) gScrSaver = nullptr;
}

void TScrForm::CreateHandle() { TScrBase::CreateHandle(); }

namespace {

// The system commands that would move, size, minimise, maximise or restore the window: each
// would uncover part of the screen (a minimised saver no longer sees keys or moves at all).
const char* WindowPlacementCommandName(WPARAM command)
{
    // Expects a command whose low four bits are already cleared. Null means some other command,
    // which the caller then tests for SC_CLOSE.
    switch (command) {
    case SC_MOVE: return "SC_MOVE";
    case SC_SIZE: return "SC_SIZE";
    case SC_MINIMIZE: return "SC_MINIMIZE";
    case SC_MAXIMIZE: return "SC_MAXIMIZE";
    case SC_RESTORE: return "SC_RESTORE";
    }
    return nullptr;
}

bool IsInputMessage(UINT msg)
{
    // Chooses the messages followed by GenScrAction; whether an action is recorded or posted does
    // not depend on this list.
    switch (msg) {
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_SYSCOMMAND:
    case WM_CLOSE:
    case WM_SETCURSOR: return true;
    }
    return false;
}

}  // namespace

void TScrForm::WndProc(TMessage& message)
{
    ScrDebug(tlAll, FNesting + ScrModeName(FMode) + " " + MessageName(message.Msg));
    bool pass = true;
    // WndProc can be entered again while a message is being handled. Restoring the earlier value
    // keeps the flag true for the outer call, so an action recorded by a nested message is posted
    // once, when the outermost call ends.
    const bool wasInWndProc = FInWndProc;
    FInWndProc = true;
    // A registered message gets its number at run time, so it cannot be a case label in the
    // switch.
    if (message.Msg == FScrMsg) {
        // FInWndProc is true throughout, so while a password or configuration dialog runs in here,
        // no second action gets posted.
        HandlePrivateMessage(message);
    } else {
        switch (message.Msg) {
        case WM_CREATE:
            GetCursorPos(&FStartPos);
            // Moves count only at a tick later than FIgnoreUntil, so those in the creation tick
            // are ignored.
            FCreateTick = FIgnoreUntil = ScrTickCount();
            break;
        case WM_ACTIVATE:
        case WM_ACTIVATEAPP:
        case WM_NCACTIVATE:
            // In all three messages a low word of 0 means deactivation; the high word of
            // WM_ACTIVATE holds the minimised state and must be left out. A dialog of the saver
            // may take the activation, hence FInDialog.
            if (LOWORD(message.WParam) == 0 && FMode == smSFull && !FInDialog && ScrDebugLevelNow() != dlCompact) {
                FPendingAction = saClose;
                ScrDebug(tlMsg, "Full activation message: closing...");
                // WM_NCACTIVATE is a request that can be refused with 0. The other two only report
                // a change, so they still go to the base.
                if (message.Msg == WM_NCACTIVATE) {
                    message.Result = 0;
                    pass = false;
                }
            }
            break;
        case WM_CLOSE:
            // The full-screen saver closes only through its own action.
            if (FMode == smSFull && !IsDesigning()) {
                pass = false;
                message.Result = 0;
                ScrDebug(tlMsg, "WM_CLOSE: but we're ignoring it, since it wasn't legit");
            }
            break;
        case WM_SYSCOMMAND:
            if (FMode == smSFull && !IsDesigning()) {
                const WPARAM command = message.WParam & 0xFFF0;
                if (command == SC_SCREENSAVE) {
                    pass = false;
                    message.Result = 0;
                    ScrDebug(tlMsg, "SC_SCREENSAVE: gobbling up!");
                } else if (const char* name = WindowPlacementCommandName(command)) {
                    pass = false;
                    message.Result = 0;
                    ScrDebug(tlMsg, std::string(name) + ": gobbling up!");
                } else if (command == SC_CLOSE) {
                    // Passed on, SC_CLOSE would become a WM_CLOSE, which the case above refuses.
                    // Recording the action instead sends it down the same path as a key press.
                    FPendingAction = saClose;
                    pass = false;
                    message.Result = 0;
                    ScrDebug(tlMsg, "SC_CLOSE: saClosing it");
                }
            }
            break;
        case WM_PARENTNOTIFY:
            ParentNotifyCheck(static_cast<unsigned>(message.WParam), reinterpret_cast<HWND>(message.LParam));
            break;
        case CM_RELEASE:
            pass = false;
            ScrDebug(tlMsg, "CM_RELEASE: will do it in a sec.");
            break;
        case CM_DIALOGKEY:
            // Tab, the arrows, Enter and Escape are keys like any other to the running saver:
            // refused as dialog keys, they reach its window (or a watched child) as WM_KEYDOWN.
            if (TakesInput()) {
                pass = false;
                message.Result = 0;
            }
            break;
        case WM_DISPLAYCHANGE:
            // With a change at tick 10000, moves up to tick 13000 are skipped without being
            // counted, the next 4 are swallowed, and the fifth is measured.
            FIgnoreUntil = ScrTickCount() + kScrDisplayChangeQuietMs;
            FIgnoreMoves = kScrDisplayChangeSwallowedMoves;
            break;
        }
    }
    try {
        // Called even if pass is already false, because the input rules must see the message
        // whether or not the base does.
        if (!CommonWndProc(HandleAllocated() ? Handle() : nullptr, message)) pass = false;
        if (pass) TScrBase::WndProc(message);
    } catch (...) {
        FInWndProc = wasInWndProc;
        throw;
    }
    FInWndProc = wasInWndProc;
    // Comes before DoScrAction, so an action set by an override of GenScrAction is posted in the
    // same pass.
    if (IsInputMessage(message.Msg)) GenScrAction(message);
    if (!FReleased) DoScrAction();
    if (message.Msg == WM_NCDESTROY && FMode == smSFull && !IsDestroying() && !FReleased) {
        // Destroyed from outside (a window that adopted it went): nothing is left to show, so
        // the form goes too, and with it the run.
        ScrDebug(tlMsg, "Full-screen window destroyed from outside: ending");
        FReleased = true;
        FreeAfterMessages();
    }
    if (message.Msg == CM_RELEASE) {
        // Held back until this form's own handling of the message is over.
        ScrDebug(tlMsg, "Just now doing the CM_RELEASE");
        // Set before the base acts: destroying the window sends WM_NCDESTROY back through here,
        // and the flag keeps that from scheduling a second release. Nothing touches the form after
        // the base call, as it may be gone.
        FReleased = true;
        TScrBase::WndProc(message);
    }
}

void TScrForm::HandlePrivateMessage(TMessage& message)
{
    switch (static_cast<TScrAction>(message.WParam & 0xFF)) {
    case saClose:
        ScrDebug(tlMsg, "got the saClose at last...");
        Close();
        break;
    case saActiveConfig: {
        ScrDebug(tlMsg, "got the saActiveConfig at last...");
        bool allowed = true;
        // The password is asked for only if the option is on and one is required. A failed check
        // just drops the request, since the pending action was cleared when it was posted.
        if (ScrOptionsNow().Contains(scoCheckActivePassword) && TestRequirePassword()) allowed = VerifyPassword();
        if (allowed) ActiveConfig(FConfigX, FConfigY, FConfigCentre);
        break;
    }
    default: break;
    }
}

bool TScrForm::TakesInput() const
{
    return FMode == smSFull && !FInDialog && !IsDesigning() && ScrOptionsNow().Contains(scoHandleInput);
}

bool TScrForm::HasActiveConfigClass() const
{
    // The tests run left to right, each guarding the next. ActiveConfig relies on the first when
    // it uses gScrControl without a check of its own.
    return gScrControl && gScrControl->FormActiveConfig() &&
           !gScrControl->FormActiveConfig()->GetFormClassName().empty();
}

bool TScrForm::CommonWndProc(HWND window, TMessage& message)
{
    // The return value says only whether the message goes on to its window. A mouse press records
    // saClose and still returns true.
    switch (message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (!TakesInput()) break;
        FPendingAction = saClose;
        ScrDebug(tlMsg, "Full mouse down: closing...");
        break;
    case WM_RBUTTONDOWN:
        if (!TakesInput()) break;
        if (HasActiveConfigClass() && ScrActiveConfigNow()) {
            FPendingAction = saActiveConfig;
            FConfigCentre = true;
            // A crDefault cursor is the one the WM_SETCURSOR case hides. With any other the dialog
            // opens at the click; otherwise a 1920 by 1080 screen gives 960, 540.
            if (Cursor() != crDefault) {
                FConfigX = LOWORD(message.LParam);
                FConfigY = HIWORD(message.LParam);
            } else {
                // The pointer is hidden: the dialog goes to the middle of the screen, and the
                // pointer with it.
                FConfigX = GetSystemMetrics(SM_CXSCREEN) / 2;
                FConfigY = GetSystemMetrics(SM_CYSCREEN) / 2;
                if (ScrDebugLevelNow() != dlCompact) SetCursorPos(FConfigX, FConfigY);
            }
            ScrDebug(tlMsg, "Full right mouse: active config...");
        } else {
            FPendingAction = saClose;
            ScrDebug(tlMsg, "Full right mouse: closing...");
        }
        break;
    case WM_MOUSEMOVE:
        if (!TakesInput() || !(ScrTickCount() > FIgnoreUntil)) break;
        // Windows can send a move without the mouse having moved, for example when a window
        // appears under the pointer. The counter starts at 1, so the first move after the start
        // never closes the saver.
        if (FIgnoreMoves > 0) {
            --FIgnoreMoves;
            ScrDebug(tlMsg, "Mouse movement, but we guzzled it because of that recent mode-change. " +
                                std::to_string(FIgnoreMoves) + " left.");
            return true;
        }
        MouseMoved();
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:  // Alt, F10 and keys pressed with Alt (Alt+F4 arrives as SC_CLOSE too)
        if (!TakesInput()) break;
        if ((message.WParam == VK_CONTROL || message.WParam == VK_SHIFT || message.WParam == VK_SCROLL) &&
            HasActiveConfigClass() && ScrActiveConfigNow()) {
            FPendingAction = saActiveConfig;
            FConfigCentre = true;
            // The form's bottom-right corner; the dialog's placement pulls it back on screen.
            const POINT corner = ClientToScreen(POINT{Width(), Height()});
            FConfigX = corner.x;
            FConfigY = corner.y;
            ScrDebug(tlMsg, "Full control key down: active config...");
        } else {
            FPendingAction = saClose;
            ScrDebug(tlMsg, "Full key down: closing...");
        }
        break;
    case WM_SETCURSOR:
        if (FMode == smSFull && Cursor() == crDefault && !FInDialog && LOWORD(message.LParam) == HTCLIENT) {
            ::SetCursor(nullptr);
            // A result of 1 ends the cursor handling; passed on, the default processing would show
            // a pointer again.
            message.Result = 1;
            return false;
        }
        break;
    }
    return true;
}

void TScrForm::MouseMoved()
{
    // The pointer's position now, not the message's, against where it was at the start.
    POINT now{};
    GetCursorPos(&now);
    // FStartPos is not updated after a small move, so slow drift in one direction adds up until it
    // passes the threshold.
    if (ScrMovedBeyondThreshold(FStartPos, now, ScrMouseThresholdNow())) {
        FPendingAction = saClose;
        ScrDebug(tlMsg, "Full mouse move: closing...");
    } else {
        ScrDebug(tlMsg, "Mouse movement, but it wasn't enough to be a problem.");
    }
}

void TScrForm::GenScrAction(TMessage&) {}

bool TScrForm::HandleChildMessageQuery(TWinControl*, HWND, TMessage&) { return true; }

void TScrForm::DoScrAction()
{
    // Without a window there is nowhere to post, and the action stays pending.
    if (!HandleAllocated()) return;
    if (FPendingAction == saClose && !FInWndProc) {
        ScrDebug(tlMsg, "saClose... posting message");
        PostMessageA(Handle(), FScrMsg, saClose, 0);
        // Cleared at once, so each recorded action is posted a single time. There is one slot: a
        // later wish overwrites an earlier one not yet posted.
        FPendingAction = saNone;
    }
    if (FPendingAction == saActiveConfig && !FInWndProc) {
        ScrDebug(tlMsg, "saActiveConfig... posting message");
        PostMessageA(Handle(), FScrMsg, saActiveConfig, 0);
        FPendingAction = saNone;
    }
}

void TScrForm::Close()
{
    if (CloseQuery() && FMode == smSFull) Release();
}

void TScrForm::ActiveConfig(int x, int y, bool centre)
{
    // Tested again, as the settings may have changed between the key press and the arrival of the
    // posted message.
    if (!HasActiveConfigClass()) return;
    ScrBeginDialog();
    try {
        gScrControl->ExecuteActiveConfig(this, x, y, centre);
    } catch (...) {
        // Needed on this path too: with FInDialog left true the saver would ignore keys and mouse
        // from then on.
        ScrEndDialog(false);
        throw;
    }
    ScrEndDialog(false);
}

void TScrForm::ScrBeginDialog() { FInDialog = true; }

void TScrForm::ScrEndDialog(bool)
{
    // Movement during the dialog does not count.
    GetCursorPos(&FStartPos);
    FInDialog = false;
}
