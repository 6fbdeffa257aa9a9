// The control classes are known by name from program start, so that form descriptions can
// create them.
#include "classlib/controls/CustomControl.h"
#include "classlib/controls/DataModule.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/GraphicControl.h"
#include "classlib/controls/Timer.h"
#include "classlib/core/ClassRegistry.h"

namespace {

const bool gRegistered = [] {
    RegisterClasses({TControl::StaticClass(), TWinControl::StaticClass(), TCustomControl::StaticClass(),
                     TGraphicControl::StaticClass(), TCustomForm::StaticClass(), TForm::StaticClass(),
                     TDataModule::StaticClass(), TTimer::StaticClass()});
    return true;
}();

}  // namespace
