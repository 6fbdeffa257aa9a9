#pragma once
// Reading and writing published properties by name, as form descriptions, text controllers
// and tools do. Names compare ignoring case. A missing property, a read-only one, or a value
// of the wrong kind raises EPropertyError naming the class and the property.
//
// Each function takes the property either by name or as the TPropInfo found before.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/core/MetaClass.h"

// Null when the object's class publishes no property of that name.
const TPropInfo* GetPropInfo(TClass cls, std::string_view name);
const TPropInfo* GetPropInfo(const TObject* instance, std::string_view name);
// As GetPropInfo, but raises EPropertyError "Property TX.Name does not exist".
const TPropInfo& FindPropInfo(const TObject* instance, std::string_view name);
bool IsPublishedProp(const TObject* instance, std::string_view name);
// The kind of a published property; raises when there is none.
TTypeKind PropType(const TObject* instance, std::string_view name);
// All published properties, inherited ones first.
const std::vector<const TPropInfo*>& GetPropList(const TObject* instance);

// Any kind, in the form of TPropValue (see MetaClass.h).
TPropValue GetPropValue(TObject* instance, const TPropInfo& prop);
TPropValue GetPropValue(TObject* instance, std::string_view name);
void SetPropValue(TObject* instance, const TPropInfo& prop, const TPropValue& value);
void SetPropValue(TObject* instance, std::string_view name, const TPropValue& value);

// tkString.
std::string GetStrProp(TObject* instance, const TPropInfo& prop);
std::string GetStrProp(TObject* instance, std::string_view name);
void SetStrProp(TObject* instance, const TPropInfo& prop, const std::string& value);
void SetStrProp(TObject* instance, std::string_view name, const std::string& value);

// Ordinal kinds: tkInteger, tkChar, tkEnumeration, tkBool, tkSet (bit mask).
std::int64_t GetOrdProp(TObject* instance, const TPropInfo& prop);
std::int64_t GetOrdProp(TObject* instance, std::string_view name);
void SetOrdProp(TObject* instance, const TPropInfo& prop, std::int64_t value);
void SetOrdProp(TObject* instance, std::string_view name, std::int64_t value);

// tkEnumeration and tkBool by member name; also tkInteger through its named values
// (clBtnFace). An unknown name raises EPropertyError naming it and the property.
std::string GetEnumProp(TObject* instance, const TPropInfo& prop);
std::string GetEnumProp(TObject* instance, std::string_view name);
void SetEnumProp(TObject* instance, const TPropInfo& prop, std::string_view member);
void SetEnumProp(TObject* instance, std::string_view name, std::string_view member);

// tkSet as "[fsBold,fsItalic]".
std::string GetSetProp(TObject* instance, const TPropInfo& prop, bool brackets = true);
std::string GetSetProp(TObject* instance, std::string_view name, bool brackets = true);
void SetSetProp(TObject* instance, const TPropInfo& prop, std::string_view text);
void SetSetProp(TObject* instance, std::string_view name, std::string_view text);

// tkFloat.
double GetFloatProp(TObject* instance, const TPropInfo& prop);
double GetFloatProp(TObject* instance, std::string_view name);
void SetFloatProp(TObject* instance, const TPropInfo& prop, double value);
void SetFloatProp(TObject* instance, std::string_view name, double value);

// tkClass and tkComponent. Setting a tkClass property calls its setter, which usually copies
// the given object (Assign); setting a tkComponent property stores the reference.
TObject* GetObjectProp(TObject* instance, const TPropInfo& prop);
TObject* GetObjectProp(TObject* instance, std::string_view name);
void SetObjectProp(TObject* instance, const TPropInfo& prop, TObject* value);
void SetObjectProp(TObject* instance, std::string_view name, TObject* value);

// tkMethod.
TMethod GetMethodProp(TObject* instance, const TPropInfo& prop);
TMethod GetMethodProp(TObject* instance, std::string_view name);
void SetMethodProp(TObject* instance, const TPropInfo& prop, const TMethod& value);
void SetMethodProp(TObject* instance, std::string_view name, const TMethod& value);

// The published method `methodName` of `root`, bound to it; raises EPropertyError
// "TForm1 has no published method X" when there is none.
TMethod BindPublishedMethod(TObject* root, std::string_view methodName);
// The name under which `root` publishes the method `method` is bound to; empty when none.
std::string PublishedMethodName(const TObject* root, const TMethod& method);

// Whether a form writer stores the property: its stored flag (or stored function) says so,
// and it can be written back (read-only properties are not stored, owned objects are).
bool IsStoredProp(TObject* instance, const TPropInfo& prop);
// Whether the property holds its default: the declared default when there is one; otherwise
// "" for strings, 0 for reals, no object for references, not set for events. Ordinal
// properties without a declared default, and owned objects (tkClass), never hold a default.
bool IsDefaultPropValue(TObject* instance, const TPropInfo& prop);
