// Focus inside a form: the active control (the one to focus when the form is active), the
// focused control (the one with the keyboard now), and the exit and enter notices between them.
#include "classlib/controls/Form.h"

#include "classlib/controls/Screen.h"
#include "classlib/core/Exceptions.h"

// The active and the focused control are held through removal notices, so that neither can
// outlive its control, whoever owns it.
void TCustomForm::Hold(TWinControl*& field, TWinControl* control)
{
    TWinControl* old = field;
    field = control;
    if (old && old != FActiveControl && old != FFocusedControl) old->RemoveFreeNotification(this);
    if (control && control != this) control->FreeNotification(this);
}

void TCustomForm::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == FActiveControl) FActiveControl = nullptr;
    if (component == FFocusedControl) FFocusedControl = nullptr;
}

void TCustomForm::SetActive(bool active)
{
    FActive = active;
    if (active) {
        if (!FActiveControl) Hold(FActiveControl, FindNextControl(nullptr, true, true, false));
        SetWindowFocus();
        if (Screen) Screen->SetActiveForm(this);
        Perform(CM_ACTIVATE);
    } else {
        Perform(CM_DEACTIVATE);
    }
}

void TCustomForm::SetWindowFocus()
{
    HWND focus = FActiveControl && FActiveControl->CanFocus() ? FActiveControl->Handle() : Handle();
    if (GetFocus() != focus) ::SetFocus(focus);
}

void TCustomForm::SetFocus()
{
    if (FActive) return;
    if (!FVisible || !FEnabled)
        throw EInvalidOperation("Cannot focus a disabled or invisible window (" + (Name().empty() ? ClassName() : Name()) + ")");
    SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* control)
{
    const bool wasActive = FActive;
    SetActiveControl(control);
    if (!wasActive) SetFocus();
}

void TCustomForm::SetActiveControl(TWinControl* control)
{
    if (control && (control == this || GetParentForm(control) != this || (!IsLoading() && !control->CanFocusInForm())))
        throw EInvalidOperation("Cannot focus " + (control->Name().empty() ? control->ClassName() : control->Name()) +
                                ": it is disabled, invisible or not on " + (Name().empty() ? ClassName() : Name()));
    Hold(FActiveControl, control);
    if (!IsLoading() && FActive) SetWindowFocus();
}

bool TCustomForm::SetFocusedControl(TWinControl* control)
{
    if (FDestroyStarted) return true;
    if (control != this) Hold(FActiveControl, control);
    if (Screen) Screen->SetActiveControl(control);
    if (FFocusedControl == control) return true;
    TWinControl* old = FFocusedControl;
    Hold(FFocusedControl, control);
    const int count = ++FFocusCount;
    // Leave from the inside out, up to the nearest control that holds both.
    for (TWinControl* p = old; p && p != this && !p->ContainsControl(control); p = p->Parent()) {
        p->Perform(CM_EXIT);
        if (FFocusCount != count) return false;  // a handler moved the focus
    }
    std::vector<TWinControl*> entered;
    for (TWinControl* p = control; p && p != this && !(old && p->ContainsControl(old)); p = p->Parent())
        entered.push_back(p);
    for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
        (*it)->Perform(CM_ENTER);
        if (FFocusCount != count) return false;
    }
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(control));
    return true;
}

void TCustomForm::DefocusControl(TWinControl* control, bool removing)
{
    if (FDestroyStarted) {
        if (control->ContainsControl(FActiveControl)) Hold(FActiveControl, nullptr);
        if (control->ContainsControl(FFocusedControl)) Hold(FFocusedControl, nullptr);
        return;
    }
    if (removing && control->ContainsControl(FFocusedControl)) Hold(FFocusedControl, control->Parent());
    if (control->ContainsControl(FActiveControl)) SetActiveControl(nullptr);
}

