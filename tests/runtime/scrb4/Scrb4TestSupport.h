#pragma once
// What the tests of the saver runtime share: scratch folders, helper processes with real
// windows, the runtime's seams held for the length of a test, and the debugger output.
#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace scrb4test {

// The folder of the running test program (where the build puts Scrprev.exe as well).
std::string ProgramFolder();
std::string ProgramPath();

// A fresh folder under the temporary folder, removed with everything in it at the end.
class ScratchFolder {
public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& Path() const { return FPath; }
  std::string File(const std::string& name) const { return FPath + "\\" + name; }
  // Copies a program in under another name and returns the copy's path.
  std::string CopyIn(const std::string& source, const std::string& name) const;

private:
  std::string FPath;
};

// A program started for a test; closed (or, failing that, killed) at the end.
class HelperProcess {
public:
  HelperProcess(const std::string& program, const std::string& arguments = {},
                const std::string& folder = {}, const std::vector<std::pair<std::string, std::string>>& env = {});
  ~HelperProcess();
  HelperProcess(const HelperProcess&) = delete;
  HelperProcess& operator=(const HelperProcess&) = delete;

  bool Started() const { return FProcess.hProcess != nullptr; }
  DWORD Id() const { return FProcess.dwProcessId; }
  // Its top-level window of this class, waiting for it a while; null when none appears.
  HWND WaitForWindow(const char* className) const;
  // Waits for the process to end and returns its exit code (STILL_ACTIVE when it did not).
  DWORD WaitForExit(DWORD milliseconds = 60000) const;

private:
  PROCESS_INFORMATION FProcess{};
};

// Every process whose top-level window of this class exists.
std::vector<DWORD> ProcessesWithWindow(const char* className);
// Closes the top-level windows of this class and waits until they are gone.
void CloseWindowsOfClass(const char* className);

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

// Gives the debugger output of every process on the machine to a reader in this process
// (the system-wide buffer debug monitors use), line by line with the writer's process id.
class DebugOutputCapture {
public:
  struct Line {
    DWORD processId;
    std::string text;
  };
  DebugOutputCapture();
  ~DebugOutputCapture();
  bool Ready() const { return FReady; }
  // The lines so far, after waiting until at least `count` have come in (or a while).
  std::vector<Line> Lines(std::size_t count = 0);

private:
  void Read();

  HANDLE FBuffer = nullptr, FBufferReady = nullptr, FDataReady = nullptr, FStop = nullptr;
  const char* FView = nullptr;
  bool FReady = false;
  std::thread FReader;
  std::mutex FLock;
  std::condition_variable FArrived;
  std::vector<Line> FLines;
};

// Holds a global (a hook or seam) at a test's value and restores it at the end.
template <typename T>
class Replace {
public:
  Replace(T& variable, T value) : FVariable(variable), FSaved(variable) { variable = value; }
  ~Replace() { FVariable = FSaved; }
  Replace(const Replace&) = delete;
  Replace& operator=(const Replace&) = delete;

private:
  T& FVariable;
  T FSaved;
};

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
