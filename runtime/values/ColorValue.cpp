/*
 * Keeps a colour that is loaded on demand, with the default standing in when the registry gives no
 * number. Saving loads first, so an untouched setting writes back its stored colour or the
 * default.
 */
#include "runtime/values/ColorValue.h"

#include "classlib/core/ClassBuilder.h"
#include "runtime/values/Registry.h"

TClass TScrVColor::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrVColor, TScrValue>("TScrVColor")
            .Property("Def", &TScrVColor::Def, &TScrVColor::SetDef)
            .Default(clBlack)
            .Property("RegistryPath", &TScrVColor::GetRegistryPath, &TScrVColor::SetRegistryPath)
            .Build();
    return meta;
}

TScrVColor::TScrVColor(TComponent* owner) : TScrValue(owner) {}

TColor TScrVColor::GetValue()
{
    ValueNeeded();
    return FValue;
}

void TScrVColor::SetValue(TColor value)
{
    if (value == FValue) return;
    FValue = value;
    Changed(vnChange);
}

void TScrVColor::SetDef(TColor value)
{
    FDef = value;
    if (IsDesigning()) SetValue(value);
}

void TScrVColor::LoadFromRegistry()
{
    SetUpdating(true);
    int stored = 0;
    // Assigned directly, because SetValue would raise vnChange even on a first load. System
    // colours have the top bit set and so are negative as int; the casts both ways keep their
    // bits.
    FValue = ReadRegistryInteger(GetRegistryPath(), stored) ? static_cast<TColor>(stored) : FDef;
    if (ValueLoaded()) Changed(vnChange);
    SetValueLoaded();
    SetUpdating(false);
}

void TScrVColor::SaveToRegistry()
{
    ValueNeeded();
    WriteRegistryInteger(GetRegistryPath(), static_cast<int>(GetValue()));
}
