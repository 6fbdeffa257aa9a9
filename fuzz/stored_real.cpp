// The stored real number: a text that reads is stored and read back as the same double.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "runtime/values/StoredForms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    double value = 0;
    if (ReadStoredReal(text, value)) {
        const std::string stored = StoredRealText(value);
        double back = 0;
        FUZZ_CHECK(ReadStoredReal(stored, back), stored);
        FUZZ_CHECK(std::isnan(value) ? std::isnan(back) : back == value, text + " stored as " + stored);
    }
    // The eight bytes as a double: every number is stored so that it reads back.
    if (size == sizeof(double)) {
        double bits;
        std::memcpy(&bits, data, sizeof bits);
        const std::string stored = StoredRealText(bits);
        double back = 0;
        FUZZ_CHECK(ReadStoredReal(stored, back), stored);
        FUZZ_CHECK(std::isnan(bits) ? std::isnan(back) : back == bits, stored);
    }
    return 0;
}
