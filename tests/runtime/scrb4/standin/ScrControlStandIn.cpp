// A stand-in of the saver control for the saver windows' tests, linked only while the
// control's own sources are not in the tree. It keeps the control's fields and answers
// what the windows ask of it; the modes create a window of the role's class with the
// suggestions the windows read, or fall back to the default dialogs. Nothing runs by itself:
// no command line is read and no start message is posted.
#include "classlib/controls/Application.h"
#include "classlib/controls/Form.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"
#include "runtime/scrb4/DefaultAbout.h"
#include "runtime/scrb4/Hooks.h"
#include "runtime/scrb4/Passwords.h"
#include "runtime/scrb4/ScrControl.h"
#include "runtime/scrb4/ScrDialog.h"
#include "runtime/scrb4/SysSettings.h"

// Shared by the whole process and empty at the start. Of these five, the code here sets only
// gScrControl, in the control's constructor.
TScrMode gScrMode = smNone;
HWND gScrHWnd = nullptr;
TForm* gScrConfig = nullptr;
TScrControl* gScrControl = nullptr;
TForm* gScrSaver = nullptr;

// The description is built at the first call and the same one is returned afterwards. Reading or
// setting the property goes through the getter and setter.
TClass TScrFormClass::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrFormClass, TPersistent>("TScrFormClass")
                                   .Property("FormClassName", &TScrFormClass::GetFormClassName,
                                             &TScrFormClass::SetFormClassName)
                                   .Build();
    return meta;
}

TScrFormClass::TScrFormClass(TComponent*) {}
TScrFormClass::~TScrFormClass() = default;

void TScrFormClass::SetFormClassName(const std::string& name) { FFormClassName = name; }

// An empty name gives no class, which the Perform methods take as the sign that no form was chosen
// for the role.
TClass TScrFormClass::GetMetaClass() const { return FFormClassName.empty() ? nullptr : GetClass(FFormClassName); }

// Copies just the class name. Any other kind of source, and also null, fails the cast and is left
// to TPersistent.
void TScrFormClass::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TScrFormClass*>(source))
        SetFormClassName(other->GetFormClassName());
    else
        TPersistent::Assign(source);
}

TClass TScrControl::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrControl, TComponent>("TScrControl").Build();
    return meta;
}

TScrControl::TScrControl(TComponent* owner) : TComponent(owner)
{
    // The loop runs over the addresses of the fields, so each pass stores a new object in the
    // field itself and no role is null afterwards.
    for (TScrFormClass** role : {&FFormFullScreen, &FFormPreview, &FFormConfig, &FFormActiveConfig, &FFormPwordChange,
                                 &FFormPwordVerify, &FFormAbout})
        *role = new TScrFormClass(this);
    // RunDialog finds the control through this pointer, so a control must have been constructed
    // before a dialog of a role's class is run. A later control takes the place of an earlier one.
    gScrControl = this;
}

TScrControl::~TScrControl()
{
    for (TScrFormClass* role : {FFormFullScreen, FFormPreview, FFormConfig, FFormActiveConfig, FFormPwordChange,
                                FFormPwordVerify, FFormAbout})
        role->Free();
}

void TScrControl::ControlWindowProc(TMessage&) {}
// This setter and those after it copy the name into the control's own object. The pointer is not
// taken over, so the caller keeps its object.
void TScrControl::SetFull(TScrFormClass* value) { FFormFullScreen->Assign(value); }
void TScrControl::SetPreview(TScrFormClass* value) { FFormPreview->Assign(value); }
void TScrControl::SetConfig(TScrFormClass* value) { FFormConfig->Assign(value); }
void TScrControl::SetActive(TScrFormClass* value) { FFormActiveConfig->Assign(value); }
void TScrControl::SetPwordChange(TScrFormClass* value) { FFormPwordChange->Assign(value); }
void TScrControl::SetPwordVerify(TScrFormClass* value) { FFormPwordVerify->Assign(value); }
void TScrControl::SetAbout(TScrFormClass* value) { FFormAbout->Assign(value); }
void TScrControl::SetDebugLevel(TScrDebugLevel value) { FDebugLevel = value; }
void TScrControl::SetDebugLogLevel(TScrTraceLevel value) { FDebugLogLevel = value; }
void TScrControl::SetDebugLog(const std::string& value) { FDebugLog = value; }

// The leading :: is needed because the member of the same name hides the free function.
void TScrControl::SaveValuesToRegistry() { ::SaveValuesToRegistry(Owner()); }
void TScrControl::ReloadValuesFromRegistry() { ::LoadValuesFromRegistry(Owner()); }
unsigned TScrControl::GetPasswordDelay() { return static_cast<unsigned>(GetSysValue(svPasswordDelay, Owner())); }
int TScrControl::GetMouseThreshold() { return GetSysValue(svMouseThreshold, Owner()); }
// Comparing with 0 rather than testing for non-zero makes negative answers count as off, here and
// in the next two: a stored 0xFFFFFFFF is read as -1 and gives false.
bool TScrControl::GetMute() { return GetSysValue(svMute, Owner()) > 0; }
bool TScrControl::GetActiveConfig() { return GetSysValue(svActiveConfig, Owner()) > 0; }
// Asks without an owner, unlike its neighbours, so a hook sees null here.
bool TScrControl::GetUsePassword() { return GetSysValue(svUsePassword, nullptr) > 0; }

void TScrControl::Execute() {}
void TScrControl::PerformFull() {}
void TScrControl::PerformChangePassword(HWND parent) { DefaultChangePasswordDialog(parent); }
HWND TScrControl::PerformPreview(HWND, bool) { return nullptr; }
HWND TScrControl::CreatePreview(HWND host) { return PerformPreview(host, false); }

namespace {

// A dialog of the role's class placed at the centre of `parent`, run and destroyed.
TModalResult RunDialog(TClass cls, HWND parent, TScrMode mode, DWORD styleAnd, DWORD styleOr, bool placed, int x,
                       int y, bool centred)
{
    // A reference into the control, not a copy: the new form finds its suggestions there, so they
    // must be complete before CreateForm.
    TScrFormCreateSuggestions& s = gScrControl->Suggestions();
    // Clears whatever the previous dialog was given.
    s = TScrFormCreateSuggestions{};
    s.Position = poDesigned;
    s.ParentWindow = parent;
    s.Mode = mode;
    s.StyleAnd = styleAnd;
    s.StyleOr = styleOr;
    s.Left = x;
    s.Top = y;
    // Tells which fields count. Left and Top are always filled in, but apply only when fcsPlace is
    // added below.
    s.Valid = {fcsPosition, fcsParent, fcsMode, fcsStyle};
    if (placed) s.Valid << fcsPlace;
    if (centred) s.Valid << fcsCentre;
    gScrControl->SetSuggestionsValid(true);
    TScrDialog* dialog = nullptr;
    try {
        Application->CreateForm(cls, dialog);
    } catch (...) {
        // A form that fails to construct must not leave its suggestions marked valid for the next
        // form; the error itself goes on to the caller.
        gScrControl->SetSuggestionsValid(false);
        throw;
    }
    // Stays mrNone when no dialog came out of CreateForm, which a password check then treats as a
    // refusal.
    TModalResult result = mrNone;
    if (dialog) {
        result = dialog->ShowModalEx();
        dialog->Free();
    }
    gScrControl->SetSuggestionsValid(false);
    return result;
}

// Gives the middle of the window in screen coordinates, or 0,0 without a parent; the callers then
// pass false for placing and centring, so that point is not used.
POINT CentreOf(HWND parent)
{
    RECT r{};
    if (!parent) return POINT{0, 0};
    GetWindowRect(parent, &r);
    // The vertical halves are rounded separately: 301 and 101 give 150 + 50 = 200.
    return POINT{(r.left + r.right) / 2, r.bottom / 2 + r.top / 2};
}

}  // namespace

void TScrControl::PerformConfig(HWND parent, bool active, int x, int y, bool centred)
{
    TClass cls = (active ? FFormActiveConfig : FFormConfig)->GetMetaClass();
    // Settings have no default dialog to fall back on, so nothing happens without a class.
    if (!cls) return;
    // The active form keeps all style bits and adds WS_POPUP. The regular one gets a mask without
    // the two top bits, WS_POPUP and WS_CHILD, and adds nothing.
    RunDialog(cls, parent, active ? smCActive : smCRegular, active ? 0xFFFFFFFF : 0x3FFFFFFF,
              active ? WS_POPUP : 0, true, x, y, centred);
}

bool TScrControl::PerformVerifyPassword(HWND parent)
{
    TClass cls = FFormPwordVerify->GetMetaClass();
    if (!cls) return DefaultVerifyPasswordDialog(parent);
    const POINT centre = CentreOf(parent);
    // Only mrOk accepts the password; any other way of closing the dialog refuses it. The mask
    // 0xBFFFFFFF leaves out WS_CHILD, and WS_POPUP is added.
    return RunDialog(cls, parent, smPasswordVerify, 0xBFFFFFFF, WS_POPUP, parent != nullptr, centre.x, centre.y,
                     parent != nullptr) == mrOk;
}

void TScrControl::PerformAboutDialog(HWND parent)
{
    TClass cls = FFormAbout->GetMetaClass();
    if (!cls) return DefaultAboutDialog(parent);
    const POINT centre = CentreOf(parent);
    RunDialog(cls, parent, smAbout, 0xBFFFFFFF, WS_POPUP, parent != nullptr, centre.x, centre.y, parent != nullptr);
}

void TScrControl::ExecuteActiveConfig(TForm* form, int x, int y, bool centred)
{
    // The form's window becomes the dialog's parent, so the form must exist; the same holds for
    // the two methods below.
    PerformConfig(form->Handle(), true, x, y, centred);
}

bool TScrControl::ExecuteVerifyPassword(TForm* form) { return PerformVerifyPassword(form->Handle()); }

void TScrControl::ExecuteAboutDialog(TForm* form) { PerformAboutDialog(form->Handle()); }
