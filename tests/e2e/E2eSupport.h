#pragma once
// Running the test saver as the system would and watching it from outside: its trace in the
// debugger output, its windows, its end; and the user's side of it: the pointer, the keys and
// a window of another program that the saver takes as its parent.
#include <windows.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/DebugOutput.h"
#include "tests/support/Processes.h"

namespace e2e {

using testsupport::DebugOutputCapture;

std::string SaverPath();

// The settings module of one run: the stored description of the test saver's module with
// these properties of its saver control (`DebugLevel = dlCompact`), after the defaults:
// every role but preview, verification and about named, the release level, progress traced.
std::string Settings(const std::vector<std::string>& controlProperties = {});
// The same, with exactly these properties of the control and nothing by default.
std::string BareSettings(const std::vector<std::string>& controlProperties);

// Variables added to the environment of the saver's process.
using Environment = std::vector<std::pair<std::string, std::string>>;

// One run of the test saver with the given switches and settings module.
class SaverRun {
public:
    SaverRun(DebugOutputCapture& capture, const std::string& arguments, const std::string& settings = Settings(),
             const Environment& environment = {});
    SaverRun(const SaverRun&) = delete;
    SaverRun& operator=(const SaverRun&) = delete;

    DWORD Id() const { return FProcess.Id(); }
    const std::string& CommandLine() const { return FCommandLine; }
    // The lines the saver wrote to the debugger output so far.
    std::vector<std::string> Trace() const;
    // Waits for a line with exactly this text.
    bool WaitForTrace(const std::string& line) const;
    // Waits until this many lines with exactly this text have come.
    bool WaitForTraceTimes(const std::string& line, int times) const;
    // Waits for a line that begins with this text; returns it (empty when none came).
    std::string WaitForTraceStarting(const std::string& prefix) const;
    // The saver's visible top-level window of this class, waiting for it a while.
    HWND WaitForWindow(const std::string& className) const;
    // The saver's top-level windows, visible or not.
    std::vector<HWND> Windows() const;
    // The message box the saver shows, waiting for it a while.
    HWND WaitForMessageBox() const;
    DWORD WaitForExit(DWORD milliseconds = 30000) const { return FProcess.WaitForExit(milliseconds); }
    bool Running() const { return FProcess.Running(); }

private:
    DebugOutputCapture& FCapture;
    std::string FCommandLine;
    testsupport::HelperProcess FProcess;
};

// The text of a message box and of its caption.
struct MessageBoxTexts {
    std::string caption, text;
};
MessageBoxTexts ReadMessageBox(HWND box);
// Presses a button of a dialog (IDOK, IDCANCEL) as a click would.
void PressButton(HWND dialog, int id);

// A top-level window of another program for the saver to take as its parent, with a thread
// of its own that handles its messages (the saver disables and activates it).
class ForeignWindow {
public:
    explicit ForeignWindow(RECT place);
    ~ForeignWindow();
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;
    HWND Handle() const { return FWindow; }
    std::string Number() const;
    // The window's thread stops handling messages, as a busy program's does, for
    // `milliseconds` and then destroys the window (and so every child window in it).
    void BusyThenDestroy(DWORD milliseconds);

private:
    std::thread FThread;
    HWND FWindow = nullptr;
    DWORD FThreadId = 0;
};

// The user's hand: the pointer moved in small steps (so that windows see it move), buttons
// and keys pressed.
void MovePointerTo(int x, int y);
void ClickLeft();
void ClickRight();
void PressKey(WORD virtualKey);

RECT WindowRect(HWND window);
LONG Style(HWND window);
LONG ExStyle(HWND window);

// Registry values of the system screen-saver settings the tests change, put back at the end.
class ScreenSaverSetting {
public:
    ScreenSaverSetting(const char* name, DWORD value);
    ~ScreenSaverSetting();
    ScreenSaverSetting(const ScreenSaverSetting&) = delete;
    ScreenSaverSetting& operator=(const ScreenSaverSetting&) = delete;

private:
    std::string FName;
    bool FHad = false;
    DWORD FOld = 0;
};

// A value of the desktop settings ("Control Panel\\Desktop"), removed at the end.
class DesktopSetting {
public:
    DesktopSetting(const char* name, DWORD value);
    ~DesktopSetting();
    DesktopSetting(const DesktopSetting&) = delete;
    DesktopSetting& operator=(const DesktopSetting&) = delete;

private:
    std::string FName;
    HKEY FKey = nullptr;
};

// The saver as the older platform family runs it, where the saver itself asks for the
// screen-saver password (Wine reports that family to a program it is told to).
class Windows98 {
public:
    Windows98();
    ~Windows98();
    Windows98(const Windows98&) = delete;
    Windows98& operator=(const Windows98&) = delete;

private:
    HKEY FKey = nullptr;
};

// The stand-in for the system's password provider, in the system directory while it lives.
// It answers in the saver's process as that process's environment tells it.
class PasswordProvider {
public:
    PasswordProvider();
    ~PasswordProvider();
    PasswordProvider(const PasswordProvider&) = delete;
    PasswordProvider& operator=(const PasswordProvider&) = delete;
    bool Installed() const { return FInstalled; }
    // The saver's environment for the stand-in to accept or refuse every password.
    static Environment Answering(bool accept);

private:
    std::string FTarget;
    bool FInstalled = false;
};

}  // namespace e2e
