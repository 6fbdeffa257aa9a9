/*
 * Ties five screen-saver settings to fixed registry places. Each load keeps one order inside its
 * SetUpdating bracket: put in the stored or fallback content, raise vnChange if the value had been
 * loaded before, then mark it loaded. Marking it earlier would make a first load look like a
 * change. Each save asks for the value first, so an untouched setting is not written from its
 * initial member. The delay and the threshold also write a companion index, which the loads here
 * do not read.
 */
#include "runtime/values/SysValues.h"

#include <string>

#include "classlib/core/ClassBuilder.h"
#include "runtime/values/Registry.h"

namespace {

std::string ScreenSaversPath(const char* valueName)
{
    return std::string(kScrScreenSaversKey) + "\\" + valueName;
}

// The boolean settings start from -1, so that a missing value reads as -1.
int ReadSysNumber(const std::string& path)
{
    // The callers choose their default by how they test this -1: "!= 0" makes a missing "Mute"
    // true, "== 0" makes a missing "Active Config" false, and "> 0" makes a missing password flag
    // false.
    int stored = -1;
    ReadRegistryInteger(path, stored);
    return stored;
}

}  // namespace

// -------------------------------------------------------------------- TScrVSysPasswordDelay

TClass TScrVSysPasswordDelay::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrVSysPasswordDelay, TScrVCustomInteger>("TScrVSysPasswordDelay").Build();
    return meta;
}

TScrVSysPasswordDelay::TScrVSysPasswordDelay(TComponent* owner) : TScrVCustomInteger(owner)
{
    SetUpdating(true);
    // The ranges must exist before the first load, which falls back on the first of them through
    // IntegerFromIndex(0).
    CreateRanges();
    AddIntegerRange(GetRanges(), "seconds", 0, 60, 15);
    AddIntegerRange(GetRanges(), "minutes", 61, 3600, 120);
    SetUpdating(false);
}

void TScrVSysPasswordDelay::LoadFromRegistry()
{
    SetUpdating(true);
    int stored = 0;
    // Taken as it is: no range check.
    LoadContent(ReadRegistryInteger(ScreenSaversPath("Password Delay"), stored) ? stored
                                                                                : IntegerFromIndex(0));
    if (ValueLoaded()) Changed(vnChange);
    SetValueLoaded();
    SetUpdating(false);
}

void TScrVSysPasswordDelay::SaveToRegistry()
{
    ValueNeeded();
    const int seconds = GetValue();
    // The delay itself is stored in seconds whatever the unit: 45 is written as 45 with index 0,
    // 120 as 120 with index 1.
    WriteRegistryInteger(ScreenSaversPath("Password Delay"), seconds);
    // The unit shown: minutes from 60 seconds up.
    WriteRegistryInteger(ScreenSaversPath("Password Delay Index"), seconds >= 60 ? 1 : 0);
}

// ------------------------------------------------------------------- TScrVSysMouseThreshold

TClass TScrVSysMouseThreshold::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrVSysMouseThreshold, TScrVCustomIndex>("TScrVSysMouseThreshold").Build();
    return meta;
}

TScrVSysMouseThreshold::TScrVSysMouseThreshold(TComponent* owner) : TScrVCustomIndex(owner)
{
    SetUpdating(true);
    CreateRanges();
    // The order of these calls fixes the index of each choice, and that index is both the content
    // of the value and the number saved beside the pixels. A new range put in between would give
    // the later ones other numbers.
    AddIntegerRange(GetRanges(), "High", 0, 50, 0);
    AddIntegerRange(GetRanges(), "Normal", 51, 300, 200);
    AddIntegerRange(GetRanges(), "Low", 301, 10000, 400);
    AddIntegerRange(GetRanges(), "Ignore mouse movement", 10001, 999999, 999999);
    SetUpdating(false);
}

void TScrVSysMouseThreshold::LoadFromRegistry()
{
    SetUpdating(true);
    int pixels = 0;
    if (!ReadRegistryInteger(ScreenSaversPath("Mouse Threshold"), pixels)) pixels = IntegerFromIndex(0);
    // The exact pixel count is not kept, just the range it falls in: a stored 120 lies in "Normal"
    // (51 to 300), so a later save writes that range's 200.
    const int position = IndexFromInteger(pixels);
    // A number outside all the ranges, such as a negative one, becomes the first choice, "High".
    LoadContent(position == -1 ? 0 : position);
    if (ValueLoaded()) Changed(vnChange);
    SetValueLoaded();
    SetUpdating(false);
}

void TScrVSysMouseThreshold::SaveToRegistry()
{
    ValueNeeded();
    const int position = GetIndex();
    WriteRegistryInteger(ScreenSaversPath("Mouse Threshold"), IntegerFromIndex(position));
    WriteRegistryInteger(ScreenSaversPath("Mouse Threshold Index"), position);
}

// ----------------------------------------------------------------------------- TScrVSysMute

TClass TScrVSysMute::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrVSysMute, TScrVCustomBoolean>("TScrVSysMute").Build();
    return meta;
}

TScrVSysMute::TScrVSysMute(TComponent* owner) : TScrVCustomBoolean(owner) {}

void TScrVSysMute::LoadFromRegistry()
{
    SetUpdating(true);
    // Any stored number but 0 mutes; a stored 5 reads as true and is saved back as 1.
    LoadContent(ReadSysNumber(ScreenSaversPath("Mute")) != 0);
    if (ValueLoaded()) Changed(vnChange);
    SetValueLoaded();
    SetUpdating(false);
}

void TScrVSysMute::SaveToRegistry()
{
    ValueNeeded();
    WriteRegistryInteger(ScreenSaversPath("Mute"), GetValue() ? 1 : 0);
}

// -------------------------------------------------------------- TScrVSysDisableActiveConfig

TClass TScrVSysDisableActiveConfig::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrVSysDisableActiveConfig, TScrVCustomBoolean>("TScrVSysDisableActiveConfig").Build();
    return meta;
}

TScrVSysDisableActiveConfig::TScrVSysDisableActiveConfig(TComponent* owner) : TScrVCustomBoolean(owner) {}

void TScrVSysDisableActiveConfig::LoadFromRegistry()
{
    SetUpdating(true);
    LoadContent(ReadSysNumber(ScreenSaversPath("Active Config")) == 0);
    if (ValueLoaded()) Changed(vnChange);
    SetValueLoaded();
    SetUpdating(false);
}

void TScrVSysDisableActiveConfig::SaveToRegistry()
{
    ValueNeeded();
    // Inverted just as in the load, so the two must change together: true is written as 0, and 0
    // reads back as true.
    WriteRegistryInteger(ScreenSaversPath("Active Config"), GetValue() ? 0 : 1);
}

// ---------------------------------------------------------------------- TScrVSysUsePassword

TClass TScrVSysUsePassword::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrVSysUsePassword, TScrVCustomBoolean>("TScrVSysUsePassword").Build();
    return meta;
}

TScrVSysUsePassword::TScrVSysUsePassword(TComponent* owner) : TScrVCustomBoolean(owner) {}

namespace {
// This flag lies outside kScrScreenSaversKey, so ScreenSaversPath cannot build its path; load and
// save share this constant to stay on the same place.
const char* const kUsePasswordPath = "Control Panel\\Desktop\\ScreenSaveUsePassword";
}

void TScrVSysUsePassword::LoadFromRegistry()
{
    SetUpdating(true);
    LoadContent(ReadSysNumber(kUsePasswordPath) > 0);
    if (ValueLoaded()) Changed(vnChange);
    SetValueLoaded();
    SetUpdating(false);
}

void TScrVSysUsePassword::SaveToRegistry()
{
    ValueNeeded();
    WriteRegistryInteger(kUsePasswordPath, GetValue() ? 1 : 0);
}
