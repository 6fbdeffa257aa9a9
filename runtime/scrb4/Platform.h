#pragma once
// The platform family the runtime runs on. Windows 9x and NT differ in how processes are
// named and how passwords are checked; the query is overridable so that both paths can
// run where the platform reports only one of them.
#include <cstdint>

// The platform id of GetVersionExA: VER_PLATFORM_WIN32_WINDOWS (1) on Windows 9x,
// VER_PLATFORM_WIN32_NT (2) on NT.
using TScrPlatformIdProc = std::uint32_t (*)();
extern TScrPlatformIdProc ScrPlatformIdProc;  // null: ask the platform
std::uint32_t ScrPlatformId();
