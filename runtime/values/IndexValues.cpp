/*
 * Keeps a choice as a position among integer ranges and translates between positions and numbers.
 * Loading turns the stored number into a position through IndexFromInteger; saving turns the
 * position back through IntegerFromIndex. A choice returns to its own item when that item's Def
 * lies within its bounds and within no later item's. Edits of the ranges raise vnRange and leave
 * the position as it is.
 */
#include "runtime/values/IndexValues.h"

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/Conversions.h"
#include "runtime/values/Registry.h"
#include "runtime/values/StoredForms.h"

// ------------------------------------------------------------------------- TScrVCustomIndex

TClass TScrVCustomIndex::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrVCustomIndex, TScrValue>("TScrVCustomIndex").Build();
    return meta;
}

TScrVCustomIndex::TScrVCustomIndex(TComponent* owner) : TScrValue(owner) {}

void TScrVCustomIndex::CreateRanges()
{
    if (!FRanges) FRanges = new TScrVIndexRanges(this, TNotifyEvent(this, &TScrVCustomIndex::RangesChange));
}

void TScrVCustomIndex::BeforeDestruction()
{
    TScrValue::BeforeDestruction();
    // Clearing the pointer as well makes later lookups answer -1 and 0 through their null checks.
    FreeAndNil(FRanges);
}

int TScrVCustomIndex::GetIndex()
{
    ValueNeeded();
    return FIndex;
}

void TScrVCustomIndex::SetIndex(int index)
{
    if (index == FIndex) return;
    FIndex = index;
    Changed(vnChange);
}

TScrVIndexRanges* TScrVCustomIndex::GetRanges()
{
    return FRanges;
}

void TScrVCustomIndex::SetRanges(TScrVIndexRanges*) {}

void TScrVCustomIndex::RangesChange(TObject*)
{
    Changed(vnRange);
}

int TScrVCustomIndex::IndexFromInteger(int n)
{
    if (!FRanges) return -1;
    // Searching from the end lets the later of two overlapping items win: with 0 to 10 and 10 to
    // 20, the number 10 gives position 1.
    for (int i = FRanges->Count() - 1; i >= 0; --i) {
        const TScrVIntegerRange* item = FRanges->GetItem(i);
        if (item->Min() <= n && n <= item->Max()) return i;
    }
    return -1;
}

int TScrVCustomIndex::IntegerFromIndex(int index)
{
    if (!FRanges || index < 0 || index >= FRanges->Count()) return 0;
    return FRanges->GetItem(index)->Def();
}

int TScrVCustomIndex::IntegerFromCurrentIndex()
{
    return IntegerFromIndex(GetIndex());
}

// ------------------------------------------------------------------------------- TScrVIndex

TClass TScrVIndex::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrVIndex, TScrVCustomIndex>("TScrVIndex")
            .Property("Def", &TScrVIndex::Def, &TScrVIndex::SetDef)
            .Default(0)
            .Property("Ranges", &TScrVIndex::GetRanges, &TScrVIndex::SetRanges)
            .Property("RegistryPath", &TScrVIndex::GetRegistryPath, &TScrVIndex::SetRegistryPath)
            .Build();
    return meta;
}

TScrVIndex::TScrVIndex(TComponent* owner) : TScrVCustomIndex(owner)
{
    CreateRanges();
}

void TScrVIndex::SetDef(int value)
{
    FDef = value;
    if (IsDesigning()) SetIndex(value);
}

void TScrVIndex::SetRanges(TScrVIndexRanges* ranges)
{
    if (ranges) GetRanges()->Assign(ranges);
}

void TScrVIndex::LoadFromRegistry()
{
    SetUpdating(true);
    std::string text;
    // Since -1 is a valid stored choice, -2 marks text that is absent, unreadable or outside the
    // ranges; these cases fall back to FDef.
    int position = -2;  // not decided yet
    if (ReadRegistryString(GetRegistryPath(), text)) {
        bool none = false;
        int number = 0;
        if (ReadStoredIndex(text, none, number)) {
            if (none)
                position = -1;
            else if (IndexFromInteger(number) != -1)
                position = IndexFromInteger(number);
        }
    }
    if (position == -2) position = IndexFromInteger(FDef);
    LoadContent(position);
    // The first load raises no vnChange; a reload does, even for the same position. The loaded
    // flag is set before the bracket closes, so a controller reading the value during delivery
    // starts no second load.
    if (ValueLoaded()) Changed(vnChange);
    SetValueLoaded();
    SetUpdating(false);
}

void TScrVIndex::SaveToRegistry()
{
    ValueNeeded();
    const int position = GetIndex();
    WriteRegistryString(GetRegistryPath(), StoredIndexText(position == -1, position == -1 ? 0 : IntegerFromIndex(position)));
}
