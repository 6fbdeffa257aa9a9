/*
 * Reads and sets the cursor through an installed function if there is one, otherwise through the
 * screen object; with neither, reading gives the default cursor and setting does nothing.
 */
#include "runtime/values/ScreenCursor.h"

#include "classlib/controls/Screen.h"

static_assert(crScrHourGlass == crHourGlass && crScrDefault == crDefault);

TScrGetScreenCursorProc ScrGetScreenCursorProc = nullptr;
TScrSetScreenCursorProc ScrSetScreenCursorProc = nullptr;

int ScrScreenCursor()
{
    if (ScrGetScreenCursorProc) return ScrGetScreenCursorProc();
    return Screen ? static_cast<int>(Screen->Cursor()) : crScrDefault;
}

void ScrSetScreenCursor(int cursor)
{
    if (ScrSetScreenCursorProc)
        ScrSetScreenCursorProc(cursor);
    else if (Screen)
        Screen->SetCursor(static_cast<TCursor>(cursor));
}
