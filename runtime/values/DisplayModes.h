#pragma once
// The primary display's modes and the current screen, as the screen-mode value asks for them.
// The plain Win32 answers stand unless a function is installed here (tests install tables).

// A display mode; -1 in a field means "the screen's current setting". (-1, -1, -1) is the
// "normal" choice: keep the current display mode.
struct TScrScreenModeRec {
    int Width = -1;
    int Height = -1;
    int Bpp = -1;
    bool operator==(const TScrScreenModeRec&) const = default;
};

// Mode number `number` of the primary display (0, 1, 2, ...); false once the number is
// refused. Default: EnumDisplaySettingsA.
using TScrEnumDisplayModeProc = bool (*)(int number, TScrScreenModeRec& mode);
// The current screen width, height and bits per pixel. Default: GetSystemMetrics and
// GetDeviceCaps(BITSPIXEL) of the screen.
using TScrCurrentScreenModeProc = TScrScreenModeRec (*)();

extern TScrEnumDisplayModeProc ScrEnumDisplayModeProc;
extern TScrCurrentScreenModeProc ScrCurrentScreenModeProc;

bool ScrEnumDisplayMode(int number, TScrScreenModeRec& mode);
TScrScreenModeRec ScrCurrentScreenMode();
