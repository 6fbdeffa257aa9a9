/*
 * Keeps string lists as settings and reports their edits. The string list value watches its items
 * directly; the file list value watches its masks and derives the items from them. A mask change
 * only clears FItemsValid, and the next GetItems runs the search. Loading fills the same watched
 * lists, so the loaded flag must be set after the filling to keep the first load silent. Each kind
 * makes its lists in its constructor and frees them in BeforeDestruction.
 */
#include "runtime/values/ListValues.h"

#include <windows.h>

#include "classlib/core/ClassBuilder.h"
#include "runtime/values/Registry.h"
#include "runtime/values/ScreenCursor.h"

// ----------------------------------------------------------------------------- TScrVStrings

TClass TScrVStrings::StaticClass()
{
    static const TClass meta = TClassBuilder<TScrVStrings, TScrValue>("TScrVStrings").Build();
    return meta;
}

TScrVStrings::TScrVStrings(TComponent* owner) : TScrValue(owner) {}

TStrings* TScrVStrings::GetItems()
{
    ValueNeeded();
    return FItems;
}

void TScrVStrings::SetItems(TStrings*) {}

// -------------------------------------------------------------------------- TScrVStringList

TClass TScrVStringList::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrVStringList, TScrVStrings>("TScrVStringList")
            .Property("Def", &TScrVStringList::Def, &TScrVStringList::SetDef)
            .Property("RegistryPath", &TScrVStringList::GetRegistryPath, &TScrVStringList::SetRegistryPath)
            .Build();
    return meta;
}

TScrVStringList::TScrVStringList(TComponent* owner) : TScrVStrings(owner), FDef(new TStringList)
{
    // The shielded list is what connects edits made through GetItems to StringListChanged.
    FItems = new TScrShieldedStringList(TNotifyEvent(this, &TScrVStringList::StringListChanged));
}

void TScrVStringList::BeforeDestruction()
{
    TScrVStrings::BeforeDestruction();
    FreeAndNil(FItems);
    FreeAndNil(FDef);
}

void TScrVStringList::SetItems(TStrings* items)
{
    if (items) FItems->Assign(items);
}

void TScrVStringList::StringListChanged(TObject*)
{
    if (ValueLoaded()) Changed(vnChange);
}

void TScrVStringList::SetDef(TStrings* value)
{
    if (value) FDef->Assign(value);
    // SetItems ignores null just as the line above does, so a null leaves both the default and the
    // content unchanged.
    if (IsDesigning()) SetItems(value);
}

void TScrVStringList::LoadFromRegistry()
{
    SetUpdating(true);
    std::string text;
    // One change report either way; it raises vnChange only on a reload.
    if (ReadRegistryString(GetRegistryPath(), text))
        FItems->SetCommaText(text);
    else
        FItems->Assign(FDef);
    SetValueLoaded();
    SetUpdating(false);
}

void TScrVStringList::SaveToRegistry()
{
    // FItems is read directly below, so without this an unloaded value would overwrite the stored
    // text with an empty list.
    ValueNeeded();
    WriteRegistryString(GetRegistryPath(), FItems->GetCommaText());
}

// ---------------------------------------------------------------------------- TScrVFileList

TClass TScrVFileList::StaticClass()
{
    static const TClass meta =
        TClassBuilder<TScrVFileList, TScrVStrings>("TScrVFileList")
            .Property("DefMasks", &TScrVFileList::DefMasks, &TScrVFileList::SetDefMasks)
            .Property("RegistryPath", &TScrVFileList::GetRegistryPath, &TScrVFileList::SetRegistryPath)
            .Build();
    return meta;
}

TScrVFileList::TScrVFileList(TComponent* owner)
    : TScrVStrings(owner),
      FDefMasks(new TStringList),
      FMasks(new TScrShieldedStringList(TNotifyEvent(this, &TScrVFileList::MasksChanged)))
{
    // With nothing stored and no other default, the search covers the current directory.
    FDefMasks->Add("*.*");
    // A plain list is enough here: filling it with search results must not count as a change of
    // the setting.
    FItems = new TStringList;
}

void TScrVFileList::BeforeDestruction()
{
    TScrVStrings::BeforeDestruction();
    FreeAndNil(FItems);
    FreeAndNil(FMasks);
    FreeAndNil(FDefMasks);
}

TStrings* TScrVFileList::GetItems()
{
    // Loading has to come first, because it fills the masks and thereby makes earlier search
    // results invalid.
    ValueNeeded();
    ItemsNeeded();
    return FItems;
}

TStrings* TScrVFileList::GetMasks()
{
    ValueNeeded();
    return FMasks;
}

void TScrVFileList::SetMasks(TStrings* masks)
{
    if (masks) FMasks->Assign(masks);
}

void TScrVFileList::SetDefMasks(TStrings* masks)
{
    if (masks) FDefMasks->Assign(masks);
    if (IsDesigning()) SetMasks(masks);
}

void TScrVFileList::MasksChanged(TObject*)
{
    // Cleared even before the value is loaded, so masks filled by a load are searched too.
    FItemsValid = false;
    if (ValueLoaded()) Changed(vnChange);
}

void TScrVFileList::ItemsNeeded()
{
    if (FItemsValid) return;
    // Only MasksChanged clears this again, so files created or deleted later do not show until the
    // masks report a change.
    FItemsValid = true;
    FItems->Clear();
    const int previousCursor = ScrScreenCursor();
    for (int m = 0; m < FMasks->Count(); ++m) {
        const std::string mask = FMasks->Get(m);
        const auto separator = mask.find_last_of("\\:");
        const std::string directory =
            separator == std::string::npos ? std::string() : mask.substr(0, separator + 1);
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA(mask.c_str(), &found);
        // A mask that finds nothing, or whose folder does not exist, is skipped and the next one
        // is tried.
        if (search == INVALID_HANDLE_VALUE) continue;
        do {
            const std::string path = directory + found.cFileName;
            if (FItems->IndexOf(path) < 0) FItems->Add(path);  // ignoring case
            if (FItems->Count() > 100) ScrSetScreenCursor(crScrHourGlass);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // The list only grows during the search, so this holds exactly when the hourglass was set
    // above.
    if (FItems->Count() > 100) ScrSetScreenCursor(previousCursor);
}

void TScrVFileList::LoadFromRegistry()
{
    SetUpdating(true);
    std::string text;
    if (ReadRegistryString(GetRegistryPath(), text))
        FMasks->SetCommaText(text);
    else
        FMasks->Assign(FDefMasks);
    // On a reload this comes on top of any report MasksChanged made while the masks were being
    // filled.
    if (ValueLoaded()) Changed(vnChange);
    SetValueLoaded();
    SetUpdating(false);
}

void TScrVFileList::SaveToRegistry()
{
    // Only the masks are needed, so saving loads the value but starts no file search.
    ValueNeeded();
    WriteRegistryString(GetRegistryPath(), FMasks->GetCommaText());
}
