#pragma once
// The system's common controls and common dialogs, loaded when first needed: a saver that shows
// only pictures never pays for loading them (and what they load in turn) at its start.
#include <windows.h>
#include <commdlg.h>

// Loads the common controls and registers their window classes (track bars, up-downs, tabs,
// tooltips); call before making one of their windows. Raises EInvalidOperation naming the
// library or function when the system has none.
void EnsureCommonControls();

// The common dialogs' font dialog.
BOOL ChooseFontFromSystem(CHOOSEFONTA& choice);
