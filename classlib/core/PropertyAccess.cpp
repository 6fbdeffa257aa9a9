/*
 * Typed reading and writing of published properties on top of the metaclass data. A name overload
 * finds the property with FindPropInfo, which raises when the object is null or the name unknown,
 * and passes it to the TPropInfo overload. In the typed pairs that overload calls RequireKind
 * before it touches the value, because std::get on the wrong variant member would throw
 * std::bad_variant_access instead of EPropertyError. The TPropInfo overloads do not test the
 * instance for null.
 */
#include "classlib/core/PropertyAccess.h"

#include "classlib/core/Exceptions.h"

namespace {

// Names the class that declares the property, so an inherited property is reported under the
// ancestor, not under the object's own class.
std::string FullName(const TPropInfo& prop) { return prop.Declarer()->ClassName() + "." + prop.Name(); }

// Passes when the property has one of the listed kinds. `what` carries its own article, as it ends
// the message: "Property TX.Name is not a string".
void RequireKind(const TPropInfo& prop, std::initializer_list<TTypeKind> kinds, const char* what)
{
    for (TTypeKind kind : kinds)
        if (prop.Kind() == kind) return;
    throw EPropertyError("Property " + FullName(prop) + " is not " + what);
}

}  // namespace

// A null class gives null, so both GetPropInfo overloads can be called without a test before.
const TPropInfo* GetPropInfo(TClass cls, std::string_view name) { return cls ? cls->FindProperty(name) : nullptr; }

const TPropInfo* GetPropInfo(const TObject* instance, std::string_view name)
{
    return instance ? GetPropInfo(instance->ClassType(), name) : nullptr;
}

// Returns a reference, so callers need no null test. The two failures have separate messages:
// without an instance there is no class name to report, and "nil" takes its place.
const TPropInfo& FindPropInfo(const TObject* instance, std::string_view name)
{
    if (instance == nullptr) throw EPropertyError("Property " + std::string(name) + " of nil");
    const TPropInfo* prop = GetPropInfo(instance, name);
    if (prop == nullptr)
        throw EPropertyError("Property " + instance->ClassName() + "." + std::string(name) + " does not exist");
    return *prop;
}

bool IsPublishedProp(const TObject* instance, std::string_view name) { return GetPropInfo(instance, name) != nullptr; }

TTypeKind PropType(const TObject* instance, std::string_view name) { return FindPropInfo(instance, name).Kind(); }

// The instance must not be null, as its class is asked for directly.
const std::vector<const TPropInfo*>& GetPropList(const TObject* instance) { return instance->ClassType()->Properties(); }

TPropValue GetPropValue(TObject* instance, const TPropInfo& prop) { return prop.Get(instance); }
TPropValue GetPropValue(TObject* instance, std::string_view name)
{
    return GetPropValue(instance, FindPropInfo(instance, name));
}
// No kind check here: the value goes to TPropInfo::Set as it is, whichever variant member it
// holds.
void SetPropValue(TObject* instance, const TPropInfo& prop, const TPropValue& value) { prop.Set(instance, value); }
void SetPropValue(TObject* instance, std::string_view name, const TPropValue& value)
{
    SetPropValue(instance, FindPropInfo(instance, name), value);
}

std::string GetStrProp(TObject* instance, const TPropInfo& prop)
{
    RequireKind(prop, {tkString}, "a string");
    return std::get<std::string>(prop.Get(instance));
}
std::string GetStrProp(TObject* instance, std::string_view name) { return GetStrProp(instance, FindPropInfo(instance, name)); }
void SetStrProp(TObject* instance, const TPropInfo& prop, const std::string& value)
{
    RequireKind(prop, {tkString}, "a string");
    prop.Set(instance, value);
}
void SetStrProp(TObject* instance, std::string_view name, const std::string& value)
{
    SetStrProp(instance, FindPropInfo(instance, name), value);
}

std::int64_t GetOrdProp(TObject* instance, const TPropInfo& prop)
{
    // These five kinds share the std::int64_t member of TPropValue, so one accessor serves them.
    // For a set the number is the bit mask: members 0 and 2 give 5.
    RequireKind(prop, {tkInteger, tkChar, tkEnumeration, tkBool, tkSet}, "an ordinal");
    return std::get<std::int64_t>(prop.Get(instance));
}
std::int64_t GetOrdProp(TObject* instance, std::string_view name) { return GetOrdProp(instance, FindPropInfo(instance, name)); }
void SetOrdProp(TObject* instance, const TPropInfo& prop, std::int64_t value)
{
    RequireKind(prop, {tkInteger, tkChar, tkEnumeration, tkBool, tkSet}, "an ordinal");
    prop.Set(instance, value);
}
void SetOrdProp(TObject* instance, std::string_view name, std::int64_t value)
{
    SetOrdProp(instance, FindPropInfo(instance, name), value);
}

std::string GetEnumProp(TObject* instance, const TPropInfo& prop)
{
    RequireKind(prop, {tkEnumeration, tkBool, tkInteger}, "an enumeration");
    const std::int64_t value = std::get<std::int64_t>(prop.Get(instance));
    std::string ident;
    // When the value has no name in the property's type, the digits are returned instead: an
    // unnamed 7 comes back as "7".
    if (OrdToIdent(prop.PropType(), value, ident)) return ident;
    return std::to_string(value);
}
std::string GetEnumProp(TObject* instance, std::string_view name) { return GetEnumProp(instance, FindPropInfo(instance, name)); }
void SetEnumProp(TObject* instance, const TPropInfo& prop, std::string_view member)
{
    RequireKind(prop, {tkEnumeration, tkBool, tkInteger}, "an enumeration");
    // The name is resolved before Set runs, so an unknown one leaves the property as it was.
    std::int64_t value = 0;
    if (!IdentToOrd(prop.PropType(), member, value))
        throw EPropertyError("'" + std::string(member) + "' is not a valid value for property " + FullName(prop));
    prop.Set(instance, value);
}
void SetEnumProp(TObject* instance, std::string_view name, std::string_view member)
{
    SetEnumProp(instance, FindPropInfo(instance, name), member);
}

std::string GetSetProp(TObject* instance, const TPropInfo& prop, bool brackets)
{
    RequireKind(prop, {tkSet}, "a set");
    // The mask travels as a signed number. The cast back to unsigned keeps all 64 bits, also when
    // member 63 makes the number negative.
    return SetToString(prop.PropType(), static_cast<std::uint64_t>(std::get<std::int64_t>(prop.Get(instance))), brackets);
}
std::string GetSetProp(TObject* instance, std::string_view name, bool brackets)
{
    return GetSetProp(instance, FindPropInfo(instance, name), brackets);
}
void SetSetProp(TObject* instance, const TPropInfo& prop, std::string_view text)
{
    RequireKind(prop, {tkSet}, "a set");
    std::uint64_t bits = 0;
    try {
        bits = StringToSet(prop.PropType(), text);
    } catch (const EPropertyError& e) {
        // StringToSet is given only the type and the text, so the property's name is added to its
        // message here. Set has not run yet, and the old value stays.
        throw EPropertyError(e.Message() + " (property " + FullName(prop) + ")");
    }
    prop.Set(instance, static_cast<std::int64_t>(bits));
}
void SetSetProp(TObject* instance, std::string_view name, std::string_view text)
{
    SetSetProp(instance, FindPropInfo(instance, name), text);
}

double GetFloatProp(TObject* instance, const TPropInfo& prop)
{
    RequireKind(prop, {tkFloat}, "a real");
    return std::get<double>(prop.Get(instance));
}
double GetFloatProp(TObject* instance, std::string_view name) { return GetFloatProp(instance, FindPropInfo(instance, name)); }
void SetFloatProp(TObject* instance, const TPropInfo& prop, double value)
{
    RequireKind(prop, {tkFloat}, "a real");
    prop.Set(instance, value);
}
void SetFloatProp(TObject* instance, std::string_view name, double value)
{
    SetFloatProp(instance, FindPropInfo(instance, name), value);
}

TObject* GetObjectProp(TObject* instance, const TPropInfo& prop)
{
    RequireKind(prop, {tkClass, tkComponent}, "an object");
    return std::get<TObject*>(prop.Get(instance));
}
TObject* GetObjectProp(TObject* instance, std::string_view name) { return GetObjectProp(instance, FindPropInfo(instance, name)); }
void SetObjectProp(TObject* instance, const TPropInfo& prop, TObject* value)
{
    RequireKind(prop, {tkClass, tkComponent}, "an object");
    prop.Set(instance, value);
}
void SetObjectProp(TObject* instance, std::string_view name, TObject* value)
{
    SetObjectProp(instance, FindPropInfo(instance, name), value);
}

TMethod GetMethodProp(TObject* instance, const TPropInfo& prop)
{
    RequireKind(prop, {tkMethod}, "an event");
    return std::get<TMethod>(prop.Get(instance));
}
TMethod GetMethodProp(TObject* instance, std::string_view name) { return GetMethodProp(instance, FindPropInfo(instance, name)); }
void SetMethodProp(TObject* instance, const TPropInfo& prop, const TMethod& value)
{
    RequireKind(prop, {tkMethod}, "an event");
    prop.Set(instance, value);
}
void SetMethodProp(TObject* instance, std::string_view name, const TMethod& value)
{
    SetMethodProp(instance, FindPropInfo(instance, name), value);
}

// A null root fails like an unknown name, with "nil has no published method X", so a method that
// is returned has an object to run on.
TMethod BindPublishedMethod(TObject* root, std::string_view methodName)
{
    const TMethodInfo* method = root ? root->ClassType()->FindMethod(methodName) : nullptr;
    if (method == nullptr)
        throw EPropertyError((root ? root->ClassName() : std::string("nil")) + " has no published method " +
                             std::string(methodName));
    return method->Bind(root);
}

// An unset event gives the empty text before the class is asked.
std::string PublishedMethodName(const TObject* root, const TMethod& method)
{
    if (root == nullptr || !method.IsSet()) return {};
    return root->ClassType()->MethodName(method);
}

// The read-only test comes first, so a read-only integer is refused without asking
// TPropInfo::IsStored.
bool IsStoredProp(TObject* instance, const TPropInfo& prop)
{
    // A read-only value could not be read back; an owned object is written through its own
    // properties, so it counts even without a setter.
    if (prop.IsReadOnly() && prop.Kind() != tkClass) return false;
    return prop.IsStored(instance);
}

bool IsDefaultPropValue(TObject* instance, const TPropInfo& prop)
{
    const TPropValue value = prop.Get(instance);
    // A declared default decides alone: with a default of 5, a value of 0 does not count as one.
    // The rules by kind below apply only without a declared default.
    if (prop.HasDefault()) return value == prop.Default();
    switch (prop.Kind()) {
    case tkString: return std::get<std::string>(value).empty();
    case tkFloat: return std::get<double>(value) == 0.0;
    case tkComponent: return std::get<TObject*>(value) == nullptr;
    case tkMethod: return !std::get<TMethod>(value).IsSet();
    default: return false;
    }
}
