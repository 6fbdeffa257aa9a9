#pragma once
// The trace window: a small always-on-top window in the top right corner of the primary
// screen ("ScrDebug", 200 x 300, an aqua memo filling it) that mirrors the trace while a
// saver is developed. It is built from the class library's forms and memo; the windows
// layer installs the factory, and until then no trace window appears.
#include <string>

class IScrTraceWindow {
public:
  virtual ~IScrTraceWindow() = default;
  // Appends text (the line with its CR LF) at the end of the memo.
  virtual void Append(const std::string& text) = 0;
  virtual void Show() = 0;  // not modally
  virtual void Hide() = 0;
  // Shows the window modally; returns when the developer has closed it.
  virtual void ShowModal() = 0;
};

// Creates the trace window, hidden and owned by the application, which destroys it at the
// end of the program (telling the trace through TScrTrace::ForgetWindow if it does so
// earlier). Null: no trace window can be made.
using TScrTraceWindowFactory = IScrTraceWindow* (*)();
extern TScrTraceWindowFactory ScrTraceWindowFactory;
