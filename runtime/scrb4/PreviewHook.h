#pragma once
// The saver control's preview goes through this hook, so that the unit that embeds previews
// in foreign windows plugs in without the control depending on it. It installs its function
// once at program start.
#include <windows.h>

class TScrControl;

// Runs the preview of `control` inside `parent`: with `mainPreview` it runs the message loop
// until the run ends and answers 0; otherwise it answers the created window at once.
using TScrPerformPreviewProc = HWND (*)(TScrControl* control, HWND parent, bool mainPreview);
extern TScrPerformPreviewProc ScrPerformPreviewProc;
