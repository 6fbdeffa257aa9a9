#pragma once
// What the runtime asks of the application object before the class library's TApplication
// takes over: ending the run and showing a message box owned by the application. Whoever
// owns the application installs its own functions here once at program start; until then
// the plain Win32 behaviour below stands in.

// Asks the application to terminate. Only posts the request: the caller goes on, and the
// message loop ends when control returns to it. Default: PostQuitMessage(0).
using TScrTerminateProc = void (*)();
extern TScrTerminateProc ScrTerminateProc;
void ScrApplicationTerminate();

// Shows a message box on behalf of the application and returns the button pressed.
// Default: MessageBoxA owned by the thread's active window.
using TScrMessageBoxProc = int (*)(const char* text, const char* caption, unsigned flags);
extern TScrMessageBoxProc ScrMessageBoxProc;
int ScrApplicationMessageBox(const char* text, const char* caption, unsigned flags);
