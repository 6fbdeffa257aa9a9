/*
 * Passes the complete set of corners as one string in both directions. Changed builds it with
 * GetStringFromCorners for the controller, and ShowController gives the controller's string to
 * SetCornersFromString. No single corner is passed alone, so the string from one side must be
 * readable by the other.
 */
#include "runtime/controls/ScrCorners.h"

#include "classlib/core/ClassBuilder.h"
#include "runtime/controls/CornersControllers.h"

TClass TScrCorners::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrCorners, TNotifyCorners>("TScrCorners")
                                   .Property("Controller", &TScrCorners::Controller, &TScrCorners::SetController)
                                   .StoredIf(&TScrCorners::IsControllerStored)
                                   .Build();
    return meta;
}

TScrCorners::TScrCorners(TComponent* owner) : TScrBoundControl(owner) {}

bool TScrCorners::AreHotServicesRunning() { return FController ? FController->AreHotServicesRunning() : true; }

void TScrCorners::Changed()
{
    TNotifyCorners::Changed();
    PushToController([this](TScrCornersController& controller) { controller.SetCornersString(GetStringFromCorners()); });
}

void TScrCorners::ShowController(TValueNotifications notifications)
{
    // FController is used without a check, so this may run only while a controller is set.
    if (notifications.Contains(vnChange)) SetCornersFromString(FController->GetCornersString());
}

void TScrCorners::ControllerLost() { SetCornersFromString(kScrNoCorners); }
