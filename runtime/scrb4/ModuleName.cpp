/*
 * Names the program behind a window. ModuleNameFromHWnd gets the window's process id and hands it
 * to the performance data on NT or to the process snapshot elsewhere. ModuleBaseName brings the
 * snapshot's result to its final form, and a failed lookup yields an empty string.
 */
#include <windows.h>
#include <tlhelp32.h>

#include <type_traits>

#include "runtime/scrb4/ModuleNameLookups.h"
#include "runtime/scrb4/Platform.h"
#include "runtime/scrb4/ScrprevSupport.h"

static_assert(std::is_same_v<decltype(PROCESSENTRY32::szExeFile[0]), CHAR&>,
              "the snapshot walk uses the ANSI process entry");

namespace {

template <typename Fn>
Fn ProcAddress(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

// The directory goes first, so a dot in a folder name is not taken for an extension:
// "C:\\v1.2\\Tool" becomes "TOOL". Only the last extension is cut: "a.b.exe" becomes "A.B".
std::string ModuleBaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/:");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  if (!name.empty()) CharUpperBuffA(name.data(), static_cast<DWORD>(name.size()));
  return name;
}

std::string ModuleNameFromSnapshot(std::uint32_t processId) {
  using CreateSnapshotFn = HANDLE(WINAPI*)(DWORD, DWORD);
  using WalkFn = BOOL(WINAPI*)(HANDLE, PROCESSENTRY32*);

  // The entry points are looked up at run time, so a kernel without them costs only the name and
  // does not keep the program from loading.
  HMODULE kernel = LoadLibraryA("KERNEL32.DLL");
  if (!kernel) return {};
  auto createSnapshot = ProcAddress<CreateSnapshotFn>(kernel, "CreateToolhelp32Snapshot");
  auto first = ProcAddress<WalkFn>(kernel, "Process32First");
  auto next = ProcAddress<WalkFn>(kernel, "Process32Next");
  if (!createSnapshot || !first || !next) {
    FreeLibrary(kernel);
    return {};
  }
  HANDLE snapshot = createSnapshot(TH32CS_SNAPPROCESS, 0);
  if (!snapshot || snapshot == INVALID_HANDLE_VALUE) {
    FreeLibrary(kernel);
    return {};
  }
  std::string name;
  // The entry's size is the platform's own: a 64-bit walk refuses the 32-bit record.
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  // When no entry has the id, the name stays empty and passes through ModuleBaseName unchanged.
  for (BOOL more = first(snapshot, &entry); more; more = next(snapshot, &entry)) {
    if (entry.th32ProcessID == processId) {
      name = entry.szExeFile;
      break;
    }
  }
  CloseHandle(snapshot);
  FreeLibrary(kernel);
  return ModuleBaseName(name);
}

std::string ModuleNameFromHWnd(HWND window) {
  DWORD processId = 0;
  // No window, no process: on both platforms id 0 would name the system's idle process.
  if (!GetWindowThreadProcessId(window, &processId) || processId == 0) return {};
  if (ScrPlatformId() == VER_PLATFORM_WIN32_NT) return ModuleNameFromPerformanceData(processId);
  return ModuleNameFromSnapshot(processId);
}
