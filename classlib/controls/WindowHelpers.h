#pragma once
// Small helpers the controls use to talk to the system's windows: registering a window class,
// whether a control can have its window now, texts and line heights, the shift state of input
// messages and accelerators.

#include <windows.h>

#include <string>

#include "classlib/controls/ControlTypes.h"

class TWinControl;

// Registers `windowClass` (named by its lpszClassName, for its hInstance) unless a class of
// that name is registered there already: a program registers each of its classes once.
// Raises EInvalidOperation, naming the class, when the system refuses it.
void RegisterWindowClassOnce(const WNDCLASSA& windowClass);

// Whether `control` has a window, or could make one now: it is neither being read from a
// description nor freed, and its chain of parents ends in a form or in a foreign window.
// Item lists and selections use the live window when this holds and keep their data
// themselves otherwise (the window takes it over when it is made).
bool WindowAvailable(TWinControl* control);

// The window's text through WM_GETTEXT, whatever its length.
std::string WindowText(HWND window);

// The height of one line of `font` on the screen (tmHeight).
int FontLineHeight(HFONT font);

// The shift state of a mouse message's WParam, or of the keyboard now.
TShiftState MouseShiftState(WPARAM keys);
TShiftState KeyboardShiftState();

// Whether `ch` is the accelerator of `caption` (the letter after a single '&', ignoring case).
bool IsAccel(char ch, const std::string& caption);
