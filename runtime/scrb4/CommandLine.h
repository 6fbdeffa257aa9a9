#pragma once
// The command line with which the system's display settings start a screen saver:
//   /s             full screen
//   /p <hwnd>      preview inside that window (also /l; "/p scrprev" asks the preview-host tool)
//   /c[:<hwnd>]    the options dialog, over that window or the foreground window
//   /a <hwnd>      the password change
//   (nothing)      the options dialog
#include "runtime/scrb4/ScrMode.h"

// The module of the environment the saver is developed in: its windows never become the
// parent of the options dialog or the password change.
inline constexpr const char* kDevelopmentEnvironmentModule = "IDE";

// Reads the process's command line into a mode and a window handle (null where the mode
// takes none). May start the preview-host tool and show a message box.
void ParseCommandLine(TScrMode* mode, void** window);
// The same on a given command line, program path included.
void ParseCommandLineText(const char* commandLine, TScrMode* mode, void** window);
