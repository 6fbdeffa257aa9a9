#pragma once
// The saver runtime's unit Scrb4: start-up and the saver control, the command line and the
// saver modes, the system screen-saver settings, the diagnostic trace, the preview-host
// tool, the saver windows and the hot-corner services.
#include "runtime/scrb4/ApplicationSeams.h"
#include "runtime/scrb4/CommandLine.h"
#include "runtime/scrb4/DefaultAbout.h"
#include "runtime/scrb4/DefaultPreview.h"
#include "runtime/scrb4/Hooks.h"
#include "runtime/scrb4/HotCorners.h"
#include "runtime/scrb4/MessageNames.h"
#include "runtime/scrb4/Passwords.h"
#include "runtime/scrb4/Platform.h"
#include "runtime/scrb4/PreviewProxy.h"
#include "runtime/scrb4/ScrBase.h"
#include "runtime/scrb4/ScrControl.h"
#include "runtime/scrb4/ScrDialog.h"
#include "runtime/scrb4/ScrForm.h"
#include "runtime/scrb4/ScrMode.h"
#include "runtime/scrb4/ScrprevSupport.h"
#include "runtime/scrb4/StartUp.h"
#include "runtime/scrb4/SysSettings.h"
#include "runtime/scrb4/Trace.h"
#include "runtime/scrb4/TraceWindow.h"
