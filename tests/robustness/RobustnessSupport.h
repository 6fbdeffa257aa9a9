#pragma once
// What the robustness tests share: the fixed seed and the scale of their counts, raw
// registry snapshots, and the resources they damage.
#include <windows.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/support/Registry.h"

namespace robust {

// Every generator starts from this seed (plus the test's own offset), so a failure repeats.
inline constexpr std::uint32_t kSeed = 20261215;

// `count` times SKYVANE_ROBUST_SCALE (default 1): tools/soak.sh runs the suite at a larger scale.
int Scaled(int count);
// A whole number of seconds from the environment, or `fallback`.
int SecondsFromEnvironment(const char* name, int fallback);

// One registry value as stored: type and bytes.
using RawValue = testsupport::RegistryValue;
// Every value of a key under HKEY_CURRENT_USER, by name; empty when the key is missing.
inline std::map<std::string, RawValue> Snapshot(const std::string& key) { return testsupport::ValuesUnder(key); }
std::string Describe(const std::map<std::string, RawValue>& values);
void WriteRaw(const std::string& key, const std::string& name, const RawValue& value);
void DeleteRawValue(const std::string& key, const std::string& name);

// The damaged forms a stored value may take: wrong types, wrong sizes, empty, huge, garbage.
std::vector<std::pair<std::string, RawValue>> DamagedValues(std::mt19937& random);

// An RCDATA resource of this program as text.
std::string ResourceText(const char* name);

// A JPEG whose frame header declares another width and height.
std::vector<std::uint8_t> WithDimensions(std::vector<std::uint8_t> jpeg, std::uint16_t width, std::uint16_t height);
// The JPEG up to the end of its scan header: all a decoder needs to know the size.
std::vector<std::uint8_t> HeaderOnly(const std::vector<std::uint8_t>& jpeg);

// Random bytes (never 0) of the given length.
std::string GarbageText(std::mt19937& random, std::size_t length);

}  // namespace robust
