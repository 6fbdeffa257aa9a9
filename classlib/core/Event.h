#pragma once
// Events: an object bound with one of its member functions. An event is "set" when bound;
// two events are equal when they call the same method of the same object.
//
//   TNotifyEvent OnChange;                       // not set
//   OnChange = TNotifyEvent(form, &TForm1::Button1Click);
//   if (OnChange) OnChange(this);
//
// TMethod is the signature-free form the published-property machinery and the form reader
// handle (a published method bound to its object); TEvent<Sig> converts to and from it.

#include <cstring>
#include <typeinfo>
#include <utility>

#include "classlib/core/Exceptions.h"

class TObject;

// The bytes of a member function pointer, kept so that bound methods can be compared.
struct TMethodCode {
    alignas(void*) unsigned char Bytes[4 * sizeof(void*)] = {};
    friend bool operator==(const TMethodCode& a, const TMethodCode& b)
    {
        return std::memcmp(a.Bytes, b.Bytes, sizeof a.Bytes) == 0;
    }
};

class TMethod {
public:
    TMethod() = default;

    bool IsSet() const { return FSignature != nullptr; }
    // The bound object, as a pointer to the class that declares the method.
    void* Data() const { return FData; }
    const TMethodCode& Code() const { return FCode; }
    // typeid of the function type, such as void(TObject*).
    const std::type_info* Signature() const { return FSignature; }
    bool HasSignature(const std::type_info& signature) const { return FSignature && *FSignature == signature; }

    friend bool operator==(const TMethod& a, const TMethod& b)
    {
        if (!a.IsSet() || !b.IsSet()) return a.IsSet() == b.IsSet();
        return a.FData == b.FData && a.FCode == b.FCode && *a.FSignature == *b.FSignature;
    }

    template <class O, class C, class R, class... A>
    static TMethod Make(O* object, R (C::*method)(A...))
    {
        static_assert(sizeof method <= sizeof(TMethodCode::Bytes), "member pointer too large");
        TMethod m;
        if (object == nullptr || method == nullptr) return m;
        m.FData = static_cast<C*>(object);
        std::memcpy(m.FCode.Bytes, &method, sizeof method);
        m.FSignature = &typeid(R(A...));
        m.FInvoker = reinterpret_cast<void (*)()>(&Invoke<C, R, A...>);
        return m;
    }

    // Used by TEvent after checking the signature.
    void (*Invoker() const)() { return FInvoker; }

private:
    template <class C, class R, class... A>
    static R Invoke(void* data, const TMethodCode& code, A... args)
    {
        R (C::*method)(A...);
        std::memcpy(&method, code.Bytes, sizeof method);
        return (static_cast<C*>(data)->*method)(std::forward<A>(args)...);
    }

    void* FData = nullptr;
    TMethodCode FCode;
    const std::type_info* FSignature = nullptr;
    void (*FInvoker)() = nullptr;
};

template <class Signature>
class TEvent;

template <class R, class... A>
class TEvent<R(A...)> {
public:
    using Signature = R(A...);

    TEvent() = default;
    TEvent(std::nullptr_t) {}
    template <class O, class C>
    TEvent(O* object, R (C::*method)(A...)) : FMethod(TMethod::Make(object, method))
    {
    }
    // A bound method of the right signature; any other raises EConvertError.
    explicit TEvent(const TMethod& method) : FMethod(method)
    {
        if (method.IsSet() && !Accepts(method))
            throw EConvertError("The method does not have the signature of this event");
    }

    static bool Accepts(const TMethod& method) { return !method.IsSet() || method.HasSignature(typeid(Signature)); }

    bool IsSet() const { return FMethod.IsSet(); }
    explicit operator bool() const { return IsSet(); }
    const TMethod& Method() const { return FMethod; }
    void Clear() { FMethod = TMethod(); }

    R operator()(A... args) const
    {
        if (!IsSet()) throw EInvalidOperation("An event that is not set was called");
        auto invoke = reinterpret_cast<R (*)(void*, const TMethodCode&, A...)>(FMethod.Invoker());
        return invoke(FMethod.Data(), FMethod.Code(), std::forward<A>(args)...);
    }

    friend bool operator==(const TEvent& a, const TEvent& b) { return a.FMethod == b.FMethod; }

private:
    TMethod FMethod;
};

using TNotifyEvent = TEvent<void(TObject* Sender)>;
