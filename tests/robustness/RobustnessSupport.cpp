/*
 * Supplies the robustness tests with repeatable damaged input and with raw access to the registry
 * values they damage. Environment variables scale the counts and durations, falling back when the
 * text gives no positive number. Registry values are handled as a type plus bytes, so a test can
 * store content that does not fit its type and compare it later byte for byte. The random helpers
 * draw from the caller's generator, so the order of calls decides what a given seed produces. The
 * JPEG helpers edit or cut a copy and leave the caller's picture unchanged.
 */
#include "RobustnessSupport.h"

#include <cstdlib>
#include <sstream>

namespace robust {

// atoi gives 0 for text that is no number, and a factor of 0 or less counts as 1, so a loop is
// never scaled away: 60 with "5" gives 300, with "abc" 60.
int Scaled(int count)
{
    const char* scale = std::getenv("SKYVANE_ROBUST_SCALE");
    const int factor = scale ? std::atoi(scale) : 1;
    return count * (factor > 0 ? factor : 1);
}

int SecondsFromEnvironment(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    const int seconds = text ? std::atoi(text) : 0;
    // Unset, non-numeric, zero and negative all end in the fallback; "90s" still reads as 90.
    return seconds > 0 ? seconds : fallback;
}

std::string Describe(const std::map<std::string, RawValue>& values)
{
    std::ostringstream out;
    for (const auto& [name, value] : values) {
        out << "\"" << name << "\" type " << value.type << " [" << value.data.size() << "]";
        // At most 12 bytes are printed, so a value of 70000 bytes stays one short line; its full
        // size is in the brackets. The cast to int prints numbers instead of characters.
        for (std::size_t i = 0; i < value.data.size() && i < 12; ++i) out << " " << int(value.data[i]);
        out << "\n";
    }
    return out.str();
}

void WriteRaw(const std::string& key, const std::string& name, const RawValue& value)
{
    HKEY handle = nullptr;
    // Opens the key or creates it, so this also works after a test has deleted the whole key. On
    // failure nothing is written and the caller is not told.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr))
        return;
    // Empty data is stored as a value of zero bytes, which is different from a missing value.
    RegSetValueExA(handle, name.c_str(), 0, value.type, value.data.empty() ? nullptr : value.data.data(),
                   static_cast<DWORD>(value.data.size()));
    RegCloseKey(handle);
}

void DeleteRawValue(const std::string& key, const std::string& name)
{
    HKEY handle = nullptr;
    // Opens without creating, so deleting from a missing key does not bring the key into being.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_ALL_ACCESS, &handle)) return;
    RegDeleteValueA(handle, name.c_str());
    RegCloseKey(handle);
}

namespace {

RawValue Bytes(DWORD type, std::initializer_list<std::uint8_t> bytes) { return {type, bytes}; }

RawValue Text(DWORD type, const std::string& text)
{
    RawValue value{type, std::vector<std::uint8_t>(text.begin(), text.end())};
    // The terminating zero is part of the stored size: "12" takes three bytes and an empty text
    // one.
    value.data.push_back(0);
    return value;
}

}  // namespace

std::string GarbageText(std::mt19937& random, std::size_t length)
{
    // Zero is left out because it would end the text early wherever it is read as a C string.
    std::uniform_int_distribution<int> byte(1, 255);
    std::string text(length, ' ');
    for (char& c : text) c = static_cast<char>(byte(random));
    return text;
}

std::vector<std::pair<std::string, RawValue>> DamagedValues(std::mt19937& random)
{
    // Numbers are stored lowest byte first, so {0, 0, 0, 0x80} is 0x80000000. The garbage text
    // alone draws from the generator; the other entries and their order are fixed.
    std::vector<std::pair<std::string, RawValue>> values = {
        {"empty binary", Bytes(REG_BINARY, {})},
        {"one byte", Bytes(REG_BINARY, {7})},
        {"three bytes", Bytes(REG_BINARY, {1, 2, 3})},
        {"four bytes of 0xFF", Bytes(REG_BINARY, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"five bytes", Bytes(REG_BINARY, {1, 2, 3, 4, 5})},
        {"a QWORD", Bytes(REG_QWORD, {1, 0, 0, 0, 1, 0, 0, 0})},
        {"a DWORD of 0x80000000", Bytes(REG_DWORD, {0, 0, 0, 0x80})},
        {"a DWORD of -1", Bytes(REG_DWORD, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"a big-endian DWORD of 5", Bytes(REG_DWORD, {0, 0, 0, 5})},
        {"an empty text", Text(REG_SZ, "")},
        {"a short text", Text(REG_SZ, "12")},
        {"a number too big", Text(REG_SZ, "99999999999999999999999999")},
        {"a negative text", Text(REG_SZ, "-2147483648")},
        {"a comma text", Text(REG_SZ, "\"unclosed,,\"\",a b")},
        {"an expandable text", Text(REG_EXPAND_SZ, "%PATH%\\*.jpg")},
        {"several texts", Bytes(REG_MULTI_SZ, {'a', 0, 'b', 0, 0})},
        {"garbage text", Text(REG_SZ, GarbageText(random, 40))},
        {"huge text", Text(REG_SZ, std::string(70000, '9'))},
        {"huge binary", RawValue{REG_BINARY, std::vector<std::uint8_t>(70000, 0xAB)}},
    };
    return values;
}

std::string ResourceText(const char* name)
{
    HRSRC found = FindResourceA(nullptr, name, MAKEINTRESOURCEA(10));  // RT_RCDATA
    if (!found) return {};
    HGLOBAL loaded = LoadResource(nullptr, found);
    const auto* data = static_cast<const char*>(LockResource(loaded));
    // The length comes from the resource and not from a terminator, so zero bytes inside the data
    // are kept. A missing resource gives an empty text.
    return data ? std::string(data, SizeofResource(nullptr, found)) : std::string();
}

std::vector<std::uint8_t> WithDimensions(std::vector<std::uint8_t> jpeg, std::uint16_t width, std::uint16_t height)
{
    // The SOF0 frame header: marker, length, precision, then height and width.
    for (std::size_t i = 2; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            // Both sizes are stored high byte first: 65500 is 0xFFDC and becomes 0xFF, 0xDC. The
            // loop's bound keeps i + 8, the last byte written, inside the data; without a frame
            // header the picture comes back unchanged.
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(height);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(width);
            break;
        }
    return jpeg;
}

std::vector<std::uint8_t> HeaderOnly(const std::vector<std::uint8_t>& jpeg)
{
    for (std::size_t i = 2; i + 3 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) {
            const std::size_t length = jpeg[i + 2] << 8 | jpeg[i + 3];
            // The length counts its own two bytes but not the two of the marker, hence i + 2 +
            // length: with the bytes 0x00, 0x0C it is 12 and the cut falls at i + 14.
            return std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(i + 2 + length));
        }
    return jpeg;
}

}  // namespace robust
