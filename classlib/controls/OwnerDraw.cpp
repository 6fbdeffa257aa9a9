/*
 * Translates the system's item state bits into a flag set, and runs an item's drawing so that an
 * exception goes to the control's PaintFailed; while csPaintFailed is set, the drawing is not
 * called.
 */
#include "classlib/controls/OwnerDraw.h"

#include "classlib/controls/Control.h"

TOwnerDrawState OwnerDrawState(UINT itemState)
{
    TOwnerDrawState state;
    if (itemState & ODS_SELECTED) state.Include(odSelected);
    if (itemState & ODS_GRAYED) state.Include(odGrayed);
    if (itemState & ODS_DISABLED) state.Include(odDisabled);
    if (itemState & ODS_CHECKED) state.Include(odChecked);
    if (itemState & ODS_FOCUS) state.Include(odFocused);
    return state;
}

void DrawOwnerItem(TControl* control, const std::function<void()>& draw)
{
    if (control->ControlState().Contains(csPaintFailed)) return;
    try {
        draw();
    } catch (...) {
        control->PaintFailed();
    }
}
