#pragma once
// A saver control made for a test inside the test program: no run is started, the trace
// goes to a file of the test's own, requests to end the run are counted instead of
// carried out, and the runtime's globals are put back at the end.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scrb4TestSupport.h"
#include "classlib/controls/Application.h"
#include "runtime/scrb4/ApplicationSeams.h"
#include "runtime/scrb4/ScrControl.h"
#include "runtime/scrb4/StartUp.h"

namespace scrb4test {

class ControlTest : public testing::Test {
protected:
    ControlTest();
    ~ControlTest() override;

    // The trace lines written since the test began.
    std::vector<std::string> TraceLines() const;
    // How often the run was asked to end.
    int Terminations() const;

    ScratchFolder FFolder;
    Replace<bool> FNoRun{gScrControlStartsRun, false};
    Replace<TScrControl*> FControlGlobal{gScrControl, nullptr};
    Replace<TScrMode> FModeGlobal{gScrMode, smNone};
    Replace<HWND> FWindowGlobal{gScrHWnd, nullptr};
    Replace<TForm*> FConfigGlobal{gScrConfig, nullptr};
    Replace<TForm*> FSaverGlobal{gScrSaver, nullptr};
    Replace<TScrTerminateProc> FTerminate;
    // An exception the control reports through the application fails the test instead of
    // waiting in a message box.
    struct FailOnException {
        void Handle(TObject*, const std::exception& e) { ADD_FAILURE() << "reported: " << e.what(); }
    } FFailOnException;
    Replace<TExceptionEvent> FExceptions{Application->OnException,
                                         TExceptionEvent(&FFailOnException, &FailOnException::Handle)};
    TComponent* FOwner = nullptr;
    TScrControl* FControl = nullptr;

private:
    std::string FSavedTarget;
    TScrTraceLevel FSavedThreshold;
    bool FSavedWindowWanted;
};

// While it lives, what the application reports is counted instead of shown (or failing the
// test, as ControlTest has it).
class CountedReports {
public:
    CountedReports() : FOnException(Application->OnException, TExceptionEvent(this, &CountedReports::Handle)) {}
    CountedReports(const CountedReports&) = delete;
    CountedReports& operator=(const CountedReports&) = delete;
    int count = 0;

private:
    void Handle(TObject*, const std::exception&) { ++count; }
    Replace<TExceptionEvent> FOnException;
};

// A top-level window of the test's own at a given place, for a dialog to be centred on.
class PlacedWindow {
public:
    explicit PlacedWindow(RECT place);
    ~PlacedWindow();
    PlacedWindow(const PlacedWindow&) = delete;
    PlacedWindow& operator=(const PlacedWindow&) = delete;
    HWND Handle() const { return FWindow; }

private:
    HWND FWindow;
};

}  // namespace scrb4test
