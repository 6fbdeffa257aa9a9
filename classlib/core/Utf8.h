#pragma once
// The library's narrow texts are UTF-8 (the program asks the system for the UTF-8 code page).
// These helpers walk such text character by character without ever cutting one in two. A
// byte that does not start a well-formed sequence counts as one character of its own, so text
// in an older single-byte code page still comes through byte for byte.

#include <cstddef>
#include <string>
#include <string_view>

// The character that starts at `pos` (advanced past it): its code point, or the lone byte's
// value plus kUtf8LoneByte when the bytes there are not well-formed UTF-8.
inline constexpr char32_t kUtf8LoneByte = 0x110000;
char32_t Utf8Next(std::string_view text, std::size_t& pos);
void Utf8Append(std::string& text, char32_t character);

// The number of characters.
std::size_t Utf8Length(std::string_view text);
// The longest start of `text` of at most `maxBytes` bytes that ends between characters.
std::string_view Utf8PrefixBytes(std::string_view text, std::size_t maxBytes);

// Where the system counts in UTF-16 units (its wide calls): the units of the characters that
// begin in the first `bytes` bytes, and the bytes of the whole characters in the first `units`
// units.
std::size_t Utf16UnitsOfBytes(std::string_view text, std::size_t bytes);
std::size_t Utf8BytesOfUnits(std::string_view text, std::size_t units);

// Simple one-to-one case mapping of the Latin, Greek and Cyrillic letters; other characters
// are returned as they are.
char32_t UpperCaseOf(char32_t character);
char32_t LowerCaseOf(char32_t character);
