#pragma once
// Small text helpers shared by the class library, on UTF-8 text. Case-insensitive folds the
// Latin, Greek and Cyrillic letters (see Utf8.h); identifiers use ASCII letters only.

#include <string>
#include <string_view>

bool SameText(std::string_view a, std::string_view b);
// <0, 0 or >0, ignoring case, in the order of the characters' code points.
int CompareText(std::string_view a, std::string_view b);
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
// Remove characters with codes up to 32 (blanks and control characters) at the ends.
std::string Trim(std::string_view text);
std::string_view TrimView(std::string_view text);
// A letter or underscore, then letters, digits and underscores.
bool IsValidIdent(std::string_view text);
