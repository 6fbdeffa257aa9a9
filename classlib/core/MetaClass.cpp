/*
 * Implements run-time access to a class's properties, methods and constructor. Set refuses a
 * read-only property, passes the value through Normalize and only then calls the setter, while Get
 * calls the getter directly. Create runs the factory and then AfterConstruction, and
 * CreateComponent adds a class check in front. Lookups scan the lists in order, so the first match
 * wins.
 */
#include "classlib/core/MetaClass.h"

#include "classlib/core/Component.h"
#include "classlib/core/Exceptions.h"
#include "classlib/core/StrUtils.h"

std::string TPropInfo::FullName() const { return FDeclarer->ClassName() + "." + FName; }

TPropValue TPropInfo::Normalize(const TPropValue& value) const
{
    auto wrongType = [&]() -> EPropertyError {
        return EPropertyError("Property " + FullName() + " needs " + TypeKindDescription(Kind()));
    };
    auto outOfRange = [&](std::int64_t v) -> EPropertyError {
        return EPropertyError("Value " + std::to_string(v) + " is out of range for property " + FullName());
    };
    switch (Kind()) {
    case tkInteger:
    case tkChar:
    case tkEnumeration:
    case tkBool: {
        const std::int64_t* ordinal = std::get_if<std::int64_t>(&value);
        if (!ordinal) throw wrongType();
        // Both bounds are inclusive and come from the property's type.
        if (*ordinal < FType->MinValue || *ordinal > FType->MaxValue) throw outOfRange(*ordinal);
        return value;
    }
    case tkSet: {
        const std::int64_t* bits = std::get_if<std::int64_t>(&value);
        if (!bits) throw wrongType();
        const size_t members = FType->ElementType->Members.size();
        // With 3 members the valid masks are 0 to 7; 8 shifted right by 3 leaves 1 and is
        // rejected. The unsigned cast makes a negative value show its high bits, and 64 or more
        // members skip the test because such a shift is undefined.
        if (members < 64 && (static_cast<std::uint64_t>(*bits) >> members) != 0) throw outOfRange(*bits);
        return value;
    }
    case tkFloat:
        // The integer 3 becomes 3.0, so the setter receives a double in either case. Beyond 2^53
        // the conversion may round.
        if (const std::int64_t* whole = std::get_if<std::int64_t>(&value)) return static_cast<double>(*whole);
        if (!std::holds_alternative<double>(value)) throw wrongType();
        return value;
    case tkString:
        if (!std::holds_alternative<std::string>(value)) throw wrongType();
        return value;
    case tkClass:
    case tkComponent:
        // Only the kind of value is tested here, so a null pointer passes.
        if (!std::holds_alternative<TObject*>(value)) throw wrongType();
        return value;
    case tkMethod: {
        const TMethod* method = std::get_if<TMethod>(&value);
        if (!method) throw wrongType();
        // An unset method passes without a signature check, since it has no code to compare.
        if (method->IsSet() && !method->HasSignature(*FType->Signature))
            throw EPropertyError("The method does not fit the signature of event " + FullName());
        return value;
    }
    default:
        throw wrongType();
    }
}

TPropValue TPropInfo::Get(TObject* instance) const { return FGetter(instance); }

void TPropInfo::Set(TObject* instance, const TPropValue& value) const
{
    if (!FSetter) throw EPropertyError("Property " + FullName() + " is read-only");
    FSetter(instance, Normalize(value));
}

bool TPropInfo::IsStored(TObject* instance) const
{
    // A fixed "not stored" wins; the condition function is asked only when FStored is true.
    if (!FStored) return false;
    return FStoredIf ? FStoredIf(instance) : true;
}

bool TMethodInfo::Matches(const TMethod& method) const
{
    return method.IsSet() && method.HasSignature(*FSignature) && method.Code() == FCode;
}

bool TMetaClass::InheritsFrom(TClass other) const
{
    // The walk starts at this class, so a class inherits from itself. A null argument gives false,
    // because the loop ends before comparing it.
    for (TClass c = this; c != nullptr; c = c->FParent)
        if (c == other) return true;
    return false;
}

bool TMetaClass::IsComponentClass() const { return InheritsFrom(TComponent::StaticClass()); }

TObject* TMetaClass::Create(TObject* argument) const
{
    if (!FFactory) throw EComponentError("Cannot create an instance of " + FName + ": it has no virtual constructor");
    TObject* object = FFactory(argument);
    try {
        object->AfterConstruction();
    } catch (...) {
        // An object whose AfterConstruction fails is freed here, as the caller never receives the
        // pointer; the exception then continues.
        object->Free();
        throw;
    }
    return object;
}

TComponent* TMetaClass::CreateComponent(TComponent* owner) const
{
    // The static_cast below depends on this test.
    if (!IsComponentClass()) throw EComponentError(FName + " is not a component class");
    return static_cast<TComponent*>(Create(owner));
}

const TPropInfo* TMetaClass::FindProperty(std::string_view name) const
{
    for (const TPropInfo* prop : FProperties)
        if (SameText(prop->Name(), name)) return prop;
    return nullptr;
}

const TMethodInfo* TMetaClass::FindMethod(std::string_view name) const
{
    for (const TMethodInfo* method : FMethods)
        if (SameText(method->Name(), name)) return method;
    return nullptr;
}

std::string TMetaClass::MethodName(const TMethod& method) const
{
    // Matches rejects an unset method, so that yields an empty name, as does a method this class
    // does not publish.
    for (const TMethodInfo* info : FMethods)
        if (info->Matches(method)) return info->Name();
    return {};
}
