#pragma once
// The diagnostic trace: bare text lines with a level, written to the debugger output or to
// a file and mirrored into the trace window while developing; and the orderly end of a
// run, which first lets the developer read that window.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/scrb4/ScrMode.h"

class IScrTraceWindow;

// The level of a line, and as a threshold the lowest level written.
enum TScrTraceLevel : std::uint8_t {
  tlAll = 0,   // one line per window message a saver window handles
  tlMsg = 1,   // progress of the runtime
  tlUsr = 2,   // lines of the application
  tlErr = 3,   // errors
  tlNone = 4,  // as a threshold: nothing is written
};

// The target that means the debugger output; any other target is a file name.
inline constexpr const char* kScrDebuggerTarget = "OutputDebugString";
inline constexpr std::size_t kScrMaxTargetLength = 259;
inline constexpr std::size_t kScrMaxFileLineLength = 298;    // before the newline
inline constexpr std::size_t kScrMaxWindowLineLength = 297;  // before the CR LF

class TScrTrace {
public:
  // Takes the saver control's diagnostic settings. Outside a main preview the first call
  // starts the target afresh, so a run's file holds only that run's lines.
  void Settings(TScrTraceLevel level, bool window, const std::string& log, TScrMode mode);
  void Debug(TScrTraceLevel level, const std::string& text);
  // Shows a trace window that is up modally once, then asks the application to end.
  void Terminate();
  // The application destroyed the trace window.
  void ForgetWindow();

  const std::string& Target() const { return FTarget; }
  TScrTraceLevel Threshold() const { return FThreshold; }
  bool WindowWanted() const { return FWindowWanted; }
  IScrTraceWindow* Window() const { return FWindow; }
  bool WindowShown() const { return FWindowShown; }

private:
  void StartLog();
  void WriteToTarget(const std::string& text) const;

  std::string FTarget = kScrDebuggerTarget;
  TScrTraceLevel FThreshold = tlErr;
  bool FLogStarted = false;
  bool FWindowWanted = true;
  bool FSettingsApplied = false;
  IScrTraceWindow* FWindow = nullptr;
  bool FWindowShown = false;
  bool FTerminating = false;
};

// The process's trace.
TScrTrace& ScrTrace();

void ScrDebugSettings(TScrTraceLevel level, bool window, const std::string& log, TScrMode mode);
void ScrDebug(TScrTraceLevel level, const std::string& text);
// Asks the program to end; every run ends through here. After a trace window has been
// shown, it first shows it modally so the developer can read it; called again meanwhile,
// it returns at once.
void ScrDebugTerminate();
