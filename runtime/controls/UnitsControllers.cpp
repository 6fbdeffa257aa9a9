/*
 * Lets the user choose the unit of a paired magnitude edit. The chosen index, 0 or 1, becomes the
 * multiplier the edit works with, and a new choice is reported back to the edit. The index starts
 * at -1 and is settled by the first GetItemIndex that finds a number, or by SetItemIndex.
 */
#include "runtime/controls/UnitsControllers.h"

#include "classlib/core/ClassBuilder.h"
#include "runtime/controls/EditControllers.h"

// ---------------------------------------------------------- TScrListBoxCustomUnitsController

TClass TScrListBoxCustomUnitsController::StaticClass()
{
    using C = TScrListBoxCustomUnitsController;
    static const TClass meta = TClassBuilder<C, TScrListBoxController>("TScrListBoxCustomUnitsController")
                                   .Property("MagnitudeController", &C::MagnitudeController, &C::SetMagnitudeController)
                                   .Build();
    return meta;
}

void TScrListBoxCustomUnitsController::SetMagnitudeController(TScrEditIntegerMagnitudeController* magnitude)
{
    if (magnitude == FMagnitudeController) return;
    if (FMagnitudeController) FMagnitudeController->SetUnitsController(nullptr);
    // Set before the new edit is told, so a call back with the same edit ends at the first test.
    FMagnitudeController = magnitude;
    if (magnitude) {
        magnitude->SetUnitsController(this);
        // Asks to hear of the edit's destruction, so that Notification can clear the pointer
        // before it dangles.
        magnitude->FreeNotification(this);
    }
}

void TScrListBoxCustomUnitsController::Notification(TComponent* component, TOperation operation)
{
    if (operation == opRemove && component != nullptr && component == FMagnitudeController)
        FMagnitudeController = nullptr;
    TScrListBoxController::Notification(component, operation);
}

// ------------------------------------------------------------- TScrListBoxTwoUnitsController

TClass TScrListBoxTwoUnitsController::StaticClass()
{
    using C = TScrListBoxTwoUnitsController;
    // These defaults repeat the field initializers in the class; change both together.
    static const TClass meta = TClassBuilder<C, TScrListBoxCustomUnitsController>("TScrListBoxTwoUnitsController")
                                   .Property("Units1", &C::Units1, &C::SetUnits1)
                                   .Default("seconds")
                                   .Property("Units10", &C::Units10, &C::SetUnits10)
                                   .Default("minutes")
                                   .Property("Units10Value", &C::Units10Value, &C::SetUnits10Value)
                                   .Default(60)
                                   .Build();
    return meta;
}

std::string TScrListBoxTwoUnitsController::GetRangeString(int index)
{
    if (index == 0) return FUnits1;
    if (index == 1) return FUnits10;
    return "";
}

int TScrListBoxTwoUnitsController::GetItemIndex()
{
    if (FUnitsIndex == -1 && MagnitudeController()) {
        const int value = MagnitudeController()->GetInteger();
        if (value != -1) {
            // With Units10Value 60, a number of 59 picks index 0 and 60 picks 1. A number of -1
            // counts as none and leaves the choice open.
            FUnitsIndex = value < FUnits10Value ? 0 : 1;
            // The index is stored first, so a view that asks again during this call gets the
            // choice instead of starting it over.
            SendChangedToView({vnChange});
        }
    }
    return FUnitsIndex;
}

void TScrListBoxTwoUnitsController::SetItemIndex(int index)
{
    if (index != 0 && index != 1) return;
    FUnitsIndex = index;
    if (MagnitudeController()) MagnitudeController()->ViewUnitsChanged();
}

int TScrListBoxTwoUnitsController::GetValueMultiplier()
{
    // Asking for the multiplier can itself make the first choice and notify the view; while none
    // is made it is 1.
    return GetItemIndex() == 1 ? FUnits10Value : 1;
}

void TScrListBoxTwoUnitsController::SetUnits10Value(int value)
{
    if (value >= 1) FUnits10Value = value;
}
