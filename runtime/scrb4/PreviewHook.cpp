#include "runtime/scrb4/PreviewHook.h"

#include "runtime/scrb4/ScrControl.h"

TScrPerformPreviewProc ScrPerformPreviewProc = nullptr;

HWND TScrControl::PerformPreview(HWND parent, bool mainPreview)
{
    if (ScrPerformPreviewProc) return ScrPerformPreviewProc(this, parent, mainPreview);
    // A program built without preview embedding shows no preview and ends the run.
    ScrDebug(tlErr, "No preview embedding in this program");
    ScrDebugTerminate();
    return nullptr;
}
