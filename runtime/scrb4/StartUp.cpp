/*
 * Replaces the whole extended style of the application's window with the tool-window bit, then
 * hides it.
 */
#include "runtime/scrb4/StartUp.h"

#include <windows.h>

#include "classlib/controls/Application.h"

bool gScrControlStartsRun = true;

void StopAppWindowFromAppearingOnTaskbar()
{
    const HWND window = Application->Handle();
    SetWindowLongPtrA(window, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    ShowWindow(window, SW_HIDE);
}
