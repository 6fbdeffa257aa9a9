/*
 * Asks the installed override first, then GetVersionExA, and falls back to NT when that call
 * fails.
 */
#include "runtime/scrb4/Platform.h"

#include <windows.h>

TScrPlatformIdProc ScrPlatformIdProc = nullptr;

std::uint32_t ScrPlatformId() {
  if (ScrPlatformIdProc) return ScrPlatformIdProc();
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  if (!GetVersionExA(&info)) return VER_PLATFORM_WIN32_NT;
  return info.dwPlatformId;
}
