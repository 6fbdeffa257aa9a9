#pragma once
// TObject, the root of every class of the class library, and TClass, its metaclass.
//
// Every class that other code may create by name or inspect declares two members and
// describes itself in its .cpp with TClassBuilder (ClassBuilder.h):
//
//   class TMyThing : public TComponent {
//   public:
//       static TClass StaticClass();
//       TClass ClassType() const override { return StaticClass(); }
//       ...
//   };
//
// Objects are ended with Free(), never with delete: Free() first runs the virtual
// BeforeDestruction() while the whole object is alive (components tell others of their end
// there), then deletes it.

#include <string>

class TMetaClass;
using TClass = const TMetaClass*;

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static TClass StaticClass();
    virtual TClass ClassType() const { return StaticClass(); }

    const std::string& ClassName() const;
    TClass ClassParent() const;
    bool InheritsFrom(TClass other) const;

    // BeforeDestruction(), then delete. A second Free() of an object already being freed
    // (from a notification it caused) does nothing. Never throws (see ReportCurrentException).
    void Free();
    virtual void BeforeDestruction() {}
    // Runs once the object is fully constructed, when it is created through its class
    // (TMetaClass::Create): forms read their description here, where every override of the
    // most derived class is in place. An exception frees the object again.
    virtual void AfterConstruction() {}

private:
    bool FFreeing = false;
};

// Destruction never throws: an exception raised while an object is freed (in its
// BeforeDestruction or in a notice it sends) is caught there, reported, and the destruction
// finishes. The application installs its exception handling as the reporter; without one
// the message goes to the standard error stream. Call ReportCurrentException inside a catch.
using TExceptionReporter = void (*)(TObject* sender);
void SetExceptionReporter(TExceptionReporter reporter);
void ReportCurrentException(TObject* sender);

// Frees the object (when there is one) and sets the pointer to null first.
template <class T>
void FreeAndNil(T*& object)
{
    T* doomed = object;
    object = nullptr;
    if (doomed) doomed->Free();
}
