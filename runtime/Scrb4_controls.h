#pragma once
// The saver runtime's unit Scrb4_controls: dialog controls that report their changes, the
// controllers that bind them to settings values, and the registration of the controller
// classes that form descriptions name.
#include "runtime/controls/AutoReg.h"
#include "runtime/controls/BoundControl.h"
#include "runtime/controls/CornersControllers.h"
#include "runtime/controls/NotifyComboBox.h"
#include "runtime/controls/NotifyCorners.h"
#include "runtime/controls/NotifyEdit.h"
#include "runtime/controls/NotifyListBox.h"
#include "runtime/controls/NotifyRadioButton.h"
#include "runtime/controls/NotifyTrackBar.h"
#include "runtime/controls/ScrCheckBox.h"
#include "runtime/controls/ScrCorners.h"
#include "runtime/controls/ScrEdit.h"
#include "runtime/controls/ScrListBox.h"
#include "runtime/controls/ScrTrackBar.h"
#include "runtime/controls/TextControllers.h"
#include "runtime/controls/TextHotServicesController.h"
#include "runtime/controls/UnitsControllers.h"
#include "runtime/controls/ViewerController.h"
#include "runtime/scrb4/Hooks.h"

// Registers by name the controller classes that stand free on a form (done at program start).
void RegisterScrControlClasses();
