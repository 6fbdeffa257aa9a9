#pragma once
// TScrCorners: the corners picker bound to a settings value through a corners controller.
// A corner the user changes goes to the controller as the whole corners string; a change of
// the value comes back as the string the picker shows. Without a controller the picker works
// on its own and counts the system agent as running; when its controller is freed it shows
// no corner actions.

#include "runtime/controls/BoundControl.h"
#include "runtime/controls/NotifyCorners.h"

class TScrCornersController;

class TScrCorners : public TScrBoundControl<TScrCorners, TNotifyCorners, TScrCornersController> {
public:
    explicit TScrCorners(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // The controller's answer; true without a controller.
    bool AreHotServicesRunning() override;

protected:
    // Fires OnCornerChange, then hands the string to the controller.
    void Changed() override;
    void ShowController(TValueNotifications notifications) override;
    void ControllerLost() override;
    TValueNotifications BindingRefresh() const override { return {vnChange}; }
};
