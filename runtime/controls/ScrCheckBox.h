#pragma once
// TScrCheckBox and TScrRadioButton: a check box and a notifying radio button bound to a
// setting through their controllers. Each shows whether the value is in its state and puts the
// value into that state when the user changes it. Losing the controller keeps the check mark.

#include "classlib/controls/CheckBox.h"
#include "runtime/controls/BoundControl.h"
#include "runtime/controls/CheckControllers.h"
#include "runtime/controls/NotifyRadioButton.h"

class TScrCheckBox : public TScrBoundControl<TScrCheckBox, TCustomCheckBox, TScrCheckBoxController> {
public:
    explicit TScrCheckBox(TComponent* owner) : TScrBoundControl(owner) {}

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

protected:
    // vnChange: the check mark becomes the controller's.
    void ShowController(TValueNotifications notifications) override;
    TValueNotifications BindingRefresh() const override { return {vnChange}; }
    // Runs on every change of the state (the program's too); the user's go into the value.
    void Click() override;
};

class TScrRadioButton : public TScrBoundControl<TScrRadioButton, TNotifyRadioButton, TScrRadioButtonController> {
public:
    explicit TScrRadioButton(TComponent* owner) : TScrBoundControl(owner) {}

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

protected:
    void ShowController(TValueNotifications notifications) override;
    TValueNotifications BindingRefresh() const override { return {vnChange}; }
    // The user's check goes into the value; then the button shows the value's state.
    void StateChanged() override;
};
