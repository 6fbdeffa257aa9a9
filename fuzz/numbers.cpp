// Number conversions: integers of 32 and 64 bits and reals read any text; what reads is
// written and read back as the same number.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "classlib/core/Conversions.h"
#include "classlib/core/Exceptions.h"
#include "fuzz/FuzzCheck.h"
#include "runtime/values/StoredForms.h"

// Puts the same text through three independent checks: 32-bit, 64-bit, then real. A refused text
// just skips its round trip, except that the 32-bit branch also requires the throwing conversion
// to refuse it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int small = 0;
    if (TryStrToInt(text, small)) {
        FUZZ_CHECK(StrToInt(IntToStr(small)) == small, IntToStr(small));
        // The cast keeps a negative number's bits: -1 becomes FFFFFFFF, which must read back as
        // -1.
        const std::string hex = IntToHex(static_cast<std::uint32_t>(small), 8);  // the 32-bit pattern
        FUZZ_CHECK(StrToInt("$" + hex) == small, hex);
    } else {
        try {
            StrToInt(text);
            // Reached only if StrToInt returned; it aborts rather than throws, so the catch below
            // cannot hide it.
            FuzzFailure("StrToInt refuses what TryStrToInt refuses", std::string(text));
        } catch (const EConvertError&) {
        }
    }
    std::int64_t large = 0;
    if (TryStrToInt64(text, large)) {
        FUZZ_CHECK(StrToInt64(IntToStr(large)) == large, IntToStr(large));
        FUZZ_CHECK(StrToInt64("$" + IntToHex(large, 16)) == large, IntToHex(large, 16));
    }
    double real = 0;
    if (TryStrToFloat(text, real)) {
        const std::string general = FloatToStr(real);
        double back = 0;
        FUZZ_CHECK(TryStrToFloat(general, back), general);
        // NaN never equals itself, hence the separate test. Equality comes first because infinity
        // minus infinity is NaN and would fail the tolerance, which for 1000 is 1e-11.
        FUZZ_CHECK(std::isnan(real) ? std::isnan(back)
                                     : back == real || std::fabs(back - real) <= std::fabs(real) * 1e-14,
                   general);
    }
    return 0;
}
