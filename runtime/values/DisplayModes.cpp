/*
 * Describes display modes and the current screen, through an installed function if there is one
 * and otherwise through Win32.
 */
#include "runtime/values/DisplayModes.h"

#include <windows.h>

TScrEnumDisplayModeProc ScrEnumDisplayModeProc = nullptr;
TScrCurrentScreenModeProc ScrCurrentScreenModeProc = nullptr;

bool ScrEnumDisplayMode(int number, TScrScreenModeRec& mode)
{
    if (ScrEnumDisplayModeProc) return ScrEnumDisplayModeProc(number, mode);
    DEVMODEA settings{};
    // The call needs the record's size filled in beforehand.
    settings.dmSize = sizeof settings;
    // On refusal mode keeps what the caller had in it, so the result must be tested before the
    // fields are used.
    if (!EnumDisplaySettingsA(nullptr, static_cast<DWORD>(number), &settings)) return false;
    mode.Width = static_cast<int>(settings.dmPelsWidth);
    mode.Height = static_cast<int>(settings.dmPelsHeight);
    mode.Bpp = static_cast<int>(settings.dmBitsPerPel);
    return true;
}

TScrScreenModeRec ScrCurrentScreenMode()
{
    if (ScrCurrentScreenModeProc) return ScrCurrentScreenModeProc();
    TScrScreenModeRec mode;
    mode.Width = GetSystemMetrics(SM_CXSCREEN);
    mode.Height = GetSystemMetrics(SM_CYSCREEN);
    HDC screen = GetDC(nullptr);
    mode.Bpp = GetDeviceCaps(screen, BITSPIXEL);
    // A device context from GetDC has to be given back, or it stays in use.
    ReleaseDC(nullptr, screen);
    return mode;
}
