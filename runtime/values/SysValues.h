#pragma once
// The system's screen-saver settings as values: each reads and writes a fixed place among the
// system's screen-saver keys (no Def, no RegistryPath), shared with every other saver and with
// the system itself. The runtime asks them first when it needs a system setting
// (DoGetSysValue).

#include <cstdint>

#include "runtime/scrb4/Hooks.h"
#include "runtime/values/BooleanValues.h"
#include "runtime/values/IndexValues.h"
#include "runtime/values/IntegerValues.h"

inline constexpr const char* kScrScreenSaversKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Screen Savers";

// Seconds after the saver starts during which no password is asked. Ranges "seconds" 0 to 60
// and "minutes" 61 to 3600 name the unit a dialog shows it in.
class TScrVSysPasswordDelay : public TScrVCustomInteger {
public:
    explicit TScrVSysPasswordDelay(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void LoadFromRegistry() override;
    void SaveToRegistry() override;
};

// How far the mouse may move before the saver ends: a choice of "High", "Normal", "Low" and
// "Ignore mouse movement", stored as the chosen range's representative number of pixels.
class TScrVSysMouseThreshold : public TScrVCustomIndex {
public:
    explicit TScrVSysMouseThreshold(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void LoadFromRegistry() override;
    void SaveToRegistry() override;
};

// Whether the saver is silent ("Mute"; muted when nothing is stored).
class TScrVSysMute : public TScrVCustomBoolean {
public:
    explicit TScrVSysMute(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void LoadFromRegistry() override;
    void SaveToRegistry() override;
};

// Whether the options dialog may NOT be opened over the running saver ("Active Config" 0).
class TScrVSysDisableActiveConfig : public TScrVCustomBoolean {
public:
    explicit TScrVSysDisableActiveConfig(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void LoadFromRegistry() override;
    void SaveToRegistry() override;
};

// Whether the user asked for a screen-saver password ("ScreenSaveUsePassword" above 0).
class TScrVSysUsePassword : public TScrVCustomBoolean {
public:
    explicit TScrVSysUsePassword(TComponent* owner);

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    void LoadFromRegistry() override;
    void SaveToRegistry() override;
};

// The system-setting hook: answers `which` from the first component owned directly by `root`
// that is of the matching class. The outcome of the first look-up of each kind (the value, or
// that there is none) is kept for the rest of the run, whatever root later calls pass.
bool DoGetSysValue(TScrSysValue which, TComponent* root, std::int32_t& result);
// Forgets the remembered look-ups (for tests that build several settings modules).
void ResetSysValueLookups();
