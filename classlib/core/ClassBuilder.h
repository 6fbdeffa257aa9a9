#pragma once
// TClassBuilder describes a class to the class library: its name, parent, virtual constructor,
// published properties and published methods. Each class does it once, in its .cpp:
//
//   TClass TMyThing::StaticClass()
//   {
//       static const TClass meta = TClassBuilder<TMyThing, TComponent>("TMyThing")
//           .Property("Caption", &TMyThing::Caption, &TMyThing::SetCaption)
//           .Property("Count", &TMyThing::FCount).Default(5)        // a field, read and written directly
//           .Property("Style", &TMyThing::Style, &TMyThing::SetStyle).Default(TFontStyles{fsBold})
//           .Property("Font", &TMyThing::Font, &TMyThing::SetFont)   // an owned object (tkClass)
//           .Property("Buddy", &TMyThing::Buddy, &TMyThing::SetBuddy) // a component reference
//           .Property("OnChange", &TMyThing::FOnChange)               // an event
//           .Property("Hint", &TMyThing::Hint, &TMyThing::SetHint).StoredIf(&TMyThing::IsHintStored)
//           .Method("Button1Click", &TMyThing::Button1Click)
//           .Build();
//       return meta;
//   }
//
// The property's type comes from the getter (a const or non-const member function, or a
// field); the setter is a member function taking that type or a field. A property without a
// setter is read-only. A subclass that declares a property of the same name replaces it.
// The virtual constructor is found by itself: T(TComponent* owner) for components, T() for
// other classes; ConstructedWith<A>() gives a class one taking an A* (collection items).

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "classlib/core/Component.h"
#include "classlib/core/Exceptions.h"
#include "classlib/core/MetaClass.h"
#include "classlib/core/StrUtils.h"

// Object pointers: tkComponent for components, tkClass for other objects.
template <class T>
    requires std::is_base_of_v<TObject, T>
struct TTypeInfoOf<T*> {
    static const TTypeInfo* Get()
    {
        static const TTypeInfo info = [] {
            TTypeInfo type;
            type.Kind = std::is_base_of_v<TComponent, T> ? tkComponent : tkClass;
            type.ClassTypeGetter = &T::StaticClass;
            return type;
        }();
        return &info;
    }
};

namespace class_builder_detail {

template <class V>
struct IsSet : std::false_type {};
template <class E>
struct IsSet<TSet<E>> : std::true_type {};
template <class V>
struct IsEvent : std::false_type {};
template <class S>
struct IsEvent<TEvent<S>> : std::true_type {};
template <class V>
inline constexpr bool kUnsupported = false;

template <class V>
TPropValue ToValue(const V& value)
{
    if constexpr (std::is_same_v<V, std::string>)
        return value;
    else if constexpr (std::is_same_v<V, bool>)
        return std::int64_t{value ? 1 : 0};
    else if constexpr (std::is_same_v<V, char>)
        return std::int64_t{static_cast<unsigned char>(value)};
    else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>)
        return static_cast<std::int64_t>(value);
    else if constexpr (IsSet<V>::value)
        return static_cast<std::int64_t>(value.Bits());
    else if constexpr (std::is_floating_point_v<V>)
        return static_cast<double>(value);
    else if constexpr (std::is_pointer_v<V>)
        return static_cast<TObject*>(const_cast<std::remove_const_t<std::remove_pointer_t<V>>*>(value));
    else if constexpr (IsEvent<V>::value)
        return value.Method();
    else
        static_assert(kUnsupported<V>, "this type cannot be a published property");
}

// `value` has already been checked against the property's type (TPropInfo::Set).
template <class V>
V FromValue(const TPropValue& value, const TPropInfo& prop)
{
    if constexpr (std::is_same_v<V, std::string>)
        return std::get<std::string>(value);
    else if constexpr (std::is_same_v<V, bool>)
        return std::get<std::int64_t>(value) != 0;
    else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>)
        return static_cast<V>(std::get<std::int64_t>(value));
    else if constexpr (IsSet<V>::value)
        return V::FromBits(static_cast<std::uint64_t>(std::get<std::int64_t>(value)));
    else if constexpr (std::is_floating_point_v<V>)
        return static_cast<V>(std::get<double>(value));
    else if constexpr (std::is_pointer_v<V>) {
        TObject* object = std::get<TObject*>(value);
        auto typed = dynamic_cast<V>(object);
        if (object != nullptr && typed == nullptr)
            throw EPropertyError("Property " + prop.Declarer()->ClassName() + "." + prop.Name() +
                                 " cannot take a " + object->ClassName());
        return typed;
    } else if constexpr (IsEvent<V>::value)
        return V(std::get<TMethod>(value));
    else
        static_assert(kUnsupported<V>, "this type cannot be a published property");
}

}  // namespace class_builder_detail

template <class T, class Parent>
class TClassBuilder {
public:
    explicit TClassBuilder(std::string name) : FMeta(new TMetaClass(typeid(T)))
    {
        static_assert(std::is_same_v<decltype(&T::ClassType), TClass (T::*)() const>,
                      "the class must declare its own ClassType() (see Object.h)");
        FMeta->FName = std::move(name);
        if constexpr (!std::is_void_v<Parent>) {
            static_assert(std::is_base_of_v<Parent, T>, "Parent must be a base of the class");
            FMeta->FParent = Parent::StaticClass();
        }
        if constexpr (std::is_abstract_v<T>) {
            // no virtual constructor
        } else if constexpr (std::is_base_of_v<TComponent, T> && std::is_constructible_v<T, TComponent*>) {
            FMeta->FFactory = [](TObject* owner) -> TObject* { return new T(static_cast<TComponent*>(owner)); };
        } else if constexpr (std::is_default_constructible_v<T> && !std::is_base_of_v<TComponent, T>) {
            FMeta->FFactory = [](TObject*) -> TObject* { return new T(); };
        }
    }

    // A virtual constructor taking an A* (for example a collection item's collection).
    template <class A>
    TClassBuilder& ConstructedWith()
    {
        const TClass meta = FMeta;
        FMeta->FFactory = [meta](TObject* argument) -> TObject* {
            A* typed = dynamic_cast<A*>(argument);
            if (argument != nullptr && typed == nullptr)
                throw EComponentError("A " + meta->ClassName() + " cannot be created for a " + argument->ClassName());
            return new T(typed);
        };
        return *this;
    }

    template <class Getter, class Setter = std::nullptr_t>
    TClassBuilder& Property(std::string name, Getter getter, Setter setter = nullptr)
    {
        using namespace class_builder_detail;
        using V = std::remove_cvref_t<std::invoke_result_t<Getter, T*>>;
        for (const auto& own : FMeta->FOwnProperties)
            if (SameText(own->FName, name))
                throw EPropertyError("Property " + FMeta->FName + "." + name + " is published twice");

        auto prop = std::make_unique<TPropInfo>();
        TPropInfo* info = prop.get();
        info->FName = std::move(name);
        info->FType = TTypeInfoOf<V>::Get();
        info->FDeclarer = FMeta;
        info->FGetter = [getter, info](TObject* instance) -> TPropValue {
            return ToValue<V>(std::invoke(getter, Instance(instance, *info)));
        };
        if constexpr (std::is_member_function_pointer_v<Setter>) {
            info->FSetter = [setter, info](TObject* instance, const TPropValue& value) {
                std::invoke(setter, Instance(instance, *info), FromValue<V>(value, *info));
            };
        } else if constexpr (std::is_member_object_pointer_v<Setter>) {
            info->FSetter = [setter, info](TObject* instance, const TPropValue& value) {
                std::invoke(setter, Instance(instance, *info)) = FromValue<V>(value, *info);
            };
        } else if constexpr (std::is_member_object_pointer_v<Getter>) {
            // A field named alone is read and written directly.
            info->FSetter = [getter, info](TObject* instance, const TPropValue& value) {
                std::invoke(getter, Instance(instance, *info)) = FromValue<V>(value, *info);
            };
        } else {
            static_assert(std::is_null_pointer_v<Setter>, "a setter is a member function or a field");
        }
        FMeta->FOwnProperties.push_back(std::move(prop));
        return *this;
    }

    // Default of the last property. The writer leaves out a property that has its default.
    template <class D>
    TClassBuilder& Default(const D& value)
    {
        TPropInfo& prop = LastProperty();
        if constexpr (std::is_convertible_v<const D&, std::string> && !std::is_arithmetic_v<D>)
            prop.FDefault = prop.Normalize(TPropValue(std::string(value)));
        else
            prop.FDefault = prop.Normalize(class_builder_detail::ToValue<D>(value));
        return *this;
    }

    // Whether the last property is stored in form descriptions (always, never, or by asking).
    TClassBuilder& Stored(bool stored)
    {
        LastProperty().FStored = stored;
        return *this;
    }
    template <class C>
    TClassBuilder& StoredIf(bool (C::*isStored)() const)
    {
        TPropInfo* info = &LastProperty();
        info->FStoredIf = [isStored, info](TObject* instance) { return (Instance(instance, *info)->*isStored)(); };
        return *this;
    }

    // A published method, so that form descriptions can bind events to it by name.
    template <class C, class R, class... A>
    TClassBuilder& Method(std::string name, R (C::*method)(A...))
    {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the class");
        auto info = std::make_unique<TMethodInfo>();
        info->FName = std::move(name);
        info->FSignature = &typeid(R(A...));
        std::memcpy(info->FCode.Bytes, &method, sizeof method);
        const TClass meta = FMeta;
        const std::string methodName = info->FName;
        info->FBind = [method, meta, methodName](TObject* instance) -> TMethod {
            T* typed = dynamic_cast<T*>(instance);
            if (typed == nullptr)
                throw EPropertyError("Method " + meta->ClassName() + "." + methodName + " cannot be bound to a " +
                                     (instance ? instance->ClassName() : std::string("nil")));
            return TMethod::Make(typed, method);
        };
        FMeta->FOwnMethods.push_back(std::move(info));
        return *this;
    }

    TClass Build()
    {
        if (FMeta->FParent) {
            FMeta->FProperties = FMeta->FParent->FProperties;
            FMeta->FMethods = FMeta->FParent->FMethods;
        }
        for (const auto& own : FMeta->FOwnProperties) Merge(FMeta->FProperties, own.get());
        for (const auto& own : FMeta->FOwnMethods) Merge(FMeta->FMethods, own.get());
        return FMeta;
    }

private:
    static T* Instance(TObject* instance, const TPropInfo& prop)
    {
        T* typed = dynamic_cast<T*>(instance);
        if (typed == nullptr)
            throw EPropertyError("Property " + prop.Declarer()->ClassName() + "." + prop.Name() +
                                 " does not belong to " + (instance ? "a " + instance->ClassName() : std::string("nil")));
        return typed;
    }

    template <class Info>
    static void Merge(std::vector<const Info*>& list, const Info* own)
    {
        for (const Info*& existing : list) {
            if (SameText(existing->Name(), own->Name())) {
                existing = own;
                return;
            }
        }
        list.push_back(own);
    }

    TPropInfo& LastProperty()
    {
        if (FMeta->FOwnProperties.empty())
            throw EPropertyError("Class " + FMeta->FName + ": a property option comes before any property");
        return *FMeta->FOwnProperties.back();
    }

    TMetaClass* FMeta;
};
