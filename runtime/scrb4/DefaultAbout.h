#pragma once
// The about dialog the runtime shows when the application brings none of its own. It needs
// no resources: its dialog template and its icon are built from data held in the program,
// and it runs under the system's dialog manager.
#include <windows.h>

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int kScrAboutIconItem = 3;
inline constexpr int kScrAboutFirstTextItem = 10;
inline constexpr int kScrAboutTextLines = 9;
inline constexpr int kScrAboutIconSize = 32;

// Runs the dialog modally, owned by `parent` (or by nobody), and returns when it has ended.
void DefaultAboutDialog(HWND parent);

// The dialog template in the system's in-memory format (DLGTEMPLATE and its items), as
// 16-bit words; the items start on 32-bit boundaries of the returned buffer's start.
std::vector<WORD> ScrAboutDialogTemplate();

// The built-in 32 x 32 picture of the icon, 4 bits per pixel in the 16 standard colours.
const std::array<std::uint8_t, 512>& ScrAboutIconPicture();

// The texts the dialog shows in its nine lines.
const std::array<const char*, kScrAboutTextLines>& ScrAboutTextLines();

// The dialog procedure, for tests that drive a dialog of their own over it.
INT_PTR CALLBACK ScrAboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
