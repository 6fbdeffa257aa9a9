#include "Scrb4TestSupport.h"

#include <chrono>
#include <cstring>

#include "runtime/scrb4/ApplicationSeams.h"

namespace scrb4test {

std::string ProgramPath() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, sizeof path);
  return path;
}

std::string ProgramFolder() {
  const std::string path = ProgramPath();
  return path.substr(0, path.find_last_of('\\'));
}

ScratchFolder::ScratchFolder() {
  char temp[MAX_PATH] = {};
  GetTempPathA(sizeof temp, temp);
  static int counter = 0;
  FPath = std::string(temp) + "scrb4-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
  CreateDirectoryA(FPath.c_str(), nullptr);
}

ScratchFolder::~ScratchFolder() {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((FPath + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = FPath + "\\" + name;
      // A program that just ended may hold its file a moment longer.
      for (int attempt = 0; attempt < 50 && !DeleteFileA(path.c_str()); ++attempt) Sleep(100);
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(FPath.c_str());
}

std::string ScratchFolder::CopyIn(const std::string& source, const std::string& name) const {
  const std::string target = File(name);
  CopyFileA(source.c_str(), target.c_str(), FALSE);
  return target;
}

HelperProcess::HelperProcess(const std::string& program, const std::string& arguments, const std::string& folder,
                             const std::vector<std::pair<std::string, std::string>>& env) {
  std::string commandLine = "\"" + program + "\"";
  if (!arguments.empty()) commandLine += " " + arguments;
  std::vector<std::pair<std::string, std::string>> saved;
  for (const auto& [name, value] : env) {
    char old[4096] = {};
    const DWORD length = GetEnvironmentVariableA(name.c_str(), old, sizeof old);
    saved.emplace_back(name, length ? old : "");
    SetEnvironmentVariableA(name.c_str(), value.c_str());
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &FProcess))
    FProcess = {};
  for (const auto& [name, value] : saved)
    SetEnvironmentVariableA(name.c_str(), value.empty() ? nullptr : value.c_str());
  if (FProcess.hProcess) WaitForInputIdle(FProcess.hProcess, 10000);
}

HelperProcess::~HelperProcess() {
  if (!FProcess.hProcess) return;
  if (WaitForSingleObject(FProcess.hProcess, 0) == WAIT_TIMEOUT) {
    EnumWindows(
        [](HWND window, LPARAM id) -> BOOL {
          DWORD owner = 0;
          GetWindowThreadProcessId(window, &owner);
          if (owner == static_cast<DWORD>(id)) PostMessageA(window, WM_CLOSE, 0, 0);
          return TRUE;
        },
        static_cast<LPARAM>(FProcess.dwProcessId));
    if (WaitForSingleObject(FProcess.hProcess, 10000) == WAIT_TIMEOUT) {
      TerminateProcess(FProcess.hProcess, 1);
      WaitForSingleObject(FProcess.hProcess, 10000);
    }
  }
  CloseHandle(FProcess.hThread);
  CloseHandle(FProcess.hProcess);
}

namespace {

struct WindowSearch {
  const char* className;
  DWORD processId;  // 0: any
  HWND found;
  std::vector<DWORD> owners;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<WindowSearch*>(param);
  char name[256] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::string(name) != search->className) return TRUE;
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (search->processId && owner != search->processId) return TRUE;
  search->found = window;
  search->owners.push_back(owner);
  return TRUE;
}

}  // namespace

HWND HelperProcess::WaitForWindow(const char* className) const {
  for (int attempt = 0; attempt < 200 && FProcess.hProcess; ++attempt) {
    WindowSearch search{className, FProcess.dwProcessId, nullptr, {}};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found) return search.found;
    Sleep(50);
  }
  return nullptr;
}

DWORD HelperProcess::WaitForExit(DWORD milliseconds) const {
  DWORD code = STILL_ACTIVE;
  if (FProcess.hProcess && WaitForSingleObject(FProcess.hProcess, milliseconds) == WAIT_OBJECT_0)
    GetExitCodeProcess(FProcess.hProcess, &code);
  return code;
}

std::vector<DWORD> ProcessesWithWindow(const char* className) {
  WindowSearch search{className, 0, nullptr, {}};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.owners;
}

void CloseWindowsOfClass(const char* className) {
  for (int attempt = 0; attempt < 200; ++attempt) {
    HWND window = FindWindowA(className, nullptr);
    if (!window) return;
    PostMessageA(window, WM_CLOSE, 0, 0);
    Sleep(50);
  }
}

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
  const bool passed = GetFileAttributesA(folder.File("passed-" + role).c_str()) != INVALID_FILE_ATTRIBUTES;
  return {exitCode, passed};
}

// A copy of this program started with the role "record-start" stands in for a screen saver:
// it only adds its command line to the file the record variable names, and ends.
const bool gRecordedStart = [] {
  if (ChildRole() != "record-start") return false;
  char path[MAX_PATH] = {};
  GetEnvironmentVariableA(kRecordVariable, path, sizeof path);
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
      for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    }
    if (lines.size() >= count) break;
    Sleep(50);
  }
  return lines;
}

DebugOutputCapture::DebugOutputCapture() {
  FBuffer = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, "DBWIN_BUFFER");
  FBufferReady = CreateEventA(nullptr, FALSE, FALSE, "DBWIN_BUFFER_READY");
  FDataReady = CreateEventA(nullptr, FALSE, FALSE, "DBWIN_DATA_READY");
  FStop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (FBuffer) FView = static_cast<const char*>(MapViewOfFile(FBuffer, FILE_MAP_READ, 0, 0, 4096));
  FReady = FView && FBufferReady && FDataReady && FStop;
  if (FReady) FReader = std::thread([this] { Read(); });
}

DebugOutputCapture::~DebugOutputCapture() {
  if (FReader.joinable()) {
    SetEvent(FStop);
    FReader.join();
  }
  if (FView) UnmapViewOfFile(FView);
  for (HANDLE handle : {FBuffer, FBufferReady, FDataReady, FStop})
    if (handle) CloseHandle(handle);
}

void DebugOutputCapture::Read() {
  const HANDLE waits[] = {FDataReady, FStop};
  for (;;) {
    SetEvent(FBufferReady);
    if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) return;
    DWORD processId;
    std::memcpy(&processId, FView, sizeof processId);
    std::string text(FView + sizeof processId, strnlen(FView + sizeof processId, 4096 - sizeof processId));
    {
      std::lock_guard<std::mutex> hold(FLock);
      FLines.push_back({processId, std::move(text)});
    }
    FArrived.notify_all();
  }
}

std::vector<DebugOutputCapture::Line> DebugOutputCapture::Lines(std::size_t count) {
  std::unique_lock<std::mutex> hold(FLock);
  FArrived.wait_for(hold, std::chrono::seconds(10), [&] { return FLines.size() >= count; });
  return FLines;
}

namespace {

std::vector<ShownMessage> gShown;

int RecordMessageBox(const char* text, const char* caption, unsigned flags) {
  gShown.push_back({text, caption, flags});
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

const std::vector<ShownMessage>& RecordMessageBoxes::Shown() const { return gShown; }

std::vector<std::string> RecordMessageBoxes::Texts() const {
  std::vector<std::string> texts;
  for (const auto& shown : gShown) texts.push_back(shown.text);
  return texts;
}

}  // namespace scrb4test
