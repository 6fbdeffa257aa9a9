/*
 * Filters a dialog's window messages ahead of the base class and wraps its modal run. WndProc
 * answers some messages itself and returns; the rest go to TScrBase and then to CheckDialogOkay.
 * That check works only while FInShowModal is set, which ShowModalEx does around ShowModal, so a
 * dialog run by plain ShowModal skips it. Icons replaced at WM_CREATE are put back at WM_DESTROY.
 * gScrControl may be null, and each use here tests it first.
 */
#include "runtime/scrb4/ScrDialog.h"

#include "classlib/controls/Application.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"
#include "runtime/scrb4/Hooks.h"
#include "runtime/scrb4/MessageNames.h"
#include "runtime/scrb4/ScrControl.h"
#include "runtime/scrb4/Trace.h"

TClass TScrDialog::StaticClass()
{
    // Built on the first call, so the registration below can use it during static initialisation
    // whatever the order of the globals.
    static const TClass meta =
        TClassBuilder<TScrDialog, TScrBase>("TScrDialog").Method("AboutClick", &TScrDialog::AboutClick).Build();
    return meta;
}

TClass TScrConfigDialog::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrConfigDialog, TScrDialog>("TScrConfigDialog").Build();
    return meta;
}

namespace {

const bool gConfigDialogRegistered = (RegisterClasses({TScrConfigDialog::StaticClass()}), true);

}  // namespace

void TScrDialog::AboutClick(TObject*)
{
    if (gScrControl) gScrControl->ExecuteAboutDialog(this);
}

TScrDialog::TScrDialog(TComponent* owner) : TScrBase(owner) {}

TScrDialog::TScrDialog(TComponent* owner, int dummy) : TScrBase(owner, dummy) {}

TScrDialog::~TScrDialog() = default;

void TScrDialog::CreateWnd() { TScrBase::CreateWnd(); }

void TScrDialog::WndProc(TMessage& message)
{
    ScrDebug(tlAll, FNesting + ScrModeName(FMode) + " " + MessageName(message.Msg));
    switch (message.Msg) {
    case WM_CREATE:
        if (!IsDesigning()) AddAboutItem();
        break;
    case WM_DESTROY:
        RestoreIcons();
        break;
    case WM_SYSCOMMAND:
        // Compared unmasked: 3500 is 0xDAC, and clearing the low four bits, as the SC_SCREENSAVE
        // test must because the system uses them itself, would give 0xDA0 and miss.
        if (message.WParam == kScrAboutMenuCommand) {
            ScrDebug(tlMsg, "About system menu click: executing about dialog...");
            if (gScrControl) gScrControl->ExecuteAboutDialog(this);
        } else if (FMode == smSFull && !IsDesigning() && (message.WParam & 0xFFF0) == SC_SCREENSAVE) {
            message.Result = 0;
            ScrDebug(tlMsg, "SC_SCREENSAVE to dialog: gobbling up!");
            return;
        }
        break;
    case WM_NCACTIVATE:
        // A wParam of 0 asks to deactivate, and answering 0 refuses. Once ModalResult is set the
        // dialog is on its way out and has to be able to lose the activation.
        if (message.WParam == 0 && gScrMode == smSFull && ModalResult() == mrNone) {
            if (IsFriendlyWindow(reinterpret_cast<HWND>(message.LParam))) {
                ScrDebug(tlMsg, "Got a WM_NCACTIVATE from a friendly window showing: let it activate");
            } else {
                message.Result = 0;
                ScrDebug(tlMsg, "Got a WM_NCACTIVATE deactivate request. Not one of ours, so denying it.");
                return;
            }
        }
        break;
    case CM_SHOWINGCHANGED:
        if (Showing()) {
            ScrDebug(tlMsg, "About to do a positive CM_SHOWINGCHANGED");
            // The base shows the window first, so the foreground test sees the final state; the
            // return below keeps the message from reaching the base twice.
            TScrBase::WndProc(message);
            if (GetForegroundWindow() != Handle() && FMode == smPasswordVerify) {
                ScrDebug(tlMsg, "Oh dear... we're not in the foreground");
                SetForegroundWindow(Handle());
            }
            ScrDebug(tlMsg, "At the end of a positive CM_SHOWINGCHANGED");
            return;
        }
        break;
    case WM_NCHITTEST:
        if (FMode == smCActive && gScrControl && gScrControl->Options().Contains(scoActiveDragging)) {
            TScrBase::WndProc(message);
            // The system drags a window by its caption, so a press on the bare body now moves the
            // dialog.
            if (message.Result == HTCLIENT) message.Result = HTCAPTION;
            ScrDebug(tlMsg, "Active-config nc-hittest: tell it we're in Caption country");
            return;
        }
        break;
    }
    TScrBase::WndProc(message);
    // Runs after the base, because handling the command is what may set ModalResult to mrOk.
    CheckDialogOkay(message);
}

void TScrDialog::AddAboutItem()
{
    const TScrFormCreateSuggestions* s = gScrControl ? gScrControl->GetFormCreateSuggestions() : nullptr;
    const TScrMode mode = s ? s->Mode : FMode;
    if (mode != smCRegular && mode != smCActive) return;
    if (!gScrControl || !gScrControl->Options().Contains(scoAboutMenuItem)) return;
    // FALSE yields this window's own copy of the system menu, which can be changed without
    // touching other windows.
    HMENU menu = GetSystemMenu(Handle(), FALSE);
    if (!menu) return;
    AppendMenuA(menu, MF_SEPARATOR, kScrAboutMenuSeparator, nullptr);
    AppendMenuA(menu, MF_STRING, kScrAboutMenuCommand, "&About...");
    const auto icon = reinterpret_cast<LPARAM>(Application->IconHandle());
    // WM_SETICON returns the icon it replaces. If that was null, RestoreIcons leaves the
    // application's icon in place.
    FOldBigIcon = reinterpret_cast<HICON>(SendMessageA(Handle(), WM_SETICON, ICON_BIG, icon));
    FOldSmallIcon = reinterpret_cast<HICON>(SendMessageA(Handle(), WM_SETICON, ICON_SMALL, icon));
}

void TScrDialog::RestoreIcons()
{
    if (FOldBigIcon) SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(FOldBigIcon));
    if (FOldSmallIcon) SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(FOldSmallIcon));
}

bool TScrDialog::IsFriendlyWindow(HWND window)
{
    if (!window) return false;
    DWORD process = 0;
    return GetWindowThreadProcessId(window, &process) != 0 && process == GetCurrentProcessId();
}

void TScrDialog::CheckDialogOkay(const TMessage& message)
{
    if (!FInShowModal || (message.Msg != WM_COMMAND && message.Msg != CM_DIALOGKEY) || ModalResult() != mrOk) return;
    // An OK button or the Enter key closes the dialog only when every notifying edit on it
    // accepts its text.
    SetModalResult(mrNone);
    // The result is mrNone while the edits are asked; one refusal leaves it so and the dialog
    // stays open.
    if (NotifyEditIsDialogOkay(this)) SetModalResult(mrOk);
}

TModalResult TScrDialog::ShowModalEx()
{
    // The top-level window above the parent is disabled while the dialog runs, unless it
    // is disabled already (then someone else owns that state).
    HWND disabled = ParentWindow();
    while (disabled && (GetWindowLongA(disabled, GWL_STYLE) & WS_CHILD)) disabled = GetParent(disabled);
    if (disabled && !IsWindowEnabled(disabled)) disabled = nullptr;
    ShowWindow(Application->Handle(), SW_HIDE);
    if (disabled) EnableWindow(disabled, FALSE);
    TModalResult result = mrNone;
    FInShowModal = true;
    try {
        result = ShowModal();
    } catch (...) {
        FInShowModal = false;
        if (disabled) EnableWindow(disabled, TRUE);
        throw;
    }
    FInShowModal = false;
    if (disabled) {
        // Enabled before it is activated, since a disabled window should not receive the
        // activation.
        EnableWindow(disabled, TRUE);
        SetActiveWindow(disabled);
    }
    // Results other than OK and Cancel neither save nor reload, and Cancel reloads only in
    // smCActive mode.
    if (result == mrOk) {
        if (gScrControl) gScrControl->SaveValuesToRegistry();
    } else if (result == mrCancel && FMode == smCActive) {
        // Changes tried out on the running saver are undone.
        if (gScrControl) gScrControl->ReloadValuesFromRegistry();
    }
    return result;
}
