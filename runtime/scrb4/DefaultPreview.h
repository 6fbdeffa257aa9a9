#pragma once
// The preview of a saver that has no preview window class of its own: the application's
// icon in the middle of a window of the desktop colour.
#include <windows.h>

inline constexpr const char* kScrDefaultPreviewClass = "ScrDefaultPreviewWindowClass";

// A child window of `parent`, as large as it, shown at once; 0 when it cannot be made. With
// `mainPreview` the run ends when the window is destroyed.
HWND DefaultPreviewWindow(HWND parent, bool mainPreview);
