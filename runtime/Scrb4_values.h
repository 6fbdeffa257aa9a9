#pragma once
// The saver runtime's unit Scrb4_values: settings as components with defaults, ranges, lazy
// registry loading and change notification, the controller that observes one value, and the
// hot corners setting.
#include "runtime/scrb4/Hooks.h"
#include "runtime/values/BooleanValues.h"
#include "runtime/values/ColorValue.h"
#include "runtime/values/DisplayModes.h"
#include "runtime/values/DoubleValues.h"
#include "runtime/values/FontValue.h"
#include "runtime/values/IndexValues.h"
#include "runtime/values/IntegerValues.h"
#include "runtime/values/ListValues.h"
#include "runtime/values/ProjectName.h"
#include "runtime/values/Ranges.h"
#include "runtime/values/Registry.h"
#include "runtime/values/ScrValue.h"
#include "runtime/values/ScreenCursor.h"
#include "runtime/values/ScreenModeValue.h"
#include "runtime/values/ShieldedStringList.h"
#include "runtime/values/StringValues.h"
#include "runtime/values/SysCorners.h"
#include "runtime/values/SysValues.h"
#include "runtime/values/ValueController.h"

// Load-all and save-all, installed in the runtime's hooks at program start: every value owned
// directly by `root`, in the owner's order, loads (or reloads) or saves itself. Return 0.
int DoLoadValuesFromRegistry(TComponent* root);
int DoSaveValuesToRegistry(TComponent* root);
// Registers every value kind, range and controller class by name (done at program start).
void RegisterScrValueClasses();
