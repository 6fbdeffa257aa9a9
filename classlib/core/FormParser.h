#pragma once
// Tokenizer for the text form of component descriptions:
//   object Name: TClass ... end, Prop = value, 'strings'#13#10, $FF, [a, b], ( ), < >, { hex }.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/core/Exceptions.h"

// A description that does not follow the syntax; the message starts with the line.
class EParserError : public EFilerError {
public:
    EParserError(int line, const std::string& message)
        : EFilerError("Line " + std::to_string(line) + ": " + message), FLine(line), FDetail(message)
    {
    }
    int Line() const { return FLine; }
    // The message without the line.
    const std::string& Detail() const { return FDetail; }

private:
    int FLine;
    std::string FDetail;
};

enum class TFormToken {
    EndOfText,
    Symbol,  // identifier: letters, digits and underscores, not starting with a digit
    String,  // one run of quoted segments and #nn codes, already decoded
    Integer,
    Float,
    Char,  // any other single character: = : . , [ ] ( ) < > { } +
};

class TFormParser {
public:
    explicit TFormParser(std::string_view text);

    TFormToken Token() const { return FToken; }
    // Identifier or decoded string of the current token.
    const std::string& TokenText() const { return FText; }
    char TokenChar() const { return FChar; }
    std::int64_t TokenInt() const { return FInt; }
    double TokenFloat() const { return FFloat; }
    // Line (from 1) on which the current token starts.
    int Line() const { return FLine; }

    void Next();

    bool IsChar(char c) const { return FToken == TFormToken::Char && FChar == c; }
    bool IsSymbol(std::string_view name) const;  // case-insensitive, as keywords are
    void ExpectChar(char c);                     // checks and moves past it
    std::string ExpectSymbol();                  // returns the identifier and moves past it
    // Reads a string value: one or more string tokens joined by '+', possibly across lines.
    std::string ReadString();

    // With the current token being '{': reads hex digit pairs up to the closing '}' and
    // moves to the token after it.
    std::vector<std::uint8_t> ReadBinary();

    // Describes the current token for messages ("'end'", "end of text", "'='").
    std::string TokenDescription() const;

    [[noreturn]] void Error(const std::string& message) const;

private:
    void SkipBlanks();
    void ReadStringToken();
    void ReadNumberToken();

    std::string_view FSource;
    std::size_t FPos = 0;
    int FCurrentLine = 1;  // line at FPos

    TFormToken FToken = TFormToken::EndOfText;
    std::string FText;
    char FChar = 0;
    std::int64_t FInt = 0;
    double FFloat = 0.0;
    int FLine = 1;
};
