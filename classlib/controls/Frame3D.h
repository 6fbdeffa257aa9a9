#pragma once
// Three-dimensional frames as panels, bevels and group boxes draw them.

#include <windows.h>

#include "classlib/graphics/Colors.h"

// Draws `width` one-pixel rings inside `rect`: top and left in `topLeft`, bottom and right in
// `bottomRight`; `rect` shrinks by the rings drawn.
void Frame3D(HDC dc, RECT& rect, TColor topLeft, TColor bottomRight, int width);
