/*
 * Holds a real number in memory, checks it against a list of ranges when loading, and keeps it as
 * text in the registry. Reads through GetValue have the stored content loaded first; SetValue
 * compares and reports without loading. The ranges limit only what a load accepts, so SetValue
 * takes numbers outside them. A load writes the content past SetValue and decides by itself
 * whether to raise vnChange.
 */
#include "runtime/values/DoubleValues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "classlib/core/ClassBuilder.h"
#include "classlib/core/Conversions.h"
#include "runtime/values/Registry.h"
#include "runtime/values/StoredForms.h"

// ------------------------------------------------------------------------ TScrVCustomDouble

TClass TScrVCustomDouble::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrVCustomDouble, TScrValue>("TScrVCustomDouble").Build();
    return meta;
}

TScrVCustomDouble::TScrVCustomDouble(TComponent* owner) : TScrValue(owner) {}

void TScrVCustomDouble::CreateRanges()
{
    if (!FRanges) FRanges = new TScrVDoubleRanges(this, TNotifyEvent(this, &TScrVCustomDouble::RangesChange));
}

void TScrVCustomDouble::BeforeDestruction()
{
    // The base goes first, while the ranges still exist; once they are null, the bounds fall back
    // to 0 and 100.
    TScrValue::BeforeDestruction();
    FreeAndNil(FRanges);
}

double TScrVCustomDouble::GetValue()
{
    ValueNeeded();
    return FValue;
}

void TScrVCustomDouble::SetValue(double value)
{
    // NaN differs even from itself, so without its own test each assignment of it would raise
    // vnChange.
    if (std::isnan(value) || std::isnan(FValue) || value == FValue) return;
    FValue = value;
    Changed(vnChange);
}

double TScrVCustomDouble::GetMin()
{
    if (!FRanges || FRanges->Count() == 0) return 0.0;
    double result = FRanges->GetItem(0)->Min();
    for (int i = 0; i < FRanges->Count(); ++i) {
        // Both ends count because an item may be reversed: Min 8 with Max 2 lowers the result to
        // 2.
        const TScrVDoubleRange* item = FRanges->GetItem(i);
        if (item->Min() < result) result = item->Min();
        if (item->Max() < result) result = item->Max();
    }
    return result;
}

double TScrVCustomDouble::GetMax()
{
    if (!FRanges || FRanges->Count() == 0) return 100.0;
    double result = FRanges->GetItem(0)->Max();
    for (int i = 0; i < FRanges->Count(); ++i) {
        const TScrVDoubleRange* item = FRanges->GetItem(i);
        if (item->Max() > result) result = item->Max();
        if (item->Min() > result) result = item->Min();
    }
    return result;
}

int TScrVCustomDouble::IndexFromDouble(double x)
{
    if (!FRanges) return -1;
    // Counting down lets the later of two overlapping items win: with 0..10 and 5..20, 7 gives
    // index 1 and 3 gives 0. A reversed item matches nothing.
    for (int i = FRanges->Count() - 1; i >= 0; --i) {
        const TScrVDoubleRange* item = FRanges->GetItem(i);
        if (item->Min() <= x && x <= item->Max()) return i;
    }
    return -1;
}

double TScrVCustomDouble::DoubleFromIndex(int index)
{
    if (!FRanges || index < 0 || index >= FRanges->Count()) return 0.0;
    return FRanges->GetItem(index)->Def();
}

void TScrVCustomDouble::RangesChange(TObject*)
{
    Changed(vnRange);
}

// ------------------------------------------------------------------------------ TScrVDouble

TClass TScrVDouble::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrVDouble, TScrVCustomDouble>("TScrVDouble")
            .Property("Def", &TScrVDouble::Def, &TScrVDouble::SetDef)
            .Default(0.0)
            .Property("Ranges", &TScrVDouble::GetRanges, &TScrVDouble::SetRanges)
            .Property("RegistryPath", &TScrVDouble::GetRegistryPath, &TScrVDouble::SetRegistryPath)
            .Build();
    return meta;
}

TScrVDouble::TScrVDouble(TComponent* owner) : TScrVCustomDouble(owner)
{
    CreateRanges();
}

void TScrVDouble::SetDef(double value)
{
    FDef = value;
    if (IsDesigning()) SetValue(value);
}

void TScrVDouble::LoadFromRegistry()
{
    SetUpdating(true);
    std::string text;
    // Only the outer bounds are tested: with items 0..10 and 20..30 a stored 15 is accepted. The
    // default is taken without a test.
    double stored = 0.0;
    // A NaN fails the bounds test by itself.
    if (ReadRegistryString(GetRegistryPath(), text) && ReadStoredReal(text, stored) && GetMin() <= stored &&
        stored <= GetMax())
        LoadContent(stored);
    else
        LoadContent(FDef);
    // Tested before SetValueLoaded, so the first load stays silent and a reload reports even an
    // unchanged number.
    if (ValueLoaded()) Changed(vnChange);
    SetValueLoaded();
    SetUpdating(false);
}

void TScrVDouble::SaveToRegistry()
{
    ValueNeeded();
    WriteRegistryString(GetRegistryPath(), StoredRealText(GetValue()));
}
