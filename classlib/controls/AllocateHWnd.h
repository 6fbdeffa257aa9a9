#pragma once
// Hidden windows for objects that are no controls but need messages (timers, the saver
// control's start message): every message of the window goes to the given method, which
// sets the result itself; nothing reaches DefWindowProc unless the method calls it.

#include <windows.h>

#include <functional>

#include "classlib/controls/Messages.h"

using TWndMethod = std::function<void(TMessage& message)>;

// A new hidden top-level window whose messages go to `method`. Raises EInvalidOperation when
// the window cannot be made.
HWND AllocateHWnd(TWndMethod method);
// Destroys a window made by AllocateHWnd; its method is not called again (null does nothing).
void DeallocateHWnd(HWND window);
