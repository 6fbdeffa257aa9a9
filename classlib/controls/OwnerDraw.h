#pragma once
// What list and combo boxes tell a program that draws their items itself.

#include "classlib/core/Event.h"
#include "classlib/core/Set.h"
#include "classlib/graphics/Types.h"

class TWinControl;

enum TOwnerDrawStateFlag { odSelected, odGrayed, odDisabled, odChecked, odFocused };
using TOwnerDrawState = TSet<TOwnerDrawStateFlag>;

// Draws item `Index` into `Rect` of the control's Canvas.
using TDrawItemEvent = TEvent<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;
// Gives the height of item `Index` (variable-height boxes).
using TMeasureItemEvent = TEvent<void(TWinControl* Control, int Index, int& Height)>;

// The state of a DRAWITEMSTRUCT's itemState.
TOwnerDrawState OwnerDrawState(UINT itemState);
