// The stored index of a ranges value: "none" or the integer of a range; what reads is stored
// and read back equal.
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "runtime/values/StoredForms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    bool none = false;
    int number = 0;
    if (!ReadStoredIndex(text, none, number)) return 0;
    const std::string stored = StoredIndexText(none, number);
    bool noneBack = !none;
    int numberBack = ~number;  // anything but the number
    FUZZ_CHECK(ReadStoredIndex(stored, noneBack, numberBack), stored);
    FUZZ_CHECK(noneBack == none && (none || numberBack == number), stored);
    return 0;
}
