#pragma once
// The saver windows' tests with real windows share: a saver control with the system settings
// the test chooses, windows created the way the control creates them, and test descendants
// of the window classes.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ScrWindowsTestSupport.h"
#include "classlib/controls/Application.h"
#include "runtime/scrb4/Hooks.h"
#include "runtime/scrb4/ScrControl.h"
#include "runtime/scrb4/ScrDialog.h"
#include "runtime/scrb4/ScrForm.h"
#include "runtime/scrb4/ScrWindowRules.h"

namespace scrwintest {

// The system's screen-saver settings as the test sets them, answered through the values hook.
struct SysValues {
    int passwordDelay = 0;
    int mouseThreshold = 10;
    int mute = 0;
    int activeConfig = 1;
    int usePassword = 0;
};

// A saver control that is gScrControl while it lives, on a settings module of its own.
class TestControl {
public:
    TestControl();
    ~TestControl();
    TestControl(const TestControl&) = delete;
    TestControl& operator=(const TestControl&) = delete;

    TScrControl* operator->() const { return FControl; }
    TScrControl* Get() const { return FControl; }
    TComponent* Module() const { return FModule; }
    SysValues values;
    // How often the settings hooks were asked to save or reload the control's module.
    int saves = 0;
    int reloads = 0;

private:
    scrb4test::Replace<TScrControl*> FGlobal;
    scrb4test::Replace<TScrMode> FMode;
    scrb4test::Replace<HWND> FHWnd;
    scrb4test::Replace<TForm*> FSaver;
    scrb4test::Replace<TGetSysValueProc> FSysHook;
    scrb4test::Replace<TValuesRegistryProc> FSaveHook;
    scrb4test::Replace<TValuesRegistryProc> FLoadHook;
    TComponent* FModule = nullptr;
    TScrControl* FControl = nullptr;
};

// Suggestions for a window of this mode and nothing else.
TScrFormCreateSuggestions SuggestMode(TScrMode mode);
// The full-screen suggestions of the modes at levels other than compact.
TScrFormCreateSuggestions SuggestFullScreen();

// Creates a window of `cls` as the control does: the suggestions in force around CreateForm.
template <class T>
T* CreateWithSuggestions(TClass cls, const TScrFormCreateSuggestions& suggestions)
{
    gScrControl->Suggestions() = suggestions;
    gScrControl->SetSuggestionsValid(true);
    T* form = nullptr;
    try {
        Application->CreateForm(cls, form);
    } catch (...) {
        gScrControl->SetSuggestionsValid(false);
        throw;
    }
    gScrControl->SetSuggestionsValid(false);
    return form;
}

// Handles the messages waiting now, a few rounds, so that posted follow-ups arrive too.
void Pump();
// Handles messages until `done` answers true or a few seconds pass; answers `done()`.
bool PumpUntil(const std::function<bool()>& done);
// Whether the private message of the form waits in the queue (it stays there).
bool PrivateMessageWaiting(TScrForm* form, WPARAM* action = nullptr);
// Removes the private messages of the form from the queue; answers how many there were.
int DropPrivateMessages(TScrForm* form);

// A full-screen saver form for tests, made without a stored design.
class TTestSaverForm : public TScrForm {
public:
    explicit TTestSaverForm(TComponent* owner) : TScrForm(owner, 0) {}
    ~TTestSaverForm() override;
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void GenScrAction(TMessage& message) override;
    bool HandleChildMessageQuery(TWinControl* control, HWND window, TMessage& message) override;
    void Dispatch(TMessage& message) override;

    // Each message GenScrAction was called for.
    std::vector<UINT> generated;
    // Answer of HandleChildMessageQuery.
    bool handleChildren = true;
    // Runs for messages of WM_USER and above that reach Dispatch.
    std::function<void(TMessage&)> onUserMessage;
    // Set when the form is destroyed.
    static inline bool* destroyedFlag = nullptr;
};

// What the last TTestDialog saw when it was shown.
struct DialogSeen {
    TScrMode mode = smNone;
    RECT bounds{};
    DWORD style = 0;
    HWND parentWindow = nullptr;
    bool parentEnabled = true;
    int shown = 0;
};

// A dialog for tests, made without a stored design. Once shown it ends itself with
// `autoResult` (unless that is mrNone); WM_COMMAND with id 1, and the Enter key through
// CM_DIALOGKEY, set ModalResult to mrOk as a default OK button would.
class TTestDialog : public TScrDialog {
public:
    explicit TTestDialog(TComponent* owner) : TScrDialog(owner, 0) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
    void Dispatch(TMessage& message) override;

    static inline TModalResult autoResult = mrOk;
    static inline DialogSeen seen;
    static inline std::function<void(TTestDialog*)> whileShown;
    // Runs for messages of WM_USER and above that reach Dispatch.
    std::function<void(TMessage&)> onUserMessage;

protected:
    void DoShow() override;
};

}  // namespace scrwintest
