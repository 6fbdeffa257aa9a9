#pragma once
// Small helpers the controls use to talk to the system's windows.

#include <windows.h>

// Registers `windowClass` (named by its lpszClassName, for its hInstance) unless a class of
// that name is registered there already: a program registers each of its classes once.
// Raises EInvalidOperation, naming the class, when the system refuses it.
void RegisterWindowClassOnce(const WNDCLASSA& windowClass);
