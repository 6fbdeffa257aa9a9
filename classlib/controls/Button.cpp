/*
 * Turns the clicks, dialog keys and access keys that reach a push button into one call of Click,
 * which passes the button's result to the form. Focus messages drive the second half: they walk
 * the form's controls and restyle the buttons so that the one Enter would click stands out. Both
 * halves follow the same rule, that a focused button comes before the Default one.
 */
#include "classlib/controls/Button.h"

#include <functional>

#include "classlib/controls/Form.h"
#include "classlib/controls/WindowHelpers.h"
#include "classlib/core/ClassBuilder.h"

TClass TButton::StaticClass()
{
    static const TClass meta = TClassBuilder<TButton, TButtonControl>("TButton")
                                   .Property("Cancel", &TButton::Cancel, &TButton::SetCancel)
                                   .Default(false)
                                   .Property("Default", &TButton::Default, &TButton::SetDefault)
                                   .Default(false)
                                   .Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult)
                                   .Default(mrNone)
                                   .Build();
    return meta;
}

TButton::TButton(TComponent* owner) : TButtonControl(owner) { SetBounds(0, 0, 75, 25); }

void TButton::CreateParams(TCreateParams& params)
{
    TButtonControl::CreateParams(params);
    params.Style |= FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::SetDefault(bool value)
{
    if (value == FDefault) return;
    FDefault = value;
    // Without a window there is nothing to restyle; CreateParams picks the style from FDefault
    // later.
    if (HandleAllocated()) UpdateDefaultLook(Focused());
}

void TButton::Click()
{
    // The result is set before the inherited Click, so code run from there finds it on the form
    // and can still change it.
    if (FModalResult != mrNone)
        if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
    TButtonControl::Click();
}

bool TButton::IsActiveDefault()
{
    TCustomForm* form = GetParentForm(this);
    TWinControl* focused = form ? form->ActiveControl() : nullptr;
    // With the focus on a Cancel button, the Default OK button answers false here and Cancel
    // answers true, so Enter clicks Cancel. In an edit field, OK answers true.
    if (dynamic_cast<TButton*>(focused)) return focused == this;
    return FDefault;
}

void TButton::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        if (HIWORD(message.WParam) == BN_CLICKED) Click();
        return;
    case CM_DIALOGKEY: {
        // GetKeyState is negative while a key is down, so plain means that neither Shift nor Ctrl
        // is held.
        const bool plain = GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0;
        const bool mine = (message.WParam == VK_RETURN && IsActiveDefault()) || (message.WParam == VK_ESCAPE && FCancel);
        if (mine && plain && CanFocus()) {
            Click();
            // A result of 1 marks the key as used. A key this button does not take goes on to the
            // inherited Dispatch.
            message.Result = 1;
            return;
        }
        break;
    }
    case CM_DIALOGCHAR:
        if (IsAccel(static_cast<char>(message.WParam), Caption()) && CanFocus()) {
            Click();
            message.Result = 1;
            return;
        }
        break;
    case CM_ENTER:
        UpdateDefaultLook(true);
        break;
    case CM_EXIT:
        UpdateDefaultLook(false);
        break;
    }
    TButtonControl::Dispatch(message);
}

void TButton::ShowAsDefault(bool value)
{
    if (!HandleAllocated()) return;
    const LONG style = GetWindowLongA(Handle(), GWL_STYLE);
    const LONG type = style & BS_TYPEMASK;
    const LONG wanted = value ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    // The style is sent only when it differs, which spares a needless redraw of every other button
    // at each focus change.
    if (type != wanted) SendMessageA(Handle(), BM_SETSTYLE, static_cast<WPARAM>(wanted), TRUE);
}

void TButton::UpdateDefaultLook(bool focusHere)
{
    TCustomForm* form = GetParentForm(this);
    if (!form) {
        ShowAsDefault(focusHere || FDefault);
        return;
    }
    std::function<void(TWinControl*)> visit = [&](TWinControl* parent) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            auto* child = dynamic_cast<TWinControl*>(parent->Controls(i));
            if (!child) continue;
            // With the focus here only this button stands out; when it leaves, each button falls
            // back to its own FDefault.
            if (auto* button = dynamic_cast<TButton*>(child))
                button->ShowAsDefault(focusHere ? button == this : button->FDefault);
            // Buttons can sit inside panels or other containers, so the walk goes down through
            // every windowed child.
            visit(child);
        }
    };
    visit(form);
}
