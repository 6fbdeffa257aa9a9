#pragma once
// TScrValueController: links to one settings value and turns its notifications into calls of
// its own virtual operations and events. It is the base of every binding between a dialog
// control and a value, and is used bare where a window only wants to hear of changes.
//
// Whatever order the members of a notification set were raised in, they are dispatched as
// link, name, range, change, remove, then OnNotify with the whole set. Every event's Sender is
// the value linked at the time of the call (none after the value has gone).

#include <string>

#include "classlib/core/Component.h"
#include "classlib/core/Event.h"
#include "runtime/values/ScrValue.h"

class TList;

using TValueNotifyEvent = TEvent<void(TObject* Sender, TValueNotifications notifications)>;

class TScrValueController : public TComponent {
public:
    explicit TScrValueController(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Called by the value when it delivers its pending notifications.
    virtual void ValueNotification(TValueNotifications notifications);
    // Offers this controller kind for `value`: when the kind accepts it, a copy owned by
    // `owner` and linked to it is added to `list` (as a TScrValueController*).
    virtual void EnumControllersOfValue(TComponent* owner, TScrValue* value, TList* list);
    // A new controller of this one's own class, owned by `owner`, linked to the same value.
    virtual TScrValueController* CreateCopy(TComponent* owner);
    // The writer of Value. Subclasses accept only the value kinds they can show.
    virtual void SetValue(TScrValue* value);
    // "Owner->Name" of the linked value ("Name" when it has no owner); empty without a link.
    virtual std::string GetTitle();
    virtual void VNotify(TValueNotifications notifications);
    virtual void VRange();
    virtual void VName();
    virtual void VChange();
    virtual void VLink();
    virtual void VRemove();

    // Takes the value of another controller; any other source is ignored.
    void Assign(TPersistent* source) override;
    void Notification(TComponent* component, TOperation operation) override;

    TScrValue* Value() const { return FValue; }

    TNotifyEvent OnRange;
    TNotifyEvent OnName;
    TNotifyEvent OnChange;
    TNotifyEvent OnLink;
    TNotifyEvent OnRemove;
    TValueNotifyEvent OnNotify;

private:
    TScrValue* FValue = nullptr;
};
