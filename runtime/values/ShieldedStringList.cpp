#include "runtime/values/ShieldedStringList.h"

#include "classlib/core/ClassBuilder.h"

TClass TScrShieldedStringList::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrShieldedStringList, TStringList>("TScrShieldedStringList").Build();
    return meta;
}

TScrShieldedStringList::TScrShieldedStringList(TNotifyEvent onChange) : FOnChange(onChange) {}

void TScrShieldedStringList::Changed()
{
    TStringList::Changed();
    FChangePending = true;
    if (FInUpdate) return;
    Report();
}

void TScrShieldedStringList::SetUpdateState(bool updating)
{
    // The list's own handling reports a change when the bracket closes; it arrives here while
    // the bracket still counts as open and is reported below, once.
    TStringList::SetUpdateState(updating);
    FInUpdate = updating;
    if (!updating && FChangePending) Report();
}

void TScrShieldedStringList::Report()
{
    FChangePending = false;
    if (FOnChange) FOnChange(this);
}
