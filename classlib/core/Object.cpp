#include "classlib/core/Object.h"

#include "classlib/core/ClassBuilder.h"

TClass TObject::StaticClass()
{
    static const TClass meta = TClassBuilder<TObject, void>("TObject").Build();
    return meta;
}

const std::string& TObject::ClassName() const { return ClassType()->ClassName(); }

TClass TObject::ClassParent() const { return ClassType()->ClassParent(); }

bool TObject::InheritsFrom(TClass other) const { return ClassType()->InheritsFrom(other); }

void TObject::Free()
{
    if (FFreeing) return;
    FFreeing = true;
    BeforeDestruction();
    delete this;
}
