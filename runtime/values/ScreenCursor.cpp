#include "runtime/values/ScreenCursor.h"

#include <windows.h>

TScrGetScreenCursorProc ScrGetScreenCursorProc = nullptr;
TScrSetScreenCursorProc ScrSetScreenCursorProc = nullptr;

namespace {
int gPlainCursor = crScrDefault;
}

int ScrScreenCursor()
{
    return ScrGetScreenCursorProc ? ScrGetScreenCursorProc() : gPlainCursor;
}

void ScrSetScreenCursor(int cursor)
{
    if (ScrSetScreenCursorProc) {
        ScrSetScreenCursorProc(cursor);
        return;
    }
    gPlainCursor = cursor;
    SetCursor(LoadCursorA(nullptr, cursor == crScrHourGlass ? IDC_WAIT : IDC_ARROW));
}
