// The stored font: any text reads item by item into a font; a font that read whole is
// stored and read back equal.
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "runtime/values/StoredForms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int pixelsPerInch : {96, 144}) {
        TStoredFont font;
        if (!ReadStoredFontText(text, pixelsPerInch, font)) continue;
        const std::string stored = StoredFontText(font);
        TStoredFont back;
        FUZZ_CHECK(ReadStoredFontText(stored, pixelsPerInch, back), stored);
        FUZZ_CHECK(back == font, stored + " read back as " + StoredFontText(back));
    }
    return 0;
}
