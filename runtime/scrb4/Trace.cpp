/*
 * Filters lines by level, writes those that pass to the debugger output or a file, and copies them
 * to the trace window if there is one. Emptying the file and making the window wait for the first
 * line that passes, so Settings alone touches neither.
 */
#include "runtime/scrb4/Trace.h"

#include <windows.h>

#include <cstdio>

#include "runtime/scrb4/ApplicationSeams.h"
#include "runtime/scrb4/TraceWindow.h"

TScrTraceWindowFactory ScrTraceWindowFactory = nullptr;

void TScrTrace::Settings(TScrTraceLevel level, bool window, const std::string& log, TScrMode mode) {
  FTarget = log.substr(0, kScrMaxTargetLength);
  FThreshold = level;
  FWindowWanted = window;
  // A main preview runs beside the options dialog that started it and must not empty the
  // dialog's trace file.
  if (mode != smSPMain && !FSettingsApplied) {
    // The next line that passes runs StartLog again, even if lines were traced earlier. Later
    // calls skip this, so a file they switch to is appended to, not emptied.
    FLogStarted = false;
    FSettingsApplied = true;
  }
}

void TScrTrace::Debug(TScrTraceLevel level, const std::string& text) {
  // With a threshold of tlUsr (2), a tlMsg line (1) is dropped and a tlErr line (3) passes.
  if (FThreshold == tlNone || level < FThreshold) return;
  if (!FLogStarted) StartLog();
  WriteToTarget(text);
  if (!FWindow) return;
  FWindow->Append(text.substr(0, kScrMaxWindowLineLength) + "\r\n");
  // Lines below tlUsr collect in the hidden window; the first tlUsr or tlErr line brings it up.
  if (!FWindowShown && (level == tlUsr || level == tlErr)) {
    FWindow->Show();
    FWindowShown = true;
  }
}

void TScrTrace::StartLog() {
  if (FTarget != kScrDebuggerTarget) {
    if (std::FILE* file = std::fopen(FTarget.c_str(), "w")) std::fclose(file);
  }
  FLogStarted = true;
  if (!FWindow && FWindowWanted && ScrTraceWindowFactory) FWindow = ScrTraceWindowFactory();
}

void TScrTrace::WriteToTarget(const std::string& text) const {
  if (FTarget == kScrDebuggerTarget) {
    OutputDebugStringA(text.c_str());
    return;
  }
  // A file that cannot be opened loses the line; the trace window still gets it.
  std::FILE* file = std::fopen(FTarget.c_str(), "a");
  if (!file) return;
  const std::size_t length = text.size() < kScrMaxFileLineLength ? text.size() : kScrMaxFileLineLength;
  std::fwrite(text.data(), 1, length, file);
  std::fputc('\n', file);
  std::fclose(file);
}

void TScrTrace::Terminate() {
  // The modal window keeps messages flowing, so a second call can arrive before ShowModal returns.
  if (FTerminating) return;
  if (FWindow && FWindowShown) {
    FTerminating = true;
    FWindow->Hide();
    FWindow->ShowModal();
  }
  ScrApplicationTerminate();
}

void TScrTrace::ForgetWindow() {
  FWindow = nullptr;
  FWindowShown = false;
}

TScrTrace& ScrTrace() {
  static TScrTrace trace;
  return trace;
}

void ScrDebugSettings(TScrTraceLevel level, bool window, const std::string& log, TScrMode mode) {
  ScrTrace().Settings(level, window, log, mode);
}

void ScrDebug(TScrTraceLevel level, const std::string& text) { ScrTrace().Debug(level, text); }

void ScrDebugTerminate() { ScrTrace().Terminate(); }
