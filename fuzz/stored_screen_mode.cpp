// The stored screen mode: "default", "WxH" or "WxHxB"; a mode that reads is stored (with and
// without its depth) and read back equal.
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "runtime/values/StoredForms.h"

namespace {

std::string Show(const TScrScreenModeRec& m)
{
    return std::to_string(m.Width) + " " + std::to_string(m.Height) + " " + std::to_string(m.Bpp);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    TScrScreenModeRec mode{7, 7, 7};
    if (!ReadStoredScreenMode(text, mode)) {
        FUZZ_CHECK((mode == TScrScreenModeRec{7, 7, 7}), "a text that does not read changed the mode");
        return 0;
    }
    // "normal" (-1, -1, -1) is written but never read: it leaves the defaults, which is what
    // it means.
    if (mode == TScrScreenModeRec{}) return 0;
    const std::string stored = StoredScreenModeText(mode, false);
    TScrScreenModeRec back{7, 7, 7};
    FUZZ_CHECK(ReadStoredScreenMode(stored, back), stored);
    FUZZ_CHECK(back == mode, stored + " read back as " + Show(back));

    const std::string withoutDepth = StoredScreenModeText(mode, true);
    TScrScreenModeRec sized{7, 7, 7};
    FUZZ_CHECK(ReadStoredScreenMode(withoutDepth, sized), withoutDepth);
    FUZZ_CHECK(sized.Width == mode.Width && sized.Height == mode.Height && sized.Bpp == -1, withoutDepth);
    return 0;
}
