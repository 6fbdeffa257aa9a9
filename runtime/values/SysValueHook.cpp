// The system-setting hook: the runtime asks the settings module's system values before it
// reads the system's keys itself.

#include <memory>

#include "runtime/values/SysValues.h"

namespace {

// The remembered look-ups, one per kind. A component of its own, so that it hears when a value
// it found is destroyed: from then on that kind has no value (the runtime reads the registry).
class TSysValueLookups : public TComponent {
public:
    TSysValueLookups() : TComponent(nullptr) {}

    struct TEntry {
        bool Looked = false;
        TScrValue* Found = nullptr;
    };
    TEntry Entries[5];

    void Notification(TComponent* component, TOperation operation) override
    {
        if (operation == opRemove)
            for (TEntry& entry : Entries)
                if (entry.Found == component) entry.Found = nullptr;
        TComponent::Notification(component, operation);
    }
};

struct TLookupsHolder {
    TSysValueLookups* Lookups = nullptr;
    ~TLookupsHolder() { FreeAndNil(Lookups); }
    TSysValueLookups& Get()
    {
        if (!Lookups) Lookups = new TSysValueLookups;
        return *Lookups;
    }
};
TLookupsHolder gLookups;

TClass SysValueClass(TScrSysValue which)
{
    switch (which) {
        case svPasswordDelay:
            return TScrVSysPasswordDelay::StaticClass();
        case svMouseThreshold:
            return TScrVSysMouseThreshold::StaticClass();
        case svMute:
            return TScrVSysMute::StaticClass();
        case svActiveConfig:
            return TScrVSysDisableActiveConfig::StaticClass();
        case svUsePassword:
            return TScrVSysUsePassword::StaticClass();
    }
    return nullptr;
}

std::int32_t Answer(TScrSysValue which, TScrValue* value)
{
    switch (which) {
        case svPasswordDelay:
            return static_cast<TScrVSysPasswordDelay*>(value)->GetValue();
        case svMouseThreshold: {
            auto* threshold = static_cast<TScrVSysMouseThreshold*>(value);
            return threshold->IntegerFromIndex(threshold->GetIndex());
        }
        case svMute:
            return static_cast<TScrVSysMute*>(value)->GetValue() ? 1 : 0;
        // Whether active configuration is allowed: the opposite of the value.
        case svActiveConfig:
            return static_cast<TScrVSysDisableActiveConfig*>(value)->GetValue() ? 0 : 1;
        case svUsePassword:
            return static_cast<TScrVSysUsePassword*>(value)->GetValue() ? 1 : 0;
    }
    return 0;
}

}  // namespace

bool DoGetSysValue(TScrSysValue which, TComponent* root, std::int32_t& result)
{
    if (root == nullptr) return false;
    const TClass wanted = SysValueClass(which);
    if (wanted == nullptr) return false;
    TSysValueLookups& lookups = gLookups.Get();
    auto& entry = lookups.Entries[which];
    if (!entry.Looked) {
        entry.Looked = true;
        for (int i = 0; i < root->ComponentCount(); ++i) {
            TComponent* component = root->Components(i);
            if (component->InheritsFrom(wanted)) {
                entry.Found = static_cast<TScrValue*>(component);
                entry.Found->FreeNotification(&lookups);
                break;
            }
        }
    }
    if (entry.Found == nullptr) return false;
    result = Answer(which, entry.Found);
    return true;
}

void ResetSysValueLookups()
{
    FreeAndNil(gLookups.Lookups);
}
