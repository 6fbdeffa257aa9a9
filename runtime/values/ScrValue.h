#pragma once
// TScrValue: one setting, as a non-visual component on a settings module. It loads itself
// from the registry the first time anybody reads it, writes itself back only when asked, and
// tells the controllers linked to it when its content, its name or its ranges change.
//
// Notifications raised by the value are collected in a pending set and delivered to every
// linked controller as one set: at once, or when the outermost update bracket
// (SetUpdating(true) ... SetUpdating(false)) closes. Until a controller has linked, they stay
// pending and go out with the next delivery.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "classlib/core/Component.h"
#include "classlib/core/Set.h"
#include "classlib/core/TypeInfo.h"

enum TValueNotification : std::uint8_t { vnRange, vnName, vnChange, vnLink, vnRemove };
using TValueNotifications = TSet<TValueNotification>;

template <>
struct TTypeInfoOf<TValueNotification> {
    static const TTypeInfo* Get()
    {
        return EnumerationType<TValueNotification>("TValueNotification",
                                                   {"vnRange", "vnName", "vnChange", "vnLink", "vnRemove"});
    }
};

class TScrValueController;

// The registry path every application setting has unless its description says otherwise.
inline constexpr const char* kScrDefaultRegistryPath = "Software\\Drowsel\\<project>\\<name>";

class TScrValue : public TComponent {
public:
    explicit TScrValue(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Each kind reads and writes its own stored form.
    virtual void LoadFromRegistry() = 0;
    virtual void SaveToRegistry() = 0;
    // Loads the value unless it has been loaded; every reading accessor calls it first.
    virtual void ValueNeeded();
    // Linking, called by TScrValueController::SetValue only.
    virtual void AddValueNotification(TScrValueController* controller);
    virtual void RemoveValueNotification(TScrValueController* controller);
    // Opens (true) or closes (false) an update bracket; closing the outermost one delivers
    // what is pending.
    virtual void SetUpdating(bool updating);
    // Adds `notification` to the pending set and delivers it unless held back.
    virtual void Changed(TValueNotification notification);
    virtual void HandleChange();
    // The path pattern with the first "<project>" and the first "<name>" (any case) replaced
    // by the application title and the value's name; at design time the pattern itself.
    virtual std::string GetRegistryPath();
    // Stores the pattern: no expansion, no notification, no reload.
    virtual void SetRegistryPath(const std::string& path);

    void SetName(const std::string& newName) override;
    void Notification(TComponent* component, TOperation operation) override;
    void BeforeDestruction() override;

    // Whether the first load has finished (never cleared again).
    bool ValueLoaded() const { return FValueLoaded; }
    const std::string& RegistryPathPattern() const { return FRegistryPath; }
    int UpdatingCount() const { return FUpdating; }
    TValueNotifications PendingNotifications() const { return FPending; }
    // The linked controllers in linking order; the list exists from the first link on.
    bool HasControllerList() const { return FControllers != nullptr; }
    int ControllerCount() const { return FControllers ? static_cast<int>(FControllers->size()) : 0; }
    TScrValueController* Controllers(int index) const;

protected:
    // The end of every load: sets the loaded flag.
    void SetValueLoaded() { FValueLoaded = true; }

private:
    bool FValueLoaded = false;
    std::unique_ptr<std::vector<TScrValueController*>> FControllers;
    int FUpdating = 0;
    TValueNotifications FPending;
    std::string FRegistryPath = kScrDefaultRegistryPath;
};

// Replaces the first occurrence of `placeholder` in `text`, ignoring case.
std::string ReplaceFirstIgnoringCase(const std::string& text, const std::string& placeholder,
                                     const std::string& replacement);
