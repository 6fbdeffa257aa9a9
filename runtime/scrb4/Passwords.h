#pragma once
// The system's own password dialogs, used when the application brings no window class for
// checking or changing the screen-saver password. Their libraries decide whether a locked
// screen opens, so they are loaded from the system directory only, never from the program's
// folder or the current directory where a planted copy could answer "yes".
#include <windows.h>

#include <string>

inline constexpr const char* kScrPasswordProviderLibrary = "PASSWORD.CPL";
inline constexpr const char* kScrPasswordChangeLibrary = "MPR.DLL";

// The password provider's check: true when it accepted the password. Without the provider
// or its entry point the password cannot be verified, and the answer is false.
bool DefaultVerifyPasswordDialog(HWND parent);
// The system's dialog for changing the screen-saver password; nothing when it is missing.
void DefaultChangePasswordDialog(HWND parent);

// The full path of a library in the system directory.
std::string ScrSystemLibraryPath(const char* name);
// Loads a library from the system directory alone, its dependencies from the system
// directory too; null when it is not there.
HMODULE ScrLoadSystemLibrary(const char* name);
