#pragma once
// The four registry functions every settings value uses. A path names both the key and the
// registry value: everything before the last backslash is the key under HKEY_CURRENT_USER,
// everything after it the value name ("Software\Drowsel\Skyvane\Speed"). A path without a
// backslash is used whole as both. Failures are silent: the readers return false and leave
// their output alone, the writers leave the registry as it was.

#include <string>
#include <string_view>

// Splits a path at its last backslash; either part may be empty (a trailing backslash names
// the key's unnamed default value).
void SplitRegistryPath(std::string_view path, std::string& key, std::string& valueName);

// Reads the first 4 bytes of the value, whatever its stored type; fails for data longer than
// 4 bytes. Shorter data fills the low bytes and leaves the rest 0.
bool ReadRegistryInteger(std::string_view path, int& value);
// Writes a REG_DWORD, creating missing keys on the way.
void WriteRegistryInteger(std::string_view path, int value);
// Reads the value's data up to its first zero byte, whatever its stored type.
bool ReadRegistryString(std::string_view path, std::string& value);
// Writes a REG_SZ (the text and its terminating zero), creating missing keys on the way.
void WriteRegistryString(std::string_view path, const std::string& value);
