/*
 * Finds the preview host's window, starting the tool when no window of its class exists, and
 * returns that window's first child. A step that fails goes through Fail, which shows a message
 * box and supplies the null that the caller receives.
 */
#include "runtime/scrb4/ScrprevSupport.h"

#include "runtime/scrb4/ApplicationSeams.h"

namespace {

constexpr const char* kScrprevClass = "Scrprev";
constexpr DWORD kScrprevIdleTimeout = 2000;

HWND Fail(const char* message) {
  ScrApplicationMessageBox(message, "Error", MB_OK);
  return nullptr;
}

}  // namespace

HWND CheckForScrprev() {
  HWND host = FindWindowA(kScrprevClass, nullptr);
  if (!host) {
    // The bare program name lets the platform search its usual path for the tool.
    char commandLine[] = "Scrprev";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;  // the size of this platform's record (104 bytes on 64-bit Windows)
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE,
                        CREATE_DEFAULT_ERROR_MODE | CREATE_NEW_PROCESS_GROUP, nullptr, nullptr, &startup, &process))
      return Fail("Error creating Scrprev process");
    // The new process makes its window in its own time, so the second search has to wait until it
    // is ready for input.
    const DWORD idle = WaitForInputIdle(process.hProcess, kScrprevIdleTimeout);
    // Both handles are closed before idle is examined, so the failure returns below leak neither;
    // closing them does not end the process.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (idle == WAIT_TIMEOUT) return Fail("Scrprev never becomes idle");
    if (idle == WAIT_FAILED) return Fail("Miscellaneous error after Scrprev execution");
    host = FindWindowA(kScrprevClass, nullptr);
  }
  if (!host) return Fail("Unable to find Scrprev window");
  SetForegroundWindow(host);
  if (HWND preview = GetWindow(host, GW_CHILD)) return preview;
  return Fail("Could not find Scrprev child");
}
