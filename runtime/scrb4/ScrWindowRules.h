#pragma once
// The arithmetic of the saver windows, apart from any window: where a suggested place puts
// a form, whether the pointer moved far enough to end the saver, and the clock they share.
#include <windows.h>

#include <cstdint>

// GetTickCount, overridable so that tests can step through time.
using TScrTickCountProc = DWORD (*)();
extern TScrTickCountProc ScrTickCountProc;  // null: the system's tick count
DWORD ScrTickCount();

// Where a form of the given size goes for the suggested point (x, y). With `centre` the
// point is the form's centre. With `keepOnScreen` the form is pulled back inside the area
// of fullScreenCx x fullScreenCy less a 16-pixel margin: first onto the left and top edges,
// then off the right and bottom ones, so a form larger than the screen ends up with a
// negative coordinate.
POINT ScrSuggestedPlace(int x, int y, int width, int height, bool centre, bool keepOnScreen, int fullScreenCx,
                        int fullScreenCy);

// Whether the pointer is now farther than `threshold` pixels from where it started.
// Squared distances, no floating point; a threshold of 0 counts any movement.
bool ScrMovedBeyondThreshold(POINT start, POINT now, int threshold);
