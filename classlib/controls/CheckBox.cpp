/*
 * Keeps the check state in FState and copies it to the window, which never changes its own mark. A
 * click or access key goes through Toggle to SetState, the one place where the state changes, and
 * SetState then updates the window and calls Click. A newly made window receives the stored state
 * in CreateWnd.
 */
#include "classlib/controls/CheckBox.h"

#include "classlib/controls/WindowHelpers.h"
#include "classlib/core/ClassBuilder.h"

TClass TCustomCheckBox::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TCustomCheckBox, TButtonControl>("TCustomCheckBox")
            .Property("Alignment", &TCustomCheckBox::Alignment, &TCustomCheckBox::SetAlignment)
            .Default(taRightJustify)
            .Property("AllowGrayed", &TCustomCheckBox::AllowGrayed, &TCustomCheckBox::SetAllowGrayed)
            .Default(false)
            .Property("Checked", &TCustomCheckBox::Checked, &TCustomCheckBox::SetChecked)
            .Stored(false)  // State says it
            .Property("State", &TCustomCheckBox::State, &TCustomCheckBox::SetState)
            .Default(cbUnchecked)
            .Build();
    return meta;
}

TClass TCheckBox::StaticClass()
{
    static const TClass meta = TClassBuilder<TCheckBox, TCustomCheckBox>("TCheckBox").Build();
    return meta;
}

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 97, 17); }

void TCustomCheckBox::CreateParams(TCreateParams& params)
{
    TButtonControl::CreateParams(params);
    // BS_3STATE, unlike BS_AUTO3STATE, leaves the mark alone on a click, so the box changes only
    // through BM_SETCHECK.
    params.Style |= BS_3STATE;
    if (FAlignment == taLeftJustify) params.Style |= BS_LEFTTEXT;
}

void TCustomCheckBox::CreateWnd()
{
    TButtonControl::CreateWnd();
    // The enum values 0, 1 and 2 are the unchecked, checked and indeterminate values of
    // BM_SETCHECK, so the cast needs no table.
    SendMessageA(Handle(), BM_SETCHECK, static_cast<WPARAM>(FState), 0);
}

void TCustomCheckBox::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        if (HIWORD(message.WParam) == BN_CLICKED) Toggle();
        return;
    case CM_DIALOGCHAR:
        if (IsAccel(static_cast<char>(message.WParam), Caption()) && CanFocus()) {
            SetFocus();
            // The focus may not arrive here, for instance when a handler moves it elsewhere; then
            // the state stays as it was.
            if (Focused()) Toggle();
            message.Result = 1;
            return;
        }
        break;
    }
    TButtonControl::Dispatch(message);
}

void TCustomCheckBox::Toggle()
{
    switch (FState) {
    case cbUnchecked: SetState(cbChecked); break;
    case cbChecked: SetState(FAllowGrayed ? cbGrayed : cbUnchecked); break;
    case cbGrayed: SetState(cbUnchecked); break;
    }
}

void TCustomCheckBox::SetState(TCheckBoxState value)
{
    // An unchanged state ends here, so Click does not run for it.
    if (value == FState) return;
    FState = value;
    if (HandleAllocated()) SendMessageA(Handle(), BM_SETCHECK, static_cast<WPARAM>(value), 0);
    // Click comes last, so a handler reads the new state from both the control and the window.
    if (!IsLoading()) Click();
}

void TCustomCheckBox::SetAlignment(TAlignment value)
{
    // A check box has no centred layout, so taCenter is ignored.
    if (value == taCenter || value == FAlignment) return;
    FAlignment = value;
    RecreateWnd();
}
