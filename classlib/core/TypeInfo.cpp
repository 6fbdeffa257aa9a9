/*
 * Converts between the names and numbers of property values and builds the descriptions that say
 * how. IdentToOrd and OrdToIdent choose the way by Kind: enumerations and booleans use a member's
 * position in Members as its ordinal, integers go through the optional converters, which can be
 * backed by the map lookups here. Sets are handled as a bit mask over the members of their element
 * type. The Get functions build one description each on the first call and return its address,
 * which stays valid until static objects are destroyed.
 */
#include "classlib/core/TypeInfo.h"

#include "classlib/core/Exceptions.h"
#include "classlib/core/StrUtils.h"

std::string TypeKindDescription(TTypeKind kind)
{
    switch (kind) {
    case tkInteger: return "an integer";
    case tkChar: return "a character";
    case tkEnumeration: return "an enumeration member";
    case tkBool: return "True or False";
    case tkFloat: return "a number";
    case tkString: return "a string";
    case tkSet: return "a set";
    case tkClass: return "an object";
    case tkComponent: return "a component reference";
    case tkMethod: return "a method name";
    default: return "a value";
    }
}

bool IdentToIntFromMap(std::span<const TIdentMapEntry> map, std::string_view ident, std::int64_t& value)
{
    // Several names may share one value. When no name matches, value is left as it was, so callers
    // must look at the result before using it.
    for (const TIdentMapEntry& entry : map) {
        if (SameText(ident, entry.Name)) {
            value = entry.Value;
            return true;
        }
    }
    return false;
}

bool IntToIdentFromMap(std::span<const TIdentMapEntry> map, std::int64_t value, std::string& ident)
{
    // The order of the table matters: with entries 5 "a" and 5 "b", 5 is always written as "a",
    // while both names read back as 5.
    for (const TIdentMapEntry& entry : map) {
        if (entry.Value == value) {
            ident = entry.Name;
            return true;
        }
    }
    return false;
}

std::string GetEnumName(const TTypeInfo* type, std::int64_t value)
{
    // Both bounds are tested while value is still signed; a cast first would turn -1 into a huge
    // index.
    if (value < 0 || value >= static_cast<std::int64_t>(type->Members.size())) return {};
    return type->Members[static_cast<size_t>(value)];
}

int GetEnumValue(const TTypeInfo* type, std::string_view name)
{
    for (size_t i = 0; i < type->Members.size(); ++i)
        if (SameText(type->Members[i], name)) return static_cast<int>(i);
    return -1;
}

std::string SetToString(const TTypeInfo* setType, std::uint64_t bits, bool brackets)
{
    std::string text;
    const TTypeInfo* element = setType->ElementType;
    // Bit i stands for member i, so bits 5 (binary 101) over fsBold, fsItalic, fsUnderline gives
    // "[fsBold,fsUnderline]". The limit of 64 keeps the shift within the width of bits. Bits
    // beyond the last member are left out of the text.
    for (size_t i = 0; i < element->Members.size() && i < 64; ++i) {
        if ((bits >> i) & 1) {
            if (!text.empty()) text += ',';
            text += element->Members[i];
        }
    }
    return brackets ? "[" + text + "]" : text;
}

std::uint64_t StringToSet(const TTypeInfo* setType, std::string_view text)
{
    std::string_view rest = TrimView(text);
    // A lone "[" is refused too, because its last character is not "]".
    if (!rest.empty() && rest.front() == '[') {
        if (rest.back() != ']') throw EPropertyError("Invalid set text: " + std::string(text));
        rest = rest.substr(1, rest.size() - 2);
    }
    std::uint64_t bits = 0;
    // Blank text, "[]" and a trailing comma as in "fsBold," all end the loop quietly. An empty
    // item before another comma is looked up like a name and raises. A repeated name sets the same
    // bit again.
    while (!TrimView(rest).empty()) {
        const size_t comma = rest.find(',');
        const std::string_view name = TrimView(rest.substr(0, comma));
        const int value = GetEnumValue(setType->ElementType, name);
        if (value < 0)
            throw EPropertyError("'" + std::string(name) + "' is not a member of " + setType->ElementType->Name);
        bits |= std::uint64_t{1} << value;
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    return bits;
}

bool IdentToOrd(const TTypeInfo* type, std::string_view ident, std::int64_t& value)
{
    switch (type->Kind) {
    case tkEnumeration:
    case tkBool: {
        const int ordinal = GetEnumValue(type, ident);
        if (ordinal < 0) return false;
        value = ordinal;
        return true;
    }
    case tkInteger:
        return type->IdentToInt != nullptr && type->IdentToInt(ident, value);
    default:
        return false;
    }
}

bool OrdToIdent(const TTypeInfo* type, std::int64_t value, std::string& ident)
{
    switch (type->Kind) {
    case tkEnumeration:
    case tkBool:
        // GetEnumName reports an ordinal out of range as an empty string, so on failure ident has
        // been cleared, not kept.
        ident = GetEnumName(type, value);
        return !ident.empty();
    case tkInteger:
        return type->IntToIdent != nullptr && type->IntToIdent(value, ident);
    default:
        return false;
    }
}

TTypeInfo MakeEnumerationType(std::string name, std::initializer_list<const char*> members)
{
    TTypeInfo info;
    info.Name = std::move(name);
    info.Kind = tkEnumeration;
    for (const char* member : members) info.Members.emplace_back(member);
    // Ordinals are positions in the list, so the names must come in declaration order of an
    // enumeration that counts from 0 without gaps. Two names give the range 0 to 1; an empty list
    // gives 0 to -1, which holds no value.
    info.MinValue = 0;
    info.MaxValue = static_cast<std::int64_t>(info.Members.size()) - 1;
    return info;
}

TTypeInfo MakeIntegerType(std::string name, std::int64_t min, std::int64_t max, TIdentToInt identToInt,
                          TIntToIdent intToIdent)
{
    TTypeInfo info;
    info.Name = std::move(name);
    info.Kind = tkInteger;
    info.MinValue = min;
    info.MaxValue = max;
    info.IdentToInt = identToInt;
    info.IntToIdent = intToIdent;
    return info;
}

const TTypeInfo* TTypeInfoOf<bool>::Get()
{
    static const TTypeInfo info = [] {
        TTypeInfo type = MakeEnumerationType("Boolean", {"False", "True"});
        // False at position 0 and True at 1 match the C++ values of bool, so the enumeration
        // lookups work unchanged; only the kind differs.
        type.Kind = tkBool;
        return type;
    }();
    return &info;
}

const TTypeInfo* TTypeInfoOf<char>::Get()
{
    static const TTypeInfo info = [] {
        TTypeInfo type = MakeIntegerType("Char", 0, 255);
        type.Kind = tkChar;
        return type;
    }();
    return &info;
}

const TTypeInfo* TTypeInfoOf<std::string>::Get()
{
    static const TTypeInfo info = [] {
        TTypeInfo type;
        type.Name = "string";
        type.Kind = tkString;
        return type;
    }();
    return &info;
}

const TTypeInfo* FloatTypeInfo()
{
    static const TTypeInfo info = [] {
        TTypeInfo type;
        type.Name = "Double";
        type.Kind = tkFloat;
        return type;
    }();
    return &info;
}

const TTypeInfo* TTypeInfoOf<TNotifyEvent>::Get()
{
    static const TTypeInfo info = [] {
        TTypeInfo type;
        type.Name = "TNotifyEvent";
        type.Kind = tkMethod;
        type.Signature = &typeid(TNotifyEvent::Signature);
        return type;
    }();
    return &info;
}
