/*
 * Holds the function pointers other units install and the wrappers that call them, or fall back to
 * a neutral answer while a pointer is null.
 */
#include "runtime/scrb4/Hooks.h"

// These start as constants, before any constructor runs, so installing during static
// initialisation is not undone.
TGetSysValueProc GetSysValueProc = nullptr;
TValuesRegistryProc SaveValuesToRegistryProc = nullptr;
TValuesRegistryProc LoadValuesFromRegistryProc = nullptr;
TNotifyEditIsDialogOkayProc NotifyEditIsDialogOkayProc = nullptr;
TWatchForFormRenamesProc WatchForFormRenamesProc = nullptr;

int SaveValuesToRegistry(TComponent* owner)
{
    return SaveValuesToRegistryProc ? SaveValuesToRegistryProc(owner) : 0;
}

int LoadValuesFromRegistry(TComponent* owner)
{
    return LoadValuesFromRegistryProc ? LoadValuesFromRegistryProc(owner) : 0;
}

bool NotifyEditIsDialogOkay(TCustomForm* dialog)
{
    return NotifyEditIsDialogOkayProc ? NotifyEditIsDialogOkayProc(dialog) : true;
}

void WatchForFormRenames(TScrFormClass* formClass, bool watch)
{
    if (WatchForFormRenamesProc) WatchForFormRenamesProc(formClass, watch);
}
