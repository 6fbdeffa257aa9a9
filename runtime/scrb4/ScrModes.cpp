// The saver control's modes: the start of a run and one Perform operation per window role.
#include <windows.h>

#include "classlib/controls/Application.h"
#include "classlib/controls/Form.h"
#include "runtime/scrb4/DefaultAbout.h"
#include "runtime/scrb4/Passwords.h"
#include "runtime/scrb4/ScrControl.h"
#include "runtime/scrb4/ScrDialog.h"
#include "runtime/scrb4/ScrForm.h"
#include "runtime/scrb4/SysSettings.h"

namespace {

// Clears WS_POPUP and WS_CHILD: the regular dialogs are overlapped windows.
constexpr std::uint32_t kOverlappedStyleMask = 0x3FFFFFFF;
// Clears WS_CHILD only.
constexpr std::uint32_t kNotChildStyleMask = 0xBFFFFFFF;
constexpr std::uint32_t kAllBits = 0xFFFFFFFF;

std::string Quoted(const char* property, const TScrFormClass* role)
{
    return std::string(property) + "='" + role->GetFormClassName() + "'";
}

// Each division truncates toward zero on its own, as the dialogs have always been placed.
POINT CentreOf(HWND parent)
{
    if (!parent) return {0, 0};
    RECT r{};
    GetWindowRect(parent, &r);
    return {(r.left + r.right) / 2, r.bottom / 2 + r.top / 2};
}

// The password change sits in the upper third of its parent.
POINT UpperThirdOf(HWND parent)
{
    if (!parent) return {0, 0};
    RECT r{};
    GetWindowRect(parent, &r);
    return {(r.left + r.right) / 2, r.bottom / 3 + (2 * r.top) / 3};
}

// A modal dialog over `parent` (null: the platform places it): shared by the password
// dialogs and the about dialog.
void SuggestSubDialog(TScrFormCreateSuggestions& s, HWND parent, TScrMode mode, std::uint32_t styleAnd,
                      std::uint32_t styleOr, POINT centre)
{
    s.Valid = {};
    s.Position = parent ? poDesigned : poDefaultPosOnly;
    s.ParentWindow = parent;
    s.Mode = mode;
    s.StyleAnd = styleAnd;
    s.StyleOr = styleOr;
    s.Left = centre.x;
    s.Top = centre.y;
    s.Valid << fcsPosition << fcsParent << fcsMode << fcsStyle;
    if (parent) s.Valid << fcsPlace << fcsCentre;
}

}  // namespace

template <class T>
void TScrControl::CreateSaverWindow(TClass formClass, T*& reference)
{
    try {
        Application->CreateForm(formClass, reference);
    } catch (...) {
        // A form that cannot be built is shown to the user like any other failure of the
        // class library, and the mode then goes on as if no window had come back.
        reference = nullptr;
        Application->HandleException(this);
    }
}

int TScrControl::RunDialog(TScrDialog* dialog)
{
    try {
        return dialog->ShowModalEx();
    } catch (...) {
        Application->HandleException(this);
        return mrCancel;
    }
}

void TScrControl::Execute()
{
    ScrDebug(tlMsg, std::string("====== NEW RUN EXECUTING ===== ") + GetCommandLineA() +
                        " time=" + std::to_string(static_cast<std::int32_t>(GetTickCount())));
    InitialiseRegistry();
    switch (gScrMode) {
    case smSFull: PerformFull(); break;
    case smSPMain: PerformPreview(gScrHWnd, true); break;
    case smCRegular: PerformConfig(gScrHWnd, false, 0, 0, false); break;
    case smPasswordChange: PerformChangePassword(gScrHWnd); break;
    default:
        ScrDebug(tlErr, "Command line gave odd result");
        ScrDebugTerminate();
        break;
    }
}

void TScrControl::PerformFull()
{
    ScrDebug(tlMsg, "Perfom full");
    const TClass formClass = FFormFullScreen->GetMetaClass();
    if (!formClass) {
        ScrDebug(tlErr, "No full form found. " + Quoted("FormFullScreen", FFormFullScreen));
        ScrDebugTerminate();
        return;
    }
    if (!formClass->InheritsFrom(TScrForm::StaticClass())) {
        ScrDebug(tlErr, "Saver class doesn't descend from TScrForm");
        ScrDebugTerminate();
        return;
    }
    const bool topmost = FDebugLevel == dlFullTopmost || FDebugLevel == dlRelease;
    if (topmost)
        SetWindowPos(Application->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW);

    const int cx = GetSystemMetrics(SM_CXSCREEN);
    const int cy = GetSystemMetrics(SM_CYSCREEN);
    TScrFormCreateSuggestions& s = FSuggestions;
    s.Valid = {};
    s.ParentWindow = nullptr;
    s.Mode = smSFull;
    if (FDebugLevel == dlCompact) {
        // A small bordered window leaves the developer the rest of the screen.
        s.BorderStyle = bsSingle;
        s.Left = cx / 10;
        s.Top = cy / 10;
        s.Width = cx / 4;
        s.Height = cy / 4;
        s.Position = poDefaultPosOnly;
    } else {
        s.BorderStyle = bsNone;
        s.Left = 0;
        s.Top = 0;
        s.Width = cx;
        s.Height = cy;
        s.Position = poDesigned;
    }
    s.Valid << fcsParent << fcsMode << fcsBorderStyle << fcsPlace << fcsSize << fcsPosition;
    if (topmost) {
        s.ExStyleAnd = kAllBits;
        s.ExStyleOr = WS_EX_TOPMOST;
        s.Valid << fcsExStyle;
    }

    FSuggestionsValid = true;
    TScrForm* saver = nullptr;
    CreateSaverWindow(formClass, saver);
    FSuggestionsValid = false;
    if (!saver) {
        ScrDebug(tlErr, "No saver form found. Did you include ScrSysDefs in the main project? " +
                            Quoted("FormFullScreen", FFormFullScreen));
        ScrDebugTerminate();
        return;
    }
    gScrSaver = saver;

    BOOL previous = FALSE;  // Wine does not hand it back; nothing here relies on it
    if (FDebugLevel == dlRelease) SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, 1, &previous, 0);
    saver->Show();
    // The saver window ends the run by asking for termination when it closes.
    while (!Application->Terminated()) {
        try {
            Application->HandleMessage();
        } catch (...) {
            Application->HandleException(this);
        }
    }
    if (FDebugLevel == dlRelease) SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, 0, &previous, 0);
}

void TScrControl::PerformConfig(HWND parent, bool active, int x, int y, bool centred)
{
    ScrDebug(tlMsg, std::string("Perform Config ") + (active ? "(active)" : "(regular)"));
    TScrFormClass* role = active ? FFormActiveConfig : FFormConfig;
    const TClass formClass = role->GetMetaClass();
    if (!formClass) {
        MessageBoxA(parent, "This screen saver has no settings to configure", "Screen saver", MB_OK);
        // The active configuration just goes back to the running saver.
        if (!active) ScrDebugTerminate();
        return;
    }
    if (!formClass->InheritsFrom(TScrDialog::StaticClass())) {
        ScrDebug(tlErr, "Config class doesn't descend from TScrDialog");
        ScrDebugTerminate();
        return;
    }

    TScrFormCreateSuggestions& s = FSuggestions;
    s.Valid = {};
    if (active) {
        // Over the running saver: keeps its own style and becomes a popup at the given point.
        s.Position = poDesigned;
        s.ParentWindow = parent;
        s.Mode = smCActive;
        s.Left = x;
        s.Top = y;
        s.StyleAnd = kAllBits;
        s.StyleOr = WS_POPUP;
        s.Valid << fcsPosition << fcsParent << fcsMode << fcsPlace << fcsStyle;
        if (centred) s.Valid << fcsCentre;
    } else if (parent) {
        const POINT centre = CentreOf(parent);
        s.Position = poDesigned;
        s.ParentWindow = parent;
        s.Mode = smCRegular;
        s.Left = centre.x;
        s.Top = centre.y;
        s.StyleAnd = kOverlappedStyleMask;
        s.StyleOr = 0;
        s.Valid << fcsPosition << fcsMode << fcsStyle << fcsParent << fcsPlace << fcsCentre;
    } else {
        s.Position = poDefaultPosOnly;
        s.Mode = smCRegular;
        s.StyleAnd = kOverlappedStyleMask;
        s.StyleOr = 0;
        s.Valid << fcsPosition << fcsMode << fcsStyle;
    }

    gScrConfig = nullptr;
    FSuggestionsValid = true;
    CreateSaverWindow(formClass, gScrConfig);
    if (gScrConfig) {
        // The suggestions stay in force while the dialog runs, so that windows it creates
        // meanwhile (its preview) see them unless they set their own.
        RunDialog(static_cast<TScrDialog*>(gScrConfig));
        FSuggestionsValid = false;
        gScrConfig->Free();
        gScrConfig = nullptr;
        if (!active) ScrDebugTerminate();
        return;
    }
    FSuggestionsValid = false;
    if (active)
        ScrDebug(tlErr, "No active config form found. Did you include ScrSysDefs in the main project? " +
                            Quoted("FormActiveConfig", role));
    else
        ScrDebug(tlErr, "No config form found. Did you include ScrSysDefs in the main project? " +
                            Quoted("FormConfig", role));
    ScrDebugTerminate();
}

void TScrControl::PerformChangePassword(HWND parent)
{
    ScrDebug(tlMsg, "Perform change password");
    const TClass formClass = FFormPwordChange->GetMetaClass();
    if (!formClass) {
        DefaultChangePasswordDialog(parent);
    } else if (!formClass->InheritsFrom(TScrDialog::StaticClass())) {
        ScrDebug(tlErr, "Change-password class doesn't descend from TScrDialog");
    } else {
        SuggestSubDialog(FSuggestions, parent, smPasswordChange, kOverlappedStyleMask, 0, UpperThirdOf(parent));
        FSuggestionsValid = true;
        TScrDialog* dialog = nullptr;
        CreateSaverWindow(formClass, dialog);
        FSuggestionsValid = false;
        if (dialog) {
            RunDialog(dialog);
            dialog->Free();
        } else {
            ScrDebug(tlErr, "No change-password form found. Did you include ScrSysDefs in the main project? " +
                                Quoted("FormPwordChange", FFormPwordChange));
        }
    }
    ScrDebugTerminate();
}

bool TScrControl::PerformVerifyPassword(HWND parent)
{
    ScrDebug(tlMsg, "Perform Verify Password");
    const TClass formClass = FFormPwordVerify->GetMetaClass();
    if (!formClass) return DefaultVerifyPasswordDialog(parent);
    if (!formClass->InheritsFrom(TScrDialog::StaticClass())) {
        // Not taken as accepted: the run ends instead.
        ScrDebug(tlErr, "VerifyPassword class doesn't descend from TScrDialog");
        ScrDebugTerminate();
        return false;
    }
    SuggestSubDialog(FSuggestions, parent, smPasswordVerify, kNotChildStyleMask, WS_POPUP, CentreOf(parent));
    FSuggestionsValid = true;
    TScrDialog* dialog = nullptr;
    CreateSaverWindow(formClass, dialog);
    FSuggestionsValid = false;
    if (!dialog) {
        ScrDebug(tlErr, "No such verify-password found. Did you include ScrSysDefs in the main project? " +
                            Quoted("FormPwordVerify", FFormPwordVerify));
        ScrDebugTerminate();
        return false;
    }
    const int result = RunDialog(dialog);
    dialog->Free();
    return result == mrOk;
}

void TScrControl::PerformAboutDialog(HWND parent)
{
    ScrDebug(tlMsg, "Perform About Dialog");
    const TClass formClass = FFormAbout->GetMetaClass();
    if (!formClass) {
        DefaultAboutDialog(parent);
        return;
    }
    if (!formClass->InheritsFrom(TScrDialog::StaticClass())) {
        ScrDebug(tlErr, "About class doesn't descend from TScrDialog");
        ScrDebugTerminate();
        return;
    }
    SuggestSubDialog(FSuggestions, parent, smAbout, kNotChildStyleMask, WS_POPUP, CentreOf(parent));
    FSuggestionsValid = true;
    TScrDialog* dialog = nullptr;
    CreateSaverWindow(formClass, dialog);
    FSuggestionsValid = false;
    if (!dialog) {
        ScrDebug(tlErr, "No such about-dialog found. Did you include ScrSysDefs in the main project? " +
                            Quoted("FormAbout", FFormAbout));
        ScrDebugTerminate();
        return;
    }
    // A sub-dialog: the dialog that opened it, and the run, go on.
    RunDialog(dialog);
    dialog->Free();
}

void TScrControl::ExecuteActiveConfig(TForm* form, int x, int y, bool centred)
{
    PerformConfig(form->Handle(), true, x, y, centred);
}

bool TScrControl::ExecuteVerifyPassword(TForm* form) { return PerformVerifyPassword(form->Handle()); }

void TScrControl::ExecuteAboutDialog(TForm* form) { PerformAboutDialog(form->Handle()); }

HWND TScrControl::CreatePreview(HWND host) { return PerformPreview(host, false); }
