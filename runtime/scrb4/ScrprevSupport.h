#pragma once
// Dealing with other programs' windows for the command line: the preview-host tool
// "Scrprev", and the module that owns a window.
#include <windows.h>

#include <string>

// The preview window of the preview-host tool: the first child of its main window (class
// "Scrprev"). Starts the tool when it is not running and brings it to the front. Null when
// that fails; the user has then been told in a message box.
HWND CheckForScrprev();

// The module name of the process owning window, upper case, without directory and
// extension ("SCRPREV"); empty when it cannot be found. Through the process snapshot on
// Windows 9x and the performance data on NT.
std::string ModuleNameFromHWnd(HWND window);
