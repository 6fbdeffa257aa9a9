/*
 * Compares, folds, trims and checks UTF-8 text. The comparison and both case conversions decode a
 * whole character and advance their position past it, while trimming and the identifier test look
 * at single bytes. Equality is defined by the comparison alone, so a test for same text and an
 * ordering cannot disagree.
 */
#include "classlib/core/StrUtils.h"

#include "classlib/core/Utf8.h"

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool SameText(std::string_view a, std::string_view b) { return CompareText(a, b) == 0; }

int CompareText(std::string_view a, std::string_view b)
{
    // Character by character, so that the bytes of one UTF-8 character are never compared
    // against a part of another.
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = LowerCaseOf(Utf8Next(a, i));
        const char32_t cb = LowerCaseOf(Utf8Next(b, j));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter sorts first: "ab" against "ABC" gives
    // -1.
    if (i == a.size() && j == b.size()) return 0;
    return i == a.size() ? -1 : 1;
}

std::string UpperCase(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) Utf8Append(result, UpperCaseOf(Utf8Next(text, pos)));
    return result;
}

std::string LowerCase(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) Utf8Append(result, LowerCaseOf(Utf8Next(text, pos)));
    return result;
}

// The unsigned cast keeps bytes of multi-byte characters: as a signed char, 0xC3 would be negative
// and trimmed. The view points into the caller's text and must not outlive it.
std::string_view TrimView(std::string_view text)
{
    size_t first = 0;
    while (first < text.size() && static_cast<unsigned char>(text[first]) <= ' ') ++first;
    size_t last = text.size();
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
    return text.substr(first, last - first);
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

bool IsValidIdent(std::string_view text)
{
    if (text.empty() || !IsLetter(text[0])) return false;
    for (char c : text)
        if (!IsLetter(c) && !IsDigit(c)) return false;
    return true;
}
