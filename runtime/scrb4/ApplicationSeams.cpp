/*
 * Passes quit and message box requests to the installed functions, falling back to Win32 for
 * whichever pointer is still null.
 */
#include "runtime/scrb4/ApplicationSeams.h"

#include <windows.h>

TScrTerminateProc ScrTerminateProc = nullptr;
TScrMessageBoxProc ScrMessageBoxProc = nullptr;

void ScrApplicationTerminate() {
  if (ScrTerminateProc)
    ScrTerminateProc();
  else
    PostQuitMessage(0);
}

int ScrApplicationMessageBox(const char* text, const char* caption, unsigned flags) {
  if (ScrMessageBoxProc) return ScrMessageBoxProc(text, caption, flags);
  return MessageBoxA(GetActiveWindow(), text, caption, flags);
}
