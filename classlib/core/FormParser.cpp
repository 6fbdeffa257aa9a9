/*
 * Splits form text into tokens and checks them against what the caller expects. One token is
 * current at a time: Next skips blanks, classifies the token by its first characters and leaves
 * its kind in FToken and its content in FText, FChar, FInt or FFloat; the constructor already
 * reads the first. ExpectChar, ExpectSymbol and ReadString test the current token, then move on
 * with Next. ReadBinary instead takes raw characters from FPos, which works because '{' is then
 * the current token. Failures go through Error, which throws with the line in FLine.
 */
#include "classlib/core/FormParser.h"

#include <cctype>
#include <charconv>

#include "classlib/core/StrUtils.h"

namespace {

bool IsIdentStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsIdentChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

TFormParser::TFormParser(std::string_view text) : FSource(text)
{
    // A UTF-8 byte order mark written by an editor is not part of the description.
    if (FSource.substr(0, 3) == "\xEF\xBB\xBF") FPos = 3;
    Next();
}

void TFormParser::SkipBlanks()
{
    // Only '\n' counts, so a CR LF pair is one line. Strings may not contain line breaks, so they
    // are consumed only here and the count stays right. A NUL byte passes as a blank.
    while (FPos < FSource.size()) {
        char c = FSource[FPos];
        if (c == '\n')
            ++FCurrentLine;
        else if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v' && c != '\0')
            break;
        ++FPos;
    }
}

void TFormParser::Next()
{
    SkipBlanks();
    // Taken after the blanks, so errors name the line where the token starts, not where the
    // previous one ended.
    FLine = FCurrentLine;
    FText.clear();
    // FInt and FFloat are not reset, so they have a meaning only while FToken is Integer or Float.
    FChar = 0;
    if (FPos >= FSource.size()) {
        FToken = TFormToken::EndOfText;
        return;
    }
    char c = FSource[FPos];
    if (IsIdentStart(c)) {
        std::size_t start = FPos;
        while (FPos < FSource.size() && IsIdentChar(FSource[FPos]))
            ++FPos;
        FText.assign(FSource.substr(start, FPos - start));
        FToken = TFormToken::Symbol;
    } else if (c == '\'' || c == '#') {
        ReadStringToken();
    } else if (IsDigit(c) || c == '$' ||
               (c == '-' && FPos + 1 < FSource.size() &&
                (IsDigit(FSource[FPos + 1]) || FSource[FPos + 1] == '$'))) {
        ReadNumberToken();
    } else {
        FToken = TFormToken::Char;
        FChar = c;
        ++FPos;
    }
}

void TFormParser::ReadStringToken()
{
    FToken = TFormToken::String;
    // Quoted parts and character codes that touch form one token: 'a'#13#10'b' yields four
    // characters. A blank in between ends it.
    while (FPos < FSource.size() && (FSource[FPos] == '\'' || FSource[FPos] == '#')) {
        if (FSource[FPos] == '\'') {
            ++FPos;
            for (;;) {
                if (FPos >= FSource.size() || FSource[FPos] == '\n' || FSource[FPos] == '\r')
                    Error("Unterminated string");
                char ch = FSource[FPos++];
                if (ch == '\'') {
                    // Two quotes in a row stand for one, so 'it''s' gives it's; a single one
                    // closes the part.
                    if (FPos < FSource.size() && FSource[FPos] == '\'') {
                        FText += '\'';
                        ++FPos;
                        continue;
                    }
                    break;
                }
                FText += ch;
            }
        } else {
            ++FPos;
            // Both loops below stop at the digit that takes the code past 255, so a long code
            // cannot overflow: #999999 stops at 999 and is refused.
            unsigned code = 0;
            std::size_t digits = 0;
            if (FPos < FSource.size() && FSource[FPos] == '$') {
                ++FPos;
                while (FPos < FSource.size() && HexValue(FSource[FPos]) >= 0 && code <= 0xFF) {
                    code = code * 16 + static_cast<unsigned>(HexValue(FSource[FPos++]));
                    ++digits;
                }
            } else {
                while (FPos < FSource.size() && IsDigit(FSource[FPos]) && code <= 0xFF) {
                    code = code * 10 + static_cast<unsigned>(FSource[FPos++] - '0');
                    ++digits;
                }
            }
            if (digits == 0) Error("Character code expected after '#'");
            if (code > 0xFF) Error("Character code out of range (0 to 255)");
            FText += static_cast<char>(code);
        }
    }
}

void TFormParser::ReadNumberToken()
{
    std::size_t start = FPos;
    bool negative = false;
    if (FSource[FPos] == '-') {
        negative = true;
        ++FPos;
    }
    if (FSource[FPos] == '$') {
        ++FPos;
        std::uint64_t value = 0;
        std::size_t digits = 0;
        while (FPos < FSource.size() && HexValue(FSource[FPos]) >= 0) {
            // Sixteen digits fill 64 bits, and leading zeros count towards them. The value is
            // taken as a bit pattern, so $FFFFFFFFFFFFFFFF is -1.
            if (++digits > 16)
                Error("Number too large: " + std::string(FSource.substr(start, FPos - start + 1)));
            value = value * 16 + static_cast<std::uint64_t>(HexValue(FSource[FPos++]));
        }
        if (digits == 0) Error("Hexadecimal digit expected after '$'");
        if (FPos < FSource.size() && IsIdentChar(FSource[FPos]))
            Error("Invalid number: " + std::string(FSource.substr(start, FPos - start + 1)));
        FToken = TFormToken::Integer;
        FInt = negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
        return;
    }
    while (FPos < FSource.size() && IsDigit(FSource[FPos]))
        ++FPos;
    bool isFloat = false;
    // A point belongs to the number only with a digit behind it; "1." yields the integer 1 and
    // leaves the point as the next token.
    if (FPos + 1 < FSource.size() && FSource[FPos] == '.' && IsDigit(FSource[FPos + 1])) {
        isFloat = true;
        ++FPos;
        while (FPos < FSource.size() && IsDigit(FSource[FPos]))
            ++FPos;
    }
    if (FPos < FSource.size() && (FSource[FPos] == 'e' || FSource[FPos] == 'E')) {
        // Looks ahead without moving FPos, since an 'e' without digits is no exponent. "1e5" is a
        // float of 100000; in "1e+" the number stops at 1 and the 'e' behind it raises the error
        // below.
        std::size_t e = FPos + 1;
        if (e < FSource.size() && (FSource[e] == '+' || FSource[e] == '-')) ++e;
        if (e < FSource.size() && IsDigit(FSource[e])) {
            isFloat = true;
            FPos = e;
            while (FPos < FSource.size() && IsDigit(FSource[FPos]))
                ++FPos;
        }
    }
    std::string_view literal = FSource.substr(start, FPos - start);
    if (FPos < FSource.size() && IsIdentChar(FSource[FPos]))
        Error("Invalid number: " + std::string(FSource.substr(start, FPos - start + 1)));
    if (isFloat) {
        // from_chars does not accept a leading '+', and never looks at the locale.
        auto [end, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), FFloat);
        if (ec != std::errc() || end != literal.data() + literal.size())
            Error("Invalid floating point number: " + std::string(literal));
        FToken = TFormToken::Float;
    } else {
        // The sign is part of the literal, so the smallest 64-bit value, -9223372036854775808, can
        // still be read.
        auto [end, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), FInt);
        if (ec != std::errc() || end != literal.data() + literal.size())
            Error("Number out of range: " + std::string(literal));
        FToken = TFormToken::Integer;
    }
}

bool TFormParser::IsSymbol(std::string_view name) const
{
    return FToken == TFormToken::Symbol && SameText(FText, name);
}

void TFormParser::ExpectChar(char c)
{
    if (!IsChar(c)) Error(std::string("'") + c + "' expected but " + TokenDescription() + " found");
    Next();
}

std::string TFormParser::ExpectSymbol()
{
    if (FToken != TFormToken::Symbol) Error("Identifier expected but " + TokenDescription() + " found");
    std::string name = FText;
    Next();
    return name;
}

std::string TFormParser::ReadString()
{
    if (FToken != TFormToken::String) Error("String expected but " + TokenDescription() + " found");
    std::string value = FText;
    Next();
    // Joins strings split with '+', on one line or several: 'ab' + 'cd' gives abcd. A '+' with no
    // string behind it is an error.
    while (IsChar('+')) {
        Next();
        if (FToken != TFormToken::String)
            Error("String expected after '+' but " + TokenDescription() + " found");
        value += FText;
        Next();
    }
    return value;
}

std::vector<std::uint8_t> TFormParser::ReadBinary()
{
    if (!IsChar('{')) Error("'{' expected but " + TokenDescription() + " found");
    std::vector<std::uint8_t> data;
    int high = -1;
    for (;;) {
        // Works on characters because Next would take FF for a symbol and refuse 0A as a number.
        // Blanks may stand even inside a pair: { 0A 1 B } gives the bytes 10 and 27.
        SkipBlanks();
        if (FPos >= FSource.size()) {
            // FLine still holds the line of '{', so it is moved on to name the place reached.
            FLine = FCurrentLine;
            Error("Unterminated binary data: '}' expected");
        }
        char c = FSource[FPos++];
        if (c == '}') break;
        int digit = HexValue(c);
        if (digit < 0) {
            FLine = FCurrentLine;
            Error(std::string("Invalid character '") + c + "' in binary data");
        }
        if (high < 0) {
            high = digit;
        } else {
            data.push_back(static_cast<std::uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    // A high digit is still waiting for its partner. Empty braces pass and give no bytes.
    if (high >= 0) {
        FLine = FCurrentLine;
        Error("Odd number of hexadecimal digits in binary data");
    }
    // The '}' is already consumed, so this makes the token behind it current.
    Next();
    return data;
}

std::string TFormParser::TokenDescription() const
{
    switch (FToken) {
        case TFormToken::EndOfText:
            return "end of text";
        case TFormToken::Symbol:
            return "'" + FText + "'";
        case TFormToken::String:
            return "string '" + FText + "'";
        case TFormToken::Integer:
            // Shown in decimal even if the text was hexadecimal: $10 appears as number 16.
            return "number " + std::to_string(FInt);
        case TFormToken::Float:
            return "floating point number";
        case TFormToken::Char:
            return std::string("'") + FChar + "'";
    }
    return "token";
}

void TFormParser::Error(const std::string& message) const
{
    // Throws on each call, so the code after an Error call may rely on the check in front of it.
    throw EParserError(FLine, message);
}
