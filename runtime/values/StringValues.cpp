/*
 * Keeps one text in memory and moves it to and from a registry string. The getter loads on demand
 * while the setter only compares, stores and notifies, and a save reads through the getter so that
 * it works on loaded content.
 */
#include "runtime/values/StringValues.h"

#include "classlib/core/ClassBuilder.h"
#include "runtime/values/Registry.h"

TClass TScrVCustomString::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrVCustomString, TScrValue>("TScrVCustomString").Build();
    return meta;
}

TScrVCustomString::TScrVCustomString(TComponent* owner) : TScrValue(owner) {}

std::string TScrVCustomString::GetValue()
{
    ValueNeeded();
    return FValue;
}

void TScrVCustomString::SetValue(const std::string& value)
{
    if (value == FValue) return;
    FValue = value;
    Changed(vnChange);
}

TClass TScrVString::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrVString, TScrVCustomString>("TScrVString")
            .Property("Def", &TScrVString::Def, &TScrVString::SetDef)
            .Default("")
            .Property("RegistryPath", &TScrVString::GetRegistryPath, &TScrVString::SetRegistryPath)
            .Build();
    return meta;
}

TScrVString::TScrVString(TComponent* owner) : TScrVCustomString(owner) {}

void TScrVString::SetDef(const std::string& value)
{
    FDef = value;
    // In a designer the default doubles as the current text; otherwise it waits in FDef until a
    // load finds nothing stored.
    if (IsDesigning()) SetValue(value);
}

void TScrVString::LoadFromRegistry()
{
    SetUpdating(true);
    std::string stored;
    LoadContent(ReadRegistryString(GetRegistryPath(), stored) ? stored : FDef);
    // Asked before SetValueLoaded, so a first load raises no vnChange and a repeated one does.
    if (ValueLoaded()) Changed(vnChange);
    SetValueLoaded();
    SetUpdating(false);
}

void TScrVString::SaveToRegistry()
{
    ValueNeeded();
    WriteRegistryString(GetRegistryPath(), GetValue());
}
