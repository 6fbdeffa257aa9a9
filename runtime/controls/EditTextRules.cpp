/*
 * Converts typed text to a number and accepts it only within the bounds; a refused text leaves the
 * caller's variable as it was.
 */
#include "runtime/controls/EditTextRules.h"

#include "classlib/core/Conversions.h"

bool IntegerTextInRange(std::string_view text, int min, int max, int& value)
{
    int n = 0;
    if (!TryStrToInt(text, n) || n < min || n > max) return false;
    value = n;
    return true;
}

bool RealTextInRange(std::string_view text, double min, double max, double& value)
{
    double x = 0.0;
    // Tested as "inside the bounds", because every comparison with a NaN is false.
    if (!TryStrToFloat(text, x) || !(min <= x && x <= max)) return false;
    value = x;
    return true;
}

bool ChannelText(std::string_view text, std::uint8_t& channel)
{
    int n = 0;
    if (!IntegerTextInRange(text, 0, 255, n)) return false;
    channel = static_cast<std::uint8_t>(n);
    return true;
}
