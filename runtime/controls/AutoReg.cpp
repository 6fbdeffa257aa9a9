#include "runtime/controls/AutoReg.h"

#include "classlib/core/ClassRegistry.h"
#include "runtime/controls/CornersControllers.h"

namespace {

TScrAutoReg& AutoReg()
{
    static TScrAutoReg instance;
    return instance;
}

// Made before the program's entry point runs, so that every form description can name the
// storable controllers.
const bool gAutoRegMade = (AutoReg(), true);

}  // namespace

std::vector<TClass> StorableScrControllerClasses()
{
    // Each family adds its classes in their place, in this order:
    //  1-5   TScrTrackBar{Integer,Double,Index,ScreenMode,Color}Controller
    //  6-12  TScrListBox{Integer,Double,Boolean,Strings,Index,ScreenMode,RGBColor}Controller
    //  13-16 TScrEdit{String,Integer,Color,Double}Controller
    //  17    TScrCheckBoxBooleanController
    //  18-19 TScrRadioButton{Boolean,Index}Controller
    //  20    TScrCornersStringController
    return {
        TScrCornersStringController::StaticClass(),
    };
}

TScrAutoReg::TScrAutoReg()
{
    const std::vector<TClass> classes = StorableScrControllerClasses();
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
    pending.swap(FPending);
    for (TClass cls : pending) FEnumProc(cls);
}

void RegisterScrControllers(const TClass* classes, int lastIndex) { AutoReg().Register(classes, lastIndex); }

void SetEnumScrControllersProc(TScrEnumControllersProc proc) { AutoReg().SetEnumProc(proc); }
