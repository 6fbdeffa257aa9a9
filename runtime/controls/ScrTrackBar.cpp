/*
 * Connects the slider to the controller: ShowController copies range and position in,
 * PositionChanged passes the slider's position out. Blank is the state both before a controller is
 * set and after it is lost. Where the blank values are written, FChanging marks them as the
 * program's, not a move to store.
 */
#include "runtime/controls/ScrTrackBar.h"

#include "classlib/core/ClassBuilder.h"

TClass TScrTrackBar::StaticClass()
{
    // The defaults for Max and Position repeat the numbers in Blank, and the one for TickStyle the
    // constructor's; change them together.
    static const TClass meta =
        TClassBuilder<TScrTrackBar, TNotifyTrackBar>("TScrTrackBar")
            .Property("Controller", &TScrTrackBar::Controller, &TScrTrackBar::SetController)
            .StoredIf(&TScrTrackBar::IsControllerStored)
            .Property("TickStyle", &TScrTrackBar::TickStyle, &TScrTrackBar::SetTickStyle)
            .Default(tsNone)
            .Property("Max", &TScrTrackBar::Max, &TScrTrackBar::SetMax)
            .Default(100)
            .Property("Position", &TScrTrackBar::Position, &TScrTrackBar::SetPosition)
            .Default(10)
            .Build();
    return meta;
}

TScrTrackBar::TScrTrackBar(TComponent* owner) : TScrBoundControl(owner)
{
    SetTickStyle(tsNone);
    TScrChangingScope changing(FChanging);
    Blank();
}

void TScrTrackBar::Blank()
{
    SetMin(0);
    SetMax(100);
    SetPosition(10);
}

void TScrTrackBar::ShowController(TValueNotifications notifications)
{
    // The range goes first: position 300 of a new range 0 to 500 would not fit while the maximum
    // is still 100.
    if (notifications.Contains(vnRange)) {
        SetMin(FController->GetMin());
        SetMax(FController->GetMax());
    }
    if (notifications.Contains(vnChange)) SetPosition(FController->GetPosition());
}

void TScrTrackBar::ControllerLost()
{
    // With a window, moving to 10 can still reach PositionChanged and run OnPositionChange; the
    // scope concerns only the way into the value.
    TScrChangingScope changing(FChanging);
    Blank();
}

void TScrTrackBar::PositionChanged()
{
    TNotifyTrackBar::PositionChanged();
    PushToController([this](TScrTrackBarController& controller) { controller.SetPosition(Position()); });
}
