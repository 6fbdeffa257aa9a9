#pragma once
// The seams through which the values and controls units serve the saver runtime without
// the runtime depending on them: each unit installs its function once at program start.
#include <cstdint>

class TComponent;
class TCustomForm;
class TScrFormClass;

// Which of the system's screen-saver settings GetSysValue reads.
enum TScrSysValue : std::uint8_t {
    svPasswordDelay = 0,
    svMouseThreshold = 1,
    svMute = 2,
    svActiveConfig = 3,
    svUsePassword = 4,
};

// Answers a system setting from a system-value component among owner's components;
// false when there is none (or owner is null).
using TGetSysValueProc = bool (*)(TScrSysValue which, TComponent* owner, std::int32_t& result);
using TValuesRegistryProc = int (*)(TComponent* owner);
using TNotifyEditIsDialogOkayProc = bool (*)(TCustomForm* dialog);
using TWatchForFormRenamesProc = void (*)(TScrFormClass* formClass, bool watch);

extern TGetSysValueProc GetSysValueProc;
extern TValuesRegistryProc SaveValuesToRegistryProc;
extern TValuesRegistryProc LoadValuesFromRegistryProc;
extern TNotifyEditIsDialogOkayProc NotifyEditIsDialogOkayProc;
extern TWatchForFormRenamesProc WatchForFormRenamesProc;

// Call the hook when installed. Without one: save and load return 0 and do nothing, an
// edit never vetoes a dialog's OK, and renames are not watched.
int SaveValuesToRegistry(TComponent* owner);
int LoadValuesFromRegistry(TComponent* owner);
bool NotifyEditIsDialogOkay(TCustomForm* dialog);
void WatchForFormRenames(TScrFormClass* formClass, bool watch);
