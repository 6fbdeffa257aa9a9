/*
 * Converts integers and doubles to text and back. Both integer widths go through ParseInteger,
 * which gets the limits and hexadecimal mask of the wanted type. The Try functions report bad text
 * through their result; StrToInt, StrToInt64 and StrToFloat build on them and raise EConvertError
 * quoting the text, while StrToIntDef returns its default. Float overloads without a separator ask
 * DecimalSeparator() at each call and pass it on.
 */
#include "classlib/core/Conversions.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "classlib/core/Exceptions.h"
#include "classlib/core/StrUtils.h"
#include "classlib/core/SystemText.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Parses the integer grammar of StrToInt into a 64-bit result. `hexMask` is the largest
// hexadecimal magnitude accepted, read as a two's-complement pattern of that width.
bool ParseInteger(std::string_view text, std::int64_t min, std::int64_t max, std::uint64_t hexMask,
                  std::int64_t& result)
{
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    // A lone "0" stays decimal, because the 0x form needs a character after the zero.
    if (i < text.size() && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Rejects empty or blank text and a sign or prefix with no digits, such as "-" or "$".
    if (i >= text.size()) return false;

    std::uint64_t magnitude = 0;
    const int base = hex ? 16 : 10;
    // A negative decimal may be one larger in magnitude than a positive one: for int, 2147483648
    // against 2147483647.
    const std::uint64_t limit = hex ? hexMask : static_cast<std::uint64_t>(max) + (negative ? 1 : 0);
    for (; i < text.size(); ++i) {
        const int digit = HexDigit(text[i]);
        // HexDigit serves both bases, so this also turns away letters in a decimal number, and
        // blanks after the digits.
        if (digit < 0 || digit >= base) return false;
        // Tested before multiplying, so the magnitude can't wrap. For int and the final 8 of
        // "2147483648", (2147483647 - 8) / 10 is 214748363, below the 214748364 read so far, so
        // the text fails; with a minus sign the limit is one higher and it passes.
        if (magnitude > (limit - digit) / base) return false;
        magnitude = magnitude * base + digit;
    }

    if (hex) {
        // The digits are a bit pattern of the result's width; a sign negates that pattern.
        const std::uint64_t pattern = (negative ? 0 - magnitude : magnitude) & hexMask;
        const std::uint64_t signBit = (hexMask >> 1) + 1;
        // Copies the sign bit into the bits above the mask: with the 32-bit mask, "$FFFFFFFF"
        // becomes -1 and "$7FFFFFFF" stays 2147483647. With the 64-bit mask there are no bits
        // above, and the cast alone gives the sign.
        result = static_cast<std::int64_t>((pattern & signBit) ? pattern | ~hexMask : pattern);
        return true;
    }
    // Negated while unsigned, since the magnitude of the lowest 64-bit value doesn't fit the
    // signed type.
    result = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return result >= min && result <= max;
}

[[noreturn]] void RaiseIntegerError(std::string_view text)
{
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

[[noreturn]] void RaiseFloatError(std::string_view text)
{
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

}  // namespace

std::string IntToStr(int value) { return std::to_string(value); }

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

std::string IntToHex(std::int64_t value, int digits)
{
    static const char kDigits[] = "0123456789ABCDEF";
    // Unsigned, so the shifts bring in zeros and the loop ends for negative values too; -1 gives
    // sixteen F digits.
    std::uint64_t bits = static_cast<std::uint64_t>(value);
    std::string text;
    // Runs at least once, so zero yields "0".
    do {
        text.insert(text.begin(), kDigits[bits & 15]);
        bits >>= 4;
    } while (bits != 0);
    // `digits` is a minimum: longer results aren't cut, and zero or a negative count adds no
    // padding.
    if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
    return text;
}

bool TryStrToInt(std::string_view text, int& value)
{
    // Parsed into a local, so `value` keeps its content when the text is refused.
    std::int64_t result = 0;
    if (!ParseInteger(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                      0xFFFFFFFFull, result))
        return false;
    value = static_cast<int>(result);
    return true;
}

int StrToInt(std::string_view text)
{
    int value = 0;
    if (!TryStrToInt(text, value)) RaiseIntegerError(text);
    return value;
}

int StrToIntDef(std::string_view text, int defaultValue)
{
    int value = 0;
    return TryStrToInt(text, value) ? value : defaultValue;
}

bool TryStrToInt64(std::string_view text, std::int64_t& value)
{
    return ParseInteger(text, std::numeric_limits<std::int64_t>::min(),
                        std::numeric_limits<std::int64_t>::max(), ~0ull, value);
}

std::int64_t StrToInt64(std::string_view text)
{
    std::int64_t value = 0;
    if (!TryStrToInt64(text, value)) RaiseIntegerError(text);
    return value;
}

char DecimalSeparator() { return SystemDecimalSeparator(); }

std::string FloatToStr(double value) { return FloatToStr(value, DecimalSeparator()); }

std::string FloatToStr(double value, char decimalSeparator)
{
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // Also catches negative zero, which therefore loses its sign.
    if (value == 0) return "0";

    // 15 significant digits, rounded once: d.dddddddddddddde±x
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    if (std::isinf(std::strtod(std::string(buffer, end).c_str(), nullptr))) {
        // Rounded up, the largest numbers would pass the largest double and read back as an
        // overflow: these are cut to 15 digits instead.
        char full[64];
        const auto [fullEnd, fullEc] =
            std::to_chars(full, full + sizeof full, value, std::chars_format::scientific, 16);
        const std::string_view digits(full, fullEnd - full);
        // Keeps the leading digit, the point and 14 decimals: 1.7976931348623157e+308 is cut to
        // 1.79769313486231e+308.
        const size_t mantissa = (value < 0 ? 1 : 0) + 2 + 14;  // sign, "d." and 14 digits
        const std::string cut = std::string(digits.substr(0, mantissa)) + std::string(digits.substr(digits.find('e')));
        end = std::copy(cut.begin(), cut.end(), buffer);
    }
    std::string_view sci(buffer, end - buffer);
    bool negative = false;
    if (sci.front() == '-') {
        negative = true;
        sci.remove_prefix(1);
    }
    const size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    // from_chars doesn't accept a leading plus, so the one to_chars writes is skipped.
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int count = static_cast<int>(digits.size());

    std::string text = negative ? "-" : "";
    // Plain notation covers exponents -4 to 14, where the 15 digits reach the units place; 1E15
    // and 1.5E-5 fall outside.
    if (exponent >= -4 && exponent < 15) {
        if (exponent >= 0) {
            // All digits lie left of the separator: 1500 has digits "15" and exponent 3, so two
            // zeros follow. 1234.5 has five digits with the same exponent and is split after the
            // fourth.
            if (count <= exponent + 1) {
                text += digits;
                text.append(exponent + 1 - count, '0');
            } else {
                text += digits.substr(0, exponent + 1);
                text += decimalSeparator;
                text += digits.substr(exponent + 1);
            }
        } else {
            text += '0';
            text += decimalSeparator;
            // For 0.00012 the digits are "12" and the exponent -4, which puts three zeros after
            // the separator.
            text.append(-exponent - 1, '0');
            text += digits;
        }
    } else {
        text += digits[0];
        if (count > 1) {
            text += decimalSeparator;
            text += digits.substr(1);
        }
        text += 'E';
        text += std::to_string(exponent);
    }
    return text;
}

bool TryStrToFloat(std::string_view text, double& value) { return TryStrToFloat(text, value, DecimalSeparator()); }

bool TryStrToFloat(std::string_view text, double& value, char decimalSeparator)
{
    std::string_view body = TrimView(text);
    std::string normal;  // the number in the locale-free form that from_chars reads
    size_t i = 0;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
        // Only a minus is copied, because from_chars refuses a leading plus.
        if (body[i] == '-') normal += '-';
        ++i;
    }
    const std::string_view rest = body.substr(i);
    // Accepts the special words FloatToStr writes, in either case; a sign matters for INF and is
    // ignored for NAN.
    if (SameText(rest, "INF") || SameText(rest, "NAN")) {
        if (SameText(rest, "NAN")) {
            value = std::numeric_limits<double>::quiet_NaN();
        } else {
            value = normal.empty() ? std::numeric_limits<double>::infinity()
                                   : -std::numeric_limits<double>::infinity();
        }
        return true;
    }

    bool mantissaDigits = false;
    bool separatorSeen = false;
    for (; i < body.size(); ++i) {
        const char c = body[i];
        if (c >= '0' && c <= '9') {
            normal += c;
            mantissaDigits = true;
        } else if (c == decimalSeparator && !separatorSeen) {
            normal += '.';
            separatorSeen = true;
        } else {
            break;
        }
    }
    // Digits on one side of the separator are enough, so ".5" and "5." pass while "." doesn't.
    if (!mantissaDigits) return false;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        normal += 'e';
        ++i;
        // Unlike the leading sign, a plus in the exponent may be copied, as from_chars reads it.
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) normal += body[i++];
        bool exponentDigits = false;
        for (; i < body.size() && body[i] >= '0' && body[i] <= '9'; ++i) {
            normal += body[i];
            exponentDigits = true;
        }
        if (!exponentDigits) return false;
    }
    if (i != body.size()) return false;

    double result = 0;
    const auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), result);
    // from_chars leaves `result` unchanged here, so strtod tells the cases apart: "1e400" gives
    // infinity and fails, "1e-400" gives zero and is accepted.
    if (ec == std::errc::result_out_of_range) {
        // from_chars refuses underflow as well as overflow; only overflow is an error here.
        result = std::strtod(normal.c_str(), nullptr);
        if (std::isinf(result)) return false;
    } else if (ec != std::errc() || end != normal.data() + normal.size()) {
        return false;
    }
    // Numbers are stored only now, so failed text leaves the caller's variable as it was.
    value = result;
    return true;
}

double StrToFloat(std::string_view text) { return StrToFloat(text, DecimalSeparator()); }

double StrToFloat(std::string_view text, char decimalSeparator)
{
    double value = 0;
    if (!TryStrToFloat(text, value, decimalSeparator)) RaiseFloatError(text);
    return value;
}
