// The values TReader hands to the readers of defined properties (DefineProperties).

#include "classlib/core/FormReader.h"

// -------------------------------------------------------------- values for defined properties

TValueType TReader::NextValue() const
{
    // Only looks at the current token and consumes nothing. The three reserved words are tested
    // before vaIdent, and a character that opens no value, such as the ')' closing a list, gives
    // vaNull.
    switch (FParser.Token()) {
        case TFormToken::EndOfText:
            return vaNull;
        case TFormToken::Integer:
            return vaInteger;
        case TFormToken::Float:
            return vaExtended;
        case TFormToken::String:
            return vaString;
        case TFormToken::Symbol:
            if (FParser.IsSymbol("False")) return vaFalse;
            if (FParser.IsSymbol("True")) return vaTrue;
            if (FParser.IsSymbol("nil")) return vaNil;
            return vaIdent;
        case TFormToken::Char:
            switch (FParser.TokenChar()) {
                case '(':
                    return vaList;
                case '{':
                    return vaBinary;
                case '[':
                    return vaSet;
                case '<':
                    return vaCollection;
                default:
                    return vaNull;
            }
    }
    return vaNull;
}

std::string TReader::ReadString()
{
    return FParser.ReadString();
}

std::int64_t TReader::ReadInteger()
{
    if (FParser.Token() != TFormToken::Integer)
        FParser.Error("Integer expected but " + FParser.TokenDescription() + " found");
    // The value is taken before Next, which replaces the current token.
    std::int64_t value = FParser.TokenInt();
    FParser.Next();
    return value;
}

double TReader::ReadFloat()
{
    double value;
    if (FParser.Token() == TFormToken::Float)
        value = FParser.TokenFloat();
    else if (FParser.Token() == TFormToken::Integer)
        value = static_cast<double>(FParser.TokenInt());
    else
        FParser.Error("Number expected but " + FParser.TokenDescription() + " found");
    FParser.Next();
    return value;
}

bool TReader::ReadBoolean()
{
    bool value;
    if (FParser.IsSymbol("True"))
        value = true;
    else if (FParser.IsSymbol("False"))
        value = false;
    else
        FParser.Error("True or False expected but " + FParser.TokenDescription() + " found");
    FParser.Next();
    return value;
}

std::string TReader::ReadIdent()
{
    return FParser.ExpectSymbol();
}

std::vector<std::uint8_t> TReader::ReadBinary()
{
    return FParser.ReadBinary();
}

void TReader::ReadListBegin()
{
    FParser.ExpectChar('(');
}

bool TReader::EndOfList() const
{
    // Throwing at the end of the text lets callers loop until EndOfList is true without hanging on
    // a list that is never closed.
    if (FParser.Token() == TFormToken::EndOfText) FParser.Error("')' expected but end of text found");
    return FParser.IsChar(')');
}

void TReader::ReadListEnd()
{
    FParser.ExpectChar(')');
}

// Leaves the parser on the token after the value. Lists recurse, so they may hold values of any
// kind, further lists included.
void TReader::SkipValue()
{
    switch (NextValue()) {
        case vaList:
            ReadListBegin();
            while (!EndOfList())
                SkipValue();
            ReadListEnd();
            break;
        case vaBinary:
            ReadBinary();
            break;
        case vaString:
            ReadString();
            break;
        case vaSet:
            // Members are passed over token by token, without checking names or commas.
            FParser.Next();
            while (!FParser.IsChar(']')) {
                if (FParser.Token() == TFormToken::EndOfText)
                    FParser.Error("']' expected but end of text found");
                FParser.Next();
            }
            FParser.Next();
            break;
        case vaCollection: {
            FParser.Next();
            // Counts nested collections, so only the matching '>' ends the loop. For a collection
            // inside an item, depth goes 1, 2, 1, 0, and the last Next moves past the outer '>'.
            // Angle brackets within quoted strings do not count, as they are part of a String
            // token.
            int depth = 1;
            while (depth > 0) {
                if (FParser.Token() == TFormToken::EndOfText)
                    FParser.Error("'>' expected but end of text found");
                if (FParser.IsChar('<')) ++depth;
                if (FParser.IsChar('>')) --depth;
                FParser.Next();
            }
            break;
        }
        case vaIdent:
            // A reference such as MainForm.Speed is three tokens, so a single Next would leave the
            // dot and the second name behind.
            ReadReferencePath();
            break;
        case vaNull:
            // Error throws, so control does not run on into the default case, which handles the
            // values made of a single token.
            FParser.Error("Value expected but " + FParser.TokenDescription() + " found");
        default:
            FParser.Next();
            break;
    }
}
