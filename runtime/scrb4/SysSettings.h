#pragma once
// The system-wide screen-saver settings in the current user's registry, shared with every
// other saver: their repair at the start of a run and their reading.
#include <array>
#include <cstdint>

#include "runtime/scrb4/Hooks.h"

// Under HKEY_CURRENT_USER.
inline constexpr const char* kScreenSaversKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Screen Savers";
inline constexpr const char* kDesktopKey = "Control Panel\\Desktop";

// Makes sure every value of the screen-saver key exists and is sane; values that read
// correctly are left alone. Returns the platform's error code: the key creation's when it
// failed (then nothing is written), else that of closing the key.
long InitialiseRegistry();

// What GetSysValue remembers of settings whose reading failed: from then on the default
// stands for the rest of the process, even when the value is written later.
struct TScrRememberedSysValues {
  std::array<bool, 5> known{};
  std::array<std::int32_t, 5> value{};
};

// A system setting as a signed 32-bit number; -1 for a selector outside TScrSysValue.
// owner (the settings module, or null) is passed to GetSysValueProc, which may answer from
// one of its system-value components. A value that exists is read afresh at every call.
std::int32_t GetSysValue(TScrSysValue which, TComponent* owner);
// The same against a memory of one's own instead of the process's.
std::int32_t GetSysValue(TScrSysValue which, TComponent* owner, TScrRememberedSysValues& memory);
