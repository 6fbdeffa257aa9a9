#include "runtime/scrb4/CommandLine.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "runtime/scrb4/ApplicationSeams.h"
#include "runtime/scrb4/ScrprevSupport.h"

namespace {

const char* SkipSpacesAndColons(const char* at) {
  while (*at == ' ' || *at == ':') ++at;
  return at;
}

// A leading integer as C's %i reads it: optional sign, decimal, 0x hexadecimal or 0 octal;
// the rest of the text is ignored.
bool ReadNumber(const char* text, long long* number) {
  char* end = nullptr;
  *number = std::strtoll(text, &end, 0);
  return end != text;
}

// A window named by the argument, or null when it names none.
HWND WindowFromArgument(const char* argument) {
  long long number;
  if (!ReadNumber(argument, &number)) return nullptr;
  HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(number));
  return IsWindow(window) ? window : nullptr;
}

bool IsScrprevName(const char* argument) {
  return std::strcmp(argument, "scrprev") == 0 || std::strcmp(argument, "ScrPrev") == 0 ||
         std::strcmp(argument, "SCRPREV") == 0;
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

void ParseCommandLineText(const char* commandLine, TScrMode* mode, void** window) {
  *mode = smNone;
  *window = nullptr;

  const char* at = commandLine;
  if (*at == '"') {
    at = std::strchr(at + 1, '"');
    if (!at) return;
    ++at;
  } else {
    while (*at != '\0' && *at != ' ') ++at;
  }
  while (*at == ' ') ++at;
  if (*at == '\0') {
    *mode = smCRegular;
    return;
  }
  if (*at == '-') ++at;
  if (*at == '/') ++at;

  switch (*at) {
    case 'p':
    case 'P':
    case 'l':
    case 'L': {
      const char* argument = SkipSpacesAndColons(at + 1);
      if (*argument == '\0') return;
      if (IsScrprevName(argument)) {
        HWND preview = CheckForScrprev();
        if (!preview) {
          ScrApplicationMessageBox("Could not find ScrPrev for preview", "Error", MB_OK);
          return;
        }
        *window = preview;
        *mode = smSPMain;
        return;
      }
      HWND host = WindowFromArgument(argument);
      if (!host) return;
      *window = host;
      *mode = smSPMain;
      return;
    }
    case 'c':
    case 'C':
      *window = DialogParent(SkipSpacesAndColons(at + 1), true);
      *mode = smCRegular;
      return;
    case 's':
    case 'S':
      *mode = smSFull;
      return;
    case 'a':
    case 'A':
      *window = DialogParent(SkipSpacesAndColons(at + 1), false);
      *mode = smPasswordChange;
      return;
    default:
      return;
  }
}

void ParseCommandLine(TScrMode* mode, void** window) { ParseCommandLineText(GetCommandLineA(), mode, window); }
