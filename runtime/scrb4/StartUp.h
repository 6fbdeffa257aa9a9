#pragma once
// The start of a run that the saver control makes from its constructor.

// The program's windows never show a taskbar button of their own: the application's hidden
// top-level window becomes a hidden tool window.
void StopAppWindowFromAppearingOnTaskbar();

// Whether a saver control made at run time starts a run: hides the application, reads the
// command line and posts itself the start message. Tests that need a control in their own
// process, but no run, switch it off; the control then only registers itself in gScrControl.
extern bool gScrControlStartsRun;
