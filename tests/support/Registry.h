#pragma once
// What tests read and put back of the current user's registry: every value under a key, as
// its type and bytes, to see what a run wrote and to leave the key as it was found.
#include <windows.h>

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

struct RegistryValue {
    DWORD type = REG_NONE;
    std::vector<std::uint8_t> data;

    bool operator==(const RegistryValue&) const = default;
    // The data as a DWORD, when it is one.
    std::optional<DWORD> Dword() const;
    // The data as a string, when it is one (without its terminating zero).
    std::optional<std::string> String() const;
};
std::ostream& operator<<(std::ostream& out, const RegistryValue& value);

using RegistryValues = std::map<std::string, RegistryValue>;

// Every value under a key of HKEY_CURRENT_USER; none when the key does not exist.
RegistryValues ValuesUnder(const std::string& key);

// Keeps what a key of HKEY_CURRENT_USER holds and puts exactly that back when it goes: the
// key's values (its subkeys are not kept), or no key when there was none.
class SavedRegistryKey {
public:
    explicit SavedRegistryKey(std::string key);
    ~SavedRegistryKey();
    SavedRegistryKey(const SavedRegistryKey&) = delete;
    SavedRegistryKey& operator=(const SavedRegistryKey&) = delete;

private:
    std::string FKey;
    bool FExisted = false;
    RegistryValues FValues;
};

}  // namespace testsupport
