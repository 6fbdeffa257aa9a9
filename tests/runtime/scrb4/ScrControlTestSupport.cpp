/*
 * Sets up and takes down the surroundings of a control test. The constructor notes the trace's
 * settings, makes an owner with a control and then turns the trace to a scratch file; the
 * destructor frees them and puts the settings back. Requests to end the run go to a counter that
 * starts at zero for each test.
 */
#include "ScrControlTestSupport.h"

#include <fstream>

namespace scrb4test {

namespace {

int gTerminations = 0;
void CountTermination() { ++gTerminations; }

}  // namespace

ControlTest::ControlTest()
    : FTerminate(ScrTerminateProc, CountTermination),
      FSavedTarget(ScrTrace().Target()),
      FSavedThreshold(ScrTrace().Threshold()),
      FSavedWindowWanted(ScrTrace().WindowWanted())
{
    gTerminations = 0;
    FOwner = new TComponent(nullptr);
    FControl = new TScrControl(FOwner);
    // After the control: its setters would take the trace elsewhere.
    ScrTrace().Settings(tlMsg, false, FFolder.File("trace.log"), smCRegular);
}

ControlTest::~ControlTest()
{
    // The owner takes the control with it. The trace is put back afterwards, so lines written
    // while they go still land in the test's file.
    FOwner->Free();
    ScrTrace().Settings(FSavedThreshold, FSavedWindowWanted, FSavedTarget, smCRegular);
}

std::vector<std::string> ControlTest::TraceLines() const
{
    std::vector<std::string> lines;
    std::ifstream file(FFolder.File("trace.log"));
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

int ControlTest::Terminations() const { return gTerminations; }

PlacedWindow::PlacedWindow(RECT place)
{
    FWindow = CreateWindowExA(0, "STATIC", "parent", WS_POPUP | WS_VISIBLE, place.left, place.top,
                              place.right - place.left, place.bottom - place.top, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
}

PlacedWindow::~PlacedWindow() { DestroyWindow(FWindow); }

}  // namespace scrb4test
