/*
 * Feeds the corners picker from a string value and tells it whether the hot corner services run. A
 * notification passes through the string controller first, which refreshes its typed pointer
 * FString, and then through the base controller, which hands changes on to the viewer. The answer
 * about the services is kept in FHots and counts only while FHotsChecked is set.
 */
#include "runtime/controls/CornersControllers.h"

#include "classlib/core/ClassBuilder.h"
#include "runtime/controls/ScrCorners.h"
#include "runtime/scrb4/HotCorners.h"

// ------------------------------------------------------------------ TScrCornersController

TClass TScrCornersController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrCornersController, TScrValueViewerControllerAncestor>("TScrCornersController").Build();
    return meta;
}

TScrCornersController::TScrCornersController(TComponent* owner) : TScrValueViewerControllerAncestor(owner) {}

bool TScrCornersController::AreHotServicesRunning() { return GetHots(); }

bool TScrCornersController::GetHots()
{
    // The agents are asked once, not at every paint.
    if (!FHotsChecked) {
        FHots = CheckForHots();
        FHotsChecked = true;
    }
    return FHots;
}

void TScrCornersController::Recheck()
{
    FHotsChecked = false;
    // The picker asks again when it next paints, and shows or lifts its veil then.
    if (FViewer && FViewer->HandleAllocated()) FViewer->Invalidate();
}

void TScrCornersController::SetViewer(TScrCorners* viewer) { BindViewer(FViewer, viewer, this); }

bool TScrCornersController::CanControlViewer(TComponent* component)
{
    return dynamic_cast<TScrCorners*>(component) != nullptr;
}

void TScrCornersController::VNotify(TValueNotifications notifications)
{
    TScrValueController::VNotify(notifications);
    // A newly linked or unlinked value means new contents for the picker, so a link is passed on
    // as a change too. The set is a by-value parameter; the caller's own set is not altered.
    if (notifications.Contains(vnLink)) notifications << vnChange;
    if (notifications.Contains(vnChange) && FViewer) FViewer->ValueChanged(notifications);
}

void TScrCornersController::Notification(TComponent* component, TOperation operation)
{
    // Drops the pointer when the picker goes away, so that VNotify and Recheck never reach a
    // destroyed control.
    if (operation == opRemove && component != nullptr && component == FViewer) FViewer = nullptr;
    TScrValueController::Notification(component, operation);
}

// ------------------------------------------------------------ TScrCornersStringController

TClass TScrCornersStringController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrCornersStringController, TScrCornersController>("TScrCornersStringController").Build();
    return meta;
}

void TScrCornersStringController::SetValue(TScrValue* value)
{
    // A value of another type is ignored and the present link stays; null passes, as that is how
    // the link is undone.
    if (value == nullptr || dynamic_cast<TScrVCustomString*>(value) != nullptr) TScrCornersController::SetValue(value);
}

void TScrCornersStringController::VNotify(TValueNotifications notifications)
{
    // FString has to be renewed before the ancestor runs, because the ancestor notifies the
    // picker, which may read the corners string at once.
    if (notifications.Contains(vnLink)) FString = dynamic_cast<TScrVCustomString*>(Value());
    TScrCornersController::VNotify(notifications);
}

std::string TScrCornersStringController::GetCornersString()
{
    if (!FString) return kScrNoCorners;
    // Appending four dashes guarantees that positions 0 to 3 exist even for an empty text. "YX"
    // becomes "YX----", and the loop turns it into "Y-----"; characters past the fourth are left
    // as they are.
    std::string corners = FString->GetValue() + kScrNoCorners;
    for (int i = 0; i < 4; ++i)
        if (corners[i] != 'Y' && corners[i] != 'N') corners[i] = '-';
    return corners;
}

void TScrCornersStringController::SetCornersString(const std::string& corners)
{
    // The qualified name calls the SetValue of TScrVCustomString itself, bypassing any override in
    // a derived value class.
    if (FString && Viewer()) FString->TScrVCustomString::SetValue(corners);
}
