/*
 * Links a controller to at most one value and passes each set of notifications through VNotify to
 * virtual handlers, which raise the events. Sets come from three sides: the value's own
 * deliveries, SetValue when the link moves, and Notification when the linked value is destroyed.
 */
#include "runtime/values/ValueController.h"

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/List.h"
#include "runtime/Scrb4_pascreate.h"

TClass TScrValueController::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrValueController, TComponent>("TScrValueController")
            .Property("Value", &TScrValueController::Value, &TScrValueController::SetValue)
            .Property("OnRange", &TScrValueController::OnRange)
            .Property("OnName", &TScrValueController::OnName)
            .Property("OnChange", &TScrValueController::OnChange)
            .Property("OnLink", &TScrValueController::OnLink)
            .Property("OnRemove", &TScrValueController::OnRemove)
            .Property("OnNotify", &TScrValueController::OnNotify)
            .Build();
    return meta;
}

TScrValueController::TScrValueController(TComponent* owner) : TComponent(owner) {}

void TScrValueController::ValueNotification(TValueNotifications notifications)
{
    VNotify(notifications);
}

void TScrValueController::EnumControllersOfValue(TComponent* owner, TScrValue* value, TList* list)
{
    // SetValue serves as the test, since a subclass that refuses the kind leaves FValue different.
    // The copy is made while this controller is still linked, because the copy takes its link from
    // here. Afterwards the link is dropped, so one held before the call does not come back.
    SetValue(value);
    if (FValue != value) return;  // the kind refused it
    list->Add(CreateCopy(owner));
    SetValue(nullptr);
}

TScrValueController* TScrValueController::CreateCopy(TComponent* owner)
{
    TComponent* created = ScrCreateOwnedComponent(owner, ClassType());
    auto* copy = dynamic_cast<TScrValueController*>(created);
    // Assign hands over the link alone; the event handlers of this controller are not copied.
    copy->Assign(this);
    return copy;
}

void TScrValueController::SetValue(TScrValue* value)
{
    if (value == FValue) return;
    if (FValue) FValue->RemoveValueNotification(this);
    FValue = value;
    // Unlinking reports vnLink alone. A new value adds its range and name, but no vnChange, so a
    // handler that shows the content must also react to the link.
    TValueNotifications notifications{vnLink};
    if (value) {
        // Two separate registrations: the first lets Notification hear of the value's destruction,
        // the second brings the value's own notifications.
        value->FreeNotification(this);
        value->AddValueNotification(this);
        notifications << vnRange << vnName;
    }
    VNotify(notifications);
}

std::string TScrValueController::GetTitle()
{
    if (!FValue) return "";
    if (FValue->Owner()) return FValue->Owner()->Name() + "->" + FValue->Name();
    return FValue->Name();
}

void TScrValueController::VNotify(TValueNotifications notifications)
{
    if (notifications.Contains(vnLink)) VLink();
    if (notifications.Contains(vnName)) VName();
    if (notifications.Contains(vnRange)) VRange();
    if (notifications.Contains(vnChange)) VChange();
    if (notifications.Contains(vnRemove)) VRemove();
    if (OnNotify) OnNotify(FValue, notifications);
}

void TScrValueController::VRange()
{
    if (OnRange) OnRange(FValue);
}

void TScrValueController::VName()
{
    if (OnName) OnName(FValue);
}

void TScrValueController::VChange()
{
    if (OnChange) OnChange(FValue);
}

void TScrValueController::VLink()
{
    if (OnLink) OnLink(FValue);
}

void TScrValueController::VRemove()
{
    if (OnRemove) OnRemove(FValue);
}

void TScrValueController::Assign(TPersistent* source)
{
    if (auto* other = dynamic_cast<TScrValueController*>(source)) SetValue(other->Value());
}

void TScrValueController::Notification(TComponent* component, TOperation operation)
{
    if (operation == opRemove && component != nullptr && component == FValue) {
        // The value is going: drop the link without calling it.
        FValue = nullptr;
        // FValue is already null here, so overrides of VLink and VRemove must cope with having no
        // value.
        VNotify({vnLink, vnRemove});
    }
    TComponent::Notification(component, operation);
}
