/*
 * Turns the parsed switch into a run mode and a checked window handle. ReadScrSwitch does the
 * parsing; here the number it found must name an existing window, and the dialogs fall back to the
 * foreground window when it does not.
 */
#include "runtime/scrb4/CommandLine.h"

#include <windows.h>

#include "runtime/scrb4/ApplicationSeams.h"
#include "runtime/scrb4/CommandLineSyntax.h"
#include "runtime/scrb4/ScrprevSupport.h"

namespace {

// A window named by the argument, or null when it names none.
HWND WindowFromArgument(const char* argument) {
  long long number;
  if (!ReadWindowNumber(argument, &number)) return nullptr;
  HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(number));
  // A number can be well formed and still name no window, such as a handle already destroyed; null
  // lets DialogParent try the foreground window instead.
  return IsWindow(window) ? window : nullptr;
}

// The parent of a dialog: the window the argument names, else the foreground window unless
// it belongs to the development environment.
HWND DialogParent(const char* argument, bool lookUpNullForeground) {
  if (*argument != '\0') {
    if (HWND named = WindowFromArgument(argument)) return named;
  }
  HWND foreground = GetForegroundWindow();
  if (!foreground && !lookUpNullForeground) return nullptr;
  if (ModuleNameFromHWnd(foreground) == kDevelopmentEnvironmentModule) return nullptr;
  return foreground;
}

}  // namespace

// Both results are reset first, so a preview that returns early leaves smNone and a null window.
void ParseCommandLineText(const char* commandLine, TScrMode* mode, void** window) {
  *mode = smNone;
  *window = nullptr;

  const TScrSwitch given = ReadScrSwitch(commandLine);
  switch (given.Mode) {
    case smSPMain: {
      if (given.Scrprev) {
        HWND preview = CheckForScrprev();
        if (!preview) {
          ScrApplicationMessageBox("Could not find ScrPrev for preview", "Error", MB_OK);
          return;
        }
        *window = preview;
        *mode = smSPMain;
        return;
      }
      HWND host = WindowFromArgument(given.Argument);
      // Unlike the dialogs, a preview has no fallback: without its host the mode stays smNone.
      if (!host) return;
      *window = host;
      *mode = smSPMain;
      return;
    }
    case smCRegular:
      // With no arguments at all Given is false and the window stays null; a bare "/c" takes the
      // foreground window.
      if (given.Given) *window = DialogParent(given.Argument, true);
      *mode = smCRegular;
      return;
    case smPasswordChange:
      *window = DialogParent(given.Argument, false);
      *mode = smPasswordChange;
      return;
    default:
      *mode = given.Mode;
      return;
  }
}

void ParseCommandLine(TScrMode* mode, void** window) { ParseCommandLineText(GetCommandLineA(), mode, window); }
