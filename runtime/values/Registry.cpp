/*
 * Turns a settings path into an open registry key and a value name, then moves one integer or one
 * string between that value and the caller. The readers and writers follow the same route: split
 * the path, hold the key in a scoped handle object, and make the registry call only if the key
 * opened. Readers open an existing key, while writers create it when it is absent.
 */
#include "runtime/values/Registry.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

// An open key under HKEY_CURRENT_USER, closed when it goes out of scope.
class TOpenKey {
public:
    TOpenKey(const std::string& key, bool create)
    {
        LONG result;
        if (create)
            result = RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_ALL_ACCESS, nullptr, &FKey, nullptr);
        else
            // Full access even for reading: where that is refused, reads fail and the
            // values take their defaults.
            result = RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_ALL_ACCESS, &FKey);
        // A null handle is the one sign of failure: the callers' test and the destructor both rely
        // on it.
        if (result != ERROR_SUCCESS) FKey = nullptr;
    }
    ~TOpenKey()
    {
        if (FKey) RegCloseKey(FKey);
    }
    // Copying is ruled out because two objects holding one handle would close it twice.
    TOpenKey(const TOpenKey&) = delete;
    TOpenKey& operator=(const TOpenKey&) = delete;

    explicit operator bool() const { return FKey != nullptr; }
    HKEY Handle() const { return FKey; }

private:
    HKEY FKey = nullptr;
};

}  // namespace

// The path must not view the text of key, which is overwritten before the value name is cut from
// the path.
void SplitRegistryPath(std::string_view path, std::string& key, std::string& valueName)
{
    const auto slash = path.rfind('\\');
    if (slash == std::string_view::npos) {
        key = path;
        valueName = path;
        return;
    }
    key = path.substr(0, slash);
    valueName = path.substr(slash + 1);
}

bool ReadRegistryInteger(std::string_view path, int& value)
{
    std::string key, name;
    SplitRegistryPath(path, key, name);
    TOpenKey open(key, false);
    if (!open) return false;
    // The zeroed buffer supplies the missing high bytes of short data: a single stored byte 5
    // reads as 5.
    unsigned char buffer[4] = {};
    DWORD size = sizeof buffer;
    if (RegQueryValueExA(open.Handle(), name.c_str(), nullptr, nullptr, buffer, &size) != ERROR_SUCCESS)
        return false;
    std::memcpy(&value, buffer, sizeof value);
    return true;
}

void WriteRegistryInteger(std::string_view path, int value)
{
    std::string key, name;
    SplitRegistryPath(path, key, name);
    TOpenKey open(key, true);
    if (!open) return;
    DWORD data = static_cast<DWORD>(value);
    RegSetValueExA(open.Handle(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                   sizeof data);
}

bool ReadRegistryString(std::string_view path, std::string& value)
{
    std::string key, name;
    SplitRegistryPath(path, key, name);
    TOpenKey open(key, false);
    if (!open) return false;
    // The first query passes no buffer and only learns the data size; the second one fetches the
    // data.
    DWORD size = 0;
    if (RegQueryValueExA(open.Handle(), name.c_str(), nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return false;
    // The extra zero byte is not counted in size, so text stored without a terminator still ends
    // inside the buffer.
    std::vector<char> buffer(size + 1, '\0');
    if (RegQueryValueExA(open.Handle(), name.c_str(), nullptr, nullptr,
                         reinterpret_cast<BYTE*>(buffer.data()), &size) != ERROR_SUCCESS)
        return false;
    value = buffer.data();  // the text up to its first zero byte
    return true;
}

void WriteRegistryString(std::string_view path, const std::string& value)
{
    std::string key, name;
    SplitRegistryPath(path, key, name);
    TOpenKey open(key, true);
    if (!open) return;
    RegSetValueExA(open.Handle(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
}
