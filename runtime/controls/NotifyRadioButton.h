#pragma once
// TNotifyRadioButton: a radio button (a "BUTTON" with BS_RADIOBUTTON) that keeps its own
// checked state and leaves grouping to whoever uses it: checking it unchecks no other button.
//
// A click on it (BN_CLICKED) checks it. A change of the state while the window exists puts
// it in the window and then, when the button became checked, tells the parent (Changed) and
// runs Click (OnClick); last comes StateChanged. A state set before the window exists is
// only kept, and the window shows it when it is made. Only a checked button is a tab stop.

#include "classlib/controls/ButtonControl.h"
#include "classlib/controls/ControlTypes.h"

class TNotifyRadioButton : public TButtonControl {
public:
    explicit TNotifyRadioButton(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    bool Checked() const override { return FChecked; }
    void SetChecked(bool value) override;
    // taRightJustify: the caption right of the button; taLeftJustify: left of it.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowHandle(const TCreateParams& params) override;
    void CreateWnd() override;
    // The state changed while the window exists; nothing by default.
    virtual void StateChanged() {}

private:
    TAlignment FAlignment = taRightJustify;
    bool FChecked = false;
};
