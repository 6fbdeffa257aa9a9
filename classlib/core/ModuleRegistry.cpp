/*
 * Holds the registered modules in one hidden component, which asks each module for a notice of its
 * destruction and drops the pointer when that notice arrives. The registry refers to modules
 * without owning them.
 */
#include "classlib/core/ModuleRegistry.h"

#include <algorithm>
#include <vector>

#include "classlib/core/Component.h"
#include "classlib/core/StrUtils.h"

namespace {

// Listens for the destruction of registered modules so that none is left dangling.
class TModuleWatcher : public TComponent {
public:
    TModuleWatcher() : TComponent(nullptr) {}
    std::vector<TComponent*> Modules;

    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        // Erasing does nothing when the component is not in the list.
        if (operation == opRemove) std::erase(Modules, component);
    }
};

TModuleWatcher& Watcher()
{
    // Never freed: modules may outlive the static destructors' order.
    static TModuleWatcher* watcher = new TModuleWatcher();
    return *watcher;
}

}  // namespace

void RegisterModule(TComponent* module)
{
    if (!module) return;
    auto& modules = Watcher().Modules;
    // One entry per module keeps the free notification paired with the single
    // RemoveFreeNotification in UnregisterModule.
    if (std::find(modules.begin(), modules.end(), module) != modules.end()) return;
    modules.push_back(module);
    module->FreeNotification(&Watcher());
}

void UnregisterModule(TComponent* module)
{
    if (!module) return;
    auto& modules = Watcher().Modules;
    if (std::find(modules.begin(), modules.end(), module) == modules.end()) return;
    std::erase(modules, module);
    module->RemoveFreeNotification(&Watcher());
}

TComponent* FindModule(std::string_view name)
{
    // An empty name must find nothing, rather than a module that has no name yet.
    if (name.empty()) return nullptr;
    for (TComponent* module : Watcher().Modules)
        if (SameText(module->Name(), name)) return module;
    return nullptr;
}
