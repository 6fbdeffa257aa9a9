#pragma once
// Conversions between numbers and their text. Failures raise EConvertError naming the text;
// the Try... forms report them by their result instead.

#include <cstdint>
#include <string>
#include <string_view>

std::string IntToStr(int value);
std::string IntToStr(std::int64_t value);
// Upper-case hexadecimal, at least `digits` digits (zero-padded), no prefix.
std::string IntToHex(std::int64_t value, int digits);

// The whole text must be a number: optional leading blanks, an optional sign, then decimal
// digits or '$' (or 0x) and hexadecimal digits. Hexadecimal text up to $FFFFFFFF gives the
// 32-bit pattern ($FFFFFFFF is -1); decimal text out of the 32-bit range is an error.
int StrToInt(std::string_view text);
bool TryStrToInt(std::string_view text, int& value);
int StrToIntDef(std::string_view text, int defaultValue);
std::int64_t StrToInt64(std::string_view text);
bool TryStrToInt64(std::string_view text, std::int64_t& value);

// The user's decimal separator (from the locale settings on Windows, '.' elsewhere).
char DecimalSeparator();

// General format: at most 15 significant digits, no trailing zeros, the decimal separator,
// and exponent form ("1.5E20", "1E-5") for numbers of 1E15 and more or below 0.0001.
// Infinities and NaN are written "INF", "-INF" and "NAN". Numbers of up to 15 significant
// digits read back exactly through StrToFloat.
std::string FloatToStr(double value);
std::string FloatToStr(double value, char decimalSeparator);

// Optional blanks around, optional sign, digits with at most one decimal separator, optional
// exponent (E or e, optional sign, digits); also "INF", "-INF" and "NAN" in any case.
// Numbers too large for a double are errors; numbers too small become 0.
double StrToFloat(std::string_view text);
double StrToFloat(std::string_view text, char decimalSeparator);
bool TryStrToFloat(std::string_view text, double& value);
bool TryStrToFloat(std::string_view text, double& value, char decimalSeparator);
