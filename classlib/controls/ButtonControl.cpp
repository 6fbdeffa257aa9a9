/*
 * Sets up what the button controls share: the system window class, the flat look, the caption and
 * a place in the tab order.
 */
#include "classlib/controls/ButtonControl.h"

#include "classlib/core/ClassBuilder.h"

TClass TButtonControl::StaticClass()
{
    static const TClass meta = TClassBuilder<TButtonControl, TWinControl>("TButtonControl")
                                   .Property("Caption", &TButtonControl::Caption, &TButtonControl::SetCaption)
                                   .Default("")
                                   .Property("TabStop", &TButtonControl::TabStop, &TButtonControl::SetTabStop)
                                   .Default(true)
                                   .Build();
    return meta;
}

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner)
{
    SetControlStyle({csSetCaption, csDoubleClicks});
    SetTabStop(true);
}

void TButtonControl::CreateParams(TCreateParams& params)
{
    // The inherited parameters come first, because the lines below add to them.
    TWinControl::CreateParams(params);
    CreateSubClass(params, "BUTTON");
    if (!Ctl3D()) params.Style |= BS_FLAT;
}

void TButtonControl::Dispatch(TMessage& message)
{
    if (message.Msg == CM_CTL3DCHANGED) {
        // The flat style is chosen in CreateParams, so a new window is made to pick up the changed
        // Ctl3D value.
        RecreateWnd();
        return;
    }
    TWinControl::Dispatch(message);
}
