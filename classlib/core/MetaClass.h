#pragma once
// The metaclass: what the class library knows of a class at run time. Built once per class
// by TClassBuilder (ClassBuilder.h) and never destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "classlib/core/Event.h"
#include "classlib/core/Object.h"
#include "classlib/core/TypeInfo.h"

class TComponent;

// A property value in the form the generic accessors use: ordinals (integers, enumerations,
// sets as bit masks, booleans, characters) as int64, reals as double, text as string,
// objects and component references as TObject*, events as TMethod.
using TPropValue = std::variant<std::monostate, std::int64_t, double, std::string, TObject*, TMethod>;

class TPropInfo {
public:
    const std::string& Name() const { return FName; }
    const TTypeInfo* PropType() const { return FType; }
    TTypeKind Kind() const { return FType->Kind; }
    // The class that published the property.
    TClass Declarer() const { return FDeclarer; }
    bool IsReadOnly() const { return !FSetter; }
    // The declared default; monostate when there is none.
    const TPropValue& Default() const { return FDefault; }
    bool HasDefault() const { return !std::holds_alternative<std::monostate>(FDefault); }

    // Use the access functions of PropertyAccess.h; these do the raw work and report misuse.
    TPropValue Get(TObject* instance) const;
    void Set(TObject* instance, const TPropValue& value) const;
    bool IsStored(TObject* instance) const;

private:
    template <class T, class Parent>
    friend class TClassBuilder;

    // `value` in the alternative this property's kind uses (an integer for a real becomes a
    // real); raises EPropertyError naming the property for a value that does not fit.
    TPropValue Normalize(const TPropValue& value) const;
    std::string FullName() const;

    std::string FName;
    const TTypeInfo* FType = nullptr;
    TClass FDeclarer = nullptr;
    std::function<TPropValue(TObject*)> FGetter;
    std::function<void(TObject*, const TPropValue&)> FSetter;
    TPropValue FDefault;
    bool FStored = true;
    std::function<bool(TObject*)> FStoredIf;
};

class TMethodInfo {
public:
    const std::string& Name() const { return FName; }
    const std::type_info& Signature() const { return *FSignature; }
    // The method bound to an instance of its class (or a subclass); raises when the instance
    // is of another class.
    TMethod Bind(TObject* instance) const { return FBind(instance); }
    // Whether `method` is this method (bound to any object).
    bool Matches(const TMethod& method) const;

private:
    template <class T, class Parent>
    friend class TClassBuilder;

    std::string FName;
    const std::type_info* FSignature = nullptr;
    TMethodCode FCode;
    std::function<TMethod(TObject*)> FBind;
};

class TMetaClass {
public:
    const std::string& ClassName() const { return FName; }
    TClass ClassParent() const { return FParent; }
    bool InheritsFrom(TClass other) const;
    bool IsComponentClass() const;
    const std::type_index& CppType() const { return FCppType; }

    // The virtual constructor. Components are created with their owner; other classes with
    // the argument their class declares (none for most). A class without a constructor
    // (abstract, or declared without one) raises EComponentError naming it.
    bool CanCreate() const { return static_cast<bool>(FFactory); }
    TObject* Create(TObject* argument = nullptr) const;
    TComponent* CreateComponent(TComponent* owner) const;

    // Published properties, the inherited ones first (a redeclared property keeps the place of
    // the one it replaces). Names are compared ignoring case.
    const std::vector<const TPropInfo*>& Properties() const { return FProperties; }
    const TPropInfo* FindProperty(std::string_view name) const;
    const std::vector<const TMethodInfo*>& Methods() const { return FMethods; }
    const TMethodInfo* FindMethod(std::string_view name) const;
    // Name of the published method `method` is bound to, or empty.
    std::string MethodName(const TMethod& method) const;

private:
    template <class T, class Parent>
    friend class TClassBuilder;

    explicit TMetaClass(const std::type_info& type) : FCppType(type) {}

    std::string FName;
    TClass FParent = nullptr;
    std::type_index FCppType;
    std::function<TObject*(TObject*)> FFactory;
    std::vector<std::unique_ptr<TPropInfo>> FOwnProperties;
    std::vector<std::unique_ptr<TMethodInfo>> FOwnMethods;
    std::vector<const TPropInfo*> FProperties;
    std::vector<const TMethodInfo*> FMethods;
};
