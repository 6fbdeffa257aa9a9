#pragma once
// Descriptions of the types published properties can have. Each C++ type used by a published
// property maps to one TTypeInfo through TTypeInfoOf<T>::Get(). Numbers, bool, char,
// std::string, TSet<E> of a described enumeration and events are described automatically;
// object pointers are described by ClassBuilder.h. An enumeration describes itself next to
// its declaration:
//
//   enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
//   template <> struct TTypeInfoOf<TFontStyle> {
//       static const TTypeInfo* Get()
//       {
//           return EnumerationType<TFontStyle>("TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
//       }
//   };
//
// An integer type whose values have names (colours) describes itself with IntegerType and
// its two converters.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "classlib/core/Event.h"
#include "classlib/core/Set.h"

class TMetaClass;
using TClass = const TMetaClass*;

enum TTypeKind {
    tkUnknown,
    tkInteger,      // whole numbers, optionally with named values (colours)
    tkChar,         // one character
    tkEnumeration,  // members by name
    tkBool,         // False / True
    tkFloat,        // real numbers
    tkString,       // text
    tkSet,          // set of an enumeration
    tkClass,        // an object the owner keeps, such as Font or Ranges (read through, written by Assign)
    tkComponent,    // a reference to a component elsewhere, by name in form descriptions
    tkMethod,       // an event, bound to a published method
};

// What a value of the kind looks like, for messages ("a string", "True or False").
std::string TypeKindDescription(TTypeKind kind);

// Converters between integer values and their names; return false when there is none.
using TIdentToInt = bool (*)(std::string_view ident, std::int64_t& value);
using TIntToIdent = bool (*)(std::int64_t value, std::string& ident);

// A table of named values (colours, cursors, character sets) behind such converters. Names
// match without regard to case; the first entry of a value is the name it is written with.
struct TIdentMapEntry {
    std::int64_t Value;
    const char* Name;
};
bool IdentToIntFromMap(std::span<const TIdentMapEntry> map, std::string_view ident, std::int64_t& value);
bool IntToIdentFromMap(std::span<const TIdentMapEntry> map, std::int64_t value, std::string& ident);

struct TTypeInfo {
    std::string Name;
    TTypeKind Kind = tkUnknown;
    // tkInteger and tkChar: the range a property of this type accepts.
    std::int64_t MinValue = 0;
    std::int64_t MaxValue = 0;
    // tkEnumeration and tkBool: member names, by ordinal.
    std::vector<std::string> Members;
    // tkSet: the enumeration of its members.
    const TTypeInfo* ElementType = nullptr;
    // tkClass and tkComponent: the declared class (resolved when first asked, so that two
    // classes may have properties of each other's type).
    TClass (*ClassTypeGetter)() = nullptr;
    // tkMethod: typeid of the event's function type.
    const std::type_info* Signature = nullptr;
    // tkInteger: optional names of values.
    TIdentToInt IdentToInt = nullptr;
    TIntToIdent IntToIdent = nullptr;

    TClass ClassType() const { return ClassTypeGetter ? ClassTypeGetter() : nullptr; }
};

// Member name of an enumeration or bool ordinal; empty when out of range.
std::string GetEnumName(const TTypeInfo* type, std::int64_t value);
// Ordinal of a member name, ignoring case; -1 when it is not a member.
int GetEnumValue(const TTypeInfo* type, std::string_view name);
// "[fsBold,fsItalic]" (or without the brackets).
std::string SetToString(const TTypeInfo* setType, std::uint64_t bits, bool brackets = true);
// Reads "[fsBold, fsItalic]", "fsBold,fsItalic" or "[]"; an unknown member raises
// EPropertyError naming it.
std::uint64_t StringToSet(const TTypeInfo* setType, std::string_view text);
// Identifier to ordinal for enumerations, booleans and integers with named values.
bool IdentToOrd(const TTypeInfo* type, std::string_view ident, std::int64_t& value);
// Ordinal to identifier; false when the value has no name.
bool OrdToIdent(const TTypeInfo* type, std::int64_t value, std::string& ident);

TTypeInfo MakeEnumerationType(std::string name, std::initializer_list<const char*> members);
TTypeInfo MakeIntegerType(std::string name, std::int64_t min, std::int64_t max, TIdentToInt identToInt = nullptr,
                          TIntToIdent intToIdent = nullptr);

// One description per enumeration type E; the arguments are used by the first call.
template <class E>
const TTypeInfo* EnumerationType(const char* name, std::initializer_list<const char*> members)
{
    static const TTypeInfo info = MakeEnumerationType(name, members);
    return &info;
}

// The values an integer property of type T accepts: its own range, and for types narrower than
// 64 bits also the unsigned bit patterns of its width ($FFFFFFFF for a 32-bit int is -1).
template <class T>
constexpr std::int64_t IntegerMin()
{
    using Base = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
    if constexpr (sizeof(Base) >= 8) return std::numeric_limits<std::int64_t>::min();
    else return -(std::int64_t{1} << (8 * sizeof(Base) - 1));
}
template <class T>
constexpr std::int64_t IntegerMax()
{
    using Base = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
    if constexpr (sizeof(Base) >= 8) return std::numeric_limits<std::int64_t>::max();
    else return (std::int64_t{1} << (8 * sizeof(Base))) - 1;
}

// One description per integer-like type T with named values (such as a colour type).
template <class T>
const TTypeInfo* IntegerType(const char* name, TIdentToInt identToInt, TIntToIdent intToIdent)
{
    static const TTypeInfo info = MakeIntegerType(name, IntegerMin<T>(), IntegerMax<T>(), identToInt, intToIdent);
    return &info;
}

template <class T>
struct TTypeInfoOf;  // not described: a compile error names the type

template <class T>
    requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>)
struct TTypeInfoOf<T> {
    static const TTypeInfo* Get()
    {
        static const TTypeInfo info = MakeIntegerType("Integer", IntegerMin<T>(), IntegerMax<T>());
        return &info;
    }
};

template <>
struct TTypeInfoOf<bool> {
    static const TTypeInfo* Get();
};

template <>
struct TTypeInfoOf<char> {
    static const TTypeInfo* Get();
};

template <>
struct TTypeInfoOf<std::string> {
    static const TTypeInfo* Get();
};

const TTypeInfo* FloatTypeInfo();

template <std::floating_point T>
struct TTypeInfoOf<T> {
    static const TTypeInfo* Get() { return FloatTypeInfo(); }
};

template <class E>
struct TTypeInfoOf<TSet<E>> {
    static const TTypeInfo* Get()
    {
        static const TTypeInfo info = [] {
            TTypeInfo set;
            set.ElementType = TTypeInfoOf<E>::Get();
            set.Name = "set of " + set.ElementType->Name;
            set.Kind = tkSet;
            return set;
        }();
        return &info;
    }
};

template <class Signature>
struct TTypeInfoOf<TEvent<Signature>> {
    static const TTypeInfo* Get()
    {
        static const TTypeInfo info = [] {
            TTypeInfo event;
            event.Name = "event";
            event.Kind = tkMethod;
            event.Signature = &typeid(Signature);
            return event;
        }();
        return &info;
    }
};

template <>
struct TTypeInfoOf<TNotifyEvent> {
    static const TTypeInfo* Get();
};
