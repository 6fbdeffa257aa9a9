#pragma once
// The saver control: the one non-visual component that drives a run. It names the window
// class of each role, holds the diagnostic settings and behaviour options the saver windows
// read, and while it creates a saver window it offers a record of creation suggestions that
// the window's base class applies. Also the process-wide globals the runtime shares.
#include <windows.h>

#include <cstdint>
#include <string>

#include "classlib/core/Component.h"
#include "classlib/core/Persistent.h"
#include "classlib/core/Set.h"
#include "classlib/core/TypeInfo.h"
#include "runtime/scrb4/ScrMode.h"
#include "runtime/scrb4/Trace.h"

class TForm;
class TScrDialog;
struct TMessage;
// The class library's form enumerations (classlib/controls/ControlTypes.h), declared here
// without their members so that this header needs no window code.
enum TFormBorderStyle : std::uint8_t;
enum TPosition : std::uint8_t;

// How the full-screen saver window is shown and whether the trace window may appear.
enum TScrDebugLevel : std::uint8_t {
    dlCompact = 0,      // a small bordered window instead of the whole screen
    dlFull = 1,         // full screen, not topmost
    dlFullTopmost = 2,  // full screen and topmost
    dlRelease = 3,      // full screen, topmost, the system told a saver runs; no trace window
};
template <>
struct TTypeInfoOf<TScrDebugLevel> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TScrDebugLevel>("TScrDebugLevel", {"dlCompact", "dlFull", "dlFullTopmost", "dlRelease"});
    }
};

template <>
struct TTypeInfoOf<TScrTraceLevel> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TScrTraceLevel>("TScrTraceLevel", {"tlAll", "tlMsg", "tlUsr", "tlErr", "tlNone"});
    }
};

enum TScrControlOption : std::uint8_t {
    scoHandleInput = 0,          // the full-screen saver reacts to buttons, movement and keys
    scoHandlePanelsAlso = 1,     // ... and so do the child windows created on it
    scoAboutMenuItem = 2,        // configuration dialogs get "&About..." on their system menu
    scoCheckActivePassword = 3,  // a required password is asked before active configuration opens
    scoActiveDragging = 4,       // the active-configuration dialog can be dragged by its body
};
template <>
struct TTypeInfoOf<TScrControlOption> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TScrControlOption>("TScrControlOption",
                                                  {"scoHandleInput", "scoHandlePanelsAlso", "scoAboutMenuItem",
                                                   "scoCheckActivePassword", "scoActiveDragging"});
    }
};
using TScrControlOptions = TSet<TScrControlOption>;
inline constexpr TScrControlOptions kScrAllControlOptions{scoHandleInput, scoHandlePanelsAlso, scoAboutMenuItem,
                                                          scoCheckActivePassword, scoActiveDragging};

// Which fields of the creation suggestions are given. Members 0 and 10 are never set.
enum TScrFormCreateSuggestionFlag : std::uint8_t {
    fcsReserved0 = 0,
    fcsBorderStyle = 1,
    fcsParent = 2,
    fcsPlace = 3,     // Left, Top
    fcsSize = 4,      // Width, Height
    fcsStyle = 5,     // StyleAnd, StyleOr
    fcsExStyle = 6,   // ExStyleAnd, ExStyleOr
    fcsPosition = 7,
    fcsMode = 8,
    fcsCentre = 9,    // Left, Top are the centre of the window, not its corner
    fcsReserved10 = 10,
};
using TScrFormCreateSuggestionFlags = TSet<TScrFormCreateSuggestionFlag>;

// What the next saver window the control creates is asked to look like.
struct TScrFormCreateSuggestions {
    TFormBorderStyle BorderStyle{};
    HWND ParentWindow = nullptr;
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint32_t StyleAnd = 0;
    std::uint32_t StyleOr = 0;
    std::uint32_t ExStyleAnd = 0;
    std::uint32_t ExStyleOr = 0;
    TPosition Position{};
    TScrMode Mode = smNone;
    TScrFormCreateSuggestionFlags Valid;
};

// Names the window class of one role by its registered class name.
class TScrFormClass : public TPersistent {
public:
    // `control` is the owning saver control; it is not kept.
    explicit TScrFormClass(TComponent* control);
    ~TScrFormClass() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    const std::string& GetFormClassName() const { return FFormClassName; }
    void SetFormClassName(const std::string& name);
    // The registered class of that name; null when the name is empty or unknown.
    TClass GetMetaClass() const;
    TForm* GetForm() const { return FRuntimeForm; }
    void SetRuntimeForm(TForm* form) { FRuntimeForm = form; }

    void Assign(TPersistent* source) override;

private:
    std::string FFormClassName;
    TForm* FRuntimeForm = nullptr;
};

class TScrControl : public TComponent {
public:
    explicit TScrControl(TComponent* owner);
    ~TScrControl() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void ControlWindowProc(TMessage& message);
    // The hidden window that receives the start message and the session's end.
    HWND ControlWindow() const { return FControlWindow; }

    TScrFormClass* FormFullScreen() const { return FFormFullScreen; }
    TScrFormClass* FormPreview() const { return FFormPreview; }
    TScrFormClass* FormConfig() const { return FFormConfig; }
    TScrFormClass* FormActiveConfig() const { return FFormActiveConfig; }
    TScrFormClass* FormPwordChange() const { return FFormPwordChange; }
    TScrFormClass* FormPwordVerify() const { return FFormPwordVerify; }
    TScrFormClass* FormAbout() const { return FFormAbout; }
    void SetFull(TScrFormClass* value);
    void SetPreview(TScrFormClass* value);
    void SetConfig(TScrFormClass* value);
    void SetActive(TScrFormClass* value);
    void SetPwordChange(TScrFormClass* value);
    void SetPwordVerify(TScrFormClass* value);
    void SetAbout(TScrFormClass* value);

    TScrControlOptions Options() const { return FOptions; }
    void SetOptions(TScrControlOptions value) { FOptions = value; }
    TScrDebugLevel DebugLevel() const { return FDebugLevel; }
    void SetDebugLevel(TScrDebugLevel value);
    TScrTraceLevel DebugLogLevel() const { return FDebugLogLevel; }
    void SetDebugLogLevel(TScrTraceLevel value);
    const std::string& DebugLog() const { return FDebugLog; }
    void SetDebugLog(const std::string& value);

    // Every setting value on the settings module (the owner) writes itself / reloads itself.
    void SaveValuesToRegistry();
    void ReloadValuesFromRegistry();
    // The system's screen-saver settings, possibly answered by a system value on the owner.
    unsigned GetPasswordDelay();   // seconds
    int GetMouseThreshold();       // pixels
    bool GetMute();
    bool GetActiveConfig();
    bool GetUsePassword();         // always the system's own setting

    // The record while a saver window is being created, else null.
    TScrFormCreateSuggestions* GetFormCreateSuggestions() { return FSuggestionsValid ? &FSuggestions : nullptr; }
    // Filling the record: the modes and the preview clear Valid, fill fields, set their
    // flags, mark the record valid around the creation and withdraw it afterwards.
    TScrFormCreateSuggestions& Suggestions() { return FSuggestions; }
    void SetSuggestionsValid(bool valid) { FSuggestionsValid = valid; }

    void Execute();
    void PerformFull();
    void PerformConfig(HWND parent, bool active, int x, int y, bool centred);
    void PerformChangePassword(HWND parent);
    bool PerformVerifyPassword(HWND parent);
    void PerformAboutDialog(HWND parent);
    // The preview inside `parent`: with `mainPreview` it runs the message loop until the run
    // ends and answers 0; otherwise it answers the created window at once.
    HWND PerformPreview(HWND parent, bool mainPreview);
    void ExecuteActiveConfig(TForm* form, int x, int y, bool centred);
    bool ExecuteVerifyPassword(TForm* form);
    void ExecuteAboutDialog(TForm* form);
    HWND CreatePreview(HWND host);

private:
    TScrFormClass* FFormFullScreen = nullptr;
    TScrFormClass* FFormPreview = nullptr;
    TScrFormClass* FFormConfig = nullptr;
    TScrFormClass* FFormActiveConfig = nullptr;
    TScrFormClass* FFormPwordChange = nullptr;
    TScrFormClass* FFormPwordVerify = nullptr;
    TScrFormClass* FFormAbout = nullptr;
    TScrControlOptions FOptions = kScrAllControlOptions;
    TScrDebugLevel FDebugLevel = dlFull;
    TScrTraceLevel FDebugLogLevel = tlErr;
    std::string FDebugLog = kScrDebuggerTarget;
    HWND FControlWindow = nullptr;
    TScrFormCreateSuggestions FSuggestions;
    bool FSuggestionsValid = false;

    void ApplyDebugSettings();
    // The control window and the seven roles: freed by the destructor, or by a constructor
    // that fails half-way.
    void ReleaseParts();
    // Application->CreateForm; a form that raises while it is built is reported in the
    // application's exception box and leaves `reference` null.
    template <class T>
    void CreateSaverWindow(TClass formClass, T*& reference);
    // ShowModalEx; an exception is reported and the dialog counts as cancelled.
    int RunDialog(TScrDialog* dialog);
};

// Process-wide state of the runtime; all start null, zero or smNone.
extern TScrMode gScrMode;         // the mode from the command line
extern HWND gScrHWnd;             // the window from the command line
extern TForm* gScrConfig;         // the configuration dialog while it is open
extern TScrControl* gScrControl;  // the one saver control
extern TForm* gScrSaver;          // the full-screen saver or main preview window, once created
