#pragma once
// TButtonControl: the base of the controls built on the system's "BUTTON" window class (push
// buttons, check boxes, radio buttons). It makes the window a subclass of "BUTTON" (a
// descendant adds its BS_* style), draws flat (BS_FLAT) without Ctl3D and makes a new window
// when Ctl3D changes, and gives its descendants a checked state to override.
//
// The button clicks itself: it captures the mouse and reports BN_CLICKED to its parent, which
// reaches the control as CN_COMMAND; descendants run Click from there, so the control style
// has no csClickEvents (a press and release would otherwise click twice).

#include "classlib/controls/WinControl.h"

class TButtonControl : public TWinControl {
public:
    explicit TButtonControl(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // The checked state of check boxes and radio buttons; a push button is never checked.
    virtual bool Checked() const { return false; }
    virtual void SetChecked(bool value) {}

protected:
    void CreateParams(TCreateParams& params) override;
    void Dispatch(TMessage& message) override;
};
