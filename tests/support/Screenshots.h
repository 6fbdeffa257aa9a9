#pragma once
// Pictures of what a test shows, kept under the build folder for people to look at.
#include <windows.h>

#include <string>

namespace testsupport {

// The file name under the build folder's "screenshots" folder (the folder is made).
std::string ScreenshotPath(const std::string& name);
// Saves what the screen shows of the window (frame included) as a 24-bit BMP file.
bool SaveWindowImage(HWND window, const std::string& path);

}  // namespace testsupport
