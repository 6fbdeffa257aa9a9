/*
 * Picks one of two fixed sentences from the agents' answer, which GetHots keeps in FHots after the
 * first CheckForHots. Recheck renews that answer and sends vnChange only when it differs, so the
 * viewer gets the other sentence.
 */
#include "runtime/controls/TextHotServicesController.h"

#include "classlib/core/ClassBuilder.h"
#include "runtime/scrb4/HotCorners.h"

TClass TScrTextHotServicesController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrTextHotServicesController, TScrTextController>("TScrTextHotServicesController")
            .Property("Value", &TScrTextHotServicesController::NoValue)
            .Build();
    return meta;
}

TScrTextHotServicesController::TScrTextHotServicesController(TComponent* owner) : TScrTextController(owner) {}

void TScrTextHotServicesController::SetValue(TScrValue*) {}

bool TScrTextHotServicesController::GetHots()
{
    if (!FHotsChecked) FHots = CheckForHots();
    FHotsChecked = true;
    return FHots;
}

void TScrTextHotServicesController::Recheck()
{
    const bool hots = CheckForHots();
    FHotsChecked = true;
    // FHots starts as false, so a first Recheck that finds no agent sends nothing.
    if (hots == FHots) return;
    FHots = hots;
    // FHots must already hold the new answer, since GetText reads it through GetHots.
    VNotify({vnChange});
}

std::string TScrTextHotServicesController::GetText()
{
    if (GetHots())
        return "You can display the screen saver immediately, or prevent it from appearing at all, by moving the "
               "mouse pointer to a corner on the screen. Click the corners you want to use.";
    return "The system agent must be active in order for you to display the screen saver immediately by moving the "
           "mouse pointer to a corner on the screen.";
}
