// At program start the controls unit registers by name the bound controls and the controller
// classes that stand free on a form (the storable ones are registered by TScrAutoReg,
// AutoReg.cpp).

#include "classlib/core/ClassRegistry.h"
#include "runtime/Scrb4_controls.h"

// A class that has to be found by name and is not registered elsewhere must be added to this list;
// defining its StaticClass alone does not register it.
void RegisterScrControlClasses()
{
    // Calling StaticClass here builds a description that does not exist yet, so the list needs no
    // earlier set-up of these classes.
    RegisterClasses({
        TScrValueViewerControllerAncestor::StaticClass(),
        TScrTextController::StaticClass(),
        TScrTextStringController::StaticClass(),
        TScrTextIntegerController::StaticClass(),
        TScrTextIntegerRangeController::StaticClass(),
        TScrTextDoubleController::StaticClass(),
        TScrTextDoubleRangeController::StaticClass(),
        TScrTextIndexController::StaticClass(),
        TScrTextScreenModeController::StaticClass(),
        TScrTextHotServicesController::StaticClass(),
        TScrCornersController::StaticClass(),
        TScrCorners::StaticClass(),
        TScrEditController::StaticClass(),
        TScrEditIntegerMagnitudeController::StaticClass(),
        TScrTrackBarController::StaticClass(),
        TScrListBoxController::StaticClass(),
        TScrListBoxColorController::StaticClass(),
        TScrListBoxCustomUnitsController::StaticClass(),
        TScrListBoxTwoUnitsController::StaticClass(),
        TScrCheckBoxController::StaticClass(),
        TScrRadioButtonController::StaticClass(),
        TScrEdit::StaticClass(),
        TScrUpDown::StaticClass(),
        TScrTrackBar::StaticClass(),
        TScrListBox::StaticClass(),
        TScrComboBox::StaticClass(),
        TScrCheckBox::StaticClass(),
        TScrRadioButton::StaticClass(),
    });
}

namespace {

// The constructor of this one global object does the registering during static initialization,
// with no call from the main program. If the file is linked from a static library, something must
// refer to it, or the linker leaves it out and nothing is registered.
struct TControlsUnitStart {
    TControlsUnitStart() { RegisterScrControlClasses(); }
} gControlsUnitStart;

}  // namespace
