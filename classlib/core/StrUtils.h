#pragma once
// Small text helpers shared by the class library. Case-insensitive means ASCII letters only,
// which is what identifiers, class names and property names use.

#include <string>
#include <string_view>

bool SameText(std::string_view a, std::string_view b);
// <0, 0 or >0, ignoring the case of ASCII letters.
int CompareText(std::string_view a, std::string_view b);
std::string UpperCase(std::string_view text);
// Remove characters with codes up to 32 (blanks and control characters) at the ends.
std::string Trim(std::string_view text);
std::string_view TrimView(std::string_view text);
// A letter or underscore, then letters, digits and underscores.
bool IsValidIdent(std::string_view text);
