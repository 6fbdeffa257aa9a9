/*
 * Runs single tests in a renamed copy of this program, lets a copy pose as a screen saver that
 * records its command line, and collects message boxes instead of showing them. A copy learns its
 * part from the role variable and answers through files: a marker for a passed test, or appended
 * lines for a recorded start. The message box recorder keeps its list and the saved procedure in
 * globals, so only one may live at a time.
 */
#include "Scrb4TestSupport.h"

#include "runtime/scrb4/ApplicationSeams.h"

namespace scrb4test {

namespace {
constexpr const char* kRoleVariable = "SKYVANE_SCRB4_ROLE";
constexpr const char* kRecordVariable = "SKYVANE_SCRB4_RECORD";
}

std::string ChildRole() {
  char role[256] = {};
  GetEnvironmentVariableA(kRoleVariable, role, sizeof role);
  return role;
}

void MarkChildTestPassed() {
  // In the copy the program folder is the scratch folder, which is where RunTestInCopy looks for
  // the marker.
  const std::string marker = ProgramFolder() + "\\passed-" + ChildRole();
  HANDLE file = CreateFileA(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

ChildRun RunTestInCopy(const ScratchFolder& folder, const std::string& programName, const std::string& testName,
                       const std::string& role) {
  const std::string copy = folder.CopyIn(ProgramPath(), programName);
  DWORD exitCode;
  {
    HelperProcess child(copy, "--gtest_filter=" + testName, folder.Path(), {{kRoleVariable, role}});
    exitCode = child.WaitForExit();
  }
  // The exit code alone is not enough: it is also 0 when the test skipped itself or the filter
  // matched nothing.
  const bool passed = GetFileAttributesA(folder.File("passed-" + role).c_str()) != INVALID_FILE_ATTRIBUTES;
  return {exitCode, passed};
}

// A copy of this program started with the role "record-start" stands in for a screen saver:
// it only adds its command line to the file the record variable names, and ends.
const bool gRecordedStart = [] {
  // Runs while globals are initialised, before main, so a copy in this role exits without starting
  // any test.
  if (ChildRole() != "record-start") return false;
  char path[MAX_PATH] = {};
  GetEnvironmentVariableA(kRecordVariable, path, sizeof path);
  // Append access puts each line at the end, and the sharing flags let other copies and the reader
  // have the file open meanwhile.
  HANDLE file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  const std::string line = std::string(GetCommandLineA()) + "\n";
  DWORD written = 0;
  if (file != INVALID_HANDLE_VALUE) {
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
  }
  ExitProcess(0);
}();

std::vector<std::string> RecordedStarts(const std::string& path, std::size_t count) {
  std::vector<std::string> lines;
  // Waits up to about 10 seconds, then returns what is there, which may be fewer lines than asked
  // for. Each attempt reads the file from the start, hence the clear.
  for (int attempt = 0; attempt < 200; ++attempt) {
    lines.clear();
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      char buffer[8192];
      DWORD read = 0;
      ReadFile(file, buffer, sizeof buffer, &read, nullptr);
      CloseHandle(file);
      std::string text(buffer, read);
      // Takes only lines that end in a newline: "a\nb" yields just "a", and "b" follows once its
      // newline is written.
      for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    }
    if (lines.size() >= count) break;
    Sleep(50);
  }
  return lines;
}

namespace {

std::vector<ShownMessage> gShown;

int RecordMessageBox(const char* text, const char* caption, unsigned flags) {
  gShown.push_back({text, caption, flags});
  // The caller goes on as if OK had been pressed.
  return IDOK;
}

TScrMessageBoxProc gSavedMessageBox = nullptr;

}  // namespace

RecordMessageBoxes::RecordMessageBoxes() {
  gShown.clear();
  gSavedMessageBox = ScrMessageBoxProc;
  ScrMessageBoxProc = RecordMessageBox;
}

RecordMessageBoxes::~RecordMessageBoxes() { ScrMessageBoxProc = gSavedMessageBox; }

// Refers to the live list, so later messages appear in it too; the next recorder empties it.
const std::vector<ShownMessage>& RecordMessageBoxes::Shown() const { return gShown; }

std::vector<std::string> RecordMessageBoxes::Texts() const {
  std::vector<std::string> texts;
  for (const auto& shown : gShown) texts.push_back(shown.text);
  return texts;
}

}  // namespace scrb4test
