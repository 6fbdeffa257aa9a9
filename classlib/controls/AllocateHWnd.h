#pragma once
// Hidden windows for objects that are no controls but need messages (timers, the saver
// control's start message): every message of the window goes to the given method, which
// sets the result itself; nothing reaches DefWindowProc unless the method calls it.

#include <windows.h>

#include <functional>

#include "classlib/controls/Messages.h"

using TWndMethod = std::function<void(TMessage& message)>;

// What a hidden window must hear besides what is sent or posted to it and its timers.
enum class THiddenWindowKind {
    // Nothing: a message-only window, which costs the window system the least to make (no
    // window of the display behind it) and is not among the program's top-level windows.
    MessageOnly,
    // The system's broadcasts too (the end of the session), and it can own a popup menu.
    TopLevel,
};

// A new hidden window whose messages go to `method`. Raises EInvalidOperation when the window
// cannot be made.
HWND AllocateHWnd(TWndMethod method, THiddenWindowKind kind = THiddenWindowKind::TopLevel);
// Destroys a window made by AllocateHWnd; its method is not called again (null does nothing).
void DeallocateHWnd(HWND window);
