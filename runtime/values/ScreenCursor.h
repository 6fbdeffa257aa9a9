#pragma once
// The application-wide cursor, as the file-list search uses it to show an hourglass while a
// long search runs: the screen object's cursor, unless a program installs functions of its own
// here (tests record the changes this way).

// Cursor numbers as the class library's TCursor has them.
constexpr int crScrDefault = 0;
constexpr int crScrHourGlass = -11;

using TScrGetScreenCursorProc = int (*)();
using TScrSetScreenCursorProc = void (*)(int cursor);
extern TScrGetScreenCursorProc ScrGetScreenCursorProc;
extern TScrSetScreenCursorProc ScrSetScreenCursorProc;

int ScrScreenCursor();
void ScrSetScreenCursor(int cursor);
