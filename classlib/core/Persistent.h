#pragma once
// TPersistent: an object that can copy itself from another (Assign) and be stored in form
// descriptions through its published properties.

#include <string>

#include "classlib/core/Object.h"

class TFiler;  // the form reader and writer

class TPersistent : public TObject {
public:
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    // Copies `source` into this object. The base asks the source to do it (AssignTo); when
    // neither side knows the other, EConvertError "Cannot assign a TX to a TY" is raised.
    virtual void Assign(TPersistent* source);

    // The object this one belongs to, for name paths (a collection's owner, a component's owner).
    virtual TPersistent* GetOwner() { return nullptr; }
    // "Owner.Path.ClassName" for plain persistents; components give their Name.
    virtual std::string GetNamePath();

    // Lets a class store data that are not published properties (string list lines, picture
    // data). The form reader and writer call it; the base defines nothing.
    virtual void DefineProperties(TFiler* filer) {}

protected:
    // Copies this object into `dest`; the base raises the conversion error.
    virtual void AssignTo(TPersistent* dest);
    [[noreturn]] void AssignError(TPersistent* source);
};
