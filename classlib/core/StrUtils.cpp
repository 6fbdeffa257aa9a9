/*
 * Text helpers that fold and recognize ASCII letters only and do not consult the locale.
 * CompareText folds case byte by byte, and SameText is built on it.
 */
#include "classlib/core/StrUtils.h"

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool SameText(std::string_view a, std::string_view b) { return CompareText(a, b) == 0; }

int CompareText(std::string_view a, std::string_view b)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Unsigned, so that bytes above 127 sort after ASCII even where char is signed.
        const unsigned char ca = static_cast<unsigned char>(Lower(a[i]));
        const unsigned char cb = static_cast<unsigned char>(Lower(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // The common part is equal, so the shorter text comes first: "ab" against "ABC" gives -1.
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::string UpperCase(std::string_view text)
{
    std::string result(text);
    for (char& c : result) c = Upper(c);
    return result;
}

// The view points into the caller's characters, which must outlive it; Trim makes a copy.
std::string_view TrimView(std::string_view text)
{
    size_t first = 0;
    while (first < text.size() && static_cast<unsigned char>(text[first]) <= ' ') ++first;
    // Stopping at `first` leaves an empty view for a text of blanks only.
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
