#pragma once
// TButton: a push button. A click sets the form's ModalResult to the button's own (when it
// has one) and runs OnClick. On its form, Enter clicks the Default button (or the button that
// has the focus) and Escape clicks the Cancel button; the button of the access key in its
// caption is clicked by that key. The button with the focus, or else the Default one, is
// drawn as the form's default button.

#include "classlib/controls/ButtonControl.h"
#include "classlib/controls/ControlTypes.h"

class TButton : public TButtonControl {
public:
    explicit TButton(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    bool Default() const { return FDefault; }
    void SetDefault(bool value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }

    void Click() override;

protected:
    void CreateParams(TCreateParams& params) override;
    void Dispatch(TMessage& message) override;
    // Whether Enter clicks this button now: it has the focus, or it is the Default button
    // and the focus is on no button.
    bool IsActiveDefault();

private:
    // Draws this button as the default one or as a plain one.
    void ShowAsDefault(bool value);
    // After the focus moved: every button of the form shows whether Enter would click it.
    void UpdateDefaultLook(bool focusHere);

    bool FDefault = false;
    bool FCancel = false;
    TModalResult FModalResult = mrNone;
};
