/*
 * Holds an integer together with ranges that describe it. The ranges bound what a load accepts and
 * translate between numbers and item positions, but SetValue does not consult them. Loading writes
 * the content through LoadContent and then reports once itself, while SetValue reports only a real
 * difference. A change in the ranges goes out as vnRange and leaves the number alone.
 */
#include "runtime/values/IntegerValues.h"

#include <algorithm>

#include "classlib/core/ClassBuilder.h"
#include "runtime/values/Registry.h"

// ----------------------------------------------------------------------- TScrVCustomInteger

TClass TScrVCustomInteger::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrVCustomInteger, TScrValue>("TScrVCustomInteger").Build();
    return meta;
}

TScrVCustomInteger::TScrVCustomInteger(TComponent* owner) : TScrValue(owner) {}

void TScrVCustomInteger::CreateRanges()
{
    // The handler is bound to this object, so edits of the collection or its items come back to
    // RangesChange.
    if (!FRanges)
        FRanges = new TScrVIntegerRanges(this, TNotifyEvent(this, &TScrVCustomInteger::RangesChange));
}

void TScrVCustomInteger::BeforeDestruction()
{
    TScrValue::BeforeDestruction();
    // FreeAndNil leaves a null pointer, which the bounds and lookups below treat as having no
    // ranges.
    FreeAndNil(FRanges);
}

int TScrVCustomInteger::GetValue()
{
    ValueNeeded();
    return FValue;
}

void TScrVCustomInteger::SetValue(int value)
{
    if (value == FValue) return;
    FValue = value;
    Changed(vnChange);
}

int TScrVCustomInteger::GetMin()
{
    if (!FRanges || FRanges->Count() == 0) return 0;
    int result = FRanges->GetItem(0)->Min();
    for (int i = 0; i < FRanges->Count(); ++i) {
        const TScrVIntegerRange* item = FRanges->GetItem(i);
        // Both ends are compared because an item may have Min above Max: items 10..20 and 50..5
        // give 5 here and 50 in GetMax.
        result = std::min({result, item->Min(), item->Max()});
    }
    return result;
}

int TScrVCustomInteger::GetMax()
{
    if (!FRanges || FRanges->Count() == 0) return 100;
    int result = FRanges->GetItem(0)->Max();
    for (int i = 0; i < FRanges->Count(); ++i) {
        const TScrVIntegerRange* item = FRanges->GetItem(i);
        result = std::max({result, item->Max(), item->Min()});
    }
    return result;
}

void TScrVCustomInteger::SetRanges(TScrVIntegerRanges*) {}

int TScrVCustomInteger::IndexFromInteger(int n)
{
    if (!FRanges) return -1;
    // The last matching item wins, so a later range overrides an earlier one where they overlap.
    for (int i = FRanges->Count() - 1; i >= 0; --i) {
        const TScrVIntegerRange* item = FRanges->GetItem(i);
        if (item->Min() <= n && n <= item->Max()) return i;
    }
    return -1;
}

int TScrVCustomInteger::IndexFromCurrentInteger()
{
    // Going through GetValue makes sure the stored number is loaded before it is looked up.
    return IndexFromInteger(GetValue());
}

int TScrVCustomInteger::IntegerFromIndex(int index)
{
    if (!FRanges || index < 0 || index >= FRanges->Count()) return 0;
    return FRanges->GetItem(index)->Def();
}

void TScrVCustomInteger::RangesChange(TObject*)
{
    Changed(vnRange);
}

// ----------------------------------------------------------------------------- TScrVInteger

TClass TScrVInteger::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrVInteger, TScrVCustomInteger>("TScrVInteger")
            .Property("Def", &TScrVInteger::Def, &TScrVInteger::SetDef)
            .Default(0)
            .Property("Ranges", &TScrVInteger::GetRanges, &TScrVInteger::SetRanges)
            .Property("RegistryPath", &TScrVInteger::GetRegistryPath, &TScrVInteger::SetRegistryPath)
            .Build();
    return meta;
}

TScrVInteger::TScrVInteger(TComponent* owner) : TScrVCustomInteger(owner)
{
    CreateRanges();
}

void TScrVInteger::SetDef(int value)
{
    FDef = value;
    if (IsDesigning()) SetValue(value);
}

void TScrVInteger::SetRanges(TScrVIntegerRanges* ranges)
{
    // Copies into the collection made by the constructor, so the caller keeps its own; null
    // changes nothing.
    if (ranges) GetRanges()->Assign(ranges);
}

void TScrVInteger::LoadFromRegistry()
{
    SetUpdating(true);
    int stored = 0;
    // Only the outer bounds count, not the gaps: with ranges 0..10 and 50..60, a stored 30 is
    // accepted although IndexFromInteger(30) is -1. The default is taken without this check.
    if (ReadRegistryInteger(GetRegistryPath(), stored) && GetMin() <= stored && stored <= GetMax())
        LoadContent(stored);
    else
        LoadContent(FDef);
    // The loaded flag is still off during the first load, so only a reload reports, whether or not
    // the number differs.
    if (ValueLoaded()) Changed(vnChange);
    SetValueLoaded();
    SetUpdating(false);
}

void TScrVInteger::SaveToRegistry()
{
    ValueNeeded();
    WriteRegistryInteger(GetRegistryPath(), GetValue());
}
