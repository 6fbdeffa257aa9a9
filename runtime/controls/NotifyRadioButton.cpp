/*
 * Keeps the checked state in FChecked and makes the window follow it. Clicks arrive in WndProc as
 * CN_COMMAND and go through SetChecked, as the program's own changes do, so both give the same
 * notifications. The caption side is a window style, so changing it makes the window anew, and
 * CreateWnd then puts the kept state into the new window.
 */
#include "runtime/controls/NotifyRadioButton.h"

#include "classlib/controls/WindowHelpers.h"
#include "classlib/core/ClassBuilder.h"

TClass TNotifyRadioButton::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TNotifyRadioButton, TButtonControl>("TNotifyRadioButton")
            .Property("Alignment", &TNotifyRadioButton::Alignment, &TNotifyRadioButton::SetAlignment)
            .Default(taRightJustify)
            .Property("Checked", &TNotifyRadioButton::Checked, &TNotifyRadioButton::SetChecked)
            .Default(false)
            .Property("TabStop", &TNotifyRadioButton::TabStop, &TNotifyRadioButton::SetTabStop)
            .Default(false)
            .Build();
    return meta;
}

TNotifyRadioButton::TNotifyRadioButton(TComponent* owner) : TButtonControl(owner)
{
    SetBounds(0, 0, 113, 17);
    SetControlStyle({csSetCaption, csDoubleClicks});
    SetTabStop(false);  // follows Checked
}

void TNotifyRadioButton::CreateParams(TCreateParams& params)
{
    TButtonControl::CreateParams(params);
    // This style, unlike BS_AUTORADIOBUTTON, leaves the mark alone on a click, so the mark changes
    // only through BM_SETCHECK.
    params.Style |= BS_RADIOBUTTON;
    if (FAlignment == taLeftJustify) params.Style |= BS_LEFTTEXT;
}

void TNotifyRadioButton::CreateWindowHandle(const TCreateParams& params)
{
    // Exactly one window, made the usual way: every system the program runs on draws the
    // three-dimensional look of its buttons itself.
    TButtonControl::CreateWindowHandle(params);
}

void TNotifyRadioButton::CreateWnd()
{
    TButtonControl::CreateWnd();
    SendMessageA(Handle(), BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TNotifyRadioButton::SetChecked(bool value)
{
    // A click on a checked button ends here and runs no events. FChecked is set before the
    // handlers run, so a handler that checks the button again also stops here.
    if (value == FChecked) return;
    FChecked = value;
    SetTabStop(value);
    if (!HandleAllocated()) return;
    SendMessageA(Handle(), BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
    if (value) {
        Changed();
        Click();
    }
    StateChanged();
}

void TNotifyRadioButton::SetAlignment(TAlignment value)
{
    // Centre has no matching button style here, so it is ignored and the old side stays.
    if (value == taCenter || value == FAlignment) return;
    FAlignment = value;
    RecreateWnd();
}

void TNotifyRadioButton::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_CTL3DCHANGED: RecreateWnd(); return;
    case CM_DIALOGCHAR:
        // The accelerator only moves the focus here; a result of 1 marks the key as handled.
        if (IsAccel(static_cast<char>(message.WParam), Caption()) && CanFocus()) {
            SetFocus();
            message.Result = 1;
            return;
        }
        break;
    case CN_COMMAND:
        switch (HIWORD(message.WParam)) {
        case BN_CLICKED: SetChecked(true); break;
        case BN_DOUBLECLICKED: DblClick(); break;
        }
        return;
    }
    TButtonControl::WndProc(message);
}
