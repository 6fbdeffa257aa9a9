#include "runtime/scrb4/SysSettings.h"

#include <windows.h>

#include <cstring>

namespace {

// The default of each setting when it cannot be read, by TScrSysValue.
struct SysValueSource {
  const char* key;
  const char* valueName;
  std::int32_t fallback;
};
constexpr std::array<SysValueSource, 5> kSysValues = {{
    {kScreenSaversKey, "Password Delay", 15},
    {kScreenSaversKey, "Mouse Threshold", 50},
    {kScreenSaversKey, "Mute Sound", 0},
    {kScreenSaversKey, "Active Config", 0},
    {kDesktopKey, "ScreenSaveUsePassword", 0},
}};

// One value of the screen-saver key, with the rule that says it needs rewriting.
struct RepairRule {
  const char* valueName;
  DWORD readSize;    // a value whose data does not fit is rewritten
  DWORD highestOk;   // a number read above this (unsigned) is rewritten
  DWORD type;
  const void* data;  // what is written
  DWORD dataSize;
};
constexpr DWORD kNoLimit = 0xFFFFFFFF;
constexpr DWORD kPasswordDelay = 30, kZero = 0, kMouseThreshold = 100, kThresholdIndex = 1;
constexpr char kNoCorners[] = "----";
constexpr RepairRule kRepairRules[] = {
    {"Password Delay", 4, kNoLimit, REG_DWORD, &kPasswordDelay, 4},
    {"Password Delay Index", 4, 1, REG_DWORD, &kZero, 4},
    {"Mouse Threshold", 4, kNoLimit, REG_DWORD, &kMouseThreshold, 4},
    {"Mouse Threshold Index", 4, 3, REG_DWORD, &kThresholdIndex, 4},
    {"Mouse Corners", 5, kNoLimit, REG_SZ, kNoCorners, sizeof kNoCorners},
    {"Mute Sound", 4, kNoLimit, REG_DWORD, &kZero, 4},
    {"Active Config", 4, kNoLimit, REG_DWORD, &kZero, 4},
};

bool NeedsRepair(HKEY key, const RepairRule& rule) {
  BYTE buffer[8] = {};
  DWORD size = rule.readSize;
  if (RegQueryValueExA(key, rule.valueName, nullptr, nullptr, buffer, &size) != ERROR_SUCCESS) return true;
  DWORD number;
  std::memcpy(&number, buffer, sizeof number);
  return rule.highestOk != kNoLimit && number > rule.highestOk;
}

TScrRememberedSysValues gRemembered;

}  // namespace

long InitialiseRegistry() {
  HKEY key;
  const LONG created = RegCreateKeyExA(HKEY_CURRENT_USER, kScreenSaversKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                       KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (created != ERROR_SUCCESS) return created;
  for (const RepairRule& rule : kRepairRules) {
    if (NeedsRepair(key, rule))
      RegSetValueExA(key, rule.valueName, 0, rule.type, static_cast<const BYTE*>(rule.data), rule.dataSize);
  }
  return RegCloseKey(key);
}

std::int32_t GetSysValue(TScrSysValue which, TComponent* owner, TScrRememberedSysValues& memory) {
  const auto index = static_cast<std::size_t>(which);
  const bool known = index < kSysValues.size();
  if (known && memory.known[index]) return memory.value[index];

  std::int32_t answer = 0;
  if (GetSysValueProc && GetSysValueProc(which, owner, answer)) return answer;
  if (!known) return -1;

  const SysValueSource& source = kSysValues[index];
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, source.key, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
    return source.fallback;
  // The stored type is ignored: the first four bytes are the number.
  std::int32_t buffer = source.fallback;
  DWORD size = sizeof buffer;
  if (RegQueryValueExA(key, source.valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(&buffer), &size) !=
      ERROR_SUCCESS) {
    buffer = source.fallback;  // a failed query may have left part of the data behind
    memory.value[index] = buffer;
    memory.known[index] = true;
  }
  RegCloseKey(key);
  return buffer;
}

std::int32_t GetSysValue(TScrSysValue which, TComponent* owner) {
  return GetSysValue(which, owner, gRemembered);
}
