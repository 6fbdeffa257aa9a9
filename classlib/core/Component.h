#pragma once
// TComponent: a named object with an owner. The owner keeps its components in creation order
// and frees them, last first, when it is freed itself.
//
// Notices (Notification(component, opInsert/opRemove)):
// - When a component is inserted into or removed from an owner (including by its
//   destruction), the owner and every component the owner holds, the component itself
//   included, hear of it.
// - When a component is destroyed, every component that asked with FreeNotification hears of
//   it too. A destruction reaches each listener exactly once, while the dying component is
//   still whole (the notices go out from BeforeDestruction, which Free() runs first).
// Notices go to the owner's own components only, not further down the ownership tree.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/core/Persistent.h"
#include "classlib/core/Set.h"

enum TComponentStateFlag {
    csLoading,     // between Loading() and Loaded(): the form reader is filling it
    csReading,     // its properties are being read
    csWriting,
    csDestroying,  // it or its owner is being freed
    csDesigning,   // it lives in a form designer, not in a running program
    csAncestor,
    csUpdating,
    csFixups,
    csFreeNotification,  // some component asked to hear of its destruction
    csInline,
    csDesignInstance,
};
using TComponentState = TSet<TComponentStateFlag>;

enum TOperation { opInsert, opRemove };

class TComponent;
using TGetChildProc = std::function<void(TComponent* child)>;

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Ownership.
    TComponent* Owner() const { return FOwner; }
    TComponent* GetOwner() override { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    // Raises EListError for an index out of range.
    TComponent* Components(int index) const;
    // Position in the owner's list; -1 without owner.
    int ComponentIndex() const;
    void SetComponentIndex(int index);  // clamped to the owner's list
    // Takes `component` from its current owner (if any) into this one; its name must be
    // unique here. Raises EComponentError for a duplicate name or an ownership cycle.
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    // The owned component with this name, ignoring case; null when none (or empty name).
    TComponent* FindComponent(std::string_view name) const;
    // Frees every owned component, last first.
    void DestroyComponents();

    const std::string& Name() const { return FName; }
    // A valid identifier (or empty), unique among the owner's components ignoring case.
    // Raises EComponentError otherwise.
    virtual void SetName(const std::string& newName);
    std::intptr_t Tag() const { return FTag; }
    void SetTag(std::intptr_t tag) { FTag = tag; }
    std::string GetNamePath() override { return FName; }

    // State.
    TComponentState ComponentState() const { return FComponentState; }
    bool IsDesigning() const { return FComponentState.Contains(csDesigning); }
    bool IsLoading() const { return FComponentState.Contains(csLoading); }
    bool IsDestroying() const { return FComponentState.Contains(csDestroying); }
    // Marks the component (and by default the components it owns) as living in a designer.
    void SetDesigning(bool designing, bool includeOwned = true);
    // Used by the form reader: Loading() sets csLoading; SetReading toggles csReading;
    // Loaded() runs once everything of the form is read and references are resolved.
    void Loading();
    void SetReading(bool reading);
    virtual void Loaded();

    // Destruction notices.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);
    // Overrides must call the inherited one.
    virtual void Notification(TComponent* component, TOperation operation);

    // Streaming hooks: the children a form writer stores inside this component's entry, who
    // owns children read from that entry (null: the root), and the parent they are given.
    virtual void GetChildren(const TGetChildProc& proc, TComponent* root) {}
    virtual TComponent* GetChildOwner() { return nullptr; }
    virtual TComponent* GetChildParent() { return this; }
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent* parent) {}

    // Checks that `component` (owned by this) may be renamed; raises EComponentError when
    // another owned component already has `newName`.
    virtual void ValidateRename(TComponent* component, const std::string& currentName,
                                const std::string& newName);

    // Sends the removal notices and frees the owned components.
    void BeforeDestruction() override;

private:
    void Destroying();
    // Tells the owner-side listeners of `component`: this component and all it owns, skipping
    // those in `told` (and adding the ones reached to it).
    void NotifyOwned(TComponent* component, TOperation operation, std::vector<TComponent*>* told);
    void DetachFreeNotification(TComponent* component);

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    std::string FName;
    std::intptr_t FTag = 0;
    TComponentState FComponentState;
    bool FDestructionStarted = false;
};
