/*
 * Decodes, encodes and measures UTF-8 text and maps the case of single characters. Utf8Next is the
 * one decoder: the length, prefix and UTF-16 counting functions all step through the text with it,
 * so they agree on where a character ends, even in broken input. Bytes that do not decode travel
 * as values from kUtf8LoneByte up, just above the last code point, and Utf8Append turns such a
 * value back into the same byte.
 */
#include "classlib/core/Utf8.h"

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Pairs of letters whose capital is a fixed distance below the small one, as ranges of the
// small letters.
struct TCaseRange {
    char32_t firstSmall;
    char32_t lastSmall;
    char32_t distance;  // small - capital
};

// Read in both directions, first hit wins, so neither the small ranges nor the capital ones may
// overlap. The gap at 0x00F7 keeps the division sign from becoming 0x00D7, the multiplication
// sign.
constexpr TCaseRange kCaseRanges[] = {
    {U'a', U'z', 0x20},          {0x00E0, 0x00F6, 0x20},  {0x00F8, 0x00FE, 0x20},  // Latin
    {0x03B1, 0x03C1, 0x20},      {0x03C3, 0x03CB, 0x20},                           // Greek
    {0x03AD, 0x03AF, 0x25},      {0x03CD, 0x03CE, 0x3F},                           // Greek with tonos
    {0x0430, 0x044F, 0x20},      {0x0450, 0x045F, 0x50},                           // Cyrillic
};

}  // namespace

// `pos` must be below text.size(). The lead byte gives the length, the first bits and the least
// value that needs that length; each further byte adds six bits. C3 A9 starts as 3 and becomes (3
// << 6) | 0x29 = 0xE9.
char32_t Utf8Next(std::string_view text, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t value = 0, least = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, least = 0x10000;
    }
    bool wellFormed = length != 0 && pos + length <= text.size();
    for (std::size_t i = 1; wellFormed && i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        wellFormed = IsContinuation(byte);
        value = (value << 6) | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    if (!wellFormed || value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        // Moves on by one byte only, so a good character after a bad lead is still found: C3 41
        // gives a lone C3, then 'A'.
        ++pos;
        return kUtf8LoneByte + lead;
    }
    pos += length;
    return value;
}

void Utf8Append(std::string& text, char32_t c)
{
    if (c >= kUtf8LoneByte) {
        text += static_cast<char>(c - kUtf8LoneByte);
    } else if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::size_t Utf8Length(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) Utf8Next(text, pos);
    return count;
}

std::string_view Utf8PrefixBytes(std::string_view text, std::size_t maxBytes)
{
    std::size_t end = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        Utf8Next(text, pos);
        // A character that ends past the limit is dropped whole: C3 A9 with maxBytes 1 gives an
        // empty view.
        if (pos > maxBytes) break;
        end = pos;
    }
    return text.substr(0, end);
}

namespace {

// A character's UTF-16 units: two past the basic plane, one otherwise (a lone byte becomes
// one replacement character).
std::size_t UnitsOf(char32_t c) { return c >= 0x10000 && c < kUtf8LoneByte ? 2 : 1; }

}  // namespace

std::size_t Utf16UnitsOfBytes(std::string_view text, std::size_t bytes)
{
    std::size_t units = 0;
    for (std::size_t pos = 0; pos < text.size() && pos < bytes;) units += UnitsOf(Utf8Next(text, pos));
    return units;
}

std::size_t Utf8BytesOfUnits(std::string_view text, std::size_t units)
{
    std::size_t pos = 0;
    while (pos < text.size() && units > 0) {
        const std::size_t next = pos;
        std::size_t after = next;
        const std::size_t n = UnitsOf(Utf8Next(text, after));
        // With one unit left, a character that needs a surrogate pair stays out, and the result is
        // the position before it.
        if (n > units) break;
        units -= n;
        pos = after;
    }
    return pos;
}

char32_t UpperCaseOf(char32_t c)
{
    for (const TCaseRange& range : kCaseRanges)
        if (c >= range.firstSmall && c <= range.lastSmall) return c - range.distance;
    switch (c) {
    // One way only: LowerCaseOf takes 0x03A3 to the ordinary small sigma, 0x03C3.
    case 0x03C2: return 0x03A3;  // final sigma
    case 0x03AC: return 0x0386;
    case 0x03CC: return 0x038C;
    default: return c;
    }
}

char32_t LowerCaseOf(char32_t c)
{
    // The capitals are the small range moved down: 0x0430 to 0x044F less 0x20 is 0x0410 to 0x042F.
    for (const TCaseRange& range : kCaseRanges)
        if (c >= range.firstSmall - range.distance && c <= range.lastSmall - range.distance) return c + range.distance;
    switch (c) {
    case 0x0386: return 0x03AC;
    case 0x038C: return 0x03CC;
    default: return c;
    }
}
