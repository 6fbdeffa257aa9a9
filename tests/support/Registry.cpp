/*
 * Snapshots the values directly under a key of HKEY_CURRENT_USER and puts them back when the
 * snapshot object is destroyed. ValuesUnder does the reading for SavedRegistryKey, whose
 * destructor first clears what is there now and then writes the saved set. Subkeys are neither
 * saved nor restored.
 */
#include "tests/support/Registry.h"

#include <cstring>

namespace testsupport {

std::optional<DWORD> RegistryValue::Dword() const
{
    if (type != REG_DWORD || data.size() != sizeof(DWORD)) return std::nullopt;
    DWORD value = 0;
    std::memcpy(&value, data.data(), sizeof value);
    return value;
}

std::optional<std::string> RegistryValue::String() const
{
    // Text counts only with a string type and a final zero, which is cut off; a lone zero byte
    // gives an empty string, not nullopt.
    if ((type != REG_SZ && type != REG_EXPAND_SZ) || data.empty() || data.back() != 0) return std::nullopt;
    return std::string(data.begin(), data.end() - 1);
}

std::ostream& operator<<(std::ostream& out, const RegistryValue& value)
{
    out << "type " << value.type << " [" << value.data.size() << "]";
    // The cast prints bytes as numbers, not characters; 16 of them keep failure messages short.
    for (std::size_t i = 0; i < value.data.size() && i < 16; ++i) out << " " << int(value.data[i]);
    return out;
}

RegistryValues ValuesUnder(const std::string& key)
{
    RegistryValues values;
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return values;
    for (DWORD index = 0;; ++index) {
        char name[512];
        // Set anew on each pass, because RegEnumValueA overwrites the length with that of the name
        // it returned.
        DWORD nameLength = sizeof name, type = 0, size = 0;
        if (RegEnumValueA(handle, index, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
        RegistryValue value{type, std::vector<std::uint8_t>(size)};
        DWORD read = size;
        RegQueryValueExA(handle, name, nullptr, nullptr, size ? value.data.data() : nullptr, &read);
        value.data.resize(read);
        values[name] = std::move(value);
    }
    RegCloseKey(handle);
    return values;
}

SavedRegistryKey::SavedRegistryKey(std::string key) : FKey(std::move(key))
{
    HKEY handle = nullptr;
    FExisted = RegOpenKeyExA(HKEY_CURRENT_USER, FKey.c_str(), 0, KEY_READ, &handle) == ERROR_SUCCESS;
    if (handle) RegCloseKey(handle);
    FValues = ValuesUnder(FKey);
}

SavedRegistryKey::~SavedRegistryKey()
{
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, FKey.c_str(), 0, KEY_ALL_ACCESS, &handle) == ERROR_SUCCESS) {
        // Walks a finished snapshot, as deleting during a live enumeration would shift the indexes
        // and skip values.
        for (const auto& [name, value] : ValuesUnder(FKey)) RegDeleteValueA(handle, name.c_str());
        RegCloseKey(handle);
        handle = nullptr;
    }
    if (!FExisted) {
        RegDeleteKeyA(HKEY_CURRENT_USER, FKey.c_str());
        return;
    }
    // Creates the key again if it was deleted in the meantime, and otherwise just opens it.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, FKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr) !=
        ERROR_SUCCESS)
        return;
    for (const auto& [name, value] : FValues)
        RegSetValueExA(handle, name.c_str(), 0, value.type, value.data.data(), static_cast<DWORD>(value.data.size()));
    RegCloseKey(handle);
}

}  // namespace testsupport
