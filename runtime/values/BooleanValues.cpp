/*
 * Keeps a boolean that is loaded on demand and written back as 1 or 0. Reading goes through
 * ValueNeeded first, while SetValue compares with whatever the field holds at that moment. Loading
 * fills the field through LoadContent, so SetValue's notification is bypassed.
 */
#include "runtime/values/BooleanValues.h"

#include "classlib/core/ClassBuilder.h"
#include "runtime/values/Registry.h"

TClass TScrVCustomBoolean::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrVCustomBoolean, TScrValue>("TScrVCustomBoolean").Build();
    return meta;
}

TScrVCustomBoolean::TScrVCustomBoolean(TComponent* owner) : TScrValue(owner) {}

bool TScrVCustomBoolean::GetValue()
{
    ValueNeeded();
    return FValue;
}

void TScrVCustomBoolean::SetValue(bool value)
{
    if (value == FValue) return;
    FValue = value;
    Changed(vnChange);
}

TClass TScrVBoolean::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrVBoolean, TScrVCustomBoolean>("TScrVBoolean")
            .Property("Def", &TScrVBoolean::Def, &TScrVBoolean::SetDef)
            .Default(true)
            .Property("RegistryPath", &TScrVBoolean::GetRegistryPath, &TScrVBoolean::SetRegistryPath)
            .Build();
    return meta;
}

TScrVBoolean::TScrVBoolean(TComponent* owner) : TScrVCustomBoolean(owner) {}

void TScrVBoolean::SetDef(bool value)
{
    FDef = value;
    // At design time the content follows the default; at run time a new default matters only at a
    // load that finds no usable number.
    if (IsDesigning()) SetValue(value);
}

void TScrVBoolean::LoadFromRegistry()
{
    SetUpdating(true);
    int stored = 0;
    if (ReadRegistryInteger(GetRegistryPath(), stored) && (stored == 0 || stored == 1))
        LoadContent(stored == 1);
    else
        LoadContent(FDef);
    // Tested before SetValueLoaded, so a first load is silent, while a reload raises vnChange even
    // when the value is the same.
    if (ValueLoaded()) Changed(vnChange);
    SetValueLoaded();
    SetUpdating(false);
}

void TScrVBoolean::SaveToRegistry()
{
    ValueNeeded();
    WriteRegistryInteger(GetRegistryPath(), GetValue() ? 1 : 0);
}
