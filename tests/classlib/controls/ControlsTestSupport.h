#pragma once
// What the control tests share: a message log in the style of Wine's message-sequence tests,
// a control that records what it receives, a minimal push button on the system's BUTTON
// (the standard controls are not part of this layer), waiting for messages, and counting
// the thread's live windows, and what reaches the application's exception handling.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "classlib/controls/Application.h"
#include "classlib/controls/ControlTypes.h"
#include "classlib/controls/CustomControl.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/GraphicControl.h"

// One entry of a message sequence: which control received which message.
struct TLogEntry {
    std::string Control;
    UINT Msg;
    friend bool operator==(const TLogEntry&, const TLogEntry&) = default;
};
std::ostream& operator<<(std::ostream& out, const TLogEntry& entry);

class TMessageLog {
public:
    void Add(const std::string& control, UINT msg) { FEntries.push_back({control, msg}); }
    void Clear() { FEntries.clear(); }
    // The entries whose message is one of `messages`, in order.
    std::vector<TLogEntry> Only(std::initializer_list<UINT> messages) const;
    const std::vector<TLogEntry>& Entries() const { return FEntries; }

private:
    std::vector<TLogEntry> FEntries;
};

// Where TRecorder and TRecordingForm write (null: nowhere).
extern TMessageLog* gLog;

// A windowed control (with its own window class) that logs every message its WndProc gets.
class TRecorder : public TCustomControl {
public:
    explicit TRecorder(TComponent* owner);
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
    void WndProc(TMessage& message) override;

    COLORREF PaintColor = RGB(0, 0, 255);

protected:
    void Paint() override;
};

// A graphic control filled with one colour.
class TBlock : public TGraphicControl {
public:
    explicit TBlock(TComponent* owner) : TGraphicControl(owner) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
    int Paints = 0;

protected:
    void Paint() override;
};

// A push button: the system BUTTON subclassed, clicked through the reflected BN_CLICKED, the
// default and cancel button through CM_DIALOGKEY, its accelerator through CM_DIALOGCHAR.
class TTestButton : public TWinControl {
public:
    explicit TTestButton(TComponent* owner);
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    bool Default = false;
    bool Cancel = false;
    TModalResult ModalResult = mrNone;

    void Click() override;
    void Dispatch(TMessage& message) override;
    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
};

// A form that logs its messages under its name.
class TRecordingForm : public TForm {
public:
    explicit TRecordingForm(TComponent* owner) : TForm(owner) {}
    TRecordingForm(TComponent* owner, int dummy) : TForm(owner, dummy) {}
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
    void WndProc(TMessage& message) override;
};

// Handles the messages that are waiting (and those they cause).
void PumpMessages();
// Handles messages until `done` is true or about `limitMs` have passed; answers `done()`.
bool PumpUntil(const std::function<bool()>& done, int limitMs = 5000);
// Top-level windows of this thread and all their descendants.
int CountThreadWindows();
// A plain form made with CreateNew, owned by the application, shown at a fixed place.
TForm* NewShownForm(int width = 200, int height = 150);
// The colour of a client pixel of a window as it is on the screen.
COLORREF WindowPixel(HWND window, int x, int y);
// Makes `form` the active, focused window (without a window manager nobody else does).
void Activate(TCustomForm* form);

// Records the messages of what reaches the application's exception handling while it lives
// (the test program would otherwise fail the test).
class TReportedFailures : public TObject {
public:
    TReportedFailures() : FSaved(Application->OnException)
    {
        Application->OnException = TExceptionEvent(this, &TReportedFailures::Report);
    }
    ~TReportedFailures() override { Application->OnException = FSaved; }

    std::vector<std::string> Messages;

private:
    void Report(TObject*, const std::exception& e) { Messages.push_back(e.what()); }
    TExceptionEvent FSaved;
};
