/*
 * Registers controller classes by name and passes them to one enumeration callback. Static
 * initialisation here forces the single TScrAutoReg into being, and its constructor queues the
 * built-in classes, as no callback can be set yet. Later registrations go straight to the
 * callback, or join the queue while there is none; SetEnumProc drains that queue in order.
 */
#include "runtime/controls/AutoReg.h"

#include "classlib/core/ClassRegistry.h"
#include "runtime/controls/CheckControllers.h"
#include "runtime/controls/CornersControllers.h"
#include "runtime/controls/EditControllers.h"
#include "runtime/controls/ListBoxControllers.h"
#include "runtime/controls/TrackBarControllers.h"

namespace {

TScrAutoReg& AutoReg()
{
    // Being local to the function, the instance is built on demand even when another file's static
    // initialiser calls first.
    static TScrAutoReg instance;
    return instance;
}

// Made before the program's entry point runs, so that every form description can name the
// storable controllers.
const bool gAutoRegMade = (AutoReg(), true);

}  // namespace

std::vector<TClass> StorableScrControllerClasses()
{
    // The order is the one form-designing tools have always been given.
    return {
        TScrTrackBarIntegerController::StaticClass(),
        TScrTrackBarDoubleController::StaticClass(),
        TScrTrackBarIndexController::StaticClass(),
        TScrTrackBarScreenModeController::StaticClass(),
        TScrTrackBarColorController::StaticClass(),
        TScrListBoxIntegerController::StaticClass(),
        TScrListBoxDoubleController::StaticClass(),
        TScrListBoxBooleanController::StaticClass(),
        TScrListBoxStringsController::StaticClass(),
        TScrListBoxIndexController::StaticClass(),
        TScrListBoxScreenModeController::StaticClass(),
        TScrListBoxRGBColorController::StaticClass(),
        TScrEditStringController::StaticClass(),
        TScrEditIntegerController::StaticClass(),
        TScrEditColorController::StaticClass(),
        TScrEditDoubleController::StaticClass(),
        TScrCheckBoxBooleanController::StaticClass(),
        TScrRadioButtonBooleanController::StaticClass(),
        TScrRadioButtonIndexController::StaticClass(),
        TScrCornersStringController::StaticClass(),
    };
}

TScrAutoReg::TScrAutoReg()
{
    const std::vector<TClass> classes = StorableScrControllerClasses();
    // Register takes the last index, so the 20 classes pass 19; an empty list would pass -1 and
    // add nothing.
    Register(classes.data(), static_cast<int>(classes.size()) - 1);
}

void TScrAutoReg::Register(const TClass* classes, int lastIndex)
{
    RegisterClasses(classes, lastIndex + 1);
    for (int i = 0; i <= lastIndex; ++i) {
        if (FEnumProc)
            FEnumProc(classes[i]);
        else
            FPending.push_back(classes[i]);
    }
}

void TScrAutoReg::SetEnumProc(TScrEnumControllersProc proc)
{
    FEnumProc = proc;
    if (!FEnumProc) return;  // nobody to hand the pending classes to
    std::vector<TClass> pending;
    // The queue is emptied before the first call, so a callback that calls SetEnumProc again does
    // not receive the same classes twice.
    pending.swap(FPending);
    for (TClass cls : pending) FEnumProc(cls);
}

void RegisterScrControllers(const TClass* classes, int lastIndex) { AutoReg().Register(classes, lastIndex); }

void SetEnumScrControllersProc(TScrEnumControllersProc proc) { AutoReg().SetEnumProc(proc); }
