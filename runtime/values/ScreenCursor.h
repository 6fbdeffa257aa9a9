#pragma once
// The application-wide cursor, as the file-list search uses it to show an hourglass while a
// long search runs. The controls layer installs its screen object's cursor here; until then a
// plain Win32 stand-in sets the arrow or the hourglass and remembers which.

// Cursor numbers as the class library's TCursor has them.
constexpr int crScrDefault = 0;
constexpr int crScrHourGlass = -11;

using TScrGetScreenCursorProc = int (*)();
using TScrSetScreenCursorProc = void (*)(int cursor);
extern TScrGetScreenCursorProc ScrGetScreenCursorProc;
extern TScrSetScreenCursorProc ScrSetScreenCursorProc;

int ScrScreenCursor();
void ScrSetScreenCursor(int cursor);
