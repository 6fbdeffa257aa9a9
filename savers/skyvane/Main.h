#pragma once
// TMainForm: the slideshow's settings module. It holds the saver control that runs the
// program and every setting the saver has, each a settings value read lazily from the
// registry; all of it is declared in its stored description. The slideshow window and the
// options dialog reach the settings through MainForm.
#include "classlib/controls/DataModule.h"
#include "runtime/Scrb4.h"
#include "runtime/Scrb4_values.h"

class TMainForm : public TDataModule {
public:
    explicit TMainForm(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Published fields, set as the description builds each component of that name.
    TScrControl* ScrControl = nullptr;
    // Hot-corner actions of the four screen corners (a system setting).
    TScrVSysCorners* Corners = nullptr;
    TScrVSysPasswordDelay* PasswordDelay = nullptr;
    TScrVSysMute* Mute = nullptr;
    TScrVSysDisableActiveConfig* DisableActiveConfig = nullptr;
    TScrVSysMouseThreshold* MouseThreshold = nullptr;
    // Pixels the greeting moves per step, in the ranges "Slow", "Medium" and "Fast".
    TScrVInteger* Speed = nullptr;
    TScrVFont* Font = nullptr;
    TScrVString* Greeting = nullptr;
    // Seconds each picture is shown.
    TScrVInteger* ImgSpeed = nullptr;
};

// The one settings module, set when the entry point creates it.
extern TMainForm* MainForm;
