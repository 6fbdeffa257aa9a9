/*
 * Each function asks the saver control while gScrControl is set and otherwise returns a fixed
 * value or the GetSysValue result, so callers need no null check of their own.
 */
#include "runtime/scrb4/ScrFormSettings.h"

#include "runtime/scrb4/SysSettings.h"

TScrDebugLevel ScrDebugLevelNow() { return gScrControl ? gScrControl->DebugLevel() : dlFull; }

TScrControlOptions ScrOptionsNow() { return gScrControl ? gScrControl->Options() : TScrControlOptions{}; }

bool ScrActiveConfigNow()
{
    // Without a control, zero and a negative result both read as off.
    return gScrControl ? gScrControl->GetActiveConfig() : GetSysValue(svActiveConfig, nullptr) > 0;
}

int ScrMouseThresholdNow()
{
    return gScrControl ? gScrControl->GetMouseThreshold() : GetSysValue(svMouseThreshold, nullptr);
}

unsigned ScrPasswordDelayNow()
{
    return gScrControl ? gScrControl->GetPasswordDelay()
                       : static_cast<unsigned>(GetSysValue(svPasswordDelay, nullptr));
}

bool ScrUsePasswordNow()
{
    return gScrControl ? gScrControl->GetUsePassword() : GetSysValue(svUsePassword, nullptr) > 0;
}
