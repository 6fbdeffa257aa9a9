#pragma once
// What the tests of the saver runtime share: scratch folders, helper processes with real
// windows, the runtime's seams held for the length of a test, and the debugger output.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/DebugOutput.h"
#include "tests/support/Processes.h"

namespace scrb4test {

using testsupport::CloseWindowsOfClass;
using testsupport::DebugOutputCapture;
using testsupport::HelperProcess;
using testsupport::ProcessesWithWindow;
using testsupport::ProgramFolder;
using testsupport::ProgramPath;
using testsupport::Replace;
using testsupport::ScratchFolder;

// Tests that need a process of their own (another program name, another folder) run in a
// copy of this test program: the copy runs only that test, with its role in the
// environment; the test skips itself in the ordinary run.
std::string ChildRole();
// In the copy: records that the test ran to its end without a failure.
void MarkChildTestPassed();
struct ChildRun {
  DWORD exitCode;
  bool passed;  // the test ran in the copy and did not fail
};
ChildRun RunTestInCopy(const ScratchFolder& folder, const std::string& programName, const std::string& testName,
                       const std::string& role);

// A stand-in screen saver: this program started with the environment below only records
// its command line in the file and ends. RecordedStarts reads the lines, waiting a while
// for `count` of them.
inline std::vector<std::pair<std::string, std::string>> RecordStartsEnvironment(const std::string& file) {
  return {{"SKYVANE_SCRB4_ROLE", "record-start"}, {"SKYVANE_SCRB4_RECORD", file}};
}
std::vector<std::string> RecordedStarts(const std::string& file, std::size_t count);

// Message boxes shown through the application's seam, recorded instead of shown.
struct ShownMessage {
  std::string text, caption;
  unsigned flags;
};
class RecordMessageBoxes {
public:
  RecordMessageBoxes();
  ~RecordMessageBoxes();
  const std::vector<ShownMessage>& Shown() const;
  std::vector<std::string> Texts() const;
};

}  // namespace scrb4test
