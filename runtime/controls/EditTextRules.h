#pragma once
// What the bound edits accept as text for a number: the whole text must convert (StrToInt:
// optional blanks and sign, decimal digits or '$' and hexadecimal; StrToFloat: the user's
// decimal separator and an optional exponent) and the number must lie within the bounds.
// A text that does not convert is simply refused; the conversion error goes no further.

#include <cstdint>
#include <string_view>

// An integer from `min` to `max` (bounds included); `value` receives it when accepted.
bool IntegerTextInRange(std::string_view text, int min, int max, int& value);
// A real from `min` to `max` (bounds included; a NaN never is); `value` receives it.
bool RealTextInRange(std::string_view text, double min, double max, double& value);
// A colour channel: an integer from 0 to 255.
bool ChannelText(std::string_view text, std::uint8_t& channel);
