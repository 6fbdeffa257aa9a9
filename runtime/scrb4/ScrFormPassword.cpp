// When the full-screen saver needs a password before it may close, and asking for it.
#include "runtime/scrb4/Passwords.h"
#include "runtime/scrb4/Platform.h"
#include "runtime/scrb4/ScrControl.h"
#include "runtime/scrb4/ScrForm.h"
#include "runtime/scrb4/ScrFormSettings.h"
#include "runtime/scrb4/ScrWindowRules.h"
#include "runtime/scrb4/Trace.h"

bool TScrForm::TestRequirePassword()
{
    if (IsDesigning()) return false;
    // Windows NT locks the screen itself; the saver never asks there.
    if (ScrPlatformId() == VER_PLATFORM_WIN32_NT) return false;
    ScrDebug(tlMsg, "NeedPassword? Checking the timer");
    // Unsigned, so the wrap of the tick counter does not matter.
    const DWORD elapsed = ScrTickCount() - FCreateTick;
    if (elapsed < ScrPasswordDelayNow() * 1000u) {
        ScrDebug(tlMsg, "Nope, we're within the delay.");
        return false;
    }
    ScrDebug(tlMsg, "NeedPassword?: checking the registry");
    if (ScrUsePasswordNow()) {
        ScrDebug(tlMsg, "NeedPassword: yes registry says we do.");
        return true;
    }
    ScrDebug(tlMsg, "NeedPassword: no, registry says we don't");
    return false;
}

bool TScrForm::VerifyPassword()
{
    ScrBeginDialog();
    bool ok = false;
    try {
        ok = gScrControl ? gScrControl->ExecuteVerifyPassword(this) : DefaultVerifyPasswordDialog(Handle());
    } catch (...) {
        ScrEndDialog(false);
        throw;
    }
    ScrEndDialog(ok);
    return ok;
}

bool TScrForm::CloseQuery()
{
    if (!TScrBase::CloseQuery()) return false;
    ScrDebug(tlMsg, "CloseQuery");
    if (FMode != smSFull) {
        ScrDebug(tlMsg, "Close-query was not full-screen: so, it's fine.");
        return true;
    }
    if (TestRequirePassword()) {
        if (VerifyPassword()) {
            ScrDebug(tlMsg, "Close-query checked password and it was okay.");
            return true;
        }
        ScrDebug(tlMsg, "Close-query checked passwords and it wasn't okay. So, cancel.");
        return false;
    }
    ScrDebug(tlMsg, "Close-query doesn't require password: so, it's fine.");
    return true;
}
