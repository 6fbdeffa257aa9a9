#pragma once
// TScrTrackBar: a notifying track bar bound to a setting through a track bar controller,
// which gives it its range and position and takes every move of the slider into the value.
// Without controller it shows its blank state: range 0 to 100, position 10.

#include "runtime/controls/BoundControl.h"
#include "runtime/controls/NotifyTrackBar.h"
#include "runtime/controls/TrackBarControllers.h"

class TScrTrackBar : public TScrBoundControl<TScrTrackBar, TNotifyTrackBar, TScrTrackBarController> {
public:
    explicit TScrTrackBar(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Range 0 to 100, position 10.
    void Blank();

protected:
    // vnRange sets the range (minimum first), vnChange the position.
    void ShowController(TValueNotifications notifications) override;
    void ControllerLost() override;
    void PositionChanged() override;
};
