#pragma once
// Running the real savers (Skyvane.scr, Deepfield.scr) as the system does and looking at what
// they show: the screen captured from outside, compared with the pictures the program
// carries, and the greeting's letters found on it; their dialogs' controls found and used.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/DebugOutput.h"
#include "tests/support/Processes.h"

namespace skyvane_e2e {

std::string SkyvanePath();
// A saver of the build folder by its name ("Deepfield": Deepfield.scr).
std::string SaverFilePath(const std::string& saver);
// The saver's own settings key, emptied for a run "with an empty registry".
void DeleteSettingsKey(const std::string& saver = "Skyvane");

// One run of a saver (Skyvane.scr unless named) with the given switches.
class SkyvaneRun {
public:
    explicit SkyvaneRun(const std::string& arguments, const std::string& saver = "Skyvane");
    DWORD Id() const { return FProcess.Id(); }
    HWND WaitForWindow(const std::string& className) const;
    std::vector<HWND> Windows() const { return testsupport::TopLevelWindowsOf(Id()); }
    DWORD WaitForExit(DWORD milliseconds = 30000) const { return FProcess.WaitForExit(milliseconds); }
    bool Running() const { return FProcess.Running(); }

private:
    testsupport::HelperProcess FProcess;
};

// An image of 32-bit pixels (0x00RRGGBB).
class Pixels {
public:
    Pixels() = default;
    Pixels(int width, int height) : FWidth(width), FHeight(height), FData(static_cast<size_t>(width) * height) {}
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    std::uint32_t At(int x, int y) const { return FData[static_cast<size_t>(y) * FWidth + x]; }
    std::uint32_t& At(int x, int y) { return FData[static_cast<size_t>(y) * FWidth + x]; }
    // Saves a 24-bit BMP file (for looking at it).
    bool Save(const std::string& path) const;

private:
    int FWidth = 0, FHeight = 0;
    std::vector<std::uint32_t> FData;
};

// What the screen shows now, or a part of it (screen coordinates).
Pixels CaptureScreen();
Pixels CaptureRect(const RECT& area);
// Picture `number` (1 to 15) of the saver file, decoded at its own size.
Pixels SaverPicture(int number);
// The same picture stretched to `width` x `height` (as the saver scales it).
Pixels ScaledPicture(int number, int width, int height);

// The share of a grid of sample points (every `step` pixels) where the two images agree
// within `tolerance` in each channel.
double Agreement(const Pixels& a, const Pixels& b, int step = 16, int tolerance = 24);
// Which of the fifteen pictures (scaled to the capture's size) the capture shows: the one
// that agrees best, when it agrees on at least `threshold` of the points; else 0.
int ShownPicture(const Pixels& capture, const std::vector<Pixels>& pictures, double threshold = 0.85);

// The greeting's letters on a capture: pixels of exactly `color` where the picture under
// them is clearly not that colour.
struct Letters {
    std::vector<POINT> points;
    RECT bounds{};
};
Letters FindLetters(const Pixels& capture, const Pixels& picture, std::uint32_t color);
// How far the letters moved between two captures: the shift that lays most of the first
// set over the second, searched within `range` of the shift of their bounds.
POINT LettersShift(const Letters& before, const Letters& after, int range = 24);

// The size of a text in a font as GDI measures it here.
SIZE TextSize(const std::string& text, const char* face, int height, bool bold, bool italic);

// Where screenshots of these tests go (under the build folder).
std::string ScreenshotPath(const std::string& name);

// Waits until `condition` holds; false when it did not within the time.
bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds = 20000);
// The child windows of a class anywhere under `root`.
std::vector<HWND> Descendants(HWND root, const std::string& className);
// A control's text as the control itself gives it (an edit keeps its own, apart from the
// window's caption that another process reads).
std::string ControlText(HWND window);
HWND ChildWithText(HWND root, const std::string& className, const std::string& text);
// The options dialog of a run (its window class) once the saver (its window class) shows
// live in the dialog's monitor; null when no dialog came.
class SkyvaneRun;
HWND WaitForOptions(const SkyvaneRun& run, const std::string& dialogClass, const std::string& saverClass);
// A key pressed and released in a window of the saver.
void PostKey(HWND window, WPARAM key);

}  // namespace skyvane_e2e
