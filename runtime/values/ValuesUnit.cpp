// At program start the values unit registers its classes by name, so that settings modules
// described in text can build their values, ranges and controllers, and installs its functions
// in the runtime's hook variables.

#include "classlib/core/ClassRegistry.h"
#include "runtime/Scrb4_values.h"

int DoLoadValuesFromRegistry(TComponent* root)
{
    if (root == nullptr) return 0;
    // Values owned directly by root only, in the owner's order; a load may reach controllers
    // that change the module, so the count is read again each time.
    for (int i = 0; i < root->ComponentCount(); ++i)
        if (auto* value = dynamic_cast<TScrValue*>(root->Components(i))) value->LoadFromRegistry();
    return 0;
}

int DoSaveValuesToRegistry(TComponent* root)
{
    if (root == nullptr) return 0;
    for (int i = 0; i < root->ComponentCount(); ++i)
        if (auto* value = dynamic_cast<TScrValue*>(root->Components(i))) value->SaveToRegistry();
    return 0;
}

void RegisterScrValueClasses()
{
    RegisterClasses({
        TScrValue::StaticClass(),
        TScrValueController::StaticClass(),
        TScrVRange::StaticClass(),
        TScrVIntegerRange::StaticClass(),
        TScrVDoubleRange::StaticClass(),
        TScrVRanges::StaticClass(),
        TScrVIntegerRanges::StaticClass(),
        TScrVIndexRanges::StaticClass(),
        TScrVDoubleRanges::StaticClass(),
        TScrVCustomInteger::StaticClass(),
        TScrVInteger::StaticClass(),
        TScrVCustomDouble::StaticClass(),
        TScrVDouble::StaticClass(),
        TScrVCustomIndex::StaticClass(),
        TScrVIndex::StaticClass(),
        TScrVCustomBoolean::StaticClass(),
        TScrVBoolean::StaticClass(),
        TScrVColor::StaticClass(),
        TScrShieldedFont::StaticClass(),
        TScrVFont::StaticClass(),
        TScrVCustomString::StaticClass(),
        TScrVString::StaticClass(),
        TScrVStrings::StaticClass(),
        TScrVStringList::StaticClass(),
        TScrVFileList::StaticClass(),
        TScrShieldedStringList::StaticClass(),
        TScrVSysPasswordDelay::StaticClass(),
        TScrVSysMouseThreshold::StaticClass(),
        TScrVSysMute::StaticClass(),
        TScrVSysDisableActiveConfig::StaticClass(),
        TScrVSysUsePassword::StaticClass(),
        TScrVSysCorners::StaticClass(),
        TScrVScreenMode::StaticClass(),
    });
}

namespace {

struct TValuesUnitStart {
    TValuesUnitStart()
    {
        RegisterScrValueClasses();
        GetSysValueProc = DoGetSysValue;
        LoadValuesFromRegistryProc = DoLoadValuesFromRegistry;
        SaveValuesToRegistryProc = DoSaveValuesToRegistry;
    }
} gValuesUnitStart;

}  // namespace
