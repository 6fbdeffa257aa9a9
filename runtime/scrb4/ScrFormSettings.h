#pragma once
// What the saver windows ask of the saver control, with the answers that hold while no
// control exists (a window created by mistake before it): the control's initial debug level,
// no options, and the system's own settings.
#include "runtime/scrb4/ScrControl.h"

TScrDebugLevel ScrDebugLevelNow();
TScrControlOptions ScrOptionsNow();
bool ScrActiveConfigNow();
int ScrMouseThresholdNow();
unsigned ScrPasswordDelayNow();
bool ScrUsePasswordNow();
