#pragma once
// Where the slideshow's errors go. A message box over a topmost full-screen saver, or inside
// a preview that nobody can click, would pile up unseen and block the saver: errors of the
// saver (full screen, the system's preview, or a slideshow window anywhere) become one trace
// line each. Errors of the options dialog itself still show the standard message box.
#include <exception>
#include <string>

class TObject;

// Whether an error raised by `sender` belongs to the saver: always in the full-screen and
// main-preview modes, otherwise when the sender is a slideshow window or one of its parts.
bool IsSaverError(TObject* sender);
// The application's exception handler: a trace line for the saver's errors, the standard
// box for the rest.
void HandleApplicationError(TObject* sender, const std::exception& error);
// Installs HandleApplicationError as the application's exception handler.
void RouteSaverErrorsToTrace();
// The program's last resort: what escaped its start or its message loop becomes one error
// line in the trace, as every failure of the runtime does; the program then ends in order.
void TraceEscapedError(const std::exception_ptr& error);
