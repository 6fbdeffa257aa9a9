// The stored hot corners: any text is cleaned into four corners; a clean text stays as it is.
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "runtime/values/StoredForms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string corners = CleanCornersText(text);
    FUZZ_CHECK(corners.size() == 4, corners);
    for (std::size_t i = 0; i < 4; ++i) {
        const char c = corners[i];
        FUZZ_CHECK(c == 'Y' || c == 'N' || c == '-', corners);
        FUZZ_CHECK(i < text.size() ? (c == text[i] || c == '-') : c == '-', corners);
    }
    FUZZ_CHECK(CleanCornersText(corners) == corners, corners);
    return 0;
}
