#pragma once
// What every Kind controller does with its value: it accepts only its own value class (and
// descendants), refusing any other without a word, and keeps the linked value a second time,
// typed, refreshed whenever the link changes.
//
// A Kind controller derives from TScrKindController over its family's base and its value
// class, and reads its value through KindValue():
//
//   class TScrEditIntegerController
//       : public TScrKindController<TScrEditController, TScrVCustomInteger> {...};
//
// Its published class tree is unchanged: it still names the family base as its parent.

#include "runtime/values/ScrValue.h"

template <class V>
class TScrKindLink {
public:
    static bool Accepts(TScrValue* value) { return value == nullptr || dynamic_cast<V*>(value) != nullptr; }
    // Called from VNotify: a set holding vnLink takes the new link.
    void Refresh(TValueNotifications notifications, TScrValue* value)
    {
        if (notifications.Contains(vnLink)) FValue = dynamic_cast<V*>(value);
    }
    V* Get() const { return FValue; }

private:
    V* FValue = nullptr;
};

template <class TFamilyBase, class V>
class TScrKindController : public TFamilyBase {
public:
    explicit TScrKindController(TComponent* owner) : TFamilyBase(owner) {}

    void SetValue(TScrValue* value) override
    {
        if (FKind.Accepts(value)) TFamilyBase::SetValue(value);
    }
    void VNotify(TValueNotifications notifications) override
    {
        RefreshKind(notifications);
        TFamilyBase::VNotify(notifications);
    }

protected:
    // The linked value as its own class; null without value.
    V* KindValue() const { return FKind.Get(); }
    // For a Kind that tells its viewer of changes its own way instead of the family's VNotify.
    void RefreshKind(TValueNotifications notifications) { FKind.Refresh(notifications, this->Value()); }

private:
    TScrKindLink<V> FKind;
};
