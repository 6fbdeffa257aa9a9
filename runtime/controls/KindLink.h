#pragma once
// What every Kind controller does with its value: it accepts only its own value class (and
// descendants), refusing any other without a word, and keeps the linked value a second time,
// typed, refreshed whenever the link changes.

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
