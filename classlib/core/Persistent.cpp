/*
 * Copying and naming shared by persistent objects. Assign hands the work to the source's AssignTo;
 * the base AssignTo turns it back to the target's AssignError, which raises EConvertError.
 */
#include "classlib/core/Persistent.h"

#include "classlib/core/ClassBuilder.h"

TClass TPersistent::StaticClass()
{
    static const TClass meta = TClassBuilder<TPersistent, TObject>("TPersistent").Build();
    return meta;
}

void TPersistent::Assign(TPersistent* source)
{
    if (source != nullptr)
        source->AssignTo(this);
    else
        AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* dest) { dest->AssignError(this); }

void TPersistent::AssignError(TPersistent* source)
{
    const std::string sourceName = source ? source->ClassName() : std::string("nil");
    throw EConvertError("Cannot assign a " + sourceName + " to a " + ClassName());
}

// Walks up the owners by recursion. An owner path "Form1" turns "TItems" into "Form1.TItems"; an
// empty owner path adds no dot.
std::string TPersistent::GetNamePath()
{
    std::string path = ClassName();
    if (TPersistent* owner = GetOwner()) {
        const std::string ownerPath = owner->GetNamePath();
        if (!ownerPath.empty()) path = ownerPath + "." + path;
    }
    return path;
}
