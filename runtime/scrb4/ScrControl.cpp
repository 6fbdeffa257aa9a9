#include "runtime/scrb4/ScrControl.h"

#include "classlib/controls/AllocateHWnd.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/Form.h"
#include "classlib/core/ClassBuilder.h"
#include "classlib/core/ClassRegistry.h"
#include "runtime/scrb4/ApplicationSeams.h"
#include "runtime/scrb4/CommandLine.h"
#include "runtime/scrb4/Hooks.h"
#include "runtime/scrb4/SysSettings.h"
#include "runtime/scrb4/TraceForm.h"
#include "runtime/scrb4/TraceWindow.h"
#include "runtime/scrb4/StartUp.h"

TScrMode gScrMode = smNone;
HWND gScrHWnd = nullptr;
TForm* gScrConfig = nullptr;
TScrControl* gScrControl = nullptr;
TForm* gScrSaver = nullptr;

namespace {

// The control posts this to itself so that a mode starts only once the message loop runs,
// when the settings module, its values and the about box are all complete.
constexpr UINT kStartMessage = WM_APP;

void TerminateApplication() { Application->Terminate(); }

int ApplicationMessageBox(const char* text, const char* caption, unsigned flags)
{
    return Application->MessageBox(text, caption, flags);
}

// From now on the trace and the command line end the run and show their boxes through the
// application object, and the trace may show its window; a seam someone else installed
// first (a test) stays.
void InstallApplicationSeams()
{
    if (!ScrTerminateProc) ScrTerminateProc = TerminateApplication;
    if (!ScrMessageBoxProc) ScrMessageBoxProc = ApplicationMessageBox;
    if (!ScrTraceWindowFactory) ScrTraceWindowFactory = CreateScrTraceWindow;
}

}  // namespace

// ------------------------------------------------------------------------- TScrFormClass

TClass TScrFormClass::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrFormClass, TPersistent>("TScrFormClass")
            .Property("FormClassName", &TScrFormClass::GetFormClassName, &TScrFormClass::SetFormClassName)
            .Build();
    return meta;
}

TScrFormClass::TScrFormClass(TComponent* /*control*/) { WatchForFormRenames(this, true); }

TScrFormClass::~TScrFormClass() { WatchForFormRenames(this, false); }

void TScrFormClass::SetFormClassName(const std::string& name)
{
    if (name == FFormClassName) return;
    FFormClassName = name;
    WatchForFormRenames(this, true);
}

TClass TScrFormClass::GetMetaClass() const
{
    if (FFormClassName.empty()) return nullptr;
    return GetClass(FFormClassName);
}

void TScrFormClass::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TScrFormClass*>(source)) {
        SetFormClassName(other->GetFormClassName());
        return;
    }
    TPersistent::Assign(source);
}

// --------------------------------------------------------------------------- TScrControl

TClass TScrControl::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrControl, TComponent>("TScrControl")
            .Property("FormConfig", &TScrControl::FormConfig, &TScrControl::SetConfig)
            .Property("FormFullScreen", &TScrControl::FormFullScreen, &TScrControl::SetFull)
            .Property("FormPreview", &TScrControl::FormPreview, &TScrControl::SetPreview)
            .Property("FormActiveConfig", &TScrControl::FormActiveConfig, &TScrControl::SetActive)
            .Property("FormPwordChange", &TScrControl::FormPwordChange, &TScrControl::SetPwordChange)
            .Property("FormPwordVerify", &TScrControl::FormPwordVerify, &TScrControl::SetPwordVerify)
            .Property("FormAbout", &TScrControl::FormAbout, &TScrControl::SetAbout)
            .Property("DebugLevel", &TScrControl::DebugLevel, &TScrControl::SetDebugLevel)
            .Default(dlFull)
            .Property("DebugLogLevel", &TScrControl::DebugLogLevel, &TScrControl::SetDebugLogLevel)
            .Default(tlErr)
            .Property("DebugLog", &TScrControl::DebugLog, &TScrControl::SetDebugLog)
            .Default(kScrDebuggerTarget)
            .Property("Options", &TScrControl::Options, &TScrControl::SetOptions)
            .Default(kScrAllControlOptions)
            .Build();
    return meta;
}

namespace {
// Known by name from program start, so that a settings module's description can create it.
const bool gScrControlRegistered = (RegisterClasses({TScrControl::StaticClass()}), true);
}

TScrControl::TScrControl(TComponent* owner) : TComponent(owner)
{
    FOptions = kScrAllControlOptions;
    FSuggestions.Valid = {};
    FDebugLevel = dlFull;
    FDebugLog = kScrDebuggerTarget;
    FDebugLogLevel = tlErr;
    FSuggestionsValid = false;

    FFormFullScreen = new TScrFormClass(this);
    FFormPreview = new TScrFormClass(this);
    FFormConfig = new TScrFormClass(this);
    FFormActiveConfig = new TScrFormClass(this);
    FFormPwordChange = new TScrFormClass(this);
    FFormPwordVerify = new TScrFormClass(this);
    FFormAbout = new TScrFormClass(this);

    FControlWindow = AllocateHWnd([this](TMessage& message) { ControlWindowProc(message); });

    if (owner && owner->IsDesigning()) return;
    if (!gScrControlStartsRun) {
        gScrControl = this;
        return;
    }

    InstallApplicationSeams();
    if (gScrControl) {
        // The first control runs the mode; a second one must not start another (a second
        // saver window, a second dialog), so it only ends the run.
        ScrDebug(tlErr, "You can only have one ScrControl object!");
        ScrDebugTerminate();
        return;
    }
    gScrControl = this;
    try {
        Application->SetShowMainForm(false);
        StopAppWindowFromAppearingOnTaskbar();
        // The settings module is a data module, so there is no main form yet; the message loop
        // runs only while one exists. This one is never shown.
        if (!Application->MainForm()) {
            TForm* placeholder = nullptr;
            Application->CreateForm(TForm::StaticClass(), placeholder);
            placeholder->SetVisible(false);
        }
    } catch (...) {
        // Nobody may reach a control that was never completed, nor its window call into it.
        gScrControl = nullptr;
        ReleaseParts();
        throw;
    }

    void* window = nullptr;
    ParseCommandLine(&gScrMode, &window);
    gScrHWnd = static_cast<HWND>(window);
    if (gScrMode == smNone) ScrDebugTerminate();
    // Posted even when the run is already ending, so that Execute reports the command line.
    PostMessageA(FControlWindow, kStartMessage, 0, 0);
}

TScrControl::~TScrControl() { ReleaseParts(); }

void TScrControl::ReleaseParts()
{
    if (FControlWindow) DeallocateHWnd(FControlWindow);
    FControlWindow = nullptr;
    for (TScrFormClass** role : {&FFormFullScreen, &FFormPreview, &FFormConfig, &FFormActiveConfig,
                                 &FFormPwordChange, &FFormPwordVerify, &FFormAbout}) {
        if (*role) (*role)->Free();
        *role = nullptr;
    }
}

void TScrControl::ControlWindowProc(TMessage& message)
{
    message.Result = 0;
    switch (message.Msg) {
    case kStartMessage: Execute(); break;
    // A screen saver never holds up log-off or shutdown; when the session really ends, the
    // run ends in order.
    case WM_QUERYENDSESSION: message.Result = 1; break;
    case WM_ENDSESSION:
        if (message.WParam) ScrDebugTerminate();
        break;
    }
}

void TScrControl::SetFull(TScrFormClass* value) { FFormFullScreen->Assign(value); }
void TScrControl::SetPreview(TScrFormClass* value) { FFormPreview->Assign(value); }
void TScrControl::SetConfig(TScrFormClass* value) { FFormConfig->Assign(value); }
void TScrControl::SetActive(TScrFormClass* value) { FFormActiveConfig->Assign(value); }
void TScrControl::SetPwordChange(TScrFormClass* value) { FFormPwordChange->Assign(value); }
void TScrControl::SetPwordVerify(TScrFormClass* value) { FFormPwordVerify->Assign(value); }
void TScrControl::SetAbout(TScrFormClass* value) { FFormAbout->Assign(value); }

// Each diagnostic setting takes effect the moment the stored form sets it, so that the
// trace of the rest of the start-up already follows it.
void TScrControl::ApplyDebugSettings()
{
    if (IsDesigning()) return;
    ScrDebugSettings(FDebugLogLevel, FDebugLevel != dlRelease, FDebugLog, gScrMode);
}

void TScrControl::SetDebugLevel(TScrDebugLevel value)
{
    FDebugLevel = value;
    ApplyDebugSettings();
}

void TScrControl::SetDebugLogLevel(TScrTraceLevel value)
{
    FDebugLogLevel = value;
    ApplyDebugSettings();
}

void TScrControl::SetDebugLog(const std::string& value)
{
    FDebugLog = value;
    ApplyDebugSettings();
}

void TScrControl::SaveValuesToRegistry() { ::SaveValuesToRegistry(Owner()); }
void TScrControl::ReloadValuesFromRegistry() { ::LoadValuesFromRegistry(Owner()); }

unsigned TScrControl::GetPasswordDelay() { return static_cast<unsigned>(GetSysValue(svPasswordDelay, Owner())); }
int TScrControl::GetMouseThreshold() { return GetSysValue(svMouseThreshold, Owner()); }
bool TScrControl::GetMute() { return GetSysValue(svMute, Owner()) > 0; }
bool TScrControl::GetActiveConfig() { return GetSysValue(svActiveConfig, Owner()) > 0; }
// The system's own setting: no value on the settings module may stand in for it.
bool TScrControl::GetUsePassword() { return GetSysValue(svUsePassword, nullptr) > 0; }
