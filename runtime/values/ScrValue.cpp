/*
 * Keeps the parts of a setting that do not depend on its kind: loading on first use, the list of
 * linked controllers, the expansion of the registry path and the delivery of notifications. A
 * change enters through Changed, joins the pending set and leaves through HandleChange, unless an
 * open update bracket or a missing controller list holds it back. Derived classes supply the load
 * and save, and must end a load with SetValueLoaded, or the next ValueNeeded loads again.
 */
#include "runtime/values/ScrValue.h"

#include <algorithm>

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/StrUtils.h"
#include "runtime/values/ProjectName.h"
#include "runtime/values/ValueController.h"

TClass TScrValue::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrValue, TComponent>("TScrValue").Build();
    return meta;
}

TScrValue::TScrValue(TComponent* owner) : TComponent(owner) {}

void TScrValue::ValueNeeded()
{
    if (!FValueLoaded) LoadFromRegistry();
}

void TScrValue::AddValueNotification(TScrValueController* controller)
{
    if (!FControllers) FControllers = std::make_unique<std::vector<TScrValueController*>>();
    if (std::find(FControllers->begin(), FControllers->end(), controller) == FControllers->end())
        FControllers->push_back(controller);
    // Pairs with Notification below, which drops the controller's pointer when its removal is
    // announced.
    controller->FreeNotification(this);
}

void TScrValue::RemoveValueNotification(TScrValueController* controller)
{
    if (!FControllers) return;
    auto it = std::find(FControllers->begin(), FControllers->end(), controller);
    if (it != FControllers->end()) FControllers->erase(it);
}

// Brackets nest, so calls must come in pairs: after two openings the first close only lowers the
// count to 1, and the second reaches 0 and delivers.
void TScrValue::SetUpdating(bool updating)
{
    FUpdating += updating ? 1 : -1;
    if (FUpdating == 0 && !FPending.Empty()) HandleChange();
}

void TScrValue::Changed(TValueNotification notification)
{
    FPending.Include(notification);
    HandleChange();
}

void TScrValue::HandleChange()
{
    if (FUpdating > 0 || !FControllers) return;
    // A controller's handler may link or unlink controllers, or raise the next notification
    // from inside this one: the count and the pending set are read again for every call.
    for (size_t i = 0; FControllers && i < FControllers->size(); ++i)
        (*FControllers)[i]->ValueNotification(FPending);
    // Reached only after a delivery; the early return above keeps the set for later.
    FPending = {};
}

std::string TScrValue::GetRegistryPath()
{
    if (IsDesigning()) return FRegistryPath;
    std::string path = ReplaceFirstIgnoringCase(FRegistryPath, "<project>", ScrProjectName());
    return ReplaceFirstIgnoringCase(path, "<name>", Name());
}

void TScrValue::SetRegistryPath(const std::string& path)
{
    FRegistryPath = path;
}

void TScrValue::SetName(const std::string& newName)
{
    // The name is stored before the notification, so a controller asking for it or for the
    // registry path gets the new one.
    TComponent::SetName(newName);
    Changed(vnName);
}

void TScrValue::Notification(TComponent* component, TOperation operation)
{
    if (operation == opRemove && FControllers) {
        auto it = std::find(FControllers->begin(), FControllers->end(), component);
        if (it != FControllers->end()) FControllers->erase(it);
    }
    TComponent::Notification(component, operation);
}

void TScrValue::BeforeDestruction()
{
    // The controllers hear of the end through the destruction notices that follow; the value
    // itself tells nobody, and nothing raised meanwhile is delivered.
    FControllers.reset();
    TComponent::BeforeDestruction();
}

TScrValueController* TScrValue::Controllers(int index) const
{
    if (!FControllers || index < 0 || index >= ControllerCount())
        throw EListError(ClassName() + " " + Name() + ": controller index out of bounds (" +
                         std::to_string(index) + ")");
    return (*FControllers)[static_cast<size_t>(index)];
}

std::string ReplaceFirstIgnoringCase(const std::string& text, const std::string& placeholder,
                                     const std::string& replacement)
{
    // The position found in the upper-case copy is used on the original text, which relies on
    // UpperCase keeping the length. In "a<Name>b" the placeholder "<name>" is found at 1 and six
    // characters are replaced.
    const std::string upperText = UpperCase(text);
    const auto at = upperText.find(UpperCase(placeholder));
    if (at == std::string::npos) return text;
    std::string result = text;
    result.replace(at, placeholder.size(), replacement);
    return result;
}
