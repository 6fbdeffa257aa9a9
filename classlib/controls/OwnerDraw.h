#pragma once
// What list and combo boxes tell a program that draws their items itself, and the rule their
// drawing follows.

#include <functional>

#include "classlib/core/Event.h"
#include "classlib/core/Set.h"
#include "classlib/graphics/Types.h"

class TControl;
class TWinControl;

enum TOwnerDrawStateFlag { odSelected, odGrayed, odDisabled, odChecked, odFocused };
using TOwnerDrawState = TSet<TOwnerDrawStateFlag>;

// Draws item `Index` into `Rect` of the control's Canvas.
using TDrawItemEvent = TEvent<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;
// Gives the height of item `Index` (variable-height boxes).
using TMeasureItemEvent = TEvent<void(TWinControl* Control, int Index, int& Height)>;

// The state of a DRAWITEMSTRUCT's itemState.
TOwnerDrawState OwnerDrawState(UINT itemState);

// Draws one owner-drawn item of `control` through `draw`, under the rule of every control's
// painting: when drawing raises, the failure is reported once and no item of the control is
// drawn again (into the same failure) until the control is invalidated.
void DrawOwnerItem(TControl* control, const std::function<void()>& draw);
