#include "classlib/core/Component.h"

#include <algorithm>

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/StrUtils.h"

namespace {

bool Contains(const std::vector<TComponent*>& list, const TComponent* component)
{
    return std::find(list.begin(), list.end(), component) != list.end();
}

void Erase(std::vector<TComponent*>& list, const TComponent* component)
{
    const auto it = std::find(list.begin(), list.end(), component);
    if (it != list.end()) list.erase(it);
}

// A listener that fails on hearing of a destruction must not keep the others from hearing.
void TellOfDestruction(TComponent* listener, TComponent* dying)
{
    try {
        listener->Notification(dying, opRemove);
    } catch (...) {
        ReportCurrentException(listener);
    }
}

}  // namespace

TClass TComponent::StaticClass()
{
    // The name is written in the header of a component's entry, not as a property.
    static const TClass meta = TClassBuilder<TComponent, TPersistent>("TComponent")
                                   .Property("Name", &TComponent::Name, &TComponent::SetName)
                                   .Stored(false)
                                   .Property("Tag", &TComponent::Tag, &TComponent::SetTag)
                                   .Default(0)
                                   .Build();
    return meta;
}

TComponent::TComponent(TComponent* owner)
{
    if (owner != nullptr) owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // Deleted without Free(): the derived parts are gone already, but owner, owned components
    // and listeners must still not keep pointers to this one.
    TComponent::BeforeDestruction();
}

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= ComponentCount())
        throw EListError("Component index out of bounds (" + std::to_string(index) + ") in " +
                         (FName.empty() ? ClassName() : FName));
    return FComponents[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const
{
    if (FOwner == nullptr) return -1;
    const auto& list = FOwner->FComponents;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TComponent::SetComponentIndex(int index)
{
    if (FOwner == nullptr) return;
    auto& list = FOwner->FComponents;
    const int current = ComponentIndex();
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == current) return;
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, this);
}

void TComponent::InsertComponent(TComponent* component)
{
    if (component == nullptr || component->FOwner == this) return;
    for (TComponent* up = this; up != nullptr; up = up->FOwner)
        if (up == component)
            throw EComponentError("Cannot make " + component->ClassName() + " " + component->FName +
                                  " an owned component of itself");
    ValidateRename(component, std::string(), component->FName);
    if (component->FOwner != nullptr) component->FOwner->RemoveComponent(component);
    FComponents.push_back(component);
    component->FOwner = this;
    if (IsDesigning()) component->SetDesigning(true);
    NotifyOwned(component, opInsert, nullptr);
}

void TComponent::RemoveComponent(TComponent* component)
{
    if (component == nullptr || component->FOwner != this) return;
    NotifyOwned(component, opRemove, nullptr);
    Erase(FComponents, component);
    component->FOwner = nullptr;
}

void TComponent::NotifyOwned(TComponent* component, TOperation operation, std::vector<TComponent*>* told)
{
    auto tell = [&](TComponent* listener) {
        if (!told) {
            listener->Notification(component, operation);
            return;
        }
        if (Contains(*told, listener)) return;
        told->push_back(listener);
        TellOfDestruction(listener, component);
    };
    tell(this);
    // Listeners may free each other: walk a copy, and skip whoever has left meanwhile.
    const std::vector<TComponent*> listeners = FComponents;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
        if (Contains(FComponents, *it)) tell(*it);
}

TComponent* TComponent::FindComponent(std::string_view name) const
{
    if (name.empty()) return nullptr;
    for (TComponent* component : FComponents)
        if (SameText(component->FName, name)) return component;
    return nullptr;
}

void TComponent::DestroyComponents()
{
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        last->Free();
        // A component already being freed further up the stack stays alive here; let it go.
        if (!FComponents.empty() && FComponents.back() == last) {
            FComponents.pop_back();
            last->FOwner = nullptr;
        }
    }
}

void TComponent::SetName(const std::string& newName)
{
    if (FName == newName) return;
    if (!newName.empty() && !IsValidIdent(newName))
        throw EComponentError("'" + newName + "' is not a valid component name");
    if (FOwner != nullptr)
        FOwner->ValidateRename(this, FName, newName);
    else
        ValidateRename(nullptr, FName, newName);
    FName = newName;
}

void TComponent::ValidateRename(TComponent* component, const std::string& currentName, const std::string& newName)
{
    if (component == nullptr) return;
    if (SameText(currentName, newName)) return;
    TComponent* existing = FindComponent(newName);
    if (existing != nullptr && existing != component)
        throw EComponentError("A component named " + newName + " already exists" +
                              (FName.empty() ? std::string() : " in " + FName));
}

void TComponent::SetDesigning(bool designing, bool includeOwned)
{
    if (designing)
        FComponentState.Include(csDesigning);
    else
        FComponentState.Exclude(csDesigning);
    if (includeOwned)
        for (TComponent* component : FComponents) component->SetDesigning(designing, true);
}

void TComponent::Loading() { FComponentState.Include(csLoading); }

void TComponent::SetReading(bool reading)
{
    if (reading)
        FComponentState.Include(csReading);
    else
        FComponentState.Exclude(csReading);
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::FreeNotification(TComponent* component)
{
    if (component == nullptr || component == this) return;
    // A component on its way out has sent (or is sending) its notices; a link made now
    // would outlive it.
    if (FDestructionStarted || component->FDestructionStarted) return;
    // Both sides keep each other, so that whichever goes first can tell the other.
    if (!Contains(FFreeNotifies, component)) FFreeNotifies.push_back(component);
    if (!Contains(component->FFreeNotifies, this)) component->FFreeNotifies.push_back(this);
    FComponentState.Include(csFreeNotification);
    component->FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* component)
{
    if (component == nullptr) return;
    DetachFreeNotification(component);
}

void TComponent::DetachFreeNotification(TComponent* component)
{
    Erase(FFreeNotifies, component);
    Erase(component->FFreeNotifies, this);
}

void TComponent::Notification(TComponent* component, TOperation operation)
{
    // Nothing to do here: a destroyed component has already dropped the mutual
    // free-notification links before telling anybody.
}

void TComponent::Destroying()
{
    if (IsDestroying()) return;
    FComponentState.Include(csDestroying);
    for (TComponent* component : FComponents) component->Destroying();
}

void TComponent::BeforeDestruction()
{
    if (FDestructionStarted) return;
    FDestructionStarted = true;
    Destroying();
    DestroyComponents();

    // Each listener hears of this destruction once: first those that asked, then the owner
    // and its components.
    std::vector<TComponent*> told;
    while (!FFreeNotifies.empty()) {
        TComponent* listener = FFreeNotifies.back();
        DetachFreeNotification(listener);
        if (Contains(told, listener)) continue;
        told.push_back(listener);
        TellOfDestruction(listener, this);
    }
    if (FOwner != nullptr) {
        TComponent* owner = FOwner;
        owner->NotifyOwned(this, opRemove, &told);
        Erase(owner->FComponents, this);
        FOwner = nullptr;
    }
}
