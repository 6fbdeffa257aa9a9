#pragma once
// Pictures of what a test shows, kept under the build folder for people to look at.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// The file name under the build folder's "screenshots" folder (the folder is made).
std::string ScreenshotPath(const std::string& name);
// What the screen shows of an area (screen coordinates): 0x00RRGGBB pixels, rows top down.
std::vector<std::uint32_t> ScreenPixels(const RECT& area);
// The colour the screen shows at a point of a window's client area.
COLORREF ScreenPixel(HWND window, int x, int y);
// Saves such pixels (`width` x `height`) as a 24-bit BMP file.
bool SavePixelsImage(const std::vector<std::uint32_t>& pixels, int width, int height, const std::string& path);
// Saves what the screen shows of the window (frame included) as a 24-bit BMP file.
bool SaveWindowImage(HWND window, const std::string& path);

}  // namespace testsupport
